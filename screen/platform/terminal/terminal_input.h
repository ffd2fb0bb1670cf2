#pragma once
// Reads the terminal's bytes and decodes them into PC key texts. A started
// escape sequence gets EscapeTimeout for the rest to arrive; an Esc key alone
// is known as such once that time is over.
#include <chrono>
#include <string>

#include "screen/platform/terminal/key_decoder.h"

namespace nvk {

class TerminalInput {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds EscapeTimeout{25};

  explicit TerminalInput(int fd) : fd_(fd) {}

  KeyDecoder& decoder() { return decoder_; }
  // Takes in what has arrived, without waiting.
  void poll() { waitOnce(Clock::now()); }
  // Waits for bytes until the deadline (sooner when a started sequence runs
  // out of time) and takes in one read of them. Returns early when a signal
  // (a window-size change) arrives.
  void waitOnce(Clock::time_point deadline);

  bool hasKey() const { return decoder_.hasKey(); }
  size_t keyCount() const { return decoder_.keyCount(); }
  std::string takeKey() { return decoder_.takeKey(); }
  const std::string& peekKey() const { return decoder_.peekKey(); }
  size_t dropKeysAfter(size_t count) { return decoder_.dropKeysAfter(count); }

 private:
  void readOnce();
  void expireSequence(Clock::time_point now);

  int fd_;
  bool hungUp_ = false;
  KeyDecoder decoder_;
  bool sequenceOpen_ = false;
  Clock::time_point sequenceStart_{};
};

}  // namespace nvk
