#include "shell/information.h"

#include "screen/bwindow/bwindow.h"
#include "screen/keyboard_input.h"
#include "screen/screen_primitives.h"

namespace nvk {

namespace {
constexpr int FirstTextRow = 9;
constexpr int PromptRow = 18;
constexpr const char* Prompt = "Press any key";
}  // namespace

void ShowInformation(App& app) {
  const InformationScreen& info = app.program.information;
  Toolkit& tk = app.tk;
  const std::string title = (info.titleStartsWithFirstName ? app.config.FirstName : std::string()) + info.titleText;
  WindowArgs window{8, 8, 15, 72, 2, tk.ForeColor, tk.BackColor, -1, -1, tk.ForeColor, title};
  BWINDOW(tk, window);
  app.pc.screen().setColor(tk.ForeColor, tk.BackColor);
  int row = FirstTextRow;
  for (const std::string& line : info.lines) PrintCentered(app.pc, row++, line);
  PrintCentered(app.pc, PromptRow, Prompt);
  WaitAnyKey(tk);
  app.pc.screen().clearScreen();
}

}  // namespace nvk
