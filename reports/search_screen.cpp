/*
 * Runs the search screen: each pass waits for one key, then starts a list, a search or the
 * printing toggle, until Escape leaves. PrintingOn is the state behind the toggle display;
 * SetToggleTexts turns it into texts and ShowToggle writes them, so the texts must be set again
 * after a change before the next pass shows them.
 */
#include "reports/search_screen.h"

#include "reports/listing.h"
#include "reports/printing_switch.h"
#include "reports/search_layout.h"
#include "reports/search_prompts.h"
#include "screen/draw_box.h"
#include "screen/keyboard_input.h"
#include "screen/platform/pc_keys.h"
#include "screen/screen_primitives.h"

namespace nvk {

namespace {

constexpr int HeaderRow = 2;
const PlacedText SearchTitle{.row = HeaderRow, .col = 2, .text = " SEARCH RECORDS "};
const PlacedText ChooseKey{.row = HeaderRow, .col = 22, .text = " CHOOSE KEY BELOW "};
// The blinking down arrow before " CHOOSE KEY BELOW " (code page 437's 25).
const PlacedText Arrow{.row = HeaderRow, .col = 20, .text = "\x19"};
constexpr int ArrowColour = 31;  // bright white, blinking
// PromptForSearch writes its caption at this same place, so the toggle prompt has to be written
// again after a search.
constexpr int TogglePromptColumn = 42;
const PlacedText PrinterText{.row = HeaderRow, .col = 65, .text = " PRINTER "};
constexpr int ToggleStateColumn = 76;
constexpr int RuleRow = 5;
constexpr char LowerHalfBlock = static_cast<char>(220);
constexpr int RuleLength = 79;

constexpr const char* FirstPromptOn = "Press P to Toggle On ";
constexpr const char* FirstPromptOff = "Press P to Toggle Off";
constexpr const char* PromptOn = " Press P to Toggle On ";
constexpr const char* PromptOff = " Press P to Toggle Off";
constexpr const char* StateOff = "OFF";
// The blank makes it as long as OFF, so that no letter of the old state stays on the screen.
constexpr const char* StateOn = "ON ";

constexpr int EscapeRow = 24;
constexpr int EscapeBlanks = 75;

constexpr int ClickHertz = 100;
constexpr double ClickTicks = 0.03;

constexpr int KeyF1 = FunctionKeyCode(1);

void SetToggleTexts(App& app, bool leadingBlank) {
  ReportState& r = app.reports;
  const bool on = r.PrintingOn == 1;
  // The screen opens with the form without the blank. Later calls use the other, one character
  // longer, which covers the first form completely.
  if (leadingBlank) {
    r.TogglePrompt = on ? PromptOff : PromptOn;
  } else {
    r.TogglePrompt = on ? FirstPromptOff : FirstPromptOn;
  }
  r.ToggleState = on ? StateOn : StateOff;
}

void DrawHeader(App& app) {
  CellScreen& s = app.pc.screen();
  s.clearScreen();
  // From column 2 the blanks run to column 79, where the box side stands, so DrawLegend has to
  // draw the box after this.
  WriteAt(app, HeaderRow, 2, std::string(78, ' '));
  WriteAt(app, SearchTitle);
  WriteAt(app, ChooseKey);
  WriteAt(app, PrinterText);
  for (const PlacedText& heading : app.program.reports.columnHeadings) WriteAt(app, heading);
  WriteAt(app, RuleRow, 1, std::string(RuleLength, LowerHalfBlock));
}

void DrawLegend(App& app) {
  const ReportDescription& d = app.program.reports;
  DrawBox(app.tk, 1, 1, 3, 79, 0);
  PrintCentered(app.pc, EscapeRow, std::string(EscapeBlanks, ' '));
  DrawBox(app.tk, 19, 1, 25, 79, 0);
  int row = LegendFirstRow;
  // The lines go down from row 20; three of them fill rows 20 to 22.
  for (const std::string& line : d.keyLegend) PrintCentered(app.pc, row++, line);
  PrintCentered(app.pc, EscapeRow, d.escapeText);
  ClearListArea(app);
  // ClearListArea has left the list colours set, and the header texts written next use the current
  // colours.
  app.pc.screen().setColor(app.tk.ForeColor, app.tk.BackColor);
}

void ShowToggle(App& app) {
  CellScreen& s = app.pc.screen();
  const ReportState& r = app.reports;
  WriteAt(app, HeaderRow, TogglePromptColumn, r.TogglePrompt);
  WriteAt(app, HeaderRow, ToggleStateColumn, r.ToggleState);
  s.setColor(ArrowColour, app.tk.BackColor);
  WriteAt(app, Arrow);
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
}

// After a list or a search that was given up: the screen made ready for the
// next key. The header is drawn again too: the aircraft program's record store
// clears the whole screen for its message when a data file is missing, which
// can happen in the middle of a list. Otherwise the header is as it was.
void RedrawAfterList(App& app) {
  // Set first, because a list ends with other colours and DrawHeader writes in the current ones.
  app.pc.screen().setColor(app.tk.ForeColor, app.tk.BackColor);
  DrawHeader(app);
  ClearListArea(app);
  // Also brings back the program's colours after ClearListArea, before the legend is drawn.
  ClearLegendRows(app);
  DrawLegend(app);
  SetToggleTexts(app, true);
}

}  // namespace

void SearchScreen(App& app) {
  Toolkit& tk = app.tk;
  ReportState& r = app.reports;
  CellScreen& s = app.pc.screen();
  s.setColor(tk.ForeColor, tk.BackColor);
  s.clearScreen();
  SetToggleTexts(app, false);
  DrawHeader(app);
  DrawLegend(app);
  bool showToggle = true;
  for (;;) {
    if (showToggle) ShowToggle(app);
    // A refused key skips the toggle display for one pass, since it changed nothing there.
    showToggle = true;
    WriteAt(app, ChooseKey);
    app.pc.tone(ClickHertz, ClickTicks);
    tk.keys.InputText.clear();
    // With both counters at 0 the first printed line of the next list starts page 1 with a header.
    r.PageNumber = 0;
    r.PageLineCount = 0;
    // An abandoned search leaves this flag set; without the reset the next scan would stop at its
    // first record.
    app.store.ScanAborted = false;
    WaitKeyCode(tk);
    WriteAt(app, ChooseKey);
    const int code = tk.keys.KeyCode;
    if (code == ascii::Esc) {
      s.clearScreen();
      // Printing does not outlast the screen: the flag for the closing footer is cleared along
      // with the switch.
      if (r.PrintingOn == 1) StopPrinting(app);
      return;
    }
    if (code == KeyF1) {
      ListAll(app);
      RedrawAfterList(app);
    } else if (const SearchKey* key = FindSearchKey(app, code)) {
      // An empty value starts no search, but the screen is still redrawn, as the prompt has
      // overwritten the caption and the legend.
      if (PromptForSearch(app, *key)) SearchRecords(app, *key);
      RedrawAfterList(app);
    } else if (tk.keys.KeyText == "P" || tk.keys.KeyText == "p") {
      TogglePrinting(app);
      // Read from PrintingOn after the port test, so a printer that is not ready shows as OFF.
      SetToggleTexts(app, true);
    } else {
      app.pc.tone(RefusalHertz, RefusalTicks);
      showToggle = false;
    }
  }
}

}  // namespace nvk
