#pragma once
// The program-wide state of the text-screen toolkit: the configured colour
// pair, the menu selector's inputs and result, the keyboard results, the date
// tables and the working values of the window drawer. One instance per run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/platform/cell_screen.h"
#include "screen/platform/platform.h"

namespace nvk {

struct MenuState {
  std::array<std::string, 10> MenuItems;  // 1 to MenuCount
  int MenuCount = 0;
  int MenuChoice = 0;
};

struct KeyResults {
  std::string KeyText;
  int KeyCode = 0;
  std::string InputText;
};

// Working values BWINDOW keeps from call to call.
struct BWindowWork {
  int left = 0, right = 0, top = 0, bottom = 0;
  uint8_t frameAttr = 0;
  std::string topEdge, middleLine, bottomEdge;
  bool titleShown = false;
  uint8_t titleAttr = 0;
  std::string shadowSide, shadowBottom;
  uint8_t shadowAttr = 0;
};

struct Toolkit {
  explicit Toolkit(Platform& platform) : pc(platform) {}

  Platform& pc;
  // The configured colour pair every screen uses (from the configuration file).
  int16_t ForeColor = 7;
  int16_t BackColor = 0;

  MenuState menu;
  KeyResults keys;

  std::array<std::string, 4> LockIndicators;  // by Num Lock / Caps Lock state
  std::array<int16_t, 13> MonthLengths{};     // 1 to 12; February set by BuildDateLine
  std::array<std::string, 13> MonthNames;     // 1 to 12
  std::string DateLine;

  // The program's title line that the menu selector writes, and its row.
  std::string MenuTitleLine;
  int MenuTitleRow = 23;

  BWindowWork bwindow;
  std::vector<Cell> ScreenBuffer;  // one saved screen (SaveScreen / RestoreScreen)
};

}  // namespace nvk
