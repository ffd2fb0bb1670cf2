#include "nvdb/command_line.h"

#include <array>

#include "aircraft/aircraft_record.h"
#include "airport/airport_record.h"
#include "nvdb/field_values.h"

namespace nvk::nvdb {

namespace {

struct CommandInfo {
  Command command;
  const char* name;
  const char* usage;
  int operands;  // after the data base kind and directory
  const char* help;
};

const std::array<CommandInfo, 6> kCommands{{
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
     "aircraft one) gives the same records. Reads RECORD.IDX and the data file;\n"
     "writes nothing. A map entry whose slot the data file does not hold, or\n"
     "whose slot holds zeros or a name beginning with byte 0 (no record), is\n"
     "left out and named on standard error.\n"
     "\n"
     "Exit status: 0 every record exported; 1 some left out; 2 no data base there\n"
     "or a file that cannot be read.\n"},
    {Command::Check, "check", "nvdb check airport|aircraft DIR", 0,
     "Reads the whole data base in DIR, writes nothing, and reports on standard\n"
     "output, one finding a line, then a count.\n"
     "\n"
     "Damage: a slot counter other than the data file's last slot; map entries\n"
     "out of range, past the end of the data file or reaching a slot of zeros;\n"
     "two numbers sharing a slot; records no map entry reaches while letter\n"
     "indexes list numbers the map has no entry for (a lost map); index entries\n"
     "outside 2 to 9999, end positions beyond their file, a record listed twice or\n"
     "missing from the index of its initial; a file cut in an entry or slot; a\n"
     "directory, FIFO or device where a file should be.\n"
     "Notes, states the programs leave by design: an index entry whose record was\n"
     "deleted, a record still filed under the letter its name had when it was\n"
     "added, a name that begins with no letter, a missing or empty letter index,\n"
     "a K.IDX.NEW an interrupted reindex left (reindex removes it).\n"
     "\n"
     "Exit status: 0 no damage (notes allowed); 1 damage found; 2 no data base\n"
     "there or a file that cannot be read.\n"},
    {Command::Reindex, "reindex", "nvdb reindex airport|aircraft DIR", 0,
     "Rebuilds the letter indexes A to Z from the record map and the current\n"
     "names: renamed records move to the index of their new initial, deleted ones\n"
     "leave no entry. Entries that stay keep their order. Writes only letter\n"
     "indexes: each new one is created afresh as K.IDX.NEW beside the old one and\n"
     "renamed into its place, so an interrupted run leaves every index whole; the\n"
     "K.IDX.NEW files such a run leaves are removed first. Damage to the map or\n"
     "the data file stays for check to report.\n"
     "\n"
     "Exit status: 0 done; 2 nothing written: no data base there, a file that\n"
     "cannot be read or written, a directory, FIFO or device where a file should\n"
     "be, or a record map that has lost records (its slot counter below the data\n"
     "file's slots), whose letter index entries a rebuild would drop.\n"},
    {Command::Delete, "delete", "nvdb delete airport|aircraft DIR NUMBER", 1,
     "Deletes record NUMBER as the programs' DELETE command does: its map entry\n"
     "set to 0, then the number taken out of every letter index A to Z that lists\n"
     "it; the data stay in their slot, which is never used again. Mends what\n"
     "check names with it: a map entry past the end of the data file or reaching\n"
     "a slot of zeros (an add cut short), and a delete that was cut short.\n"
     "\n"
     "Exit status: 0 deleted; 1 the number has no map entry and no index lists\n"
     "it; 2 a usage error, no data base there, or a file that cannot be written.\n"},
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
      "What each touches in DIR: init makes the data base files; import adds to\n"
      "RECORD.IDX, the data file and the letter indexes; export reads RECORD.IDX\n"
      "and the data file; check reads every file and writes nothing; reindex reads\n"
      "them all, writes only A.IDX to Z.IDX and removes the K.IDX.NEW files an\n"
      "interrupted reindex left; delete writes RECORD.IDX and the letter indexes\n"
      "that list the number.\n"
      "\n"
      "nvdb COMMAND --help tells more about a command.\n"
      "\n"
      "Exit status: 0 done; 1 damage found (check), bad rows (import), records\n"
      "left out (export), no such record (delete); 2 usage error or a data base\n"
      "that cannot be read or written.\n";
  return text;
}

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
  const CommandInfo* info = nullptr;
  for (const CommandInfo& c : kCommands)
    if (args[0] == c.name) info = &c;
  if (info == nullptr) {
    parsed.error = "unknown command \"" + args[0] + "\"";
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
  if (inv.command == Command::Delete) {
    inv.number = ParseNumberColumn(operands[2]);
    if (inv.number == 0) parsed.error = "\"" + operands[2] + "\" is no record number from 2 to 9999";
  } else if (info->operands == 1) {
    inv.file = operands[2];
  }
  return parsed;
}

}  // namespace nvk::nvdb
