// A save that fails with a disk error half-way through appending a new
// record: the record must not stay marked as new, or the next save of the
// current record would append it a second time.
#include <gtest/gtest.h>

#include "airport/airport_program.h"
#include "editor/record_form.h"
#include "screen/platform/runtime_error.h"
#include "shell/app.h"
#include "tests/editor/editor_flow.h"

namespace nvk {
namespace {

class SaveFailure : public EditorFlow {
 protected:
  void SetUp() override {
    EditorFlow::SetUp();
    writeDataBase(AirportProgram(), {{2, {{1, "KENNEDY"}, {2, "NY"}}}, {3, {{1, "DENVER"}, {2, "CO"}}}});
    // Every write to the data file fails with ENOSPC: error 61, disk class.
    std::filesystem::remove(dataDir() / "AIRPORT.DAT");
    std::filesystem::create_symlink("/dev/full", dataDir() / "AIRPORT.DAT");
  }
};

TEST_F(SaveFailure, ADiskErrorInsideTheAppendForgetsTheNewRecord) {
  App app(run.pc, AirportProgram());
  app.config.AirportDir = "AIRPORT\\";
  RecordState& record = app.store.CurrentRecord;
  record.RecordNumber = 4;
  for (int i = 1; i <= FieldCount; ++i) record.RecordFields[static_cast<size_t>(i)] = EmptyMarker;
  record.NewRecordPending = true;  // as Add leaves it for a free number
  run.pc.typeText("GHOST");
  run.pc.type({PgDn, Enter, "S"});  // to the last field, the save choice, Save Record

  int code = 0;
  try {
    EditRecordForm(app);
  } catch (const RuntimeError& e) {
    code = e.code();
  }
  EXPECT_EQ(code, 61);
  EXPECT_FALSE(record.NewRecordPending);
  EXPECT_EQ(run.pc.keysLeft(), 0u);
  // The record map was written before the data file failed, as appends go.
  EXPECT_EQ(recordMap().substr(0, 2), Words({4}));
  EXPECT_EQ(index('G'), Words({1})) << "the letter index never got the number";
}

}  // namespace
}  // namespace nvk
