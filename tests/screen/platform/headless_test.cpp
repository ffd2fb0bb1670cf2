/*
 * Checks the scripted platform that stands in for keyboard, clock, lock keys and printer in the
 * tests. Keys from type() are held back until the program has polled for a while, whereas keys
 * from typeAhead() can be read at once. Polling also moves the clock on, and a script that runs
 * out of keys throws, so a waiting loop ends.
 */
#include "screen/platform/headless.h"

#include <gtest/gtest.h>

#include "screen/platform/runtime_error.h"

namespace nvk {
namespace {

// Reads without waiting until a key arrives, counting the empty reads.
std::string PollForKey(HeadlessPlatform& pc, int& emptyReads) {
  emptyReads = 0;
  for (;;) {
    // An empty text means that no key is ready; with the script used up, readKey() throws and ends
    // this loop.
    std::string key = pc.readKey();
    if (!key.empty()) return key;
    ++emptyReads;
  }
}

TEST(Headless, ScriptedKeysArriveOnlyOnceTheProgramWaits) {
  HeadlessPlatform pc;
  pc.type({"a", ExtendedKey(72)});
  for (int i = 0; i < 16; ++i) EXPECT_EQ(pc.readKey(), "") << "a menu's discarding reads find nothing";
  int empty = 0;
  EXPECT_EQ(PollForKey(pc, empty), "a");
  EXPECT_EQ(PollForKey(pc, empty), ExtendedKey(72));
  // The count is reset by each call, so this is the wait for the second key alone.
  EXPECT_EQ(empty, HeadlessPlatform::PollsBeforeKey);
}

TEST(Headless, TypedAheadKeysArePendingAtOnce) {
  HeadlessPlatform pc;
  pc.type("later");
  pc.typeAhead("1");
  pc.typeAhead("2");
  EXPECT_TRUE(pc.keyWaiting());
  EXPECT_EQ(pc.readKey(), "1");
  EXPECT_EQ(pc.readKey(), "2");
  // "later" was queued first but is still held back, even after both typed-ahead keys are gone.
  EXPECT_EQ(pc.readKey(), "");
}

TEST(Headless, WaitKeyReportsCharacterAndScanCodes) {
  HeadlessPlatform pc;
  pc.type({"y", ExtendedKey(83), "\r", FunctionKey(1)});
  EXPECT_EQ(pc.waitKey(), (KeyCodes{'y', 21}));
  EXPECT_EQ(pc.waitKey(), (KeyCodes{0, 83}));
  EXPECT_EQ(pc.waitKey(), (KeyCodes{13, 28}));
  EXPECT_EQ(pc.waitKey(), (KeyCodes{0, 59})) << "F1 is an extended key here";
}

TEST(Headless, RunningOutOfKeysFailsInsteadOfHanging) {
  HeadlessPlatform pc;
  EXPECT_THROW(pc.waitKey(), ScriptExhausted);
  HeadlessPlatform polling;
  EXPECT_THROW(
      {
        for (;;) (void)polling.readKey();
      },
      ScriptExhausted);
}

TEST(Headless, ClockMovesOnWhileTheProgramPollsAndRestartsAtMidnight) {
  HeadlessPlatform pc;
  pc.setClock(23, 59, 59, 12, 31, 2026);
  const uint32_t start = pc.ticks();
  EXPECT_EQ(pc.timeText(), "23:59:59");
  EXPECT_EQ(pc.dateText(), "12-31-2026");
  // The loop ends when the count drops below its start, which happens at midnight. The limit on
  // polls makes a stopped clock fail the test rather than hang it.
  uint32_t t = start;
  int polls = 0;
  while ((t = pc.ticks()) >= start) ASSERT_LT(++polls, 100000);
  EXPECT_LT(t, 2u) << "the count restarts at midnight";
  EXPECT_EQ(pc.timeText(), "00:00:00");
}

TEST(Headless, LockSwitchesTakeEffectWhenDue) {
  HeadlessPlatform pc;
  pc.setLockFlags(0x03);
  pc.switchLocks(lockbit::Caps);
  pc.type("k");
  int empty = 0;
  EXPECT_EQ(PollForKey(pc, empty), "k");
  // 0x03 | 0x40 = 0x43.
  EXPECT_EQ(pc.lockFlags(), 0x43) << "shift bits kept, Caps Lock on";
}

TEST(Headless, ProgramReplacementAndPrinterCapture) {
  HeadlessPlatform pc;
  EXPECT_THROW(pc.replaceProgram("NVFL.EXE"), RuntimeError);
  EXPECT_NE(pc.printerStatus(1), printerbit::Ready);
  pc.setPrinterStatus(1, printerbit::Ready);
  EXPECT_EQ(pc.printerStatus(1), 0x90);
  pc.printerWrite(1, "LINE\r\n");
  EXPECT_EQ(pc.printed(1), "LINE\r\n");
  // From here on writes to printer 1 throw.
  pc.failPrinterWrites(1, err::DeviceTimeout);
  EXPECT_THROW(pc.printerWrite(1, "x"), RuntimeError);
}

}  // namespace
}  // namespace nvk
