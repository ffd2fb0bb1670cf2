#pragma once
// Whether the program a shell command line starts exists, looked up as the
// shell would look it up, without running anything. Used for the readiness
// of a "|command" printer: "|lpr" on a machine without lpr is no printer.
#include <string>
#include <string_view>

namespace nvk {

// False only when the command line surely starts a program that cannot be
// found: its first word (after any NAME=value assignments) is plain text, no
// shell keyword or builtin, and neither names an executable file (a word with
// a slash) nor is an executable file in a directory of searchPath (colon
// separated, an empty entry meaning the current directory). A line whose
// first word the shell would first expand or unquote counts as found: the
// shell decides when it runs. An empty line starts nothing and is not found.
bool CommandProgramFound(std::string_view commandLine, std::string_view searchPath);

// The same with this process's PATH (the system's default path when unset).
bool CommandProgramFound(std::string_view commandLine);

}  // namespace nvk
