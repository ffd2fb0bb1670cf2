#include "editor/record_finder.h"

#include <vector>

#include "editor/record_form.h"
#include "editor/screen_writes.h"
#include "editor/work_screen.h"
#include "editor/work_screen_layout.h"
#include "run/scan_interrupt.h"
#include "screen/draw_box.h"
#include "screen/keyboard_input.h"
#include "screen/screen_primitives.h"
#include "screen/stripblk/stripblk.h"
#include "screen/text_utils.h"
#include "screen/timing.h"

namespace nvk {

namespace {

using namespace work_layout;

constexpr int PromptRow = PanelLineRow;
constexpr int ListPromptRow = 25;
constexpr int PromptCol = 12;
constexpr int InputCol = 60;
constexpr int PromptBlanks = 64;
constexpr size_t KeyLength = 6;
constexpr size_t NumberDigitsRead = 4;

constexpr int NoSuchRow = PanelBottom;
constexpr int NoSuchCol = 29;
const PlacedText NoMatches{.row = 25, .col = 34, .text = " NO MATCHES "};
constexpr int BlinkOffset = 16;
constexpr int16_t PauseSeconds = 1;

constexpr int ListTop = 17;
constexpr int ListLastRow = 24;
constexpr int ScrollTop = 18;
constexpr int ScrollBottom = 25;
const PlacedText HeaderNumberTitle{.row = ListTop, .col = 1, .text = "RECORD #"};
constexpr int HeaderWordCol = 10;
constexpr int HeaderThirdCol = 32;
constexpr int HeaderFourthCol = 54;
constexpr int RowNumberCol = 2;
constexpr int RowNameCol = 8;
constexpr int RowNotesCol = 53;
constexpr int NameField = 1;
constexpr int SecondField = 2;
constexpr int NotesField = 19;

constexpr int CloseBlankFrom = 17, CloseBlankTo = 22;
constexpr int Row24 = 24;
constexpr int Row24BlankCol = 15;

const std::string FullRowBlanks(ScreenCols, ' ');

// What the match list shows of a record.
struct MatchRow {
  int number = 0;
  std::string name, second, notes;
};

MatchRow RowOf(const RecordState& record) {
  return {record.RecordNumber, record.RecordFields[NameField], record.RecordFields[SecondField],
          record.RecordFields[NotesField]};
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

void Pause(App& app) { WaitSeconds(app.tk, PauseSeconds); }

void OpenMatchList(App& app) {
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  for (int row = app.editor.MatchListShown ? ListTop + 1 : ListTop; row <= ListLastRow; ++row)
    s.putText(row, 1, FullRowBlanks, s.currentAttr());
  WriteAt(s, ListTop, 1,
          std::string(1, static_cast<char>(192)) + Repeated(InteriorWidth, static_cast<char>(196)) +
              static_cast<char>(217));
  app.editor.MatchListShown = true;
  const EditorDescription& d = app.program.workScreen;
  WriteAt(s, HeaderNumberTitle);
  WriteAt(s, ListTop, HeaderWordCol, app.program.recordWord);
  WriteAt(s, ListTop, HeaderThirdCol, d.matchListTitles[0]);
  WriteAt(s, ListTop, HeaderFourthCol, d.matchListTitles[1]);
  s.setScrollRegion(ScrollTop, ScrollBottom);
  s.locate(ScrollTop, 1);
}

// One match on a new line of the scrolling region; the notes run on to the next line.
void PrintMatchRow(App& app, const MatchRow& row) {
  CellScreen& s = app.pc.screen();
  s.locate(s.cursorRow(), RowNumberCol);
  s.print(FourPlaces(row.number));
  s.locate(s.cursorRow(), RowNameCol);
  s.print(row.name + " " + row.second);
  s.locate(s.cursorRow(), RowNotesCol);
  s.print(row.notes);
  s.newLine();
}

// Blanks the typed text of an earlier try, so the next one starts on a clean
// line; on row 20 the text may have run over the panel's frame.
void BlankInputArea(App& app, int row) {
  if (row == PromptRow) {
    ClearPanelRowFrom(app, row, InputCol);
    return;
  }
  WriteAt(app.pc.screen(), row, InputCol, Repeated(ScreenCols - InputCol + 1, ' '));
}

}  // namespace

void ParseRecordNumber(const std::string& text, bool& notNumber, int& value) {
  notNumber = false;
  for (char ch : text)
    if (!IsDigit(ch)) notNumber = true;
  value = 0;
  if (notNumber) return;
  for (size_t i = 0; i < text.size() && i < NumberDigitsRead; ++i) value = value * 10 + (text[i] - '0');
}

namespace {

// A typed number: the record with that number, or bad input outside 2 to 10000.
void FindByNumber(App& app, const std::string& typedKey) {
  RecordState& record = app.store.CurrentRecord;
  bool notNumber = false;
  int value = 0;
  ParseRecordNumber(typedKey, notNumber, value);
  if (notNumber || value < LowestNumber || value > HighestNumber) {
    record.BadLookupInput = true;
    return;
  }
  record.RecordNumber = static_cast<int16_t>(value);
  ReadRecordByNumber(app.store);
}

// The records whose name begins with the key: how many, and the first.
struct NameMatches {
  int count = 0;
  MatchRow first;
};

// Scans the key's letter index. The first match is kept; from the second on
// the match list opens under the form and lists each. A key press pauses the
// scan; Escape after it ends the scan with the matches so far.
NameMatches ScanForName(App& app, const std::string& key) {
  RecordStore& store = app.store;
  RecordState& record = store.CurrentRecord;
  NameMatches found;
  LetterScan scan(store, key[0]);
  const long end = scan.endPosition();
  for (long p = 2; p <= end; ++p) {
    const int16_t number = scan.numberAt(p);
    if (number == 0) continue;  // no usable record number here
    if (app.pc.keyWaiting()) {
      app.pc.readKey();  // the key that pauses the scan
      CheckScanInterrupt(app.tk, scan);
      if (store.ScanAborted) break;
    }
    scan.read(number);
    if (record.NoSuchRecord) continue;
    if (record.RecordFields[NameField].compare(0, key.size(), key) != 0) continue;
    if (++found.count == 1) {
      found.first = RowOf(record);
      continue;
    }
    if (found.count == 2) {
      OpenMatchList(app);
      PrintMatchRow(app, found.first);
    }
    PrintMatchRow(app, RowOf(record));
  }
  scan.close();
  return found;
}

// After the scan: the whole screen but row 25 scrolls again, and row 25 is blank.
void EndScrolling(App& app) {
  CellScreen& s = app.pc.screen();
  s.setScrollRegion(1, ScreenRows - 1);
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  s.putText(ScreenRows, 1, FullRowBlanks, s.currentAttr());
}

// " NO MATCHES " blinking on row 25 for a moment.
void ShowNoMatches(App& app) {
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor + BlinkOffset, app.tk.BackColor);
  WriteAt(s, NoMatches);
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  Pause(app);
  WriteAt(s, NoMatches.row, NoMatches.col, Repeated(static_cast<int>(NoMatches.text.size()), ' '));
}

}  // namespace

void FindRecord(App& app, const std::string& typedKey) {
  RecordState& record = app.store.CurrentRecord;
  record.BadLookupInput = false;
  app.store.ScanAborted = false;
  if (!typedKey.empty() && IsDigit(typedKey[0])) return FindByNumber(app, typedKey);
  if (typedKey.empty() || !IsLetter(typedKey[0])) {
    record.BadLookupInput = true;
    return;
  }
  std::string key = typedKey;
  UpperCaseLetters(key);
  const NameMatches found = ScanForName(app, key);
  EndScrolling(app);
  if (found.count == 0) ShowNoMatches(app);
  // One match is the record found; several leave the choice to the user.
  if (found.count == 1) {
    record.RecordNumber = static_cast<int16_t>(found.first.number);
    ReadRecordByNumber(app.store);
  } else {
    record.RecordNumber = 0;
  }
}

std::string PromptAndFindRecord(App& app) {
  const EditorDescription& d = app.program.workScreen;
  CellScreen& s = app.pc.screen();
  RecordState& record = app.store.CurrentRecord;
  ClearFormFields(app);
  ClearCommandPanel(app);
  app.editor.promptRow = PromptRow;
  for (;;) {
    record.RecordNumber = 0;
    s.setColor(app.tk.ForeColor, app.tk.BackColor);
    // Under a match list row 20 belongs to the list and stays as it is.
    BlankInputArea(app, app.editor.promptRow);
    WriteAt(s, app.editor.promptRow, PromptCol, d.findPrompt);
    s.locate(app.editor.promptRow, InputCol);
    InputLine(app.tk);
    if (app.editor.promptRow == PromptRow) MendPanelFrame(app, PromptRow);
    std::string text = app.tk.keys.InputText;
    if (text.empty()) {
      CloseMatchList(app);
      return text;
    }
    STRIPBLK(text);
    if (text.size() >= KeyLength) text.resize(KeyLength);
    if (app.editor.MatchListShown) WriteAt(s, app.editor.promptRow, PromptCol, Repeated(PromptBlanks, ' '));
    FindRecord(app, text);
    if (RestoreClearedWorkScreen(app)) {
      app.editor.MatchListShown = false;  // the notice cleared the list too
      app.editor.promptRow = PromptRow;
    }
    if (app.editor.MatchListShown) app.editor.promptRow = ListPromptRow;
    if (record.RecordNumber == 0) continue;
    if (record.NoSuchRecord || record.BadLookupInput) {
      s.setColor(app.tk.ForeColor, app.tk.BackColor);
      // Under a match list row 23 is one of the list's rows, which the
      // notice must give back; otherwise it stands on the panel's frame.
      std::vector<Cell> under;
      if (app.editor.MatchListShown)
        for (int col = NoSuchCol; col < NoSuchCol + static_cast<int>(d.noSuchNumber.size()); ++col)
          under.push_back(s.cell(NoSuchRow, col));
      WriteAt(s, NoSuchRow, NoSuchCol, d.noSuchNumber);
      Pause(app);
      if (under.empty()) {
        WriteAt(s, NoSuchRow, NoSuchCol, Repeated(d.noSuchNumberFrameLength, DoubleHorizontal));
      } else {
        int col = NoSuchCol;
        for (const Cell& c : under) s.putCell(NoSuchRow, col++, c);
      }
      continue;
    }
    CloseMatchList(app);
    return text;
  }
}

void CloseMatchList(App& app) {
  if (!app.editor.MatchListShown) return;
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  for (int row = CloseBlankFrom; row <= CloseBlankTo; ++row) s.putText(row, 1, FullRowBlanks, s.currentAttr());
  app.editor.MatchListShown = false;
  WriteAt(s, Row24, Row24BlankCol, Repeated(PromptBlanks, ' '));
  WriteAt(s, FormBottom, BoxLeft,
          std::string(1, static_cast<char>(200)) + Repeated(InteriorWidth, DoubleHorizontal) +
              static_cast<char>(188));
  DrawBox(app.tk, PanelTop, BoxLeft, PanelBottom, BoxRight, 0);
  s.putText(Row24, 1, FullRowBlanks, s.currentAttr());
  // The prompt that moved to row 25 under the list goes with it.
  s.putText(ScreenRows, 1, FullRowBlanks, s.currentAttr());
}

}  // namespace nvk
