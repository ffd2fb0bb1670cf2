#pragma once
// Turns the bytes a terminal sends for keys into PC key texts. A pure class:
// the terminal code feeds it what it reads and tells it when the rest of an
// escape sequence did not come in time.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace nvk {

class KeyDecoder {
 public:
  // Starts with the sequences of xterm, tmux, screen, rxvt and the Linux console.
  KeyDecoder();

  // Adds or replaces a sequence (terminfo's strings are added at start-up).
  // Only sequences that start with ESC and have a second byte are taken.
  void addSequence(std::string bytes, std::string keyText);

  // The bytes of one read from the terminal. ESC and a printable character
  // in the same read are Alt held with that character's key.
  void feed(std::string_view bytes);
  // True while an escape sequence or a UTF-8 character has begun and not ended.
  bool waitingForMore() const { return !pending_.empty() || !utf8_.empty(); }
  // The rest did not come in time: a lone ESC is the Esc key, ESC [ or ESC O
  // read together is Alt+[ or Alt+O, anything else begun is dropped.
  void timeOut();

  bool hasKey() const { return !keys_.empty(); }
  size_t keyCount() const { return keys_.size(); }
  // The oldest decoded key text ("" when there is none).
  std::string takeKey();
  const std::string& peekKey() const { return keys_.front(); }
  // Drops the keys decoded after the first count; returns how many.
  size_t dropKeysAfter(size_t count);

 private:
  void byte(unsigned char b);
  void escapeByte(unsigned char b);
  void utf8Byte(unsigned char b);
  void plainByte(unsigned char b);
  bool isPrefixOfSequence(const std::string& bytes) const;

  std::map<std::string, std::string> sequences_;
  std::string pending_;  // an escape sequence so far, from its ESC
  std::string utf8_;     // a UTF-8 character so far
  uint64_t reads_ = 0;   // feed() calls so far
  uint64_t escRead_ = 0;  // the read in which the pending ESC came
  bool altCandidate_ = false;  // the pending ESC's second byte came with it and is printable
  std::deque<std::string> keys_;
};

}  // namespace nvk
