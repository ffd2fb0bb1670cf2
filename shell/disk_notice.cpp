/*
 * Clears the screen and puts a yes-or-no question in a framed window. The two notices differ only
 * in their texts and share one routine, which draws first and then waits for Y or N.
 */
#include "shell/disk_notice.h"

#include <string>

#include "screen/bwindow/bwindow.h"
#include "screen/keyboard_input.h"
#include "screen/screen_primitives.h"

namespace nvk {

namespace {

bool Notice(Toolkit& tk, const char* message, const char* question) {
  tk.pc.screen().clearScreen();
  WindowArgs window{.row1 = 8, .col1 = 8, .row2 = 10, .col2 = 72,
                    .style = 2, .fg = tk.ForeColor, .bg = tk.BackColor,
                    .explode = -1, .shadow = -1, .labelColor = tk.ForeColor, .title = " Notice "};
  BWINDOW(tk, window);
  tk.pc.screen().setColor(tk.ForeColor, tk.BackColor);
  // Rows 8 and 10 are also the window's row1 and row2, so the texts and the window must be moved
  // together.
  PrintCentered(tk.pc, 8, message);
  PrintCentered(tk.pc, 10, question);
  std::string key;
  GetAllowedKey(tk, "YN", key);
  return key == "Y";
}

}  // namespace

bool DiskNotice(Toolkit& tk) {
  return Notice(tk, "Please check your floppy disk for open door or bad floppy.", "Do you wish to continue Y-N");
}

bool OverwriteNotice(Toolkit& tk) {
  return Notice(tk, "You already have some aircraft files.", "Do you wish to OVERWRITE and DESTROY them? Y-N");
}

}  // namespace nvk
