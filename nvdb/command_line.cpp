#include "nvdb/command_line.h"

#include <array>

#include "aircraft/aircraft_record.h"
#include "airport/airport_record.h"
#include "shell/version.h"

namespace nvk::nvdb {

namespace {

struct CommandInfo {
  Command command;
  const char* name;
  const char* usage;
  int operands;  // after the data base kind and directory
  const char* help;
};

const std::array<CommandInfo, 5> kCommands{{
    {Command::Init, "init", "nvdb init airport|aircraft DIR [--force] [--empty]", 0,
     "Creates an empty data base in DIR (made when missing): the record map, the\n"
     "letter indexes A to Z and the data file. The aircraft data base is the one\n"
     "FORMAT NEW DATA BASE makes, its install record under number 2 included; the\n"
     "airport one has the same layout and no record.\n"
     "\n"
     "  --force   replace the data base files already in DIR (every *.IDX and *.DAT\n"
     "            there is deleted first); without it such files are an error.\n"
     "  --empty   aircraft: leave the install record out, for importing an export\n"
     "            that holds record 2.\n"},
    {Command::Import, "import", "nvdb import airport|aircraft DIR FILE.csv", 1,
     "Adds the rows of a UTF-8 CSV file (RFC 4180, header row) to the data base in\n"
     "DIR, one record a row, as the ADD command does. FILE - reads standard input.\n"
     "\n"
     "The header names the fields (AirportName, State, ... or AircraftName,\n"
     "Engines, ...); fields it leaves out stay empty. An optional RecordNumber\n"
     "column gives each record its number (2 to 9999, not in use); without it a\n"
     "record takes the number the ADD command proposes (the next slot's), or the\n"
     "next free number after it when a typed number took it. Values are trimmed,\n"
     "a to z upper-cased, stored in code page 437 and cut to their field's width;\n"
     "a character the code page lacks becomes its nearest letter or \"?\" (a note\n"
     "names the row). A name that begins with no letter A to Z (a digit, an\n"
     "accented capital) is stored, with a note: the programs never list it.\n"
     "\n"
     "A bad row (an unknown column, a number in use or outside 2 to 9999, an empty\n"
     "name) is reported on standard error with its line number and not written;\n"
     "the good rows are still imported. Exit status 1 when a row was bad.\n"},
    {Command::Export, "export", "nvdb export airport|aircraft DIR [--json]", 0,
     "Writes every record of the record map, in number order, to standard output:\n"
     "CSV (RFC 4180, a header row, RecordNumber first) or, with --json, a JSON\n"
     "array of objects. Text is UTF-8; trailing blanks and empty markers are\n"
     "removed. Importing the CSV into an empty data base (init --empty for an\n"
     "aircraft one) gives the same records.\n"},
    {Command::Check, "check", "nvdb check airport|aircraft DIR", 0,
     "Reads the data base in DIR, writes nothing, and reports on standard output.\n"
     "Damage (exit status 1): map entries out of range or past the end of the data\n"
     "file, two numbers sharing a slot, index entries outside 2 to 9999, end\n"
     "positions beyond their file, a record listed twice, a record missing from\n"
     "the index of its initial. Notes (exit status 0), states the programs leave by\n"
     "design: an index entry whose record was deleted, a record still filed under\n"
     "the letter its name had when it was added, a name that begins with no letter.\n"},
    {Command::Reindex, "reindex", "nvdb reindex airport|aircraft DIR", 0,
     "Rebuilds the letter indexes A to Z from the record map and the current\n"
     "names: renamed records move to the index of their new initial, deleted ones\n"
     "leave no entry. Entries that stay keep their order. Each new index is\n"
     "written beside the old one and then renamed into its place.\n"},
}};

const CommandInfo* FindCommand(Command command) {
  for (const CommandInfo& c : kCommands)
    if (c.command == command) return &c;
  return nullptr;
}

}  // namespace

std::string UsageLine(Command command) {
  const CommandInfo* info = FindCommand(command);
  return info ? std::string("usage: ") + info->usage : "usage: nvdb COMMAND airport|aircraft DIR ... (nvdb --help)";
}

std::string HelpText(Command command) {
  if (const CommandInfo* info = FindCommand(command))
    return std::string("usage: ") + info->usage + "\n\n" + info->help;
  std::string text =
      "usage: nvdb COMMAND airport|aircraft DIR [ARGS]\n"
      "\n"
      "The data base tool of the airport (NVADPD1) and aircraft (NVCDPD1) programs:\n"
      "works on the data base files in DIR (RECORD.IDX, A.IDX to Z.IDX and\n"
      "AIRPORT.DAT or AIRCRAFT.DAT).\n"
      "\n"
      "Commands:\n";
  for (const CommandInfo& c : kCommands) text += std::string("  ") + c.usage + "\n";
  text +=
      "\n"
      "nvdb COMMAND --help tells more about a command; nvdb --version prints the\n"
      "version.\n"
      "\n"
      "Exit status: 0 done; 1 problems found (check) or bad rows (import);\n"
      "2 usage error or a data base that cannot be read or written.\n";
  return text;
}

std::string VersionText() { return std::string("nvdb (NV-KIT) ") + ProgramVersion + "\n"; }

const RecordLayout& LayoutOf(DataBaseKind kind) {
  return kind == DataBaseKind::Airport ? AirportRecord : AircraftRecord;
}

const char* KindName(DataBaseKind kind) { return kind == DataBaseKind::Airport ? "airport" : "aircraft"; }

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  Invocation& inv = parsed.invocation;
  if (args.empty()) {
    parsed.error = "no command given";
    return parsed;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    inv.help = true;
    if (args[0] == "help" && args.size() > 1) {
      for (const CommandInfo& c : kCommands)
        if (args[1] == c.name) inv.command = c.command;
    }
    return parsed;
  }
  if (args[0] == "--version") {
    inv.version = true;
    return parsed;
  }
  const CommandInfo* info = nullptr;
  for (const CommandInfo& c : kCommands)
    if (args[0] == c.name) info = &c;
  if (info == nullptr) {
    const bool option = args[0].size() > 1 && args[0][0] == '-';
    parsed.error = (option ? "unknown option \"" : "unknown command \"") + args[0] + "\"";
    return parsed;
  }
  inv.command = info->command;

  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
      operands.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      inv.help = true;
      return parsed;
    } else if (a == "--json" && inv.command == Command::Export) {
      inv.json = true;
    } else if (a == "--force" && inv.command == Command::Init) {
      inv.force = true;
    } else if (a == "--empty" && inv.command == Command::Init) {
      inv.empty = true;
    } else {
      parsed.error = "unknown option \"" + a + "\" for " + info->name;
      return parsed;
    }
  }
  const size_t wanted = 2 + static_cast<size_t>(info->operands);
  if (operands.size() != wanted) {
    parsed.error = operands.size() < wanted ? "missing arguments" : "too many arguments";
    return parsed;
  }
  if (operands[0] == "airport") {
    inv.kind = DataBaseKind::Airport;
  } else if (operands[0] == "aircraft") {
    inv.kind = DataBaseKind::Aircraft;
  } else {
    parsed.error = "\"" + operands[0] + "\" is no data base kind: airport or aircraft";
    return parsed;
  }
  inv.directory = operands[1];
  if (inv.directory.empty()) {
    parsed.error = "the directory is empty";
    return parsed;
  }
  if (info->operands == 1) inv.file = operands[2];
  return parsed;
}

}  // namespace nvk::nvdb
