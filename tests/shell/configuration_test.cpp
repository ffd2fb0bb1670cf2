/*
 * Checks how PARM.OVL is split into items, how items become colours, a first name and directories,
 * and what a program does when the file is absent, short or holds odd values. The parsing tests
 * hand text straight to ReadConfigItems and its helpers. Most file tests prepare a scratch
 * directory, queue the keys they need, run a whole program and then look at the screens it
 * recorded. Files and keys have to be in place before the run, because the program uses them as it
 * goes.
 */
#include "shell/configuration.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "aircraft/aircraft_program.h"
#include "airport/airport_program.h"
#include "screen/platform/runtime_error.h"
#include "tests/store/store_files.h"
#include "tests/support/program_run.h"

namespace nvk {
namespace {

const std::vector<std::string> kTwelve = {"C:\\NVK\\", "B", "C", "C:\\NVK\\AIRPORT\\", "C:\\NVK\\AIRCRAFT\\",
                                          "Jo Ann Smith", "14", "1", "I", "J", "K", "LPT2:"};

TEST(ConfigItems, TwelveLinesAndTwoCommaLinesReadAlike) {
  const std::string twelveLines =
      "\"C:\\NVK\\\"\r\nB\r\nC\r\n\"C:\\NVK\\AIRPORT\\\"\r\n\"C:\\NVK\\AIRCRAFT\\\"\r\n\"Jo Ann Smith\"\r\n14\r\n1\r\n"
      "I\r\nJ\r\nK\r\nLPT2:\r\n";
  const std::string twoLines =
      "\"C:\\NVK\\\",B,C,\"C:\\NVK\\AIRPORT\\\",\"C:\\NVK\\AIRCRAFT\\\",\"Jo Ann Smith\",14,1,I\r\nJ,K,\"LPT2:\"\r\n";
  // The first text has one item to a line, the second has nine and then three with commas between
  // them. Commas and line ends separate alike, and LPT2: reads the same with or without quotes.
  EXPECT_EQ(ReadConfigItems(twelveLines, 12), kTwelve);
  EXPECT_EQ(ReadConfigItems(twoLines, 12), kTwelve);
  EXPECT_EQ(ReadConfigItems("a\nb\rc,d\n", 4), (std::vector<std::string>{"a", "b", "c", "d"}))
      << "LF alone and CR alone end lines too";
}

TEST(ConfigItems, ItemRules) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
    const char* why;
  };
  // CR LF counts as one line end: two of them before c give two empty items, where separate ends
  // would give four. The size of the expected list is also the number of items asked for.
  const Case cases[] = {
      {"\"Smith, Jo\",x", {"Smith, Jo", "x"}, "a quoted item may hold commas"},
      {"   lead,  b  ", {"lead", "b"}, "leading blanks skipped, trailing blanks of unquoted items dropped"},
      {"\"  kept  \",b", {"  kept  ", "b"}, "a quoted item keeps its blanks"},
      {"\"quoted\"tail,b", {"quoted", "b"}, "text after the closing quote is not part of the item"},
      {",,c", {"", "", "c"}, "empty items between commas"},
      {"\r\n\r\nc", {"", "", "c"}, "an empty line is an empty item"},
      {"\"open,b", {"open,b"}, "an unclosed quote runs to the end"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadConfigItems(c.text, c.items.size()), c.items) << c.why;
  }
  // Ctrl+Z ends a DOS text file: nothing after it is read.
  EXPECT_EQ(ReadConfigItems("a\x1a,b", 1), std::vector<std::string>{"a"});
  // The comma behind Ctrl+Z is not seen either, so there is no second item and asking for it
  // fails.
  EXPECT_THROW(ReadConfigItems("a\x1a,b", 2), RuntimeError);
}

TEST(ConfigItems, FewerItemsThanAskedIsInputPastEnd) {
  try {
    ReadConfigItems("a\r\nb\r\nc\r\n", 12);
    FAIL() << "no error for a short file";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), err::InputPastEnd);
  }
}

TEST(ConfigItems, OverLongItemsAreCutAndBinaryBytesKept) {
  const std::string longLine(5000, 'X');
  std::string binary = std::string("\x01\xff\x80", 3);
  const auto items = ReadConfigItems(longLine + "\n" + binary + "\n", 2);
  // The rest of the long line has to be dropped, not left in the input; otherwise the second item
  // would be more X characters instead of the three bytes.
  EXPECT_EQ(items[0].size(), ConfigItemLimit);
  EXPECT_EQ(items[1], binary);
}

