#pragma once
// The toggle states of the PC keyboard flags byte (Insert, Caps Lock, Num Lock,
// Scroll Lock). On a Linux virtual console they are the console keyboard's own
// states, read and set through its keyboard ioctls. A terminal emulator does
// not tell a program its lock states, so elsewhere Caps, Num and Scroll read as
// off and setting them does nothing; the Insert state is kept here (toggled by
// the Ins key, as the PC's keyboard service does).
#include <cstdint>

namespace nvk {

// Between the console's keyboard flags (scroll 1, num 2, caps 4) and the PC bits.
uint8_t PcLockBitsOfConsole(unsigned consoleFlags);
unsigned ConsoleFlagsOfPc(uint8_t pcBits);

class LockKeys {
 public:
  // ttyFd: the terminal; checked once for being a Linux virtual console.
  explicit LockKeys(int ttyFd);

  bool onConsole() const { return console_; }
  uint8_t flags() const;
  void set(uint8_t flags);
  void toggleInsert() { insert_ = !insert_; }

 private:
  int fd_;
  bool console_ = false;
  bool insert_ = false;
};

}  // namespace nvk
