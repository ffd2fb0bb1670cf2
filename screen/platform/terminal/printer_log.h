#pragma once
// The printer log: where a "|command" printer's complaints go, since its
// messages must not land on the full screen. One entry per job whose command
// failed or wrote to standard error.
#include <ctime>
#include <string>

namespace nvk {

// The log file: NVKIT_PRINTER_LOG when set, else printer.log under
// $XDG_STATE_HOME/nvkit (an absolute XDG_STATE_HOME only) or under
// $HOME/.local/state/nvkit. Empty when none of them is set: no log.
std::string PrinterLogPath();

struct PrinterLogEntry {
  std::time_t started = 0;  // when the job began
  std::string port;         // "LPT1"
  std::string command;      // as set, without the leading '|'
  std::string outcome;      // "exit status 1", "killed by signal 9 (Killed)"
  std::string messages;     // the command's standard error
};

// "2026-01-05 09:05:33 LPT1 |lp -d X: exit status 1", then each message line
// indented by four blanks.
std::string PrinterLogText(const PrinterLogEntry& entry);

// Appends the entry with one write, so entries of jobs that end together do
// not mix; creates the file's directories. False when the log cannot be written.
bool AppendPrinterLog(const std::string& path, const PrinterLogEntry& entry);

}  // namespace nvk