TEST(ConfigItems, ColourItems) {
  struct Case {
    const char* item;
    int16_t max;
    int16_t expected;
  };
  // The limit itself is allowed, blanks around the number do not matter and fractions round, so
  // 6.6 becomes 7. The fallback -1 lies outside both ranges, 0 to 31 and 0 to 15, and cannot be
  // taken for a colour.
  const Case cases[] = {{"14", 31, 14}, {" 7 ", 31, 7}, {"31", 31, 31}, {"32", 31, -1}, {"-1", 31, -1},
                        {"15", 15, 15}, {"16", 15, -1}, {"BLUE", 31, -1}, {"", 31, -1}, {"7x", 31, -1},
                        {"6.6", 31, 7}, {"99999999999", 31, -1}};
  for (const Case& c : cases) EXPECT_EQ(ColourItem(c.item, c.max, -1), c.expected) << "'" << c.item << "'";
}

TEST(ConfigItems, FirstName) {
  EXPECT_EQ(FirstNameOf("Jo Ann Smith"), "Jo");
  EXPECT_EQ(FirstNameOf("Madonna"), "Madonna");
  EXPECT_EQ(FirstNameOf(""), "");
  // The name ends at the first blank, which here is the first character, so nothing is left.
  EXPECT_EQ(FirstNameOf(" leading"), "");
}

TEST(ConfigFile, MissingFileShowsMessageAndEnds) {
  struct Case {
    const Program& program;
    std::string message;
    uint8_t locksAfter;
  };
  // The airport program clears the four high bits of the lock flags, 0xF3 to 0x03, while the
  // aircraft program leaves the byte alone.
  const Case cases[] = {{AirportProgram(), "PARM.OVL File Missing. Run NVIN.EXE", 0x03},  // shift bits kept
                        {AircraftProgram(), "PARM.OVL File Missing. Run NVUP.EXE or NVIN.EXE", 0xF3}};
  for (const Case& c : cases) {
    ProgramRun run;
    run.pc.setLockFlags(0xF3);
    EXPECT_EQ(run.run(c.program), 0);
    const CellScreen& s = run.pc.screen();
    const int col = (80 - static_cast<int>(c.message.size())) / 2;
    EXPECT_EQ(ProgramRun::Text(s, 12, col, static_cast<int>(c.message.size())), c.message);
    EXPECT_EQ(s.cell(12, col).attr, 7) << "the colours in force before any configuration";
    EXPECT_EQ(run.pc.lockFlags(), c.locksAfter) << c.program.name << ": lock states after the message";
    EXPECT_EQ(run.pc.leftOnExit, std::vector<std::string>{c.message}) << "the message stays readable";
    EXPECT_EQ(run.pc.keysLeft(), 0u);
    EXPECT_TRUE(run.pc.views.empty()) << "no title screen: nothing waited";
  }
}

TEST(ConfigFile, DirectoryNamedParmOvlCountsAsMissing) {
  ProgramRun run;
  std::filesystem::create_directory(run.dir.path() / "PARM.OVL");
  EXPECT_EQ(run.run(AirportProgram()), 0);
  EXPECT_EQ(ProgramRun::Text(run.pc.screen(), 12, 22, 35), "PARM.OVL File Missing. Run NVIN.EXE");
}

TEST(ConfigFile, ShortFileEndsInFatalErrorScreen) {
  ProgramRun run;
  run.writeFile("PARM.OVL", "\"\"\r\n\"NVK\"\r\n\"FS\"\r\n");
  EXPECT_EQ(run.run(AirportProgram()), 1);
  const CellScreen& s = run.pc.screen();
  EXPECT_EQ(ProgramRun::Row(s, 12), "A FATAL error has occurred. Please RE-BOOT.");
  EXPECT_EQ(ProgramRun::Row(s, 13), "ERR =  62  LINE  1200");
  // Row gives the line without its trailing blank, so the 22 cells are read as well to check the
  // blank printed after the number.
  EXPECT_EQ(ProgramRun::Text(s, 13, 1, 22), "ERR =  62  LINE  1200 ");
}

