#include "screen/platform/terminal/printer_ports.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "screen/platform/platform.h"
#include "screen/platform/runtime_error.h"
#include "tests/support/scratch_dir.h"

namespace nvk {
namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The platform ignores SIGPIPE while it runs; so do these tests.
class PrinterPortTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = ::signal(SIGPIPE, SIG_IGN); }
  void TearDown() override { ::signal(SIGPIPE, previous_); }
  ScratchDir dir;

 private:
  sighandler_t previous_ = SIG_DFL;
};

// The code of the error a call throws, or 0.
template <typename F>
int ErrorOf(F call) {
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
  std::ofstream(file) << "earlier\n";
  PrinterPort port(file.string(), false);
  EXPECT_EQ(port.status(), printerbit::Ready);
  port.write("\xC9\xCD\xBB");
  EXPECT_EQ(Slurp(file), "earlier\n") << "no line end yet";
  port.write(" first\r\n");
  EXPECT_EQ(Slurp(file), "earlier\n╔═╗ first\r\n");
  port.write("\x0C" "second");
  EXPECT_EQ(Slurp(file), "earlier\n╔═╗ first\r\n\f") << "a form feed ends a line too";
  port.endJob();
  EXPECT_EQ(Slurp(file), "earlier\n╔═╗ first\r\n\fsecond");
  port.write("next job\r\n");
  EXPECT_EQ(Slurp(file), "earlier\n╔═╗ first\r\n\fsecondnext job\r\n");
}

TEST_F(PrinterPortTest, RawModePassesBytes) {
  const auto file = dir.path() / "raw.prn";
  PrinterPort port(file.string(), true);
  port.write("\xC9\xCD\xBB\r\n");
  port.endJob();
  EXPECT_EQ(Slurp(file), "\xC9\xCD\xBB\r\n");
}

TEST_F(PrinterPortTest, PipeRunsTheCommandOncePerJob) {
  const auto file = dir.path() / "piped.txt";
  PrinterPort port("|cat >> '" + file.string() + "'; echo end >> '" + file.string() + "'", false);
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
  EXPECT_NE(PrinterPort("", false).status(), printerbit::Ready) << "not connected";
  EXPECT_EQ(PrinterPort("", false).status() & printerbit::TimeOut, printerbit::TimeOut);
  EXPECT_EQ(PrinterPort((dir.path() / "new.txt").string(), false).status(), printerbit::Ready)
      << "a new file in a writable directory";
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "new.txt")) << "the status query creates nothing";
  const uint8_t missingDir = PrinterPort((dir.path() / "no" / "such.txt").string(), false).status();
  EXPECT_NE(missingDir, printerbit::Ready);
  EXPECT_NE(missingDir & (printerbit::TimeOut | printerbit::IoError), 0);
  const auto fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(PrinterPort(fifo.string(), false).status(), printerbit::TimeOut)
      << "a named pipe nobody reads is not ready (and the query does not hang)";
}

TEST_F(PrinterPortTest, FailedWritesThrowDeviceErrors) {
  const int notConnected = ErrorOf([] { PrinterPort("", false).write("x\r\n"); });
  EXPECT_EQ(notConnected, err::DeviceTimeout);
  const int cannotOpen = ErrorOf([&] { PrinterPort((dir.path() / "no" / "such.txt").string(), false).write("x\r\n"); });
  EXPECT_EQ(cannotOpen, err::DeviceUnavailable);

  PrinterPort gone("|exit 0", false);  // a command that reads nothing
  const std::string line(4096, 'x');
  int brokenPipe = 0;
  for (int i = 0; i < 100 && brokenPipe == 0; ++i) brokenPipe = ErrorOf([&] { gone.write(line + "\r\n"); });
  EXPECT_EQ(brokenPipe, err::DeviceFault) << "the command ended: a broken pipe, and the program lives on";

  for (int code : {notConnected, cannotOpen, brokenPipe})
    EXPECT_EQ(ClassifyError(code), ErrorClass::Device) << code;
}

TEST_F(PrinterPortTest, PortsComeFromTheEnvironment) {
  const auto file = dir.path() / "lpt2.txt";
  ::setenv("NVKIT_LPT2", file.string().c_str(), 1);
  ::unsetenv("NVKIT_LPT1");
  ::unsetenv("NVKIT_LPT3");
  ::setenv("NVKIT_PRINTER_RAW", "1", 1);
  {
    PrinterPorts ports;
    EXPECT_NE(ports.status(1), printerbit::Ready);
    EXPECT_EQ(ports.status(2), printerbit::Ready);
    EXPECT_NE(ports.status(0), printerbit::Ready);
    EXPECT_NE(ports.status(4), printerbit::Ready);
    EXPECT_EQ(ErrorOf([&] { ports.write(4, "x"); }), err::DeviceUnavailable);
    EXPECT_EQ(ErrorOf([&] { ports.write(1, "x"); }), err::DeviceTimeout);
    ports.write(2, "\xC9\r\n");
  }
  ::unsetenv("NVKIT_LPT2");
  ::unsetenv("NVKIT_PRINTER_RAW");
  EXPECT_EQ(Slurp(file), "\xC9\r\n");
}

}  // namespace
}  // namespace nvk
