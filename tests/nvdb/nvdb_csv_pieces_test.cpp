// The CSV reader and the text checks take their input a piece at a time and
// look through it in runs: the rows, lines and columns they give must not
// depend on where a piece ends. Random files, far longer than a piece, with
// every construct the format has, are read back to what made them.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "nvdb/csv.h"
#include "nvdb/import_input.h"
#include "nvdb/text_decoder.h"

namespace nvk::nvdb {
namespace {

// The line and column of each character, counted byte by byte.
TextPosition CountedByteByByte(std::string_view text) {
  TextPosition p;
  for (char ch : text) {
    if (ch == '\n' && p.afterCr) {
      p.afterCr = false;
      continue;
    }
    p.afterCr = ch == '\r';
    if (ch == '\r' || ch == '\n') {
      ++p.line;
      p.column = 1;
    } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
      ++p.column;
    }
  }
  return p;
}

struct MadeRow {
  long line;  // from the text, counted byte by byte
  std::vector<std::string> fields;
};

// A CSV text of many rows, and the rows it holds.
struct MadeCsv {
  std::string text;
  std::vector<MadeRow> rows;
};

MadeCsv MakeCsv(unsigned seed, size_t bytes) {
  std::mt19937 random(seed);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* const breaks[] = {"\n", "\r\n", "\r"};
  MadeCsv csv;
  std::vector<size_t> starts;  // where each row begins in the text
  while (csv.text.size() < bytes) {
    if (pick(8) == 0) {  // an empty line, passed over but counted
      csv.text += breaks[pick(3)];
      continue;
    }
    starts.push_back(csv.text.size());
    MadeRow row{0, {}};
    const int count = 1 + pick(6);
    for (int f = 0; f < count; ++f) {
      if (f > 0) csv.text += ',';
      std::string value;
      switch (pick(5)) {
        case 0:  // unquoted, a stray quote inside taken as it stands
          for (int k = pick(40); k > 0; --k) value += "ab\"9 é"[pick(6)];
          if (!value.empty() && value[0] == '"') value[0] = 'q';
          csv.text += value;
          break;
        case 1:
        case 2: {  // quoted, with commas, doubled quotes and line breaks of each kind
          csv.text += '"';
          for (int k = pick(80); k > 0; --k) {
            const int what = pick(12);
            if (what == 0) {
              value += '"';
              csv.text += "\"\"";
            } else if (what == 1) {
              const char* b = breaks[pick(3)];
              value += b;
              csv.text += b;
            } else {
              const char c = ",xyz ;ü"[pick(7)];
              value += c;
              csv.text += c;
            }
          }
          csv.text += '"';
          if (pick(6) == 0) {  // text after the closing quote, taken as it stands
            value += "t\"x";
            csv.text += "t\"x";
          }
          break;
        }
        case 3:  // a long unquoted run, so that runs cross the pieces; now and then one longer than a piece
          value = std::string(static_cast<size_t>(pick(60) == 0 ? 70000 + pick(90000) : 100 + pick(3000)), 'L');
          if (pick(2) == 0) {
            value[value.size() / 2] = '\n';  // quoted, with a line break in it
            csv.text += '"' + value + '"';
          } else {
            csv.text += value;
          }
          break;
        default:  // empty
          break;
      }
      row.fields.push_back(value);
    }
    // A row of one empty unquoted field would be an empty line, which is no row.
    if (csv.text.size() == starts.back()) csv.text += "\"\"";
    csv.rows.push_back(row);
    csv.text += breaks[pick(3)];
  }
  starts.push_back(csv.text.size());
  csv.rows.push_back({0, {"last", "row without a line end"}});
  csv.text += "last,row without a line end";
  for (size_t r = 0; r < csv.rows.size(); ++r)
    csv.rows[r].line = CountedByteByByte(std::string_view(csv.text).substr(0, starts[r])).line;
  return csv;
}

TEST(NvdbCsvPieces, RowsAndLinesDoNotDependOnWhereAPieceEnds) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    const MadeCsv csv = MakeCsv(seed, 1000 * 1024);
    std::istringstream in(csv.text);
    CsvReader reader(in);
    CsvRow row;  // one row read into again and again
    size_t r = 0;
    while (reader.next(row)) {
      ASSERT_LT(r, csv.rows.size());
      ASSERT_EQ(row.line, csv.rows[r].line) << "row " << r;
      ASSERT_EQ(row.fields, csv.rows[r].fields) << "row " << r;
      ++r;
    }
    EXPECT_EQ(reader.error(), "");
    EXPECT_EQ(r, csv.rows.size());
  }
}

