#pragma once
#include <cstdint>
#include <string>

#include "screen/platform/platform.h"

namespace nvk {

// mode bit 1: drop trailing blanks; bit 0: drop leading blanks. The kept
// characters move to the front of text; newLength tells how many there are.
void TrimBlanks(std::string& text, uint8_t mode, int& newLength);
// Start (1-based) and length of the n-th field of text between delimiters.
void FindField(const std::string& text, const std::string& delimiter, int16_t n, int& start, int& length);
// a to z as capitals; every other byte stays as it is (the letters of code
// page 437 above 127 too), as names are stored and compared.
char UpperCaseLetter(char ch);
void UpperCaseLetters(std::string& text);
// True when the file can be opened for reading.
bool FileExists(Platform& pc, const std::string& name);

}  // namespace nvk
