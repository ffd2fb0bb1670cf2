// A save that fails with a disk error half-way through appending a new
// record: the record must not stay marked as new, or the next save of the
// current record would append it a second time.
#include <gtest/gtest.h>

#include <functional>

#include "airport/airport_program.h"
#include "editor/record_form.h"
#include "run/app.h"
#include "screen/platform/runtime_error.h"
#include "shell/startup.h"
#include "tests/editor/editor_flow.h"

namespace nvk {
namespace {

// The headless platform with one change to the files, made as soon as the
// key script has run down to a given number of keys.
class ChangeAtKeyPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  void changeWhenKeysLeft(size_t keys, std::function<void()> change) {
    whenKeysLeft_ = keys;
    change_ = std::move(change);
  }
  std::string readKey() override {
    maybeChange();
    return HeadlessPlatform::readKey();
  }
  bool keyWaiting() override {
    maybeChange();
    return HeadlessPlatform::keyWaiting();
  }
  KeyCodes waitKey() override {
    maybeChange();
    return HeadlessPlatform::waitKey();
  }

 private:
  void maybeChange() {
    if (!change_ || keysLeft() > whenKeysLeft_) return;
    std::function<void()> change = std::move(change_);
    change_ = nullptr;
    change();
  }
  size_t whenKeysLeft_ = 0;
  std::function<void()> change_;
};

class SaveFailure : public EditorFlow {
 protected:
  void SetUp() override {
    EditorFlow::SetUp();
    writeDataBase(AirportProgram(), {{2, {{1, "KENNEDY"}, {2, "NY"}}}, {3, {{1, "DENVER"}, {2, "CO"}}}});
    original = allFiles();
    // Every write to the data file fails with ENOSPC: error 61, disk class.
    std::filesystem::remove(dataDir() / "AIRPORT.DAT");
    std::filesystem::create_symlink("/dev/full", dataDir() / "AIRPORT.DAT");
  }
  std::map<std::string, std::string> original;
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

// The whole road: the disk error's message, back to the main menu, the data
// file mended, then an existing record opened and saved. It is rewritten in
// its own slot; nothing is appended for it.
TEST_F(SaveFailure, AfterTheDiskErrorASaveRewritesInPlace) {
  ChangeAtKeyPlatform pc(run.dir.path());
  pc.type({"1", "E", Enter});  // EDIT RECORDS, Enter New Record, the proposal 4
  pc.typeText("GHOST");
  pc.type({PgDn, Enter, "S"});  // Save Record: the data file is full
  pc.type({Enter});  // answers the disk error's message: back to the main menu
  const std::vector<std::string> later = {"1", "S", "2", Enter, PgDn, Enter, "S", "Q", "6"};
  for (const std::string& k : later) pc.type(k);
  pc.changeWhenKeysLeft(later.size(), [&] {
    std::filesystem::remove(dataDir() / "AIRPORT.DAT");
    WriteBytes(dataDir() / "AIRPORT.DAT", original.at("AIRPORT.DAT"));
  });
  ASSERT_EQ(RunProgram(pc, AirportProgram()), 0);
  EXPECT_EQ(pc.keysLeft(), 0u);

  bool messageSeen = false;
  for (const CellScreen& v : pc.views)
    messageSeen = messageSeen || ProgramRun::Row(v, 25).find("A DISK error has occured.") != std::string::npos;
  EXPECT_TRUE(messageSeen);
  // Only the failed append's own writes to the record map: the slot counter
  // and number 4 on slot 4. Record 2 kept its slot, and no slot 5 was used.
  std::string map = original.at("RECORD.IDX");
  map.replace(0, 2, Words({4}));
  map.resize(6, '\0');
  map += Words({4});
  EXPECT_EQ(recordMap(), map);
  EXPECT_EQ(dataFile(), original.at("AIRPORT.DAT"));
  EXPECT_EQ(index('K'), original.at("K.IDX"));
  EXPECT_EQ(index('G'), original.at("G.IDX"));
}

}  // namespace
}  // namespace nvk
