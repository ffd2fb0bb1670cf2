/*
 * Settles what the command line asks for and stops at the first argument that needs an answer.
 * Help and version go to out, a complaint with the usage line goes to err, and the number returned
 * is the exit status. An empty result means that nothing was written and the caller may go on.
 */
#include "shell/program_options.h"

#include "nvkit_version.h"

namespace nvk {

namespace {

// An argument in double quotes, its control characters as \xHH, so that a
// stray escape sequence is shown rather than sent to the terminal.
std::string Quoted(const std::string& arg) {
  static const char digits[] = "0123456789abcdef";
  std::string text = "\"";
  for (const char c : arg) {
    // Where plain char is signed, a byte from 128 up would be negative and pass the test for
    // control characters; as unsigned it is copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      text += "\\x";
      // Escape, byte 27, gives digits[1] and digits[11], so it appears as \x1b.
      text += digits[byte >> 4];
      text += digits[byte & 15];
    } else {
      text += c;
    }
  }
  return text + "\"";
}

std::string UsageLine(const ProgramCommandLine& program) {
  return "usage: " + program.command + " [--help | --version]";
}

std::string HelpText(const ProgramCommandLine& program) {
  return UsageLine(program) +
         "\n"
         "\n" +
         program.title + " of NV-KIT: a full-screen program\n"
         "for a terminal of at least 80 x 25 characters. It reads PARM.OVL in the\n"
         "current directory, which names the directory of its " + program.records + ".\n"
         "\n"
         "  --help     print this help and exit\n"
         "  --version  print the version and exit\n"
         "\n"
         "Exit status: 0 after EXIT TO DOS or the missing-PARM.OVL message; 1 after\n"
         "the fatal-error screen; 2 when the terminal cannot be used or the command\n"
         "line is wrong.\n"
         "\n"
         "The keys of every screen, PARM.OVL, the settings and the files: man " + program.command + "\n";
}

// Status 0 once the answer is out; a full disk or a closed pipe is an error.
int Written(const ProgramCommandLine& program, std::ostream& out, std::ostream& err) {
  // Buffered text may fail only when it is really written, so the stream is tested after the
  // flush.
  out.flush();
  if (out) return 0;
  err << program.command << ": standard output cannot be written\n";
  return CommandLineErrorStatus;
}

}  // namespace

std::optional<int> AnswerCommandLine(const ProgramCommandLine& program, const std::vector<std::string>& args,
                                     std::ostream& out, std::ostream& err) {
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // Only the first "--" ends the options; a second one is refused as an argument.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string complaint;
    // An empty argument and a lone "-" count as plain arguments, and after "--" so does "--help".
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      complaint = "takes no arguments: " + Quoted(arg);
    } else if (arg == "--help" || arg == "-h") {
      out << HelpText(program);
      return Written(program, out, err);
    } else if (arg == "--version") {
      out << program.command << " (NV-KIT) " << ProgramVersion << "\n";
      return Written(program, out, err);
    } else {
      complaint = "unknown option " + Quoted(arg);
    }
    err << program.command << ": " << complaint << "\n" << UsageLine(program) << "\n";
    return CommandLineErrorStatus;
  }
  // Reached with no arguments at all or with a single "--".
  return std::nullopt;
}

}  // namespace nvk
