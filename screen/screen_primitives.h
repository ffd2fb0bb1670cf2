#pragma once
// Cursor output, direct cell output, region copies and the screen wipe.
#include <cstdint>
#include <string_view>
#include <vector>

#include "screen/platform/cell_screen.h"
#include "screen/placed_text.h"
#include "screen/platform/platform.h"
#include "screen/toolkit.h"

namespace nvk {

void PrintCentered(Platform& pc, double row, std::string_view text);
// Cursor output of the text at (row, col) in the current colours.
void WriteAt(CellScreen& screen, int row, int col, std::string_view text);
// The same for a text with its place: centred on its row, or at its row and column.
void PrintCentered(Platform& pc, const PlacedText& line);
void WriteAt(CellScreen& screen, const PlacedText& text);
int16_t CombineAttribute(int16_t fg, int16_t bg);
void FastPrint(Platform& pc, std::string_view text, int16_t row, int16_t col, int16_t attr, int16_t page,
               int16_t snowSafe);
void SaveScreenRegion(Platform& pc, std::vector<Cell>& buffer, int16_t top, int16_t left, int16_t bottom,
                      int16_t right, int16_t page, int16_t snowSafe);
void RestoreScreenRegion(Platform& pc, const std::vector<Cell>& buffer, int16_t top, int16_t left, int16_t bottom,
                         int16_t right, int16_t page, int16_t snowSafe);
void SaveScreen(Toolkit& tk);
void RestoreScreen(Toolkit& tk);
void ScreenWipe(Platform& pc, int16_t attr);
void RecolorRegion(Platform& pc, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t attr,
                   int16_t page, int16_t snowSafe);

}  // namespace nvk
