#include "reports/listing.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "reports/printed_list.h"
#include "reports/search_layout.h"
#include "reports/search_statistics.h"
#include "reports/sort_names.h"
#include "run/scan_interrupt.h"
#include "store/record_store.h"

namespace nvk {

namespace {

constexpr const char* ListingAllLabel = "LISTING ALL";
constexpr int FirstEntry = 2;  // position 1 of a letter index holds its end position

// Rows 7 to 18 scroll while a scan runs.
void StartScrolling(App& app) { app.pc.screen().setScrollRegion(ListTopRow, ListBottomRow); }
void StopScrolling(App& app) { app.pc.screen().setScrollRegion(1, 24); }

// A key pressed during a scan pauses it; Escape as the next key abandons it.
void PollKeyboard(App& app, LetterScan& scan) {
  if (!app.pc.keyWaiting()) return;
  app.pc.readKey();
  CheckScanInterrupt(app.tk, scan);
}

// The record's line at the bottom of the list area, scrolling the area up;
// line is the room it is built in, kept from one line to the next.
void ShowListLine(App& app, std::string& line) {
  CellScreen& s = app.pc.screen();
  // After the line before, the cursor is there already.
  if (s.cursorRow() != ListBottomRow || s.cursorCol() != 1) s.locate(ListBottomRow, 1);
  s.setColor(ListColour, ListBackground);
  BuildScreenLine(app, line);
  // A line that ends within the row is written into its cells at once: the
  // same cells as printing it, without moving the cursor along it.
  if (line.size() < static_cast<size_t>(ScreenCols))
    s.putText(ListBottomRow, 1, line, s.currentAttr());
  else
    s.print(line);
  s.newLine();
}

void StartList(App& app) {
  ShowOptionsText(app);
  app.store.ScanAborted = false;
  app.reports.SearchedCount = 0;
  app.reports.MatchedCount = 0;
  app.reports.StartClock = app.pc.timeText();
}

// One letter of the full listing: the listed entries in alphabetical order.
// False when the user abandoned the scan.
bool ListLetter(App& app, LetterScan& scan, std::string& line) {
  ListWork& w = app.reports.lists;
  RecordState& record = app.store.CurrentRecord;
  const long end = scan.endPosition();
  const size_t size = static_cast<size_t>(end + 3);  // positions 0 to E + 2
  // Every name emptied, but each text keeps its room from the letters and
  // lists before, so that copying the names in allocates nothing.
  w.SortKeys.resize(size);
  for (std::string& name : w.SortKeys) name.clear();
  w.RecordNumbers.assign(size, 0);
  w.SortOrder.assign(size, 0);
  int last = 1;
  for (long i = FirstEntry; i <= end; ++i) {
    const int16_t number = scan.numberAt(i);
    if (number == 0) continue;
    scan.read(number);
    if (record.NoSuchRecord) continue;
    ++last;
    const auto p = static_cast<size_t>(last);
    w.SortKeys[p].assign(record.RecordFields[1]);
    w.RecordNumbers[p] = number;
    w.SortOrder[p] = static_cast<int16_t>(last);
  }
  SortNames(w.SortOrder, w.SortKeys, last, CaseSwitch::Fold);
  for (int p = FirstEntry; p <= last; ++p) {
    const auto q = static_cast<size_t>(w.SortOrder[static_cast<size_t>(p)]);
    scan.read(w.RecordNumbers[q]);
    // Counted before the printed line, so that a page footer counts the
    // record lines of its own page.
    ++app.reports.SearchedCount;
    ++app.reports.MatchedCount;
    PrintListLine(app);
    ShowListLine(app, line);
    PollKeyboard(app, scan);
    if (app.store.ScanAborted) return false;
  }
  return true;
}

// One letter of a search; false when the user abandoned the scan.
bool SearchLetter(App& app, LetterScan& scan, const SearchKey& key, std::string& line) {
  RecordState& record = app.store.CurrentRecord;
  const long end = scan.endPosition();
  for (long p = FirstEntry; p <= end; ++p) {
    const int16_t number = scan.numberAt(p);
    if (number == 0) continue;
    scan.read(number);
    PollKeyboard(app, scan);
    if (app.store.ScanAborted) return false;
    if (record.NoSuchRecord) continue;
    ++app.reports.SearchedCount;
    if (!FieldMatches(app, key.test)) continue;
    ++app.reports.MatchedCount;
    PrintListLine(app);
    ShowListLine(app, line);
  }
  return true;
}

// The letters A to Z in turn, each scanned by scanLetter within the list
// area's scrolling; stops after a letter whose scan was abandoned.
template <class ScanLetter>
void ScanLetters(App& app, ScanLetter scanLetter) {
  ScanFiles files(app.store);  // the letters' scans share the mapped files
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    StartScrolling(app);
    LetterScan scan(files, letter);
    const bool goOn = scanLetter(scan);
    scan.close();
    if (!goOn) break;
  }
  files.close();
}

}  // namespace

