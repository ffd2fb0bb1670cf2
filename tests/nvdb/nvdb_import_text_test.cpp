// nvdb import meets real spreadsheet files: values longer than their field,
// code pages other than UTF-8, line ends of every kind, and input that must
// never reach the terminal as it stands.
#include <gtest/gtest.h>

#include <random>

#include "store/aircraft_record.h"
#include "store/airport_record.h"
#include "tests/nvdb/nvdb_run.h"
#include "tests/store/store_files.h"
#include "tests/support/scratch_dir.h"

namespace nvk::nvdb {
namespace {

namespace fs = std::filesystem;

struct AirportDir {
  ScratchDir scratch;
  std::string dir = scratch.path().string();
  AirportDir() { EXPECT_EQ(Nvdb({"init", "airport", dir}).status, 0); }
  std::string slot(int slot, size_t offset, size_t count) const {
    return FileBytes(scratch.path() / "AIRPORT.DAT").substr(static_cast<size_t>(slot - 1) * 267 + offset, count);
  }
};

TEST(NvdbImportCut, EachValueCutToItsFieldIsNamedAndCounted) {
  AirportDir db;
  const NvdbRun run = Nvdb({"import", "airport", db.dir, "-"},
                           "AirportName,State\n"
                           "Denver,Colorado\n"
                           "Houston,Texas\n"
                           "Dallas Fort Worth International Airport,TX\n"  // 39 characters
                           "Aspen,CO\n"
                           "  Boise  ,  ID  \n"            // trimmed first: nothing is cut
                           "Salt Lake City Intl X,UT\n");  // 21: cut to 20, the blank it leaves dropped
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "nvdb: line 2, column 2 (State): note: \"Colorado\" is cut to the field's 2 characters; stored as \"CO\"\n"
            "nvdb: line 3, column 2 (State): note: \"Texas\" is cut to the field's 2 characters; stored as \"TE\"\n"
            "nvdb: line 4, column 1 (AirportName): note: \"Dallas Fort Worth International Airport\" is cut to the "
            "field's 20 characters; stored as \"DALLAS FORT WORTH IN\"\n"
            "nvdb: line 7, column 1 (AirportName): note: \"Salt Lake City Intl X\" is cut to the field's 20 "
            "characters; stored as \"SALT LAKE CITY INTL\"\n");
  EXPECT_EQ(run.out, "nvdb: 6 records imported, 4 values cut\n");
  EXPECT_EQ(db.slot(2, 0, 22), Padded("DENVER", 20) + "CO");
  EXPECT_EQ(db.slot(4, 0, 20), "DALLAS FORT WORTH IN");
}

// Bytes that are no UTF-8 import nothing, wherever they are, and the message
// names the first one by line and column (characters, not bytes, from 1).
TEST(NvdbImportEncoding, TextThatIsNotUtf8ImportsNothingAndTheFirstBadByteIsNamed) {
  const struct Case {
    const char* csv;
    const char* where;
  } cases[] = {
      {"AirportName,State\nAspen,CO\nM\xFCnchen,BY\n", "line 3, column 2: byte FC"},                   // Latin-1
      {"AirportName,Notes\r\nAspen,\xC3\xBC\xC3\xBC\x93quoted\x94\r\n", "line 2, column 9: byte 93"},  // cp1252 quotes
      {"AirportName\rAspen\rBoise\r\xC9vora\r", "line 4, column 1: byte C9"},                          // CR line ends
      {"AirportName\r\n\"two\nlines\xFF\"\r\n", "line 3, column 6: byte FF"},  // inside a quoted field
      {"AirportName\nAspen\xC3", "line 2, column 6: byte C3"},                 // cut short at the end
      {"AirportName\nA\xED\xA0\x80", "line 2, column 2: byte ED"},             // a surrogate
      {"AirportName\nA\xC0\xAF", "line 2, column 2: byte C0"},                 // an overlong "/"
      {"\xEF\xBB\xBF"
       "Airport\x80Name\n",
       "line 1, column 8: byte 80"},  // after a byte order mark
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    AirportDir db;
    const auto before = DirectoryFiles(db.scratch.path());
    const NvdbRun run = Nvdb({"import", "airport", db.dir, "-"}, c.csv);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string("nvdb: standard input: ") + c.where +
                           " is not valid UTF-8; nothing imported (--encoding names the file's code page: latin1, "
                           "cp1252, cp437, ...)\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(DirectoryFiles(db.scratch.path()), before);
  }
  // A bad byte after the first piece the input is read in (64 KiB) is found as well.
  AirportDir db;
  std::string big = "AirportName\n";
  for (int i = 0; i < 5000; ++i) big += "Airport number " + std::to_string(i) + "\n";
  const long line = 5002;
  big += "Caf\xE9\n";
  ASSERT_GT(big.size(), 65536u);
  const auto before = DirectoryFiles(db.scratch.path());
  const NvdbRun run = Nvdb({"import", "airport", db.dir, "-"}, big);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("line " + std::to_string(line) + ", column 4: byte E9 is not valid UTF-8"), std::string::npos)
      << run.err;
  EXPECT_EQ(DirectoryFiles(db.scratch.path()), before);
}

