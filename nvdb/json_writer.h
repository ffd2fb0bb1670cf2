#pragma once
// JSON text for the export: strings escaped as JSON requires, UTF-8 kept as it is.
#include <string>
#include <string_view>

namespace nvk::nvdb {

// The text as a JSON string, quotes included.
std::string JsonString(std::string_view utf8);

}  // namespace nvk::nvdb
