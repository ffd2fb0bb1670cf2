#pragma once
// Runs a whole program on the headless platform in a scratch working
// directory, and reads what the user saw.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "run/program.h"
#include "screen/platform/cp437.h"
#include "screen/platform/headless.h"
#include "shell/startup.h"
#include "tests/support/scratch_dir.h"

namespace nvk {

// The twelve items of a configuration, each on its own line.
struct ParmItems {
  std::string programDir = "";
  std::string airportDir = "AIRPORT\\";
  std::string aircraftDir = "AIRCRAFT\\";
  std::string userName = "Demo Pilot";
  std::string foreColor = "15";
  std::string backColor = "1";
  std::string printerPort = "LPT1:";

  std::string text() const {
    const std::vector<std::string> items = {"\"" + programDir + "\"", "\"NVK\"", "\"FS\"",
                                            "\"" + airportDir + "\"", "\"" + aircraftDir + "\"",
                                            "\"" + userName + "\"", foreColor, backColor, "\"COLOR\"",
                                            "\"1\"", "\"0\"", "\"" + printerPort + "\""};
    std::string out;
    for (const std::string& item : items) out += item + "\r\n";
    return out;
  }
};

class ProgramRun {
 public:
  ProgramRun() : pc(dir.path()) {}

  void writeFile(const std::string& name, const std::string& content) {
    std::ofstream(dir.path() / name, std::ios::binary) << content;
  }
  void writeParm(const ParmItems& items = {}) { writeFile("PARM.OVL", items.text()); }
  // A stand-in for a sibling program of the suite.
  void addProgram(const std::string& name) {
    writeFile(name, "#!/bin/sh\n");
    std::filesystem::permissions(dir.path() / name, std::filesystem::perms::owner_all);
  }
  int run(const Program& program) { return RunProgram(pc, program); }

  // The first screen the user saw on which the text stands at (row, col).
  const CellScreen* firstViewWith(int row, int col, const std::string& utf8) const {
    for (const CellScreen& v : pc.views)
      if (Shows(v, row, col, utf8)) return &v;
    return nullptr;
  }
  int viewsWith(int row, int col, const std::string& utf8) const {
    int n = 0;
    for (const CellScreen& v : pc.views) n += Shows(v, row, col, utf8) ? 1 : 0;
    return n;
  }
  static bool Shows(const CellScreen& s, int row, int col, const std::string& utf8) {
    return Text(s, row, col, static_cast<int>(Utf8ToCp437(utf8).size())) == utf8;
  }

  // The cells (row, col) onward as UTF-8.
  static std::string Text(const CellScreen& s, int row, int col, int length) {
    return Cp437ToUtf8(s.bytesAt(row, col, length));
  }
  // A whole row without its trailing blanks.
  static std::string Row(const CellScreen& s, int row) {
    std::string bytes = s.bytesAt(row, 1, ScreenCols);
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    return Cp437ToUtf8(bytes);
  }
  static bool RowBlank(const CellScreen& s, int row) { return Row(s, row).empty(); }

  ScratchDir dir;
  HeadlessPlatform pc;
};

}  // namespace nvk
