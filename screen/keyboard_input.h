#pragma once
// Key waits, the one-line input, allowed-key waits and the lock keys.
#include <cstdint>
#include <string>

#include "screen/toolkit.h"

namespace nvk {

void FillLockIndicators(Toolkit& tk);
void WaitAnyKey(Toolkit& tk);
void WaitKeyCode(Toolkit& tk);  // sets tk.keys.KeyText and KeyCode
void InputLine(Toolkit& tk);    // sets tk.keys.InputText
void GetAllowedKey(Toolkit& tk, const std::string& allowed, std::string& key);
void ReadKeyCodes(Toolkit& tk, int& characterCode, int& scanCode);
void SetLockKeys(Toolkit& tk, int16_t insert, int16_t caps, int16_t num, int16_t scroll);

}  // namespace nvk
