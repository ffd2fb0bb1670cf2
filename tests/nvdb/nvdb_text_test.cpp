// The tool's text pieces: values on their way into and out of a data slot,
// CSV in both directions, JSON strings, the record number column.
#include <gtest/gtest.h>

#include <sstream>

#include "nvdb/csv.h"
#include "nvdb/field_values.h"
#include "nvdb/json_writer.h"
#include "nvdb/text_convert.h"

namespace nvk::nvdb {
namespace {

TEST(NvdbStoredValue, StoresAsTheFormWould) {
  struct Case {
    const char* utf8;
    int width;
    const char* stored;  // code page 437 bytes
    const char* replacedBy;  // the stored forms of replaced characters, in order
  } cases[] = {
      {"  Denver Intl \t", 20, "DENVER INTL", ""},
      {"kennedy", 20, "KENNEDY", ""},
      {"Denver International Airport", 20, "DENVER INTERNATIONAL", ""},
      {"ab cd  ef", 5, "AB CD", ""},    // cut at the width
      {"abcd efgh", 5, "ABCD", ""},     // a cut that ends in a blank keeps no blank
      {"Mayag\xC3\xBC" "ez", 20, "MAYAG\x81" "EZ", ""},  // u with diaeresis is byte 129, not upper-cased
      {"\xC3\xA9t\xC3\xA9", 5, "\x82T\x82", ""},          // a to z only: e-acute stays byte 130
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA", 10, "L\xA2" "DZ", "LZ"},  // L-stroke and z-acute have no form
      {"Utqia\xC4\xA1vik", 20, "UTQIAGVIK", "G"},
      {"Greenwood\xE2\x80\x93Leflore", 20, "GREENWOOD-LEFLORE", "-"},
      {"5 \xE2\x82\xAC", 5, "5 ?", "?"},  // the euro sign has no letter
      {"a\xFF" "b", 5, "A?B", "?"},       // no UTF-8
      {"tab\x01", 5, "TAB?", "?"},         // a control code is no text
      {"", 5, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const Cp437Text v = StoredValue(c.utf8, c.width);
    EXPECT_EQ(v.bytes, c.stored);
    std::string replaced;
    for (const Cp437Text::Replacement& r : v.replaced) replaced += r.storedAs;
    EXPECT_EQ(replaced, c.replacedBy);
  }
  // L-stroke (in the L-stroke/o-acute case) is named as it stood in the file.
  EXPECT_EQ(StoredValue("\xC5\x81", 5).replaced.at(0).original, "\xC5\x81");
}

TEST(NvdbExportedValue, DropsPaddingAndTheEmptyMarkerAndGivesUtf8) {
  EXPECT_EQ(ExportedValue("DENVER              "), "DENVER");
  EXPECT_EQ(ExportedValue(std::string("AB\0\0\0", 5)), "AB");  // a slot never written
  EXPECT_EQ(ExportedValue("\xFF                   "), "");
  EXPECT_EQ(ExportedValue(" X  "), " X");  // leading blanks are part of the value
  EXPECT_EQ(ExportedValue("MAYAG\x81" "EZ  "), "MAYAG\xC3\xBC" "EZ");
  // Every byte the export writes comes back as the same byte.
  std::string all;
  for (int b = 1; b < 255; ++b)
    if (b != ' ') all += static_cast<char>(b);
  all += '\xFF';
  EXPECT_EQ(StoredValue(ExportedValue(all), 300).bytes.size(), all.size());
  std::string upper = all;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  const Cp437Text back = StoredValue(ExportedValue(all), 300);
  // Control bytes 1 to 31 and 127 show as glyphs and come back as themselves.
  EXPECT_EQ(back.bytes, upper);
  EXPECT_TRUE(back.replaced.empty());
}

TEST(NvdbNumberColumn, TakesTwoTo9999) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"2", 2}, {"57", 57}, {" 9999 ", 9999}, {"0057", 57}, {"1", 0},     {"0", 0},
               {"10000", 0}, {"-5", 0}, {"5a", 0},      {"", 0},     {"3.0", 0}, {"12345", 0}};
  for (const Case& c : cases) EXPECT_EQ(ParseNumberColumn(c.text), c.value) << c.text;
}

