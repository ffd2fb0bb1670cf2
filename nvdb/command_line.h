#pragma once
// The tool's command line: nvdb COMMAND airport|aircraft DIR [FILE] [options].
#include <string>
#include <vector>

#include "store/record_layout.h"

namespace nvk::nvdb {

enum class Command { None, Init, Import, Export, Check, Reindex, Delete };
enum class DataBaseKind { Airport, Aircraft };
// What import reads: a CSV file of the record's fields, or OurAirports' files (--from ourairports).
enum class ImportSource { Csv, OurAirports };

struct Invocation {
  Command command = Command::None;
  bool help = false;  // --help: the tool's help, or the command's
  bool version = false;  // nvdb --version
  DataBaseKind kind = DataBaseKind::Airport;
  std::string directory;
  std::string file;    // import: the CSV file, "-" for standard input
  std::string encoding;  // import --encoding: the input's code page; empty for UTF-8
  int number = 0;      // delete: the record number
  bool json = false;   // export --json
  bool force = false;  // init --force: replace the data base files there
  bool empty = false;  // init --empty: no aircraft install record
  // import --from ourairports and the options that choose its airports.
  ImportSource source = ImportSource::Csv;
  std::vector<std::string> countries;  // --country, as typed
  std::vector<std::string> regions;    // --region, as typed
  std::vector<int> airportTypes;       // --type: places in OurAirportsTypes; empty for the default types
  long limit = 0;                      // --limit; 0 for none
};

struct ParsedCommandLine {
  Invocation invocation;
  std::string error;  // non-empty: a usage error, the text to show
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The help texts: the tool's (Command::None) and each command's.
std::string HelpText(Command command);
// The one-line usage of a command, for usage errors.
std::string UsageLine(Command command);
// What nvdb --version prints.
std::string VersionText();

const RecordLayout& LayoutOf(DataBaseKind kind);
const char* KindName(DataBaseKind kind);

}  // namespace nvk::nvdb
