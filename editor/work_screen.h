#pragma once
// The record work screen: the title row, the form box with its labels, the
// command panel and the command bar, from which records are looked up, added,
// edited and deleted.
#include "run/app.h"

namespace nvk {

// Mode texts of the title row, exactly as they are shown.
inline constexpr const char* ModeWorkWith = "WORK WITH";
inline constexpr const char* ModeGet = "    GET   ";
inline constexpr const char* ModeAdd = "    ADD   ";
inline constexpr const char* ModeDelete = "  DELETE  ";
inline constexpr const char* ModeEdit = "    EDIT    ";
inline constexpr const char* ModePrinting = " PRINTING ";

// Runs the work screen until the user quits (or, airport program, presses Esc).
void RunWorkScreen(App& app);

// Writes ModeText at row 1, column 30 in the configured colours.
void ShowMode(App& app);
// Blanks the command panel's interior and mends the middle of its bottom border.
void ClearCommandPanel(App& app);
// The two boxes, the form's labels and the divider; the value areas are not touched.
void DrawWorkForm(App& app);
// Blanks row 24 after a command bar (78 blanks from column 1).
void BlankHintRow(App& app);
// Writes the program's bar hint centred on row 24, if it has one.
void ShowBarHint(App& app);
// A line typed on a panel row may run over the panel's right frame (the line
// input has no length limit). MendPanelFrame redraws the frame's cell on the
// row and blanks the column right of it; ClearPanelRowFrom also blanks the
// row from col up to the frame.
void MendPanelFrame(App& app, int row);
void ClearPanelRowFrom(App& app, int row, int col);
// The aircraft store's notice for a missing file clears the whole screen:
// brings back the title row, the form and an empty command panel with its
// title. False when the screen was still standing.
bool RestoreClearedWorkScreen(App& app);

}  // namespace nvk
