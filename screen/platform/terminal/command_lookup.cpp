/*
 * Decides from the text of a command line whether its first program exists, without starting a
 * shell. The line is split into words; leading assignments are skipped, and the first other word
 * is tried as a shell word, then as a path, then against each search directory. Whatever needs
 * real shell parsing is answered with true, so a false means that nothing would run or the lookup
 * failed.
 */
#include "screen/platform/terminal/command_lookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace nvk {

namespace {

// Words the shell runs itself, whatever PATH holds.
constexpr std::string_view ShellWords[] = {
    // reserved words
    "!", "{", "}", "case", "do", "done", "elif", "else", "esac", "fi", "for", "function", "if", "in",
    "select", "then", "until", "while",
    // builtins
    ":", ".", "alias", "break", "cd", "command", "continue", "echo", "eval", "exec", "exit", "export", "false",
    "getopts", "printf", "read", "readonly", "return", "set", "shift", "test", "times", "trap", "true", "type",
    "ulimit", "umask", "unset", "wait",
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool EndsWord(char c) { return IsBlank(c) || std::string_view(";&|<>()").find(c) != std::string_view::npos; }
// Characters that make the shell expand or unquote a word before it runs it.
bool NeedsTheShell(std::string_view word) {
  // front() needs a word that is not empty; the caller tests for that first.
  return word.find_first_of("'\"\\$`*?[~") != std::string_view::npos || word.front() == '#';
}

bool IsAssignment(std::string_view word) {
  const size_t eq = word.find('=');
  if (eq == 0 || eq == std::string_view::npos) return false;
  for (size_t i = 0; i < eq; ++i) {
    const char c = word[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    // A digit may not come first: A1=x is an assignment, while 1A=x is taken as a program name.
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  // The regular-file test matters because directories usually carry execute permission too and
  // would pass access alone.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool FoundOnPath(std::string_view program, std::string_view searchPath) {
  for (;;) {
    const size_t colon = searchPath.find(':');
    const std::string_view dir = searchPath.substr(0, colon);
    // An empty entry leaves the bare name, which stat resolves against the current directory.
    const std::string candidate = dir.empty() ? std::string(program) : std::string(dir) + "/" + std::string(program);
    if (IsExecutableFile(candidate)) return true;
    // Tested after the lookup, so the last entry, or a list without a colon, is still searched.
    if (colon == std::string_view::npos) return false;
    searchPath.remove_prefix(colon + 1);
  }
}

}  // namespace

bool CommandProgramFound(std::string_view commandLine, std::string_view searchPath) {
  size_t at = 0;
  for (;;) {
    while (at < commandLine.size() && IsBlank(commandLine[at])) ++at;
    if (at == commandLine.size()) return false;  // nothing is run
    size_t end = at;
    while (end < commandLine.size() && !EndsWord(commandLine[end])) ++end;
    const std::string_view word = commandLine.substr(at, end - at);
    // A line that begins with a redirection or a subshell, or a word the
    // shell rewrites first: only running it tells.
    if (word.empty() || NeedsTheShell(word)) return true;
    // For "LANG=C lpr -s" the first pass skips LANG=C and the second looks up lpr. An assignment
    // is never an empty word, so each pass moves forward.
    if (IsAssignment(word)) {
      at = end;
      continue;
    }
    for (std::string_view shellWord : ShellWords)
      if (word == shellWord) return true;
    // A slash turns the search path off, as in the shell: "bin/lpr" is tried only relative to the
    // current directory.
    if (word.find('/') != std::string_view::npos) return IsExecutableFile(std::string(word));
    return FoundOnPath(word, searchPath);
  }
}

bool CommandProgramFound(std::string_view commandLine) {
  if (const char* path = std::getenv("PATH")) return CommandProgramFound(commandLine, path);
  // The shell's own default search path.
  std::string standardPath(::confstr(_CS_PATH, nullptr, 0), '\0');
  // confstr returns 0 when the system defines no such value; otherwise its count includes the
  // terminating NUL.
  if (standardPath.empty()) return CommandProgramFound(commandLine, "/usr/bin:/bin");
  ::confstr(_CS_PATH, standardPath.data(), standardPath.size());
  standardPath.pop_back();  // the terminating NUL
  return CommandProgramFound(commandLine, standardPath);
}

}  // namespace nvk
