/*
 * Checks that the Linux console's lock flags and the PC lock bits translate into each other both
 * ways, and what a LockKeys object remembers when its descriptor is not a console.
 */
#include "screen/platform/terminal/lock_keys.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/kd.h>
#include <unistd.h>

#include "screen/platform/platform.h"

namespace nvk {
namespace {

TEST(LockKeys, ConsoleFlagsAndPcBitsCorrespond) {
  struct Case {
    unsigned console;
    uint8_t pc;
  };
  const Case cases[] = {
      {0, 0},
      {K_SCROLLLOCK, lockbit::Scroll},
      {K_NUMLOCK, lockbit::Num},
      {K_CAPSLOCK, lockbit::Caps},
      {K_CAPSLOCK | K_NUMLOCK, lockbit::Caps | lockbit::Num},
      {K_SCROLLLOCK | K_NUMLOCK | K_CAPSLOCK, lockbit::Scroll | lockbit::Num | lockbit::Caps},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PcLockBitsOfConsole(c.console), c.pc) << c.console;
    EXPECT_EQ(ConsoleFlagsOfPc(c.pc), c.console) << int(c.pc);
    // The added bits must drop out: Caps with Insert and 0x0F still gives just K_CAPSLOCK.
    EXPECT_EQ(ConsoleFlagsOfPc(static_cast<uint8_t>(c.pc | lockbit::Insert | 0x0F)), c.console)
        << "Insert and the shift bits are not console lock states";
  }
}

TEST(LockKeys, AwayFromTheConsoleOnlyInsertIsKept) {
  // This opens for reading and writing but is no console.
  const int fd = ::open("/dev/null", O_RDWR);
  ASSERT_GE(fd, 0);
  LockKeys locks(fd);
  EXPECT_FALSE(locks.onConsole());
  locks.set(lockbit::Insert | lockbit::Caps | lockbit::Num | lockbit::Scroll);
  EXPECT_EQ(locks.flags(), lockbit::Insert);
  locks.toggleInsert();
  EXPECT_EQ(locks.flags(), 0);
  // Insert is switched on again so that set(0) has something to clear.
  locks.toggleInsert();
  locks.set(0);
  EXPECT_EQ(locks.flags(), 0);
  ::close(fd);
}

}  // namespace
}  // namespace nvk
