/*
 * Drives printer ports against real files, named pipes and shell commands (a destination that
 * starts with a bar), then reads back what arrived. The usual path is to build a PrinterPort from
 * a destination and settings, write to it, end the job and compare the bytes. Failures come as a
 * thrown RuntimeError, which ErrorOf turns into a code so that a loop can write until the first
 * one. Commands run on their own time, so tests that need their result either end the job with a
 * long wait or poll for a file.
 */
#include "screen/platform/terminal/printer_ports.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "screen/platform/platform.h"
#include "screen/platform/runtime_error.h"
#include "tests/screen/platform/terminal/env_setting.h"
#include "tests/support/scratch_dir.h"

namespace nvk {
namespace {

// Reads in binary so that CR LF pairs compare byte for byte. A file that cannot be opened gives an
// empty string, which lets the failing-command test poll for a log that does not exist yet.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Settings under which ending a job waits for the command as long as a loaded
// test machine may need, so that what it printed and its outcome are known.
PrinterPortSettings Patient() {
  PrinterPortSettings settings;
  settings.jobEndWait = std::chrono::seconds(20);
  return settings;
}

// Waits (generously) until the file exists.
bool AppearsWithin20s(const std::filesystem::path& p) {
  // 2000 rounds of 10 ms make the 20 s. The check after the loop also catches a file that appeared
  // during the last sleep.
  for (int i = 0; i < 2000 && !std::filesystem::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return std::filesystem::exists(p);
}

// The processes that are children of this one, zombies included.
std::set<std::string> Children() {
  std::set<std::string> pids;
  // The kernel lists children per thread, under the thread that started them, so every task is
  // walked and the set merges the lists.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream in(task.path() / "children");
    for (std::string pid; in >> pid;) pids.insert(pid);
  }
  return pids;
}

// The platform ignores SIGPIPE while it runs; so do these tests.
class PrinterPortTest : public ::testing::Test {
 protected:
  // By default a write to a pipe without a reader would kill the whole test program. With the
  // signal ignored the write fails instead, and the port can report it.
  void SetUp() override { previous_ = ::signal(SIGPIPE, SIG_IGN); }
  void TearDown() override { ::signal(SIGPIPE, previous_); }
  ScratchDir dir;

