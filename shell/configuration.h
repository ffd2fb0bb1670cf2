#pragma once
// PARM.OVL: twelve items separated by commas or line ends, written by the
// suite's installer and set-up programs and only read here.
#include <cstdint>
#include <string>
#include <vector>

#include "run/app.h"

namespace nvk {

constexpr const char* ConfigFileName = "PARM.OVL";
constexpr size_t ConfigItemCount = 12;
// An item longer than this is cut, as the BASIC input buffer cut it.
constexpr size_t ConfigItemLimit = 255;
// Colours used when an item is not a number or names a colour the screen cannot show.
constexpr int16_t DefaultForeColor = 7;
constexpr int16_t DefaultBackColor = 0;

// The first `count` items of the file's text. Leading blanks are skipped, an
// unquoted item ends at a comma or line end (trailing blanks dropped), a quoted
// one at its closing quote and may hold commas. Ctrl+Z ends the text, as in a
// DOS text file. Throws RuntimeError 62 (input past end) when the text holds fewer.
std::vector<std::string> ReadConfigItems(const std::string& text, size_t count);

// A colour item as a number from 0 to maxColour, or the fallback.
int16_t ColourItem(const std::string& item, int16_t maxColour, int16_t fallback);

// FirstName: the text before the first blank of the user name.
std::string FirstNameOf(const std::string& userName);

enum class ConfigStatus { Read, Missing };
// Reads PARM.OVL into the run's configuration; on a missing file shows the
// program's message and reports Missing (the program then ends).
ConfigStatus ReadConfiguration(App& app);

}  // namespace nvk
