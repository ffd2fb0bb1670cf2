/*
 * Checks how the printer log's path is picked from three environment variables, and the text of a
 * log entry. The entry's text is matched by pattern first and then serves as the expected content
 * of the file that the append function writes.
 */
#include "screen/platform/terminal/printer_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include "tests/screen/platform/terminal/env_setting.h"
#include "tests/support/scratch_dir.h"

namespace nvk {
namespace {

TEST(PrinterLogPath, SettingThenStateDirectoryThenHome) {
  struct Case {
    std::optional<std::string> setting, state, home;
    std::string expected;
  };
  // An empty setting counts as unset, and a state directory that is not absolute is passed over
  // for the one under home. With nothing set the path is empty, which the append function refuses.
  const Case cases[] = {
      {"/var/log/my.log", "/st", "/home/jo", "/var/log/my.log"},
      {std::nullopt, "/st", "/home/jo", "/st/nvkit/printer.log"},
      {"", "/st", "/home/jo", "/st/nvkit/printer.log"},
      {std::nullopt, "relative/st", "/home/jo", "/home/jo/.local/state/nvkit/printer.log"},
      {std::nullopt, std::nullopt, "/home/jo", "/home/jo/.local/state/nvkit/printer.log"},
      {std::nullopt, std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    EnvSetting setting("NVKIT_PRINTER_LOG", c.setting);
    EnvSetting state("XDG_STATE_HOME", c.state);
    EnvSetting home("HOME", c.home);
    EXPECT_EQ(PrinterLogPath(), c.expected) << c.expected;
  }
}

TEST(PrinterLog, OneEntryPerJobWithTimeCommandOutcomeAndMessages) {
  // The time is 0, but the pattern checks digits only, so the local time zone does not matter.
  PrinterLogEntry entry{0, "LPT1", "lp -d NOSUCH", "exit status 1", "lp: Error - no such queue\nsecond line"};
  const std::string text = PrinterLogText(entry);
  EXPECT_TRUE(std::regex_match(text, std::regex("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d LPT1 \\|lp -d NOSUCH: exit status 1\n"
                                                "    lp: Error - no such queue\n    second line\n")))
      << text;

  ScratchDir dir;
  // Neither "new" nor "dirs" exists yet.
  const auto log = dir.path() / "new" / "dirs" / "printer.log";
  ASSERT_TRUE(AppendPrinterLog(log.string(), entry)) << "the directories are made";
  entry.messages.clear();
  ASSERT_TRUE(AppendPrinterLog(log.string(), entry));
  std::ifstream in(log);
  std::ostringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), text + PrinterLogText(entry)) << "appended";
  EXPECT_FALSE(AppendPrinterLog("", entry)) << "no log";
}

}  // namespace
}  // namespace nvk
