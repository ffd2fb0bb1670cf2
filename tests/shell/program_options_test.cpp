/*
 * Checks how a program's command line is answered before the program itself starts.
 * AnswerCommandLine returns no status when the program should run, 0 when the answer went to
 * standard output, and CommandLineErrorStatus when the arguments are wrong or the answer cannot be
 * written. String streams stand in for the two outputs, so a test can also see that the other one
 * stayed empty.
 */
#include "shell/program_options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "nvkit_version.h"

namespace nvk {
namespace {

// The first string is the command name in usage and error lines; the other two appear in the help
// text.
const ProgramCommandLine Airport{"nvadpd1", "NVADPD1, the airport data base manager", "airport records"};

// An empty status means that the program is to run, which is not the same as status 0.
struct Answer {
  std::optional<int> status;
  std::string out;
  std::string err;
};

Answer AnswerOf(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Answer a;
  a.status = AnswerCommandLine(Airport, args, out, err);
  a.out = out.str();
  a.err = err.str();
  return a;
}

TEST(ProgramOptions, NoArgumentsRunTheProgram) {
  // A lone "--" ends the options with nothing after it, so it counts as no arguments.
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--"}}) {
    const Answer a = AnswerOf(args);
    EXPECT_FALSE(a.status.has_value()) << args.size() << " arguments";
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, "");
  }
}

TEST(ProgramOptions, VersionAndHelpGoToStandardOutput) {
  const Answer version = AnswerOf({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("nvadpd1 (NV-KIT) ") + ProgramVersion + "\n");
  EXPECT_EQ(version.err, "");

  for (const char* option : {"--help", "-h"}) {
    const Answer help = AnswerOf({option});
    EXPECT_EQ(help.status, 0) << option;
    // rfind from position 0 can match only at the start, so this tests how the help begins.
    EXPECT_EQ(help.out.rfind("usage: nvadpd1 [--help | --version]\n\nNVADPD1, the airport data base manager", 0), 0u)
        << help.out;
    EXPECT_NE(help.out.find("airport records"), std::string::npos);
    EXPECT_NE(help.out.find("man nvadpd1"), std::string::npos);
    EXPECT_EQ(help.err, "");
  }
  // The first option decides, as in most tools.
  EXPECT_EQ(AnswerOf({"--version", "--help"}).out, version.out);
}

TEST(ProgramOptions, WrongArgumentsAreOneLineAndTheUsageOnStandardError) {
  // A bare "-" is an argument and not an option, and so is anything after "--". In the last case
  // the escape byte is printed as the four characters \x1b, so the terminal does not obey it.
  const struct {
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {{"--frobnicate"}, "nvadpd1: unknown option \"--frobnicate\""},
      {{"-x"}, "nvadpd1: unknown option \"-x\""},
      {{"--help=yes"}, "nvadpd1: unknown option \"--help=yes\""},
      {{"PARM.OVL"}, "nvadpd1: takes no arguments: \"PARM.OVL\""},
      {{"-"}, "nvadpd1: takes no arguments: \"-\""},
      {{"--", "--help"}, "nvadpd1: takes no arguments: \"--help\""},
      {{"--bogus", "--help"}, "nvadpd1: unknown option \"--bogus\""},
      {{"\x1b[2J"}, "nvadpd1: takes no arguments: \"\\x1b[2J\""},
  };
  for (const auto& c : cases) {
    const Answer a = AnswerOf(c.args);
    EXPECT_EQ(a.status, CommandLineErrorStatus) << c.line;
    EXPECT_EQ(a.err, c.line + "\nusage: nvadpd1 [--help | --version]\n");
    EXPECT_EQ(a.out, "") << c.line;
  }
}

TEST(ProgramOptions, AnAnswerThatCannotBeWrittenIsAnError) {
  std::ostringstream out, err;
  // Set before the call, so that a valid option meets a stream that refuses output.
  out.setstate(std::ios::badbit);
  EXPECT_EQ(AnswerCommandLine(Airport, {"--version"}, out, err), CommandLineErrorStatus);
  EXPECT_EQ(err.str(), "nvadpd1: standard output cannot be written\n");
}

}  // namespace
}  // namespace nvk
