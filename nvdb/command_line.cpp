/*
 * Turns the command line's arguments into an Invocation or the text of a usage error, and builds
 * the help, usage and version texts. One table, kCommands, gives the parser its command names and
 * operand counts and the help its wording. The parser settles the command first, then sorts what
 * follows into options and operands, and last checks the rules that span several arguments, such
 * as an option that needs a certain source. It stops at the first error, and what was filled in by
 * then stays in the returned Invocation.
 */
#include "nvdb/command_line.h"

#include <array>
#include <string_view>

#include "nvdb/field_values.h"
#include "nvdb/ourairports_filter.h"
#include "nvdb/ourairports_help.h"
#include "nvdb/text_convert.h"
#include "nvkit_version.h"
#include "store/aircraft_record.h"
#include "store/airport_record.h"
#include "store/data_base_files.h"

namespace nvk::nvdb {

namespace {

// One row of the command table. A usage of several lines indents each further line by at least
// seven blanks, the width of "usage: ", and HelpText searches for that indent to shorten it in the
// command list.
struct CommandInfo {
  Command command;
  const char* name;
  const char* usage;
  // Import and delete have 1, so ParseCommandLine wants three operands for them and two for the
  // other commands.
  int operands;  // after the data base kind and directory
  const char* help;
};

// The order here is the order of the command list in the tool's help; lookups go by value or name.
// Command::None must have no row, since FindCommand's null for it selects the general texts. The
// size has to match the rows: a larger one would leave a zeroed row whose command is None and
// whose name is null.
const std::array<CommandInfo, 6> kCommands{{
    {Command::Init, "init", "nvdb init airport|aircraft DIR [--force] [--empty]", 0,
     "Makes an empty data base in DIR (DIR too, when it is missing): the record map\n"
     "RECORD.IDX, the letter indexes A.IDX to Z.IDX and the data file AIRPORT.DAT\n"
     "or AIRCRAFT.DAT. The aircraft data base is the one FORMAT NEW DATA BASE\n"
     "makes, its install record (SKYHAWK N1190F) under number 2 included; the\n"
     "airport one has the same layout and no record.\n"
     "\n"
     "Init writes over nothing: where a data base's file is already in DIR\n"
     "(RECORD.IDX, the index file of one character such as A.IDX or 1.IDX,\n"
     "AIRPORT.DAT or AIRCRAFT.DAT, in any letter case) it names the file and stops.\n"
     "Other files in DIR are never touched and do not stop it.\n"
     "\n"
     "  --force   replace the data base's files in DIR: those files, and the\n"
     "            X.IDX.NEW files an interrupted reindex leaves, are deleted\n"
     "            first; no other file is.\n"
     "  --empty   aircraft: leave the install record out, for importing an export\n"
     "            that holds record 2.\n"
     "\n"
     "Exit status: 0 made; 2 a usage error, a data base's file already there\n"
     "(without --force), a directory where a data base's file should be, or a\n"
     "directory or file that cannot be made or written.\n"},
    {Command::Import, "import",
     "nvdb import airport|aircraft DIR FILE.csv [--encoding NAME]\n"
     "       nvdb import airport DIR FILE --from ourairports [--country CC]...\n"
     "                   [--region CC-RR]... [--type TYPE,...] [--limit N]",
     1,
     "Adds the rows of a CSV file (RFC 4180, a header row; lines end in CR LF, LF or\n"
     "CR) to the data base in DIR, one record a row, as the ADD command does.\n"
     "FILE - reads standard input. The file is UTF-8 (a byte order mark at its\n"
     "start is passed over) unless --encoding names its code page: latin1, cp1252,\n"
     "cp437, or another name iconv knows (iconv -l). The whole file is read before\n"
     "anything is written: a byte that is not text in its encoding imports nothing,\n"
     "and the message names its line and column.\n"
     "\n"
     "The header names the fields (the columns below, in any letter case); fields\n"
     "it leaves out stay empty. An optional RecordNumber column gives each record\n"
     "its number (2 to 9999, not in use); without it a record takes the number the\n"
     "ADD command proposes (the next slot's), or the next free number after it when\n"
     "a typed number took it. Values are trimmed, a to z upper-cased and stored in\n"
     "code page 437, as the form stores them. A note on standard error names the\n"
     "line and column of each value cut to its field's width (the summary counts\n"
     "them) and of each character the code page lacks (stored as its nearest\n"
     "letter or \"?\"), and each name that begins with no letter A to Z (stored, but\n"
     "the programs never list it).\n"
     "\n"
     "A bad row (a value in a column the header does not name, too few values, a\n"
     "number in use or outside 2 to 9999, an empty name, a name whose first\n"
     "character cannot name an index file) is reported on standard error with its\n"
     "line and not written; the good rows are still imported.\n"
     "\n"
     "Writes RECORD.IDX, the data file and the index files of the names' initials\n"
     "(a missing data file or index file is made); reads FILE.\n"
     "\n"
     "Exit status: 0 every row imported (notes allowed); 1 bad rows skipped, the\n"
     "good ones imported; 2 nothing imported: a usage error, no data base in DIR,\n"
     "a file that cannot be read, text not in its encoding, a header it cannot use\n"
     "(an unknown or repeated column, no name column); 2 also when a write fails\n"
     "(the records before it stay, and the summary counts them).\n"},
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

// The import options that take a value, "--name value" or "--name=value":
// the input's encoding, and those that choose OurAirports' airports.
constexpr std::array<std::string_view, 6> kImportOptions{"--encoding", "--from",  "--country",
                                                         "--region",   "--type", "--limit"};

// The option an argument names, when it is one of those; empty otherwise.
std::string_view ImportOption(std::string_view arg) {
  // A longer argument matches only when "=" comes right after the name, so "--limit=5" gives
  // "--limit" but "--limits" gives nothing. The size test comes first, so the index stays inside
  // the argument. The view returned refers to the constant table, not to the argument.
  for (std::string_view name : kImportOptions)
    if (arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '='))
      return name;
  return {};
}

// Takes one of those options' value into the invocation; the usage error otherwise.
std::string AddImportOption(std::string_view name, const std::string& value, Invocation& inv) {
  // Handled ahead of the general empty test below, because its message says what kind of value is
  // missing.
  if (name == "--encoding") {
    if (value.empty()) return "--encoding needs the name of an encoding";
    inv.encoding = value;
    return "";
  }
  if (value.empty()) return std::string(name) + " needs a value";
  if (name == "--from") {
    if (value != "ourairports") return "--from knows one source, ourairports, not \"" + value + "\"";
    inv.source = ImportSource::OurAirports;
  } else if (name == "--country") {
    if (std::string why = CountryCodeError(value); !why.empty()) return why;
    // A repeated --country adds one more code, as a repeated --region does, while a repeated
    // --limit or --encoding replaces the earlier value.
    inv.countries.push_back(value);
  } else if (name == "--region") {
    if (std::string why = RegionCodeError(value); !why.empty()) return why;
    inv.regions.push_back(value);
  } else if (name == "--type") {
    if (std::string why = AddTypeList(value, inv.airportTypes); !why.empty()) return why;
  } else {  // --limit
    // No more airports can be asked for than there are record numbers: for 2 to 9999 that is 9999
    // - 2 + 1 = 9998.
    constexpr long Most = db::LastRecordNumber - db::FirstRecordNumber + 1;
    long limit = 0;
    for (char c : value) limit = (c >= '0' && c <= '9' && limit <= Most) ? limit * 10 + (c - '0') : -1;
    // Zero is refused because Invocation::limit uses 0 to mean that no limit was given.
    if (limit < 1 || limit > Most)
      return "--limit takes a number of airports from 1 to " + std::to_string(Most) + ", not \"" + value + "\"";
    inv.limit = limit;
  }
  return "";
}

// Gives null for Command::None, which UsageLine and HelpText take as the request for the tool's
// own text.
const CommandInfo* FindCommand(Command command) {
  for (const CommandInfo& c : kCommands)
    if (c.command == command) return &c;
  return nullptr;
}

}  // namespace

// Only "usage: " is put in front, so the further lines of a longer usage keep their seven blanks
// and line up under the first.
std::string UsageLine(Command command) {
  const CommandInfo* info = FindCommand(command);
  return info ? std::string("usage: ") + info->usage : "usage: nvdb COMMAND airport|aircraft DIR ... (nvdb --help)";
}

// The columns of a kind's CSV, RecordNumber first, as lines of at most 78 characters.
std::string ColumnList(DataBaseKind kind) {
  std::string text = std::string("Columns of ") + KindName(kind) + ":";
  // Where the current output line begins in text, so that its length can be had by subtraction.
  size_t lineStart = 0;
  const auto add = [&](const std::string& name, bool last) {
    const std::string word = " " + name + (last ? "" : ",");
    // The word is measured with its leading blank and its comma, so a line may reach 78 characters
    // but not pass them. The test comes before the word is added, and a name is never split.
    if (text.size() - lineStart + word.size() > 78) {
      text += "\n ";
      // The line begins at the blank after the line break, hence the 1 taken off. The word brings
      // a blank of its own, so continued lines are indented by two.
      lineStart = text.size() - 1;
    }
    text += word;
  };
  add("RecordNumber", false);
  // Fields are numbered from 1, and the last one goes without a comma.
  for (int f = 1; f <= FieldCount; ++f) add(LayoutOf(kind).field(f).name, f == FieldCount);
  return text + "\n";
}

std::string HelpText(Command command) {
  // A command without a table row, Command::None, falls through to the help of the whole tool.
  if (const CommandInfo* info = FindCommand(command)) {
    std::string text = std::string("usage: ") + info->usage + "\n\n" + info->help;
    // Help can be asked for before a data base kind is given, so import lists the columns of both
    // kinds.
    if (command == Command::Import)
      text += "\n" + ColumnList(DataBaseKind::Airport) + ColumnList(DataBaseKind::Aircraft) + "\n" +
              OurAirportsHelp();
    return text;
  }
  std::string text =
      "usage: nvdb COMMAND airport|aircraft DIR [ARGS]\n"
      "\n"
      "The data base tool of the airport (NVADPD1) and aircraft (NVCDPD1) programs:\n"
      "works on the data base files in DIR (RECORD.IDX, A.IDX to Z.IDX and\n"
      "AIRPORT.DAT or AIRCRAFT.DAT).\n"
      "\n"
      "Commands:\n";
  for (const CommandInfo& c : kCommands) {
    // A usage of more lines goes on as UsageLine indents it, "usage: " less the two blanks here.
    std::string usage = c.usage;
    // Erasing five of the seven blanks leaves two, in line with the "  " put before the first
    // line. A line with 19 blanks keeps 14, so deeper indents hold their offset. The search goes
    // on from at + 1, past the line break just handled, or it could find the same one again.
    for (size_t at = usage.find("\n       "); at != std::string::npos; at = usage.find("\n       ", at + 1))
      usage.erase(at + 1, 5);
    text += "  " + usage + "\n";
  }
  text +=
      "\n"
      "What each touches in DIR: init makes the data base files; import adds to\n"
      "RECORD.IDX, the data file and the letter indexes; export reads RECORD.IDX\n"
      "and the data file; check reads every file and writes nothing; reindex reads\n"
      "them all, writes only A.IDX to Z.IDX and removes the K.IDX.NEW files an\n"
      "interrupted reindex left; delete writes RECORD.IDX and the letter indexes\n"
      "that list the number. Each command's --help tells more.\n"
      "\n"
      "nvdb --version prints the version.\n"
      "\n"
      "Exit status: 0 done; 1 damage found (check), bad rows skipped (import),\n"
      "records left out (export), no such record (delete); 2 a usage error, or a\n"
      "data base or file that cannot be read, written or used.\n";
  return text;
}

std::string VersionText() { return std::string("nvdb (NV-KIT) ") + ProgramVersion + "\n"; }

// Returns a reference to the shared layout, so callers must not expect a copy of their own.
const RecordLayout& LayoutOf(DataBaseKind kind) {
  return kind == DataBaseKind::Airport ? AirportRecord : AircraftRecord;
}

const char* KindName(DataBaseKind kind) { return kind == DataBaseKind::Airport ? "airport" : "aircraft"; }

// A non-empty error in the result marks a usage error. Help and version requests return early,
// before the operands are checked, so kind and directory then hold their defaults.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  Invocation& inv = parsed.invocation;
  if (args.empty()) {
    parsed.error = "no command given";
    return parsed;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    inv.help = true;
    // Only the word form takes a command: "help import" gives import's help, while "--help import"
    // gives the tool's. An unknown name after it leaves Command::None, which also means the tool's
    // help and is no error.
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
    // A lone "-" is called an unknown command, not an option, as is an empty argument; this only
    // chooses the wording.
    const bool option = args[0].size() > 1 && args[0][0] == '-';
    parsed.error = (option ? "unknown option \"" : "unknown command \"") + args[0] + "\"";
    return parsed;
  }
  // Set before the loop because the options below are accepted or refused by command, and a --help
  // there returns with it.
  inv.command = info->command;

