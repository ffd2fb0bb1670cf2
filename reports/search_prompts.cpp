/*
 * Looks up the search key for a key code and asks for its value. The accepted value stays in the
 * shared InputText, where the search compares it with the fields and the page header prints it.
 */
#include "reports/search_prompts.h"

#include "reports/search_layout.h"
#include "screen/keyboard_input.h"
#include "screen/screen_primitives.h"
#include "screen/text_utils.h"

namespace nvk {

namespace {

constexpr int CaptionRow = 2;
constexpr int CaptionColumn = 42;
constexpr int HintRow = 20;
constexpr int BlanksRow = 21;
constexpr int BlanksLength = 7;
constexpr int PromptRow = 22;
constexpr int PromptColumn = 10;
constexpr int SearchingRow = 24;
constexpr uint8_t TrailingBlanks = 2;

}  // namespace

// The result points into the program's own key list; with equal key codes the first entry wins.
const SearchKey* FindSearchKey(const App& app, int keyCode) {
  for (const SearchKey& key : app.program.reports.searchKeys)
    if (key.keyCode == keyCode) return &key;
  return nullptr;
}

bool PromptForSearch(App& app, const SearchKey& key) {
  std::string& input = app.tk.keys.InputText;
  app.pc.screen().setColor(app.tk.ForeColor, app.tk.BackColor);
  for (;;) {
    WriteAt(app, CaptionRow, CaptionColumn, key.caption);
    // Has to come before the hint and the prompt, which are written on these rows.
    ClearLegendRows(app);
    if (!key.hint.empty()) PrintCentered(app.pc, HintRow, key.hint);
    WriteAt(app, BlanksRow, key.blanksColumn, std::string(BlanksLength, ' '));
    WriteAt(app, PromptRow, PromptColumn, key.prompt);
    InputLine(app.tk);
    if (input.empty()) return false;
    // An empty value has already ended the prompt, so a single character is the one length refused
    // here.
    if (key.refuseOneCharacter && input.size() == 1) {
      app.pc.tone(RefusalHertz, RefusalTicks);
      continue;
    }
    break;
  }
  UpperCaseLetters(input);
  if (key.dropTrailingBlanks) {
    int length = 0;
    TrimBlanks(input, TrailingBlanks, length);
    // A value of blanks alone can end up empty here; it still counts as accepted, and true is
    // returned.
    input.resize(static_cast<size_t>(length));
  }
  if (!key.searchingText.empty()) PrintCentered(app.pc, SearchingRow, key.searchingText + input);
  app.reports.ListLabel = key.listLabel;
  app.reports.SearchMode = static_cast<int16_t>(key.searchMode);
  return true;
}

}  // namespace nvk
