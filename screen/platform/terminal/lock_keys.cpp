/*
 * Reads and sets the lock keys as PC flag bits, translating to and from the Linux console's own
 * flags. Insert has no console counterpart, so it is kept in insert_ and works on any terminal.
 * Scroll, Num and Caps go through the console each time and read as off elsewhere.
 */
#include "screen/platform/terminal/lock_keys.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

#include "screen/platform/platform.h"

namespace nvk {

uint8_t PcLockBitsOfConsole(unsigned consoleFlags) {
  uint8_t bits = 0;
  if (consoleFlags & K_SCROLLLOCK) bits |= lockbit::Scroll;
  if (consoleFlags & K_NUMLOCK) bits |= lockbit::Num;
  if (consoleFlags & K_CAPSLOCK) bits |= lockbit::Caps;
  return bits;
}

unsigned ConsoleFlagsOfPc(uint8_t pcBits) {
  unsigned flags = 0;
  if (pcBits & lockbit::Scroll) flags |= K_SCROLLLOCK;
  if (pcBits & lockbit::Num) flags |= K_NUMLOCK;
  if (pcBits & lockbit::Caps) flags |= K_CAPSLOCK;
  return flags;
}

LockKeys::LockKeys(int ttyFd) : fd_(ttyFd) {
  // Only a virtual console answers the keyboard type query.
  char type = 0;
  console_ = ::ioctl(fd_, KDGKBTYPE, &type) == 0;
}

uint8_t LockKeys::flags() const {
  uint8_t bits = insert_ ? lockbit::Insert : 0;
  char consoleFlags = 0;
  // The low three bits are the current states; the mask removes the defaults held above them.
  if (console_ && ::ioctl(fd_, KDGKBLED, &consoleFlags) == 0) bits |= PcLockBitsOfConsole(static_cast<unsigned char>(consoleFlags) & 7u);
  return bits;
}

void LockKeys::set(uint8_t flags) {
  insert_ = (flags & lockbit::Insert) != 0;
  if (!console_) return;
  char current = 0;
  // Without the current value the defaults could not be preserved, so nothing is written. With
  // 0x20 read and Num and Caps wanted, 0x26 is sent.
  if (::ioctl(fd_, KDGKBLED, &current) != 0) return;
  // The high bits hold the console's default states, which stay as they are.
  const unsigned keep = static_cast<unsigned char>(current) & 0x70u;
  ::ioctl(fd_, KDSKBLED, static_cast<unsigned long>(keep | ConsoleFlagsOfPc(flags)));
}

}  // namespace nvk
