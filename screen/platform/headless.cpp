/*
 * Plays back a script of keys against a virtual clock and records what the program shows, sounds
 * and prints. Keyboard reads go through nextDue(), which keeps a copy of a changed screen, then
 * either finds the front script item due or counts an empty poll and moves time on by 10 ms.
 * Reading the tick clock and showing frames advance the same time, so a polling program makes
 * progress without real delays. A script that runs out ends the run with ScriptExhausted, and a
 * successful program hand-over ends it with ProgramReplaced.
 */
#include "screen/platform/headless.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "screen/platform/runtime_error.h"

namespace nvk {

HeadlessPlatform::HeadlessPlatform(std::filesystem::path workDir) : files_(std::move(workDir)) {
  setClock(9, 5, 33, 1, 5, 2026);
}

void HeadlessPlatform::type(const std::string& keyText) { script_.push_back({keyText, std::nullopt, false, PollsBeforeKey}); }

void HeadlessPlatform::type(std::initializer_list<std::string> keyTexts) {
  for (const std::string& k : keyTexts) type(k);
}

void HeadlessPlatform::typeAfterPolls(const std::string& keyText, int polls) {
  script_.push_back({keyText, std::nullopt, false, polls});
}

void HeadlessPlatform::typeText(const std::string& text) {
  for (char ch : text) type(std::string(1, ch));
}

void HeadlessPlatform::typeAhead(const std::string& keyText) {
  // After the keys already typed ahead, before those still to come.
  auto at = script_.begin();
  while (at != script_.end() && at->ahead) ++at;
  script_.insert(at, {keyText, std::nullopt, true, 0});
}

void HeadlessPlatform::switchLocks(uint8_t flags) { script_.push_back({std::string(), flags, false, PollsBeforeKey}); }

void HeadlessPlatform::setClock(int hour, int minute, int second, int month, int day, int year) {
  // 9:05:33 becomes 32,733,000 ms. The count may run past a day; readers take it through
  // millisecondsOfDay().
  nowMs_ = ((hour * 60LL + minute) * 60 + second) * 1000;
  setDate(month, day, year);
}

void HeadlessPlatform::setDate(int month, int day, int year) {
  month_ = month;
  day_ = day;
  year_ = year;
  dayNumber_ = 0;
  // A date text set earlier would otherwise still win in dateText().
  dateOverride_.clear();
}

void HeadlessPlatform::advanceMilliseconds(int64_t ms) { nowMs_ += ms; }

void HeadlessPlatform::keepView() {
  // Compares versions, not cells, so repeated polls of an unchanged screen add no copies.
  if (screen().version() == viewVersion_) return;
  viewVersion_ = screen().version();
  views.push_back(screen());
}

void HeadlessPlatform::idlePoll() {
  ++emptyPolls_;
  nowMs_ += 10;
}

bool HeadlessPlatform::nextDue() {
  keepView();
  if (script_.empty()) {
    nowMs_ += 10;
    // This count is not reset by later keys, so empty polls add up over the whole run.
    if (++pollsWithEmptyScript_ > PollsBeforeGivingUp) giveUp("waits for a key");
    return false;
  }
  ScriptItem& next = script_.front();
  // With polls at 20, twenty calls return false and the 21st finds the key due. The item stays in
  // place, so keyWaiting() can report it before readKey() takes it.
  if (next.ahead || emptyPolls_ >= next.polls) {
    if (next.locks) {
      // A lock key produces no key text; it changes the flags when it is due.
      lockFlags_ = static_cast<uint8_t>((lockFlags_ & 0x0F) | (*next.locks & 0xF0));
      script_.pop_front();
      emptyPolls_ = 0;
      // The item behind the switch is judged at once: a key typed ahead is due now, an ordinary
      // one starts its own count of polls.
      return nextDue();
    }
    return true;
  }
  idlePoll();
  return false;
}

void HeadlessPlatform::giveUp(const char* where) {
  throw ScriptExhausted(std::string("the key script ran out while the program ") + where +
                        "; the screen shows:\n" + screen().text());
}

std::string HeadlessPlatform::readKey() {
  if (!nextDue()) return {};
  std::string key = script_.front().key;
  script_.pop_front();
  atKey.push_back(screen());
  // The next key's wait is counted from this one.
  emptyPolls_ = 0;
  return key;
}

bool HeadlessPlatform::keyWaiting() { return nextDue(); }

KeyCodes HeadlessPlatform::waitKey() {
  for (;;) {
    // A blocking wait with no script left can never end, so it fails at once instead of using up
    // PollsBeforeGivingUp.
    if (script_.empty()) giveUp("waits for a key");
    if (nextDue()) return CodesOfKeyText(readKey());
  }
}

uint32_t HeadlessPlatform::ticks() {
  keepView();
  // Polling the clock lets virtual time pass, so every wait on it ends.
  const auto t = static_cast<uint32_t>(static_cast<double>(millisecondsOfDay()) * 18.2 / 1000.0) % TicksPerDay;
  // A tick lasts about 55 ms, so a loop reading the same tick needs several dozen calls to see the
  // next one.
  if (t == lastTicks_) nowMs_ += 1;
  lastTicks_ = t;
  return t;
}

std::string HeadlessPlatform::timeText() {
  const int64_t s = millisecondsOfDay() / 1000;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                static_cast<int>(s % 60));
  return text;
}

