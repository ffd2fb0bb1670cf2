#pragma once
// One program's App on the headless platform over a small data base in DB\,
// for the search screen's flow tests.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "run/app.h"
#include "screen/platform/pc_keys.h"
#include "store/data_base_files.h"
#include "store/record_store.h"
#include "tests/support/program_run.h"
#include "tests/support/report_fixture.h"
#include "tests/support/scratch_dir.h"

namespace nvk {

const std::string F1(1, static_cast<char>(201));
const std::string F2(1, static_cast<char>(202));
const std::string F3(1, static_cast<char>(203));
const std::string Esc = "\x1b";
const std::string Enter = "\r";

struct SearchRun {
  explicit SearchRun(const Program& program) : pc(dir.path()), app(pc, program) {
    std::filesystem::create_directories(dir.path() / "DB");
    app.config.AirportDir = app.config.AircraftDir = "DB\\";
    app.config.UserName = "Demo Pilot";
    app.config.PrinterPort = "LPT1:";
    app.tk.ForeColor = 15;
    app.tk.BackColor = 1;
    DataBaseFiles(pc.files(), *program.record, "DB\\").createEmpty();
  }

  // A record saved as the editor's ADD leaves it: filed under its initial.
  void add(int16_t number, const std::vector<std::pair<int, std::string>>& fields) {
    SetRecord(app, number, fields);
    app.store.CurrentRecord.NewRecordPending = true;
    ASSERT_EQ(SaveCurrentRecord(app.store), StoreOutcome::Done);
  }
  // The record map forgets the number; its letter index still lists it.
  void dropFromMap(int16_t number) {
    std::fstream map(dir.path() / "DB" / "RECORD.IDX", std::ios::binary | std::ios::in | std::ios::out);
    map.seekp((number - 1) * 2);
    map.write("\0\0", 2);
  }

  // The first screen the user saw with the text at (row, col), or null.
  const CellScreen* firstView(int row, int col, const std::string& utf8) const {
    for (const CellScreen& v : pc.views)
      if (ProgramRun::Shows(v, row, col, utf8)) return &v;
    return nullptr;
  }

  ScratchDir dir;
  FlakyPrinterPlatform pc;
  App app;
};

}  // namespace nvk
