/*
 * Shows the program's advice lines in one framed window, waits for a key and clears the screen
 * before returning. Title and lines come from the program description.
 */
#include "shell/information.h"

#include "screen/bwindow/bwindow.h"
#include "screen/keyboard_input.h"
#include "screen/screen_primitives.h"

namespace nvk {

namespace {
constexpr int FirstTextRow = 9;
const PlacedText Prompt{.row = 18, .text = "Press any key"};
}  // namespace

void ShowInformation(App& app) {
  const InformationScreen& info = app.program.information;
  Toolkit& tk = app.tk;
  // The two parts are joined directly, so a blank between name and text must come from titleText.
  const std::string title = (info.titleStartsWithFirstName ? app.config.FirstName : std::string()) + info.titleText;
  WindowArgs window{.row1 = 8, .col1 = 8, .row2 = 15, .col2 = 72,
                    .style = 2, .fg = tk.ForeColor, .bg = tk.BackColor,
                    .explode = -1, .shadow = -1, .labelColor = tk.ForeColor, .title = title};
  BWINDOW(tk, window);
  app.pc.screen().setColor(tk.ForeColor, tk.BackColor);
  int row = FirstTextRow;
  // Starting at row 9, seven lines reach row 15, the window's row2.
  for (const std::string& line : info.lines) PrintCentered(app.pc, row++, line);
  PrintCentered(app.pc, Prompt);
  WaitAnyKey(tk);
  app.pc.screen().clearScreen();
}

}  // namespace nvk
