#include "reports/listing.h"

#include <cstdio>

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

// The record's line at the bottom of the list area, scrolling the area up.
void ShowListLine(App& app) {
  CellScreen& s = app.pc.screen();
  s.locate(ListBottomRow, 1);
  s.setColor(ListColour, ListBackground);
  s.print(ScreenLine(app));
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
bool ListLetter(App& app, LetterScan& scan) {
  ListWork& w = app.reports.lists;
  RecordState& record = app.store.CurrentRecord;
  const long end = scan.endPosition();
  const size_t size = static_cast<size_t>(end + 3);  // positions 0 to E + 2
  w.SortKeys.assign(size, std::string());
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
    w.SortKeys[p] = record.RecordFields[1];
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
    ShowListLine(app);
    PollKeyboard(app, scan);
    if (app.store.ScanAborted) return false;
  }
  return true;
}

// One letter of a search; false when the user abandoned the scan.
bool SearchLetter(App& app, LetterScan& scan, const SearchKey& key) {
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
    ShowListLine(app);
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

std::string ScreenLine(const App& app) {
  const ReportDescription& d = app.program.reports;
  char number[16];
  std::snprintf(number, sizeof number, "%*d", d.recordNumberWidth, app.store.CurrentRecord.RecordNumber);
  std::string line = number;
  for (const ScreenLineField& f : d.screenLine) {
    line += std::string(static_cast<size_t>(f.blanksBefore), ' ');
    line += StoredField(app, f.field);
  }
  return line;
}

bool FieldMatches(const App& app, const FieldTest& test) {
  const std::string& wanted = app.tk.keys.InputText;
  std::string stored = StoredField(app, test.field);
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
  ScanLetters(app, [&](LetterScan& scan) { return ListLetter(app, scan); });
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
  ScanLetters(app, [&](LetterScan& scan) {
    app.pc.screen().locate(ListBottomRow, 1);
    return SearchLetter(app, scan, key);
  });
  if (app.reports.PrintingOn == 1) PrintSearchEnd(app);
  StopScrolling(app);
  app.reports.EndClock = app.pc.timeText();
}

}  // namespace nvk
