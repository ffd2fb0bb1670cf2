#pragma once
// Expected printed pages of the airport program's lists in report tests: the
// rule and the page header, for "Demo Pilot" on 01-05-2026.
#include <string>
#include <vector>

#include "tests/support/report_fixture.h"

namespace nvk {

inline const std::string PrintedRule(80, '_');

// The eight header lines of page n of a list under its label ("LISTING ALL ", "STATE  MA").
inline std::vector<std::string> AirportPageHeader(const std::string& label, int page) {
  return {"   01-05-2026   Searching  " + label + Blanks(20) + "Page " + std::to_string(page) + " ",
          "",
          Blanks(25) + "Airport List for Demo Pilot",
          PrintedRule,
          "",
          "Record # Airport" + Blanks(14) + "State  Alt   Runway    VOR" + Blanks(7) + "FREQ" + Blanks(5) + "ATIS",
          PrintedRule,
          ""};
}

inline void Append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

}  // namespace nvk