TEST(NvdbCsvPieces, ColumnsNotKeptReadAsEmpty) {
  const MadeCsv csv = MakeCsv(9, 200 * 1024);
  std::istringstream in(csv.text);
  CsvReader reader(in);
  reader.keepOnly({0, 1, 0, 1});  // the second and fourth
  size_t r = 0;
  for (CsvRow row; reader.next(row); ++r) {
    ASSERT_EQ(row.line, csv.rows[r].line);
    ASSERT_EQ(row.fields.size(), csv.rows[r].fields.size());
    for (size_t f = 0; f < row.fields.size(); ++f)
      ASSERT_EQ(row.fields[f], f == 1 || f == 3 ? csv.rows[r].fields[f] : "") << "row " << r << " field " << f;
  }
  EXPECT_EQ(r, csv.rows.size());
}

// Where the reader says a quote is not closed, wherever the file ends.
TEST(NvdbCsvPieces, AQuoteOpenAtTheEndIsAnError) {
  for (size_t pad : {10u, 65530u, 65535u, 65536u, 65537u, 131071u}) {
    std::istringstream in(std::string(pad, 'p') + "\n\"open\r\nstill");
    CsvReader reader(in);
    CsvRow row;
    EXPECT_TRUE(reader.next(row));
    EXPECT_FALSE(reader.next(row));
    EXPECT_EQ(reader.error(), "a quoted field is not closed");
    EXPECT_EQ(reader.errorLine(), 2);
  }
}

TEST(NvdbCsvPieces, LinesAndColumnsDoNotDependOnThePieces) {
  std::mt19937 random(3);
  const char* const parts[] = {"a", "\n", "\r", "\r\n", "é", "€", "xyz", "\n\r"};
  for (int round = 0; round < 200; ++round) {
    std::string text;
    for (int k = static_cast<int>(random() % 60); k > 0; --k) text += parts[random() % 8];
    TextPosition pieces;
    for (size_t at = 0; at < text.size();) {
      const size_t size = std::min(text.size() - at, static_cast<size_t>(random() % 9));
      pieces.advance(std::string_view(text).substr(at, size));
      at += size;
    }
    const TextPosition whole = CountedByteByByte(text);
    ASSERT_EQ(pieces.line, whole.line) << text;
    ASSERT_EQ(pieces.column, whole.column) << text;
    ASSERT_EQ(pieces.afterCr, whole.afterCr) << text;
  }
}

// The one reading gives the text, and a bad byte's place as the reading ahead of time does.
TEST(NvdbCsvPieces, OneReadingNamesABadByteWhereTheCheckDoes) {
  const std::string good = "\xEF\xBB\xBFname\r\n\"Zürich\"\nend";
  std::istringstream stdinGood(good);
  ImportInput once("-", stdinGood);
  std::istream* text = once.textCheckedOnce("");
  ASSERT_NE(text, nullptr);
  std::ostringstream read;
  read << text->rdbuf();
  EXPECT_EQ(read.str(), "name\r\n\"Zürich\"\nend");
  EXPECT_EQ(once.textError(), "");

  for (const std::string& bad : {std::string(70000, 'x') + "\n\xC3\xA9\xFF", std::string("a\r\nb\rc\xE2\x82")}) {
    std::istringstream first(bad), second(bad);
    ImportInput checked("-", first);
    const std::string expected = checked.check("");
    ASSERT_NE(expected, "");
    ImportInput one("-", second);
    std::ostringstream sink;
    sink << one.textCheckedOnce("")->rdbuf();
    EXPECT_EQ(one.textError(), expected);
  }
  std::istringstream any("x");
  EXPECT_EQ(ImportInput("-", any).textCheckedOnce("klingon"), nullptr);
}

}  // namespace
}  // namespace nvk::nvdb
