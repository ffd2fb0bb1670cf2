#pragma once
// Field values between the tool's files and a data slot: on the way in as the
// form stores them, on the way out without the padding.
#include <string>
#include <string_view>

#include "nvdb/text_convert.h"
#include "store/data_base_files.h"

namespace nvk::nvdb {

// The text without the blanks and tabs at either end.
std::string_view Trimmed(std::string_view text);

// A UTF-8 value as the form would store it in a field of this width: trimmed,
// in code page 437, a to z upper-cased (nothing else), cut to the width
// (Cp437Text::cut tells).
Cp437Text StoredValue(std::string_view utf8, int width);

// A stored field as UTF-8: an empty marker gives "", trailing blanks removed.
std::string ExportedValue(std::string_view stored);

// The record number column: digits only, 2 to 9999. 0 when the text is no such number.
int ParseNumberColumn(std::string_view text);

}  // namespace nvk::nvdb
