#pragma once
// The tool's commands. Each takes the parsed command line and the standard
// streams and returns the exit status: 0 done, 1 problems found, bad rows or
// records left out, 2 usage error or a data base that cannot be read or
// written (and then nothing is written).
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "nvdb/command_line.h"

namespace nvk::nvdb {

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

namespace exit_status {
constexpr int Done = 0;
constexpr int Problems = 1;
constexpr int Unusable = 2;
}  // namespace exit_status

int RunInit(const Invocation& inv, Streams& io);
int RunImport(const Invocation& inv, Streams& io);
// import --from ourairports: OurAirports' airports.csv and its companion files.
int RunOurAirportsImport(const Invocation& inv, Streams& io);
int RunExport(const Invocation& inv, Streams& io);
int RunCheck(const Invocation& inv, Streams& io);
int RunReindex(const Invocation& inv, Streams& io);
int RunDelete(const Invocation& inv, Streams& io);

// The whole tool: parses the arguments (without the program name), runs the
// command, turns file errors into a message and exit status 2.
int RunNvdb(const std::vector<std::string>& args, Streams& io);

}  // namespace nvk::nvdb
