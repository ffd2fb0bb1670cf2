#pragma once
// The program-wide state of one run, a part per layer: the platform and the
// toolkit's state, the configuration values, the copies of the last trapped
// error, the record store with the current record, and the parts of the
// printer output, the editor and the reports. Every layer above the store
// reads the run through it; the program's description comes with it.
#include <cstdint>
#include <string>

#include "run/editor_state.h"
#include "run/printer_state.h"
#include "run/program.h"
#include "run/report_state.h"
#include "screen/platform/platform.h"
#include "screen/toolkit.h"
#include "store/record_store.h"

namespace nvk {

// Configuration values read from PARM.OVL (the colour pair lives in the toolkit).
struct Configuration {
  std::string ProgramDir;
  std::string AirportDir;
  std::string AircraftDir;
  std::string UserName;
  std::string FirstName;
  std::string PrinterPort;
};

struct ErrorState {
  int ErrorCode = 0;
  int ErrorLocation = 0;
};

struct App {
  // The store works in the program's data directory and shows the program's
  // notice of a missing file. Its parts refer to one another, so an App is
  // never copied or moved.
  App(Platform& platform, const Program& description);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Platform& pc;
  const Program& program;
  Toolkit tk;
  Configuration config;
  ErrorState errors;
  uint8_t NormalAttribute = 7;
  RecordStore store;    // the data base and CurrentRecord
  PrinterState printer;  // the configured printer's last test, the print head of port 1
  EditorState editor;   // the work screen's mode, the field editor, the match list
  ReportState reports;  // printing switches, the counters and working lists of the search lists
};

// The program's notice of a missing data base file (Program::missingFileNotice),
// as the store shows it before it abandons an operation.
void ShowMissingFileNotice(Toolkit& tk, const Program& program);

}  // namespace nvk