std::vector<CsvRow> ReadAll(const std::string& text, std::string* error = nullptr) {
  std::istringstream in(text);
  CsvReader reader(in);
  std::vector<CsvRow> rows;
  while (auto row = reader.next()) rows.push_back(*row);
  if (error) *error = reader.error().empty() ? "" : std::to_string(reader.errorLine()) + ": " + reader.error();
  return rows;
}

TEST(NvdbCsv, ReadsQuotedFieldsLineBreaksAndLineNumbers) {
  const std::vector<CsvRow> rows = ReadAll(
      "a,b,c\r\n"
      "\"x, y\",\"say \"\"hi\"\"\",\r\n"
      "\"two\nlines\",2,3\n"
      "\n"
      ",,\n"
      "last,row,no end");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"x, y", "say \"hi\"", ""}));
  EXPECT_EQ(rows[2].fields, (std::vector<std::string>{"two\nlines", "2", "3"}));
  EXPECT_EQ(rows[3].fields, (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(rows[4].fields, (std::vector<std::string>{"last", "row", "no end"}));
  // Lines as an editor shows them: the quoted line break counts, the empty line is passed over.
  EXPECT_EQ(rows[0].line, 1);
  EXPECT_EQ(rows[1].line, 2);
  EXPECT_EQ(rows[2].line, 3);
  EXPECT_EQ(rows[3].line, 6);
  EXPECT_EQ(rows[4].line, 7);
}

TEST(NvdbCsv, CountsCrLfCrAndLfAsOneLineEndEach) {
  const std::vector<CsvRow> rows = ReadAll("a\rb\r\n\"c\rd\"\n\r\re\n\rf");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[2].fields, (std::vector<std::string>{"c\rd"}));
  std::vector<long> lines;
  for (const CsvRow& r : rows) lines.push_back(r.line);
  EXPECT_EQ(lines, (std::vector<long>{1, 2, 3, 7, 9}));
}

TEST(NvdbCsv, AnUnclosedQuoteIsAnErrorAtItsRow) {
  std::string error;
  const std::vector<CsvRow> rows = ReadAll("a,b\n1,2\n\"open,3\n4,5\n", &error);
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_EQ(error, "3: a quoted field is not closed");
}

TEST(NvdbCsv, WritesWhatItReadsBack) {
  const std::vector<std::string> fields{"plain", "a,b", "say \"hi\"", "two\r\nlines", " lead", "", "\xC3\xA9"};
  std::ostringstream out;
  WriteCsvRow(out, fields);
  EXPECT_EQ(out.str(), "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\" lead\",,\xC3\xA9\r\n");
  const std::vector<CsvRow> back = ReadAll(out.str());
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].fields, fields);
}

// Input shown in a message: what a terminal could act on, or cannot show, is escaped.
TEST(NvdbQuotedText, EscapesControlsAndBytesThatAreNoUtf8) {
  const struct Case {
    std::string text;
    const char* quoted;
  } cases[] = {
      {"Denver", "\"Denver\""},
      {"", "\"\""},
      {"\x1b]2;PWNED\a\x1b[31m", "\"\\x1b]2;PWNED\\x07\\x1b[31m\""},
      {"tab\tcr\rlf\n", "\"tab\\tcr\\rlf\\n\""},
      {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
      {std::string("nul\0del\x7f", 8), "\"nul\\x00del\\x7f\""},
      {"csi\xC2\x9B" "31m", "\"csi\\xc2\\x9b31m\""},  // U+009B, a C1 control
      {"M\xFCnchen", "\"M\\xfcnchen\""},              // Latin-1, no UTF-8
      {"\xE2\x82", "\"\\xe2\\x82\""},                  // a sequence cut short
      {"M\xC3\xBCnchen \xE2\x82\xAC \xF0\x9F\x9B\xA9", "\"M\xC3\xBCnchen \xE2\x82\xAC \xF0\x9F\x9B\xA9\""},  // kept
      {"\xC2\xA0nbsp", "\"\xC2\xA0nbsp\""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuotedText(c.text), c.quoted) << c.text;
}

TEST(NvdbJson, EscapesWhatJsonRequires) {
  EXPECT_EQ(JsonString("plain"), "\"plain\"");
  EXPECT_EQ(JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(JsonString("\x01\n\x7F"), "\"\\u0001\\n\\u007f\"");
  EXPECT_EQ(JsonString("\xE2\x95\x94"), "\"\xE2\x95\x94\"");  // UTF-8 kept as it is
}

}  // namespace
}  // namespace nvk::nvdb