TEST(NvdbImportEncoding, ACodePageNamedWithEncodingIsDecoded) {
  const struct Case {
    const char* encoding;
    std::string csv;
    std::string name;  // the stored name field, code page 437
    std::string notes;
  } cases[] = {
      {"latin1", "AirportName,Notes\nM\xFCnchen,d\xE9j\xE0 vu\n", "M\x81NCHEN", "D\x82J\x85 VU"},
      {"LATIN1", "AirportName\n\xC5land\n", "\x8FLAND", ""},  // A-ring: byte 143
      {"cp1252", "AirportName,Notes\nCaf\xE9,\x93quoted\x94 \x80 5\n", "CAF\x82", "\"QUOTED\" ? 5"},
      {"cp437", "AirportName,Notes\nM\x81nchen,\xC9\xCD\xBB\n", "M\x81NCHEN", "\xC9\xCD\xBB"},
      {"utf-8", "AirportName\nM\xC3\xBCnchen\n", "M\x81NCHEN", ""},
      {"UTF8",
       "\xEF\xBB\xBF"
       "AirportName\nM\xC3\xBCnchen\n",
       "M\x81NCHEN", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    AirportDir db;
    const NvdbRun run = Nvdb({"import", "airport", db.dir, "-", "--encoding", c.encoding}, c.csv);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "nvdb: 1 record imported\n");
    EXPECT_EQ(db.slot(2, 0, 20), Padded(c.name, 20));
    EXPECT_EQ(db.slot(2, 175, 50), Padded(c.notes, 50));
  }
  // The same with --encoding=NAME; and the euro sign of cp1252 gets its note.
  AirportDir db;
  const NvdbRun run = Nvdb({"import", "airport", db.dir, "--encoding=cp1252", "-"}, "AirportName\nCaf\x80\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "nvdb: line 2, column 1 (AirportName): note: \"\xE2\x82\xAC\" has no code page 437 form; stored "
            "as \"?\"\n");
}

TEST(NvdbImportEncoding, BytesTheCodePageLacksOrAnUnknownEncodingImportNothing) {
  AirportDir db;
  const auto before = DirectoryFiles(db.scratch.path());
  // 81 is one of the five bytes cp1252 leaves undefined.
  const NvdbRun undefined = Nvdb({"import", "airport", db.dir, "-", "--encoding", "cp1252"}, "AirportName\nA\x81\n");
  EXPECT_EQ(undefined.status, 2);
  EXPECT_EQ(undefined.err, "nvdb: standard input: line 2, column 2: byte 81 is not valid cp1252; nothing imported\n");
  const NvdbRun unknown = Nvdb({"import", "airport", db.dir, "-", "--encoding", "klingon"}, "AirportName\nA\n");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err,
            "nvdb: \"klingon\" names no encoding iconv knows (iconv -l lists them)\n" + UsageLine(Command::Import) + "\n");
  const NvdbRun missing = Nvdb({"import", "airport", db.dir, "-", "--encoding"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err,
            "nvdb: --encoding needs the name of an encoding\n" + UsageLine(Command::Import) + "\n");
  EXPECT_EQ(Nvdb({"export", "airport", db.dir, "--encoding", "latin1"}).status, 2);  // import's option only
  EXPECT_EQ(DirectoryFiles(db.scratch.path()), before);
}

// Line numbers count CR LF, CR and LF line ends alike, inside quoted fields too.
TEST(NvdbImportLines, EveryKindOfLineEndCountsAsOne) {
  const struct Case {
    const char* name;
    std::string end;
  } cases[] = {{"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AirportDir db;
    const std::string& e = c.end;
    const std::string csv = "AirportName,Notes" + e + "Aspen,one" + e + ",no name" + e + "Boise,\"two" + e + "lines\"" +
                            e + e + "  ,again" + e + "Casper,last";
    const NvdbRun run = Nvdb({"import", "airport", db.dir, "-"}, csv);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "nvdb: line 3: empty AirportName; row not imported\n"
              "nvdb: line 4, column 2 (Notes): note: U+00" +
                  std::string(e == "\n" ? "0A" : "0D") + " has no code page 437 form; stored as \"?\"\n" +
                  (e == "\r\n" ? "nvdb: line 4, column 2 (Notes): note: U+000A has no code page 437 form; "
                                 "stored as \"?\"\n"
                               : "") +
                  "nvdb: line 7: empty AirportName; row not imported\n");
    EXPECT_EQ(run.out, "nvdb: 3 records imported, 2 bad rows skipped\n");
  }
}

