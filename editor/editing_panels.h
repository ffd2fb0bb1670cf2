#pragma once
// The fixed texts of the command panel: the editing panel with its key help
// while a record is edited, and the work screen's help text.
#include "run/app.h"

namespace nvk {

inline constexpr const char* EditingPanelTitle = " EDITING  KEY COMMANDS ";
inline constexpr const char* EscapeToExit = " ESCape to EXIT ";
// Row 21 of the key help; 27 and 26 are the left and right arrow glyphs.
inline constexpr const char* CursorKeyHelp = "Cursor control keys:   \x1b  \x1a  CTRL\x1b  CTRL\x1a  Home  End  Del";

// Mode "    EDIT    ", the panel cleared, its title on the top border.
void ShowEditingPanel(App& app);
// The two key-help rows, " ESCape to EXIT " on the bottom border and, where
// the program asks for it, the panel's interior recoloured.
void ShowEditingKeyHelp(App& app);
// The work screen's help text until a key is pressed; the panel is cleared after.
void ShowWorkHelp(App& app);

}  // namespace nvk
