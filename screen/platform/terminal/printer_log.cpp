/*
 * Turns one printer job's record into a block of text and appends it to a log file whose place
 * comes from the environment. The text is built only once the file is open, so a log that cannot
 * be opened costs no formatting.
 */
#include "screen/platform/terminal/printer_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace nvk {

namespace {
constexpr const char* LogSetting = "NVKIT_PRINTER_LOG";
constexpr const char* LogDirName = "nvkit";
constexpr const char* LogFileName = "printer.log";
constexpr const char* MessageIndent = "    ";
}  // namespace

std::string PrinterLogPath() {
  const char* setting = std::getenv(LogSetting);
  // A variable set to nothing counts as unset, so the search goes on to the next place.
  if (setting && *setting) return setting;
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') return (std::filesystem::path(state) / LogDirName / LogFileName).string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (std::filesystem::path(home) / ".local" / "state" / LogDirName / LogFileName).string();
  return {};
}

std::string PrinterLogText(const PrinterLogEntry& entry) {
  std::tm local{};
  ::localtime_r(&entry.started, &local);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  std::string text = std::string(when) + " " + entry.port + " |" + entry.command + ": " + entry.outcome + "\n";
  size_t at = 0;
  while (at < entry.messages.size()) {
    size_t end = entry.messages.find('\n', at);
    if (end == std::string::npos) end = entry.messages.size();
    // An empty message line still gives a line of blanks: "a\n\nb" is cut at 0, 2 and 3, and at =
    // 5 then ends the loop.
    text += MessageIndent + entry.messages.substr(at, end - at) + "\n";
    at = end + 1;
  }
  return text;
}

bool AppendPrinterLog(const std::string& path, const PrinterLogEntry& entry) {
  if (path.empty()) return false;
  std::error_code ignored;
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  // The error can be dropped because a missing directory makes the open below fail.
  if (!dir.empty()) std::filesystem::create_directories(dir, ignored);
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const std::string text = PrinterLogText(entry);
  ssize_t n = -1;
  do {
    n = ::write(fd, text.data(), text.size());
  } while (n < 0 && errno == EINTR);
  ::close(fd);
  // A short write counts as a failure and the rest is not retried, since another job's entry could
  // land between the two parts.
  return n == static_cast<ssize_t>(text.size());
}

}  // namespace nvk