std::string HeadlessPlatform::dateText() {
  if (!dateOverride_.empty()) return dateOverride_;
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", month_, day_, year_);
  return text;
}

void HeadlessPlatform::tone(int hertz, double ticks) {
  tones.push_back({hertz, ticks});
  // Pushed together with the tone, so both lists share an index; a blank screen stands in when no
  // view was kept yet.
  seenAtTone.push_back(views.empty() ? CellScreen() : views.back());
}

void HeadlessPlatform::beep() { tone(0, 0); }  // recorded as a tone of 0 Hz

uint8_t HeadlessPlatform::printerStatus(int port) {
  auto it = printerStatus_.find(port);
  return it == printerStatus_.end() ? static_cast<uint8_t>(printerbit::TimeOut | printerbit::IoError) : it->second;
}

void HeadlessPlatform::printerWrite(int port, const std::string& bytes) {
  // Thrown before anything is appended, so printed() holds nothing of a failed write. The failure
  // stays set for later writes to the port.
  if (auto it = printerFailure_.find(port); it != printerFailure_.end()) throw RuntimeError(it->second);
  printed_[port] += bytes;
}

void HeadlessPlatform::printerEndJob(int port) { ++jobsEnded_[port]; }

std::string HeadlessPlatform::printed(int port) const {
  auto it = printed_.find(port);
  return it == printed_.end() ? std::string() : it->second;
}

int HeadlessPlatform::printerJobsEnded(int port) const {
  auto it = jobsEnded_.find(port);
  return it == jobsEnded_.end() ? 0 : it->second;
}

void HeadlessPlatform::showFrame(int milliseconds) {
  keepView();
  ++framesShown;
  nowMs_ += milliseconds;
}

void HeadlessPlatform::leaveOnExit(std::vector<std::string> lines) { leftOnExit = std::move(lines); }

void HeadlessPlatform::replaceProgram(const std::string& dosName) {
  // The exchange clears the failure, so it hits one hand-over only.
  if (const int code = std::exchange(programStartFailure_, 0); code != 0) throw RuntimeError(code, dosName);
  const auto program = files_.findProgram(dosName);
  if (!program) throw RuntimeError(err::FileNotFound, dosName);
  // Set only once the program is found; a failed hand-over leaves it unchanged.
  replacedBy = dosName;
  throw ProgramReplaced(program->string());
}

}  // namespace nvk
