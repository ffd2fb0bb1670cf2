#pragma once
// The program-wide state of one run: the toolkit's state, the configuration
// values and the copies of the last trapped error.
#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "screen/platform/platform.h"
#include "screen/toolkit.h"
#include "reports/report_state.h"
#include "shell/program.h"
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

// Working lists of the listing and sorting engine, indices 0 to 1000 at
// start-up; the engine sizes them anew to the records it lists.
struct ListWork {
  static constexpr size_t InitialSize = 1001;
  std::vector<int16_t> SortOrder = std::vector<int16_t>(InitialSize);
  std::vector<std::string> SortKeys = std::vector<std::string>(InitialSize);
  std::vector<int16_t> RecordNumbers = std::vector<int16_t>(InitialSize);
};

struct App {
  App(Platform& platform, const Program& description)
      : pc(platform),
        program(description),
        tk(platform),
        store(tk, *description.record,
              description.dataDirectory == DataDirectory::Airport ? config.AirportDir : config.AircraftDir,
              description.checkFilesBeforeUse) {}

  Platform& pc;
  const Program& program;
  Toolkit tk;
  Configuration config;
  ErrorState errors;
  ListWork lists;
  RecordStore store;  // the data base and CurrentRecord
  ReportState reports;  // printing switches and the counters of the search lists
  uint8_t NormalAttribute = 7;
  EditorState editor;  // the work screen's mode, the field editor, the match list
};

}  // namespace nvk
