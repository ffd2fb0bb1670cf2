/*
 * Asks for a directory and builds an empty data base in it. Control runs straight down: explain,
 * read and normalise the path, ask for consent, and only then switch store.directory and change
 * files. A return before that switch leaves the store as it was. The files are then made in a
 * fixed order, with the screen refreshed before the slow steps so that it names the one under way.
 */
#include "shell/new_data_base.h"

#include <array>
#include <string>

#include "screen/bwindow/bwindow.h"
#include "screen/keyboard_input.h"
#include "screen/screen_primitives.h"
#include "screen/text_utils.h"
#include "shell/disk_notice.h"
#include "store/data_base_files.h"

namespace nvk {

namespace {

constexpr std::array<const char*, 5> Explanation = {
    "This feature will prepare a NEW AIRCRAFT data base     ",
    "on any logical drive from A-G. It creates the index    ",
    "files for the AIRCRAFT DATA BASE. If you used the auto ",
    "INSTALL program then this is unnecessary. You are ready",
    "to begin entering your own aircraft data base info.    ",
};
// The five lines fill rows 4 to 8 and ExamplePath takes row 9, the intro window's row2, so a sixth
// line would collide with it.
constexpr int ExplanationRow = 4;
const PlacedText ExamplePath{.row = 9, .text = "  C:\\NVK\\AIRCRAFT\\  "};
constexpr std::array<int, 3> PathAreaRows = {12, 13, 14};
constexpr int PathAreaWidth = 50;
const PlacedText PathPrompt{.row = 13, .text = "Please input complete path"};
constexpr int PathInputColumn = 56;
const PlacedText Ready{.row = 15, .text = "Ready to install "};  // followed by the directory
const PlacedText ContinueQuestion{.row = 17, .text = "Do you wish to continue Y-N"};
constexpr std::array<int, 2> WorkingAreaRows = {12, 14};
constexpr int WorkingAreaWidth = 60;
const PlacedText Working{.row = 11, .text = "Working..."};
constexpr int16_t WorkingColor = 31;  // bright white, blinking
const PlacedText Preparing{.row = 12, .text = "PREPARING DIRECTORY"};
const PlacedText Creating{.row = 14, .text = "CREATING "};  // followed by the record map's name
constexpr int ClearedRow = 23;
constexpr int ClearedRowWidth = 50;
const PlacedText CreatingIndex{.row = Creating.row, .col = 12, .text = "CREATING INDEX FILE  .IDX"};
// The text starts in column 12 and its 21st character, the second blank before ".IDX", falls in
// column 32. Changing the text or its column means working this out again.
constexpr int IndexLetterColumn = 32;
constexpr const char* FirstIndexFile = "A.IDX";

// Wipes part of a row by printing blanks in the current colours, so the colour must be set before
// the call.
void BlankCentred(Toolkit& tk, int row, int width) {
  PrintCentered(tk.pc, row, std::string(static_cast<size_t>(width), ' '));
}

}  // namespace

std::string NewDataBaseDirectory(const std::string& typed) {
  const size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return {};  // blanks only: no directory, never the root
  // For "  c:\nvk " first is 2 and the last non-blank is 7, so 6 characters are kept and the
  // result is "C:\NVK\". The check above guarantees at least one character, which dir.back() below
  // relies on.
  std::string dir = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
  for (char& ch : dir)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  if (dir.back() != '\\') dir += '\\';
  return dir;
}

void CreateDataBase(Toolkit& tk, RecordStore& store, const FieldTexts& installRecord) {
  CellScreen& s = tk.pc.screen();

  s.setColor(tk.ForeColor, tk.BackColor);
  s.clearScreen();
  WindowArgs intro{.row1 = 4, .col1 = 5, .row2 = 9, .col2 = 75,
                   .style = 2, .fg = tk.ForeColor, .bg = tk.BackColor,
                   .explode = 0, .shadow = -1, .labelColor = tk.ForeColor, .title = ""};
  BWINDOW(tk, intro);
  s.setColor(tk.ForeColor, tk.BackColor);
  for (size_t i = 0; i < Explanation.size(); ++i)
    PrintCentered(tk.pc, ExplanationRow + static_cast<int>(i), Explanation[i]);
  PrintCentered(tk.pc, ExamplePath);
  for (int row : PathAreaRows) BlankCentred(tk, row, PathAreaWidth);
  PrintCentered(tk.pc, PathPrompt);
  // InputLine is given no position, so the cursor is placed here, to the right of the prompt.
  s.locate(PathPrompt.row, PathInputColumn);
  InputLine(tk);
  // An empty path, or one of blanks only, ends the flow with nothing touched.
  const std::string dir = NewDataBaseDirectory(tk.keys.InputText);
  if (dir.empty()) return;
  PrintCentered(tk.pc, Ready.row, Ready.text + dir);
  PrintCentered(tk.pc, ContinueQuestion);
  std::string key;
  GetAllowedKey(tk, "YN", key);
  if (key == "N") return;
  // A.IDX alone stands for an existing data base. The answer is kept because it decides both
  // whether to ask about overwriting and whether old files are deleted below.
  const bool filesThere = FileExists(tk.pc, dir + FirstIndexFile);
  if (filesThere && !OverwriteNotice(tk)) return;

  // From here on the program works on the new directory, even if a step fails.
  store.directory = dir;
  const DataBaseFiles db(tk.pc.files(), store.layout, dir);
  s.setColor(tk.ForeColor, tk.BackColor);
  s.clearScreen();
  WindowArgs working{.row1 = 10, .col1 = 10, .row2 = 14, .col2 = 70,
                     .style = 2, .fg = tk.ForeColor, .bg = tk.BackColor,
                     .explode = -1, .shadow = -1, .labelColor = tk.ForeColor, .title = ""};
  BWINDOW(tk, working);
  s.setColor(tk.ForeColor, tk.BackColor);
  for (int row : WorkingAreaRows) BlankCentred(tk, row, WorkingAreaWidth);
  s.setColor(WorkingColor, tk.BackColor);
  PrintCentered(tk.pc, Working);
  s.setColor(tk.ForeColor, tk.BackColor);
  PrintCentered(tk.pc, Preparing);
  tk.pc.showFrame(0);

  // When filesThere is true, this point is reached only after the user answered Y to the overwrite
  // notice.
  if (filesThere) db.deleteDataBaseFiles();

  BlankCentred(tk, ClearedRow, ClearedRowWidth);
  // Swapping the two colours shows the map's line in reverse; they are put back before the index
  // lines are drawn.
  s.setColor(tk.BackColor, tk.ForeColor);
  PrintCentered(tk.pc, Creating.row, Creating.text + db.mapName());
  s.setColor(tk.ForeColor, tk.BackColor);
  tk.pc.showFrame(0);
  db.createMap();

  BlankCentred(tk, Creating.row, WorkingAreaWidth);
  WriteAt(s, CreatingIndex.row, CreatingIndex.col, CreatingIndex.text + std::string(20, ' '));
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // The cursor is set again on each pass so that a letter replaces the one before it.
    s.locate(CreatingIndex.row, IndexLetterColumn);
    s.print(std::string(1, letter));
    tk.pc.showFrame(0);
    db.createIndex(letter);
  }

  // The data file is created empty too, so an older, longer one keeps no tail.
  db.createData();
  // Comes last, once the map, the 26 index files and the data file have been created.
  db.append(2, installRecord);
}

}  // namespace nvk