 private:
  sighandler_t previous_ = SIG_DFL;
};

// The whole status byte expected once after a failed job: it is compared for equality, so a
// time-out bit beside the I/O error would fail the test.
uint8_t FailedBefore() { return printerbit::IoError; }

// The code of the error a call throws, or 0.
template <typename F>
int ErrorOf(F call) {
  // Only RuntimeError is caught; another exception escapes and fails the test. Callers read 0 as
  // success, and the retry loops run for as long as they get it.
  try {
    call();
  } catch (const RuntimeError& e) {
    return e.code();
  }
  return 0;
}

TEST(PrinterText, GlyphBytesBecomeUtf8AndControlCodesStay) {
  struct Case {
    const char* what;
    std::string cp437, expected;
  };
  // The escape literals are split before "E" because E is a hex digit and would otherwise be read
  // as part of the escape. Bytes from 0x7F up become glyphs, such as 0xC9 to ╔, while the control
  // codes listed here pass through in both modes.
  const Case cases[] = {
      {"ASCII", "Airport 12", "Airport 12"},
      {"box corners and double line", "\xC9\xCD\xCD\xBB", "╔══╗"},
      {"single lines", "\xDA\xC4\xBF\xB3\xC0\xD9", "┌─┐│└┘"},
      {"shade and blocks", "\xB0\xDB\xDC", "░█▄"},
      {"letters above 127", "\x82\x9C", "é£"},
      {"DEL has a glyph", "\x7F", "⌂"},
      {"255 is a no-break space", "\xFF", "\u00A0"},
      {"CR LF FF unchanged", "a\r\n\fb", "a\r\n\fb"},
      {"printer control codes unchanged", "\x1B" "E\x0E\x0F", "\x1B" "E\x0E\x0F"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrinterText(c.cp437, false), c.expected) << c.what;
  EXPECT_EQ(PrinterText("\xC9\xCD\r\n\xFF", true), "\xC9\xCD\r\n\xFF") << "raw passes the bytes";
}

TEST_F(PrinterPortTest, FileIsAppendedToAndWrittenAtEveryLineEnd) {
  const auto file = dir.path() / "lpt1.txt";
  // The earlier content shows that the port appends and does not truncate.
  std::ofstream(file) << "earlier\n";
  PrinterPort port(file.string(), PrinterPortSettings{});
  EXPECT_EQ(port.status(), printerbit::Ready);
  port.write("\xC9\xCD\xBB");
  EXPECT_EQ(Slurp(file), "earlier\n") << "no line end yet";
  port.write(" first\r\n");
  EXPECT_EQ(Slurp(file), "earlier\n╔═╗ first\r\n");
  // The form feed is written at once, but "second" after it has no line end and stays back until
  // endJob.
  port.write("\x0C" "second");
  EXPECT_EQ(Slurp(file), "earlier\n╔═╗ first\r\n\f") << "a form feed ends a line too";
  port.endJob();
  EXPECT_EQ(Slurp(file), "earlier\n╔═╗ first\r\n\fsecond");
  // The port can be used again after endJob. Nothing is put between jobs, so the new text follows
  // "second" directly.
  port.write("next job\r\n");
  EXPECT_EQ(Slurp(file), "earlier\n╔═╗ first\r\n\fsecondnext job\r\n");
}

TEST_F(PrinterPortTest, RawModePassesBytes) {
  const auto file = dir.path() / "raw.prn";
  PrinterPortSettings settings;
  settings.raw = true;
  PrinterPort port(file.string(), settings);
  port.write("\xC9\xCD\xBB\r\n");
  port.endJob();
  EXPECT_EQ(Slurp(file), "\xC9\xCD\xBB\r\n");
}

TEST_F(PrinterPortTest, PipeRunsTheCommandOncePerJob) {
  const auto file = dir.path() / "piped.txt";
  // The command prints "end" once its input closes, so the count of "end" lines is the count of
  // runs. Two writes followed by a single "end" prove that they shared one run.
  PrinterPort port("|cat >> '" + file.string() + "'; echo end >> '" + file.string() + "'", Patient());
  EXPECT_EQ(port.status(), printerbit::Ready);
  EXPECT_FALSE(std::filesystem::exists(file)) << "the status query does not run the command";
  port.write("\xC9\xCD\xBB\r\n");
  port.write("line two\r\n");
  port.endJob();
  EXPECT_EQ(Slurp(file), "╔═╗\r\nline two\r\nend\n") << "one run of the command for the job, finished at its end";
  port.write("job two\r\n");
  port.endJob();
  EXPECT_EQ(Slurp(file), "╔═╗\r\nline two\r\nend\njob two\r\nend\n");
}

TEST_F(PrinterPortTest, StatusIsReadyOnlyWhenOutputCanGo) {
  EXPECT_NE(PrinterPort("", PrinterPortSettings{}).status(), printerbit::Ready) << "not connected";
  EXPECT_EQ(PrinterPort("", PrinterPortSettings{}).status() & printerbit::TimeOut, printerbit::TimeOut);
  EXPECT_EQ(PrinterPort((dir.path() / "new.txt").string(), PrinterPortSettings{}).status(), printerbit::Ready)
      << "a new file in a writable directory";
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "new.txt")) << "the status query creates nothing";
  // Either failure bit is accepted here; what matters is that the port is not ready.
  const uint8_t missingDir = PrinterPort((dir.path() / "no" / "such.txt").string(), PrinterPortSettings{}).status();
  EXPECT_NE(missingDir, printerbit::Ready);
  EXPECT_NE(missingDir & (printerbit::TimeOut | printerbit::IoError), 0);
  const auto fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A plain blocking open of a named pipe for writing waits until somebody reads it, so a status
  // query done that way would never return.
  EXPECT_EQ(PrinterPort(fifo.string(), PrinterPortSettings{}).status(), printerbit::TimeOut)
      << "a named pipe nobody reads is not ready (and the query does not hang)";
}

TEST_F(PrinterPortTest, FailedWritesThrowDeviceErrors) {
  const int notConnected = ErrorOf([] { PrinterPort("", PrinterPortSettings{}).write("x\r\n"); });
  EXPECT_EQ(notConnected, err::DeviceTimeout);
  const int cannotOpen = ErrorOf([&] { PrinterPort((dir.path() / "no" / "such.txt").string(), PrinterPortSettings{}).write("x\r\n"); });
  EXPECT_EQ(cannotOpen, err::DeviceUnavailable);

  PrinterPort gone("|exit 0", PrinterPortSettings{});  // a command that reads nothing
  // The command ends at a moment the test does not control, so early writes may still succeed. The
  // loop keeps writing lines of 4098 bytes until one fails, 100 at most.
  const std::string line(4096, 'x');
  int brokenPipe = 0;
  for (int i = 0; i < 100 && brokenPipe == 0; ++i) brokenPipe = ErrorOf([&] { gone.write(line + "\r\n"); });
  EXPECT_EQ(brokenPipe, err::DeviceFault) << "the command ended: a broken pipe, and the program lives on";

  // The three failures have different codes, yet each must fall in the device class.
  for (int code : {notConnected, cannotOpen, brokenPipe})
    EXPECT_EQ(ClassifyError(code), ErrorClass::Device) << code;
}

TEST_F(PrinterPortTest, StalledCommandTimesOutAndFailsTheRestOfItsJob) {
  // The command takes nothing for 2 s, then prints what is in the pipe.
  const auto file = dir.path() / "late.txt";
  const auto done = dir.path() / "done";
  PrinterPortSettings settings;
  // Both waits are far shorter than the command's 2 s sleep, so the time-out and the end of the
  // job happen while it is still asleep.
  settings.patience = std::chrono::milliseconds(100);
  settings.jobEndWait = std::chrono::milliseconds(50);
  PrinterPort port("|sleep 2; cat > '" + file.string() + "'; echo > '" + done.string() + "'", settings);
  // Taken before the first write, since the command is started by output and not by building the
  // port.
  const std::set<std::string> childrenBefore = Children();
  // Each line is 1000 bytes, so 2000 of them are 2,000,000 bytes, far beyond the 65,536 a Linux
  // pipe holds by default. The loop therefore meets a full pipe long before it runs out.
  const std::string line = std::string(998, 'x') + "\r\n";
  int timeout = 0;
  for (int i = 0; i < 2000 && timeout == 0; ++i) timeout = ErrorOf([&] { port.write(line); });
  EXPECT_EQ(timeout, err::DeviceTimeout) << "a full pipe the command does not empty is a device time-out";
  EXPECT_EQ(ErrorOf([&] { port.write("after\r\n"); }), err::DeviceTimeout) << "the rest of the job fails at once";
  // Asking during the job does not use up the failure: it is still reported once after endJob.
  EXPECT_EQ(port.status() & printerbit::IoError, printerbit::IoError) << "a failed job is not ready";
  port.endJob();
  EXPECT_FALSE(std::filesystem::exists(file)) << "ending the job did not wait for the command";
  EXPECT_EQ(Children(), childrenBefore) << "the command is no child of this program: it can leave no zombie";
  // The first query after the job returns the failure and clears it, so the order of these two
  // checks matters.
  EXPECT_EQ(port.status(), FailedBefore()) << "the failure is heard once";
  EXPECT_EQ(port.status(), printerbit::Ready);

  // The marker is written after cat has finished, so once it exists the other file is complete and
  // can be read.
  ASSERT_TRUE(AppearsWithin20s(done)) << "the command finished on its own";
  const std::string printed = Slurp(file);
  EXPECT_FALSE(printed.empty()) << "what the pipe held before the stall";
  EXPECT_EQ(printed.find("after"), std::string::npos) << "nothing after the failure went to the command";
}

// A key typed while a write waits for a command that is behind ends the wait:
// the write returns, what is left goes with the next output, and the stall is
// still counted from when the command last took a byte.
TEST_F(PrinterPortTest, KeyEndsTheWaitOfAStalledWriteWhileItsTimeRuns) {
  int keys[2];
  ASSERT_EQ(::pipe(keys), 0);
  ASSERT_EQ(::write(keys[1], "x", 1), 1);  // a key is waiting
  const auto file = dir.path() / "late.txt";
  const auto done = dir.path() / "done";
  PrinterPortSettings settings;
  // The patience must run out well inside the command's 6 s sleep, or the command would start
  // reading and the stall would be over.
  settings.patience = std::chrono::milliseconds(1500);
  settings.jobEndWait = std::chrono::milliseconds(0);
  // Nothing in the test takes the byte out again, so a key is waiting during every write.
  settings.keysFd = keys[0];
  PrinterPort port("|sleep 6; cat > '" + file.string() + "'; echo > '" + done.string() + "'", settings);
  // Far more than a pipe holds: each write beyond it returns at once on the
  // key; without it the writes would wait and then time out.
  const std::string line = std::string(998, 'x') + "\r\n";
  // 200 lines of 1000 bytes are 200,000 bytes. What the pipe cannot take must be kept by the port
  // without an error, as the patience has not run out yet.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(ErrorOf([&] { port.write(line); }), 0) << "line " << i;
  // No write happens for 1700 ms, longer than the 1500 ms of patience. If the stall were counted
  // only inside writes, the next one would start afresh and not time out.
  std::this_thread::sleep_for(settings.patience + std::chrono::milliseconds(200));
  EXPECT_EQ(ErrorOf([&] { port.write(line); }), err::DeviceTimeout)
      << "the time the program spent between writes counts: the command has taken nothing for the patience";
  EXPECT_EQ(ErrorOf([&] { port.write(line); }), err::DeviceTimeout) << "the rest of the job fails at once";
  port.endJob();
  ::close(keys[0]);
  ::close(keys[1]);
  ASSERT_TRUE(AppearsWithin20s(done));
  EXPECT_LE(Slurp(file).size(), 200u * line.size()) << "what the pipe held, never the lines after the failure";
}

// A destination that is slow but takes output loses nothing to a waiting key.
TEST_F(PrinterPortTest, KeyWaitingLosesNoOutputOfASlowCommand) {
  int keys[2];
  ASSERT_EQ(::pipe(keys), 0);
  ASSERT_EQ(::write(keys[1], "x", 1), 1);
  const auto file = dir.path() / "slow.txt";
  // The long wait at the job's end covers the command's 1 s sleep and the sending of what the port
  // still holds.
  PrinterPortSettings settings = Patient();
  settings.keysFd = keys[0];
  PrinterPort port("|sleep 1; cat > '" + file.string() + "'", settings);
  std::string expected;
  for (int i = 0; i < 300; ++i) {
    // The number at the start makes a lost, doubled or swapped line visible. The 300 lines come to
    // 151,390 bytes, more than a default pipe holds, so part of them must wait in the port while
    // the command sleeps.
    const std::string line = std::to_string(i) + std::string(500, '.') + "\r\n";
    expected += line;
    ASSERT_EQ(ErrorOf([&] { port.write(line); }), 0) << "line " << i;
  }
  port.endJob();
  ::close(keys[0]);
  ::close(keys[1]);
  EXPECT_EQ(Slurp(file), expected);
}

TEST_F(PrinterPortTest, StalledNamedPipeTimesOut) {
  const auto fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Without O_NONBLOCK this open would wait for a writer. The reader has to exist before the port
  // writes, because a named pipe without one counts as not ready.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // a reader that reads nothing
  ASSERT_GE(reader, 0);
  PrinterPortSettings settings;
  settings.patience = std::chrono::milliseconds(100);
  PrinterPort port(fifo.string(), settings);
  const std::string line = std::string(998, 'x') + "\r\n";
  int timeout = 0;
  for (int i = 0; i < 2000 && timeout == 0; ++i) timeout = ErrorOf([&] { port.write(line); });
  EXPECT_EQ(timeout, err::DeviceTimeout);
  // The failure sticks for the rest of the job, as it does for a command.
  EXPECT_EQ(ErrorOf([&] { port.write(line); }), err::DeviceTimeout);
  port.endJob();
  ::close(reader);
}

TEST_F(PrinterPortTest, CommandThatDiedIsNotStartedAgainInItsJob) {
  const auto file = dir.path() / "head.txt";
  // The command exits after one line but appends to its file, so a second run within the job would
  // show up as an extra line.
  PrinterPort port("|head -n 1 >> '" + file.string() + "'", Patient());
  port.write("first\r\n");
  const std::string line = std::string(998, 'x') + "\r\n";
  int fault = 0;
  // Writes can succeed for a while, until head has exited and the pipe has no reader left.
  for (int i = 0; i < 2000 && fault == 0; ++i) fault = ErrorOf([&] { port.write(line); });
  EXPECT_EQ(fault, err::DeviceFault) << "the command has gone";
  EXPECT_EQ(ErrorOf([&] { port.write("later\r\n"); }), err::DeviceFault) << "the rest of the job fails as device output";
  port.endJob();
  EXPECT_EQ(Slurp(file), "first\r\n") << "no second run of the command printed the job's tail";
  // This query also clears the failure before the next job starts.
  EXPECT_EQ(port.status(), FailedBefore()) << "the next readiness test tells of the failed job";
  port.write("next job\r\n");
  port.endJob();
  EXPECT_EQ(Slurp(file), "first\r\nnext job\r\n") << "the next job runs the command again";
}

TEST_F(PrinterPortTest, FailingCommandLeavesALogEntryAndIsNotReadyOnce) {
  struct Case {
    const char* what;
    std::string command;
    std::string entry;  // the entry from the command on; empty: no entry
  };
  // Where cat comes first it empties the input, so the command ends only after the job's output is
  // complete. The unset variable expands to nothing: the readiness test cannot see that the
  // program is missing, and the shell finds out on running it, with status 127. In the killed case
  // $$ is the shell itself, so the signal ends the command and not just a child of it.
  const Case cases[] = {
      {"exit status and messages", "cat >/dev/null; echo 'no such queue' >&2; exit 3",
       ": exit status 3\n    no such queue\n"},
      {"messages of a command that succeeds", "cat >/dev/null; printf 'one\\ntwo\\n' >&2",
       ": exit status 0\n    one\n    two\n"},
      {"a silent failure", "cat >/dev/null; exit 1", ": exit status 1\n"},
      {"killed", "cat >/dev/null; kill -9 $$", ": killed by signal 9 (Killed)\n"},
      {"missing program found only by running it", "$NVK_NO_SUCH_VARIABLE nvk-no-such-program",
       ": exit status 127\n    sh: "},
      {"a job that prints", "cat >/dev/null", ""},
  };
  for (const Case& c : cases) {
    const auto log = dir.path() / "state" / "printer.log";
    // Each case starts without a log, so that one entry can be told from several and a missing
    // file means that nothing was logged.
    std::filesystem::remove(log);
    PrinterPortSettings settings = Patient();
    settings.name = "LPT2";
    settings.logPath = log.string();
    PrinterPort port("|" + c.command, settings);
    ASSERT_EQ(port.status(), printerbit::Ready) << c.what;
    // A command that has already gone when the line is written makes the
    // write (or the job end) a device failure; its entry is still expected.
    try {
      port.write("a line\r\n");
      port.endJob();
    } catch (const RuntimeError& e) {
      EXPECT_EQ(ClassifyError(e.code()), ErrorClass::Device) << c.what;
      if (c.entry.empty()) ADD_FAILURE() << c.what << ": a job that prints failed with " << e.code();
      // The job must be ended after a failed write too, or its failure would carry over and the
      // status checks below would still be inside the job.
      port.endJob();
    }
    if (c.entry.empty()) {
      // A job that succeeds and prints no messages does not even create the log.
      EXPECT_FALSE(std::filesystem::exists(log)) << c.what;
      EXPECT_EQ(port.status(), printerbit::Ready) << c.what;
      continue;
    }
    // After a failed write the job end does not wait for the command, whose
    // watcher writes the entry when the command has ended.
    std::string text = Slurp(log);
    // Polls for up to 20 s, and stops as soon as the entry's full text is there, so a half-written
    // log is not judged.
    for (int i = 0; i < 2000 && text.find(c.entry) == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      text = Slurp(log);
    }
    EXPECT_NE(text.find(" LPT2 |" + c.command + c.entry), std::string::npos) << c.what << ":\n" << text;
    // None of the commands contains a bar of its own, so each entry adds exactly one and the count
    // of bars is the count of entries.
    EXPECT_EQ(std::count(text.begin(), text.end(), '|'), 1) << c.what << ": one entry:\n" << text;
    EXPECT_EQ(port.status(), FailedBefore()) << c.what << ": the next readiness test says not ready";
    EXPECT_EQ(port.status(), printerbit::Ready) << c.what << ": once";
  }
}

TEST_F(PrinterPortTest, CommandWhoseProgramIsMissingIsNotReady) {
  // The missing program must be noticed by the query alone, which does not run the command.
  EXPECT_NE(PrinterPort("|nvk-no-such-program -d X", PrinterPortSettings{}).status(), printerbit::Ready);
  EXPECT_NE(PrinterPort("|", PrinterPortSettings{}).status(), printerbit::Ready) << "no command at all";
  EXPECT_EQ(PrinterPort("|cat > /dev/null", PrinterPortSettings{}).status(), printerbit::Ready);
}

TEST_F(PrinterPortTest, CommandJobDropsTheLineEndAfterItsLastFormFeed) {
  struct Case {
    const char* what;
    std::vector<std::string> writes;
    std::string piped;  // what the command receives; a file receives every byte
  };
  // A line end that follows a form feed is held back until the job goes on or ends. With "a\f\r\n"
  // and then "b", the later text releases it and the command gets all the bytes. In the case of
  // two searches the first held line end goes out ahead of "b", and only the last one is dropped.
  const Case cases[] = {
      {"a search's end", {"line\r\n", "\f\r\n"}, "line\r\n\f"},
      {"form feed and line end apart", {"line\f", "\r\n"}, "line\f"},
      {"two searches in one job", {"a\r\n", "\f\r\n", "b\r\n", "\f\r\n"}, "a\r\n\f\r\nb\r\n\f"},
      {"lines after the form feed", {"a\f\r\n", "b\r\n"}, "a\f\r\nb\r\n"},
      {"text after the form feed", {"a\f\r\n", "b"}, "a\f\r\nb"},
      {"no form feed", {"a\r\n", "\r\n"}, "a\r\n\r\n"},
  };
  for (const Case& c : cases) {
    const auto piped = dir.path() / "piped.txt";
    const auto file = dir.path() / "file.txt";
    std::filesystem::remove(piped);
    std::filesystem::remove(file);
    // The single arrow truncates, so a second run of the command would wipe out what the first one
    // received.
    PrinterPort pipePort("|cat > '" + piped.string() + "'", Patient());
    PrinterPort filePort(file.string(), PrinterPortSettings{});
    // The file port gets the same writes, and its content must equal their plain concatenation,
    // with the last line end included.
    std::string all;
    for (const std::string& bytes : c.writes) {
      pipePort.write(bytes);
      filePort.write(bytes);
      all += bytes;
    }
    pipePort.endJob();
    filePort.endJob();
    EXPECT_EQ(Slurp(piped), c.piped) << c.what;
    EXPECT_EQ(Slurp(file), all) << c.what;
  }
}

TEST_F(PrinterPortTest, PortsComeFromTheEnvironment) {
  const auto file = dir.path() / "lpt2.txt";
  // Unset on purpose, so that settings of the machine running the tests cannot connect these
  // ports. The variables are in place before PrinterPorts is built.
  const EnvSetting lpt1("NVKIT_LPT1", std::nullopt);
  const EnvSetting lpt2("NVKIT_LPT2", file.string());
  const EnvSetting lpt3("NVKIT_LPT3", std::nullopt);
  const EnvSetting raw("NVKIT_PRINTER_RAW", "1");
  {
    PrinterPorts ports;
    EXPECT_NE(ports.status(1), printerbit::Ready);
    EXPECT_EQ(ports.status(2), printerbit::Ready);
    // 0 and 4 lie just outside the three ports configured here.
    EXPECT_NE(ports.status(0), printerbit::Ready);
    EXPECT_NE(ports.status(4), printerbit::Ready);
    // A port number out of range and a port that is not connected fail with different codes.
    EXPECT_EQ(ErrorOf([&] { ports.write(4, "x"); }), err::DeviceUnavailable);
    EXPECT_EQ(ErrorOf([&] { ports.write(1, "x"); }), err::DeviceTimeout);
    // The job is not ended by hand: the file is read after the ports have gone out of scope. The
    // byte 0xC9 must arrive unchanged, which shows that the raw setting reached the port.
    ports.write(2, "\xC9\r\n");
  }
  EXPECT_EQ(Slurp(file), "\xC9\r\n");
}

}  // namespace
}  // namespace nvk