  std::vector<std::string> operands;
  bool optionsEnded = false;
  // Remembered and judged after the loop, since --from may come later on the line than the options
  // that depend on it.
  std::string selectionOption;  // the first OurAirports option other than --from
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "-" counts as an operand so that it can stand for standard input as import's file. An empty
    // argument is one too, which keeps a[0] from being read on it and lets an empty directory get
    // its own message below.
    if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
      operands.push_back(a);
    } else if (a == "--") {
      // Lets a directory or file whose name begins with "-" be given, as in "check airport --
      // -old". A second "--" is then an operand itself.
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      // Returns at once, so "nvdb import --help" works without operands, but a bad option standing
      // before it is still reported instead.
      inv.help = true;
      return parsed;
    } else if (a == "--json" && inv.command == Command::Export) {
      // Each switch is tied to its command; --json after check runs down to the unknown option
      // error.
      inv.json = true;
    } else if (a == "--force" && inv.command == Command::Init) {
      inv.force = true;
    } else if (a == "--empty" && inv.command == Command::Init) {
      inv.empty = true;
    } else if (const std::string_view option = ImportOption(a); !option.empty() && inv.command == Command::Import) {
      std::string value;
      // A longer argument than the name means the "=" form: for "--limit=5" the name has 7
      // characters and the value starts at 8.
      if (a.size() > option.size()) {
        value = a.substr(option.size() + 1);
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it looks like, even with a leading "-", and ++i
        // keeps the loop from reading it again. With no next argument the value stays empty, which
        // AddImportOption reports.
        value = args[++i];
      }
      if (std::string why = AddImportOption(option, value, inv); !why.empty()) {
        parsed.error = why;
        return parsed;
      }
      // --encoding is left out because it serves both import sources. The first such option is
      // kept for the message.
      if (option != "--from" && option != "--encoding" && selectionOption.empty()) selectionOption = option;
    } else {
      parsed.error = "unknown option \"" + a + "\" for " + info->name;
      return parsed;
    }
  }
  const size_t wanted = 2 + static_cast<size_t>(info->operands);
  // Counted before any operand is looked at, so the indexes 0, 1 and, where the command has one, 2
  // below are within range.
  if (operands.size() != wanted) {
    parsed.error = operands.size() < wanted ? "missing arguments" : "too many arguments";
    return parsed;
  }
  // The kind is compared exactly, in lower case; "Airport" is refused.
  if (operands[0] == "airport") {
    inv.kind = DataBaseKind::Airport;
  } else if (operands[0] == "aircraft") {
    inv.kind = DataBaseKind::Aircraft;
  } else {
    parsed.error = "\"" + operands[0] + "\" is no data base kind: airport or aircraft";
    return parsed;
  }
  // Without this test a plain CSV import would accept --country or --limit and say nothing of it.
  if (!selectionOption.empty() && inv.source != ImportSource::OurAirports) {
    parsed.error = selectionOption + " works with --from ourairports";
    return parsed;
  }
  if (inv.source == ImportSource::OurAirports && inv.kind != DataBaseKind::Airport) {
    parsed.error = "--from ourairports fills an airport data base, not an aircraft one";
    return parsed;
  }
  inv.directory = operands[1];
  if (inv.directory.empty()) {
    parsed.error = "the directory is empty";
    return parsed;
  }
  // Delete must be tested before the operand count, because it shares the count of 1 with import
  // but its third operand is a number, not a file.
  if (inv.command == Command::Delete) {
    // 0 serves as the sign of a bad number here, which no valid one can be since they begin at 2.
    inv.number = ParseNumberColumn(operands[2]);
    if (inv.number == 0) parsed.error = QuotedText(operands[2]) + " is no record number from 2 to 9999";
  } else if (info->operands == 1) {
    inv.file = operands[2];
  }
  return parsed;
}

}  // namespace nvk::nvdb