// Text from the input is never written to the terminal as it stands: a
// header cell that would retitle the terminal and turn it red is shown escaped.
TEST(NvdbImportQuoting, InputInMessagesIsEscaped) {
  AirportDir db;
  const struct Case {
    std::string csv;
    std::string err;
  } cases[] = {
      {"AirportName,\x1b]2;PWNED\x07\x1b[31m\nx,y\n",
       "nvdb: line 1: unknown column \"\\x1b]2;PWNED\\x07\\x1b[31m\"\n"
       "nvdb: nothing imported (nvdb import --help lists the columns)\n"},
      {"AirportName,\"Sta\"\"te\\\"\n",
       "nvdb: line 1: unknown column \"Sta\\\"te\\\\\"\n"
       "nvdb: nothing imported (nvdb import --help lists the columns)\n"},
      {"AirportName,airportname\n", "nvdb: line 1: column \"airportname\" given twice\nnvdb: nothing imported\n"},
      {"RecordNumber,AirportName\n\x1b[2J,Aspen\n",
       "nvdb: line 2: RecordNumber \"\\x1b[2J\" is no number from 2 to 9999; row not imported\n"},
      {"AirportName,State\nAspen,\xC2\x9B"
       "31m\n",  // C1 CSI: cut, and a control character
       "nvdb: line 2, column 2 (State): note: \"\\xc2\\x9b\" has no code page 437 form; stored as \"?\"\n"
       "nvdb: line 2, column 2 (State): note: \"\\xc2\\x9b31m\" is cut to the field's 2 characters; stored as "
       "\"?3\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv);
    const NvdbRun run = Nvdb({"import", "airport", db.dir, "-"}, c.csv);
    EXPECT_EQ(run.err, c.err);
  }
}

// Whether text can be written to a terminal: well-formed UTF-8 (checked here
// on its own, not with the tool's decoder), no control character but the line feed.
bool SafeForATerminal(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t length = b < 0x80                 ? 1
                    : b >= 0xC2 && b <= 0xDF ? 2
                    : b >= 0xE0 && b <= 0xEF ? 3
                    : b >= 0xF0 && b <= 0xF4 ? 4
                                             : 0;
    if (length == 0 || i + length > text.size()) return false;
    char32_t cp = length == 1 ? b : b & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    if (cp != '\n' && (cp < 0x20 || (cp >= 0x7F && cp < 0xA0))) return false;
    i += length;
  }
  return true;
}

TEST(NvdbImportQuoting, RandomBytesGivenAsACsvNeverReachTheTerminalRaw) {
  std::mt19937 random(20240611);
  for (const char* encoding : {"", "latin1", "cp437", "cp1252"}) {
    for (int trial = 0; trial < 6; ++trial) {
      SCOPED_TRACE(std::string(encoding) + " trial " + std::to_string(trial));
      std::string bytes(3000, '\0');
      for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
      // A header the import takes, so the rows' own bytes reach the notes too.
      if (trial % 2 == 1) bytes = "AirportName,Notes,State\n" + bytes;
      AirportDir db;
      std::vector<std::string> args{"import", "airport", db.dir, "-"};
      if (*encoding) args.insert(args.end(), {"--encoding", encoding});
      const NvdbRun run = Nvdb(args, bytes);
      EXPECT_NE(run.status, 0);
      EXPECT_TRUE(SafeForATerminal(run.err)) << run.err;
      EXPECT_TRUE(SafeForATerminal(run.out)) << run.out;
    }
  }
}

TEST(NvdbImportHelp, ListsTheColumnsOfEachKind) {
  const NvdbRun run = Nvdb({"import", "--help"});
  EXPECT_EQ(run.status, 0);
  for (const RecordLayout* layout : {&AirportRecord, &AircraftRecord}) {
    const bool airport = layout == &AirportRecord;
    const size_t at =
        run.out.find(airport ? "Columns of airport: RecordNumber, " : "Columns of aircraft: RecordNumber, ");
    ASSERT_NE(at, std::string::npos) << run.out;
    // Every field's name, in the layout's order, in that list.
    const size_t end = run.out.find("\n\n", at) == std::string::npos ? run.out.size() : run.out.find("\n\n", at);
    size_t from = at;
    for (int f = 1; f <= FieldCount; ++f) {
      const size_t found = run.out.find(std::string(" ") + layout->field(f).name, from);
      EXPECT_LT(found, end) << layout->field(f).name;
      from = found;
    }
  }
  for (const std::string& line : [&] {
         std::vector<std::string> lines;
         std::istringstream in(run.out);
         for (std::string l; std::getline(in, l);) lines.push_back(l);
         return lines;
       }())
    EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace nvk::nvdb
