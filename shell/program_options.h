#pragma once
// The command line of the two programs: `--help` and `--version`, answered on
// standard output before the terminal is touched. Without arguments the
// program runs as always.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace nvk {

// What the help of one program says about it.
struct ProgramCommandLine {
  std::string command;  // the installed name, e.g. "nvadpd1"
  std::string title;    // e.g. "NVADPD1, the airport data base manager"
  std::string records;  // what its data base holds, e.g. "airport records"
};

// The exit status of a command line that was wrong.
constexpr int CommandLineErrorStatus = 2;

// Answers the arguments (without the program name): the help or the version
// on `out` with status 0, or one line and the usage on `err` with status 2 for
// an unknown option or any other argument. Nothing (the program is to run)
// when there are no arguments, or only "--".
std::optional<int> AnswerCommandLine(const ProgramCommandLine& program, const std::vector<std::string>& args,
                                     std::ostream& out, std::ostream& err);

}  // namespace nvk