void BuildScreenLine(const App& app, std::string& line) {
  const ReportDescription& d = app.program.reports;
  const RecordState& record = app.store.CurrentRecord;
  // The number right-aligned in its width (a longer number takes the room it needs).
  char digits[8];
  const char* const digitsEnd = std::to_chars(digits, digits + sizeof digits, record.RecordNumber).ptr;
  const auto numberLength = static_cast<size_t>(digitsEnd - digits);
  const size_t numberRoom = std::max(numberLength, static_cast<size_t>(std::max(d.recordNumberWidth, 0)));
  size_t length = numberRoom;
  for (const ScreenLineField& f : d.screenLine)
    length += static_cast<size_t>(f.blanksBefore + app.program.record->field(f.field).width);
  // Written in place: the text keeps its room from one line to the next.
  line.resize(length);
  char* out = line.data();
  const auto blanks = [&](size_t count) {
    std::memset(out, ' ', count);
    out += count;
  };
  blanks(numberRoom - numberLength);
  std::memcpy(out, digits, numberLength);
  out += numberLength;
  // Each field at its full width: as stored, cut or blank filled.
  for (const ScreenLineField& f : d.screenLine) {
    blanks(static_cast<size_t>(f.blanksBefore));
    const std::string& stored = record.RecordFields[static_cast<size_t>(f.field)];
    const auto width = static_cast<size_t>(app.program.record->field(f.field).width);
    const size_t shown = std::min(stored.size(), width);
    std::memcpy(out, stored.data(), shown);
    out += shown;
    blanks(width - shown);
  }
}

bool FieldMatches(const App& app, const FieldTest& test) {
  const std::string& wanted = app.tk.keys.InputText;
  std::string stored = StoredField(app.store, test.field);
  // The field's first characters against the value: a value shorter than
  // them (blanks only, now empty) matches no field.
  if (test.leadingCharacters > 0)
    return stored.compare(0, static_cast<size_t>(test.leadingCharacters), wanted) == 0;
  while (!stored.empty() && static_cast<unsigned char>(stored.back()) <= ' ') stored.pop_back();
  return stored == wanted;
}

void ListAll(App& app) {
  ListAllRecords(app);
  SearchStatistics(app);
}

void ListAllRecords(App& app) {
  app.reports.ListLabel = ListingAllLabel;
  StartList(app);
  std::string line;
  ScanLetters(app, [&](LetterScan& scan) { return ListLetter(app, scan, line); });
  StopScrolling(app);
  app.store.ScanAborted = false;
  app.reports.EndClock = app.pc.timeText();
}

void SearchRecords(App& app, const SearchKey& key) {
  SearchMatchingRecords(app, key);
  SearchStatistics(app);
}

void SearchMatchingRecords(App& app, const SearchKey& key) {
  std::string& wanted = app.tk.keys.InputText;
  if (key.test.leadingCharacters > 0 && wanted.size() > static_cast<size_t>(key.test.leadingCharacters))
    wanted.resize(static_cast<size_t>(key.test.leadingCharacters));
  StartList(app);
  std::string line;
  ScanLetters(app, [&](LetterScan& scan) {
    app.pc.screen().locate(ListBottomRow, 1);
    return SearchLetter(app, scan, key, line);
  });
  if (app.reports.PrintingOn == 1) PrintSearchEnd(app);
  StopScrolling(app);
  app.reports.EndClock = app.pc.timeText();
}

}  // namespace nvk
