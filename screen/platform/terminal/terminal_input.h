#pragma once
// Reads the terminal's bytes and decodes them into PC key texts. A started
// escape sequence gets the escape delay for the rest to arrive; an Esc key
// alone is known as such once that time is over.
#include <chrono>
#include <string>

#include "screen/platform/terminal/key_decoder.h"

namespace nvk {

class TerminalInput {
 public:
  using Clock = std::chrono::steady_clock;

  // fd: the terminal; wakeFd: a descriptor that becomes readable to end a
  // wait early (a window-size change), or -1.
  TerminalInput(int fd, int wakeFd, std::chrono::milliseconds escapeDelay)
      : fd_(fd), wakeFd_(wakeFd), escapeDelay_(escapeDelay) {}

  KeyDecoder& decoder() { return decoder_; }
  // Takes in what has arrived, without waiting.
  void poll() { waitOnce(Clock::now()); }
  // Waits for bytes until the deadline (sooner when a started sequence runs
  // out of time) and takes in one read of them. Returns early when the wake
  // descriptor becomes readable or a signal arrives.
  void waitOnce(Clock::time_point deadline);

  bool hasKey() const { return decoder_.hasKey(); }
  size_t keyCount() const { return decoder_.keyCount(); }
  std::string takeKey() { return decoder_.takeKey(); }
  const std::string& peekKey() const { return decoder_.peekKey(); }
  size_t dropKeysAfter(size_t count) { return decoder_.dropKeysAfter(count); }

 private:
  void readOnce();
  void drainWake();
  void expireSequence(Clock::time_point now);

  int fd_;
  int wakeFd_;
  std::chrono::milliseconds escapeDelay_;
  bool hungUp_ = false;
  KeyDecoder decoder_;
  bool sequenceOpen_ = false;
  Clock::time_point sequenceStart_{};
};

}  // namespace nvk
