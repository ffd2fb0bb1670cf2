#include "shell/configuration.h"

#include <cmath>
#include <cstdlib>

#include "screen/keyboard_input.h"
#include "screen/platform/runtime_error.h"
#include "screen/screen_primitives.h"
#include "screen/text_utils.h"

namespace nvk {

namespace {

constexpr char CtrlZ = 26;

bool IsLineEnd(char ch) { return ch == '\r' || ch == '\n'; }

// Skips the separator after an item: a comma, or one line end (CR LF, LF or CR).
void SkipSeparator(const std::string& text, size_t& at) {
  if (at >= text.size()) return;
  if (text[at] == ',') {
    ++at;
  } else if (text[at] == '\r') {
    ++at;
    if (at < text.size() && text[at] == '\n') ++at;
  } else if (text[at] == '\n') {
    ++at;
  }
}

// A data directory item is a prefix of every file name. One written without
// its closing backslash that names an existing directory is that directory
// (else "AIRPORT" would make AIRPORTK.IDX beside it); anything else, the
// empty item for the current directory among them, stays as written.
std::string DataDirectoryItem(const DosFiles& files, const std::string& item) {
  if (item.empty() || item.back() == '\\' || item.back() == '/') return item;
  return files.isDirectory(item) ? item + '\\' : item;
}

}  // namespace

std::vector<std::string> ReadConfigItems(const std::string& whole, size_t count) {
  const std::string text = whole.substr(0, whole.find(CtrlZ));
  std::vector<std::string> items;
  size_t at = 0;
  while (items.size() < count) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) throw RuntimeError(err::InputPastEnd, ConfigFileName);
    std::string item;
    if (text[at] == '"') {
      const size_t close = text.find('"', at + 1);
      const size_t end = close == std::string::npos ? text.size() : close;
      item = text.substr(at + 1, end - at - 1);
      at = end == text.size() ? end : end + 1;
      // Whatever follows the closing quote up to the separator is not part of the item.
      while (at < text.size() && text[at] != ',' && !IsLineEnd(text[at])) ++at;
    } else {
      const size_t start = at;
      while (at < text.size() && text[at] != ',' && !IsLineEnd(text[at])) ++at;
      item = text.substr(start, at - start);
      while (!item.empty() && item.back() == ' ') item.pop_back();
    }
    SkipSeparator(text, at);
    if (item.size() > ConfigItemLimit) item.resize(ConfigItemLimit);
    items.push_back(std::move(item));
  }
  return items;
}

int16_t ColourItem(const std::string& item, int16_t maxColour, int16_t fallback) {
  std::string digits = item;
  while (!digits.empty() && digits.front() == ' ') digits.erase(digits.begin());
  while (!digits.empty() && digits.back() == ' ') digits.pop_back();
  if (digits.empty()) return fallback;
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  if (end != digits.c_str() + digits.size() || !std::isfinite(value)) return fallback;
  const double rounded = std::nearbyint(value);
  if (rounded < 0 || rounded > maxColour) return fallback;
  return static_cast<int16_t>(rounded);
}

std::string FirstNameOf(const std::string& userName) {
  int start = 1, length = 0;
  FindField(userName, " ", 1, start, length);
  if (length <= 0) return {};
  return userName.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
}

ConfigStatus ReadConfiguration(App& app) {
  if (!FileExists(app.pc, ConfigFileName)) {
    app.pc.screen().clearScreen();
    PrintCentered(app.pc, 12, app.program.parmMissingMessage);
    if (app.program.clearLocksWhenParmMissing) SetLockKeys(app.tk, 0, 0, 0, 0);
    app.pc.leaveOnExit({app.program.parmMissingMessage});
    return ConfigStatus::Missing;
  }
  const std::vector<std::string> items = ReadConfigItems(app.pc.files().readAll(ConfigFileName), ConfigItemCount);
  Configuration& c = app.config;
  c.ProgramDir = items[0];
  c.AirportDir = DataDirectoryItem(app.pc.files(), items[3]);
  c.AircraftDir = DataDirectoryItem(app.pc.files(), items[4]);
  c.UserName = items[5];
  app.tk.ForeColor = ColourItem(items[6], 31, DefaultForeColor);
  app.tk.BackColor = ColourItem(items[7], 15, DefaultBackColor);
  c.PrinterPort = items[11];
  c.FirstName = FirstNameOf(c.UserName);
  return ConfigStatus::Read;
}

}  // namespace nvk
