/*
 * Checks whether the program that a shell command starts with can be found, given a search path.
 * The tests put real files into scratch directories and look at the answer; no command is run.
 */
#include "screen/platform/terminal/command_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/scratch_dir.h"

namespace nvk {
namespace {

TEST(CommandProgramFound, LooksUpTheFirstWordAsTheShellWould) {
  ScratchDir bin;
  ScratchDir other;
  const auto program = bin.path() / "myprinter";
  std::ofstream(program) << "#!/bin/sh\n";
  ::chmod(program.c_str(), 0755);
  std::ofstream(bin.path() / "notexec") << "#!/bin/sh\n";
  std::filesystem::create_directory(bin.path() / "adir");
  ::chmod((bin.path() / "adir").c_str(), 0755);
  // The first directory lacks the program, so the search has to go on to the second.
  const std::string path = other.path().string() + ":" + bin.path().string();

  struct Case {
    std::string command;
    bool found;
  };
  // The first word ends at a blank, "|" or ">", and leading assignments are skipped. Where it is a
  // shell word such as cd or exec, or holds quotes, "$", "~" or "(", the answer is true without
  // proof that a program exists. Later commands are not looked at, so "cd /tmp &&
  // nvk-no-such-program" counts as found.
  const Case cases[] = {
      {"myprinter", true},
      {"myprinter -d QUEUE -o cpi=10", true},
      {"  \tmyprinter", true},
      {"myprinter|tee copy", true},
      {"myprinter>out", true},
      {"nvk-no-such-program", false},
      {"nvk-no-such-program -d QUEUE", false},
      {"nvk-no-such-program | myprinter", false},
      {"notexec", false},
      {"adir", false},
      {program.string() + " -x", true},
      {(bin.path() / "notexec").string(), false},
      {"/nvk/no/such/program", false},
      {"LANG=C QUEUE=x myprinter", true},
      {"LANG=C nvk-no-such-program", false},
      {"exit 0", true},
      {"cd /tmp && nvk-no-such-program", true},
      {"exec myprinter", true},
      {"{ myprinter; }", true},
      {"$PRINTER -d x", true},
      {"'my printer' -d x", true},
      {"\"myprinter\"", true},
      {"~/bin/print", true},
      {"(nvk-no-such-program)", true},
      {">copy.txt", true},
      {"", false},
      {"   ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandProgramFound(c.command, path), c.found) << c.command;
}

TEST(CommandProgramFound, EmptyPathEntryIsTheCurrentDirectory) {
  ScratchDir dir;
  const auto program = dir.path() / "here";
  std::ofstream(program) << "#!/bin/sh\n";
  ::chmod(program.c_str(), 0755);
  // The current directory belongs to the whole process, so it is put back before the scratch
  // directory goes away.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  // The colon at the end leaves an empty entry after it, and that entry is what finds the program.
  EXPECT_TRUE(CommandProgramFound("here", "/nvk/no/such/dir:"));
  EXPECT_FALSE(CommandProgramFound("here", "/nvk/no/such/dir"));
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace nvk