TEST(ConfigFile, FileNameIsFoundWithoutRegardToCase) {
  ProgramRun run;
  run.writeFile("parm.ovl", ParmItems{}.text());
  run.pc.type(ExtendedKey(72));  // Up: onto EXIT TO DOS
  run.pc.type("\r");
  EXPECT_EQ(run.run(AirportProgram()), 0);
  EXPECT_NE(run.firstViewWith(6, 34, "\"Demo Pilot\""), nullptr);
}

// A data directory written without its trailing backslash is that directory
// when a directory of that name exists; anything else stays a plain prefix.
TEST(ConfigFile, ADataDirectoryWithoutItsBackslashIsThatDirectory) {
  ProgramRun run;
  std::filesystem::create_directories(run.dir.path() / "Airport");
  const std::string absolute = (run.dir.path() / "Airport").string();
  struct Case {
    std::string item, directory;
  };
  // The match with the directory "Airport" ignores case, but the item keeps its own spelling. An
  // item that already ends in a slash of either kind, an empty one, a name without a directory and
  // the name of a plain file stay as written.
  const std::vector<Case> cases = {
      {"AIRPORT", "AIRPORT\\"},   {"airport", "airport\\"}, {absolute, absolute + "\\"},
      {"AIRPORT\\", "AIRPORT\\"}, {"AIRPORT/", "AIRPORT/"},  {"", ""},
      {"NOSUCH", "NOSUCH"},       {"PARM.OVL", "PARM.OVL"},  {"Q:\\NVK", "Q:\\NVK"},
  };
  for (const Case& c : cases) {
    ParmItems items;
    items.airportDir = c.item;
    items.aircraftDir = c.item;
    run.writeParm(items);
    App app(run.pc, AirportProgram());
    ASSERT_EQ(ReadConfiguration(app), ConfigStatus::Read);
    EXPECT_EQ(app.config.AirportDir, c.directory) << c.item;
    EXPECT_EQ(app.config.AircraftDir, c.directory) << c.item;
  }
}

// Seen with "AIRPORT": a search read and made AIRPORTK.IDX beside the directory.
TEST(ConfigFile, ASearchUsesTheDirectoryNamedWithoutItsBackslash) {
  ProgramRun run;
  const std::filesystem::path dir = run.dir.path() / "AIRPORT";
  std::filesystem::create_directories(dir);
  WriteBytes(dir / "RECORD.IDX", Words({2, 2}));
  WriteBytes(dir / "K.IDX", Words({2, 2}));
  // The file is two stretches of 267 bytes, a blank one and then the one with KENNEDY, which the
  // search has to open.
  WriteBytes(dir / "AIRPORT.DAT", std::string(267, ' ') + Padded("KENNEDY", 267));
  ParmItems items;
  items.airportDir = "AIRPORT";
  run.writeParm(items);
  run.pc.type({"1", "S", "k", "e", "n", "\r"});  // EDIT RECORDS, Select, "ken": the one match opens
  run.pc.type({"\x1b", "Q", "6"});
  ASSERT_EQ(run.run(AirportProgram()), 0);
  EXPECT_EQ(run.pc.keysLeft(), 0u);
  // Entries count from 0 and six keys come before Esc, so entry 6 is the screen that waited for
  // Esc, with the match already open.
  EXPECT_EQ(ProgramRun::Text(run.pc.atKey.at(6), 4, 13, 7), "KENNEDY");
  for (const char* stray : {"AIRPORTK.IDX", "AIRPORTRECORD.IDX", "AIRPORTAIRPORT.DAT"})
    EXPECT_FALSE(std::filesystem::exists(run.dir.path() / stray)) << stray;
}

TEST(ConfigFile, BadColoursFallBackAndOddLinesDoNotCrash) {
  ProgramRun run;
  ParmItems items;
  items.foreColor = "YELLOW";
  items.backColor = "99";
  items.userName = std::string(400, 'N') + "\x01\xfe";
  run.writeParm(items);
  run.pc.type("6");
  EXPECT_EQ(run.run(AirportProgram()), 0);
  ASSERT_FALSE(run.pc.views.empty());
  const CellScreen& menu = run.pc.atKey.at(0);
  // "YELLOW" is no number and 99 is above the limit, so the menu must appear in the default pair
  // of colours.
  EXPECT_EQ(menu.cell(2, 40).attr, PcAttribute(DefaultForeColor, DefaultBackColor));
}

}  // namespace
}  // namespace nvk
