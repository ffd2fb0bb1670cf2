#pragma once
// A platform for tests: a virtual screen, scripted keys, a virtual clock that
// moves on while the program polls, and captured tones and printer output.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "screen/platform/platform.h"

namespace nvk {

struct Tone {
  int hertz = 0;  // 0 for the standard beep
  double ticks = 0;
  friend bool operator==(const Tone&, const Tone&) = default;
};

class HeadlessPlatform : public Platform {
 public:
  // Empty polls after which a scripted key arrives: more than the 16 reads
  // with which a menu discards keys typed before it appeared.
  static constexpr int PollsBeforeKey = 20;
  // Empty polls with nothing left in the script before a test is failed.
  static constexpr long PollsBeforeGivingUp = 200000;

  explicit HeadlessPlatform(std::filesystem::path workDir = {});

  // Keys the user types once the program waits for a key.
  void type(const std::string& keyText);
  void type(std::initializer_list<std::string> keyTexts);
  // A key typed only after the program has polled the keyboard this many times
  // without a key (10 ms of virtual time each), to let its clock run.
  void typeAfterPolls(const std::string& keyText, int polls);
  // Each byte of the text as one key.
  void typeText(const std::string& text);
  // A key already waiting (typed ahead) before the program next reads.
  void typeAhead(const std::string& keyText);
  // The user switches the lock keys to these flags once the program waits.
  void switchLocks(uint8_t flags);
  size_t keysLeft() const { return script_.size(); }

  // The virtual clock: wall time of day and date.
  void setClock(int hour, int minute, int second, int month = 1, int day = 1, int year = 2026);
  void setDate(int month, int day, int year);
  void setDateText(std::string text) { dateOverride_ = std::move(text); }
  void advanceMilliseconds(int64_t ms);
  int64_t millisecondsOfDay() const { return nowMs_ % kDayMs; }

  // Printers: status per port (default: not connected) and what was sent.
  void setPrinterStatus(int port, uint8_t status) { printerStatus_[port] = status; }
  void failPrinterWrites(int port, int errorCode) { printerFailure_[port] = errorCode; }
  std::string printed(int port) const;
  int printerJobsEnded(int port) const;

  // The screens the user saw: a copy is kept whenever the program starts to
  // wait (for a key or on the clock) with the screen changed since the last copy.
  std::vector<CellScreen> views;
  // The screen as it stood when each scripted key was taken.
  std::vector<CellScreen> atKey;

  // The next program hand-over fails with this run-time error instead.
  void failProgramStart(int errorCode) { programStartFailure_ = errorCode; }

  std::vector<Tone> tones;
  // For each tone, the screen the user saw while it sounded (the latest view).
  std::vector<CellScreen> seenAtTone;
  std::vector<std::string> leftOnExit;
  std::optional<std::string> replacedBy;  // the DOS name handed over
  int framesShown = 0;

  // Platform
  DosFiles& files() override { return files_; }
  std::string readKey() override;
  bool keyWaiting() override;
  KeyCodes waitKey() override;
  uint8_t lockFlags() override { return lockFlags_; }
  void setLockFlags(uint8_t flags) override { lockFlags_ = flags; }
  uint32_t ticks() override;
  std::string timeText() override;
  std::string dateText() override;
  void tone(int hertz, double ticks) override;
  void beep() override;
  uint8_t printerStatus(int port) override;
  void printerWrite(int port, const std::string& bytes) override;
  void printerEndJob(int port) override;
  void showFrame(int milliseconds) override;
  void leaveOnExit(std::vector<std::string> lines) override;
  [[noreturn]] void replaceProgram(const std::string& dosName) override;

 private:
  static constexpr int64_t kDayMs = 24LL * 3600 * 1000;
  struct ScriptItem {
    std::string key;
    std::optional<uint8_t> locks;
    bool ahead = false;
    int polls = PollsBeforeKey;
  };
  // Whether the next scripted item is due; counts an empty poll when it is not.
  bool nextDue();
  void idlePoll();
  void keepView();
  [[noreturn]] void giveUp(const char* where);

  DosFiles files_;
  std::deque<ScriptItem> script_;
  int emptyPolls_ = 0;
  long pollsWithEmptyScript_ = 0;
  uint8_t lockFlags_ = 0;
  int64_t nowMs_ = 0;
  int64_t dayNumber_ = 0;
  int month_ = 1, day_ = 1, year_ = 2026;
  std::string dateOverride_;
  uint32_t lastTicks_ = 0;
  uint64_t viewVersion_ = 0;
  int programStartFailure_ = 0;
  std::map<int, uint8_t> printerStatus_;
  std::map<int, int> printerFailure_;
  std::map<int, std::string> printed_;
  std::map<int, int> jobsEnded_;
};

}  // namespace nvk
