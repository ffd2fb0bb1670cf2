// The import's appender writes each record as the store's append writes it:
// the same bytes in every file, from every state a data base can be in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>

#include "nvdb/record_appender.h"
#include "screen/platform/dos_files.h"
#include "screen/platform/runtime_error.h"
#include "store/airport_record.h"
#include "store/data_base_files.h"
#include "tests/nvdb/nvdb_run.h"
#include "tests/store/store_files.h"
#include "tests/support/scratch_dir.h"

namespace nvk::nvdb {
namespace {

namespace fs = std::filesystem;

FieldTexts Named(const std::string& name, const std::string& notes = "") {
  FieldTexts f;
  f[1] = name;
  f[19] = notes;
  return f;
}

struct Add {
  int number;
  FieldTexts fields;
};

// The files as they would be without the zeros an index file holds past the
// length the store gives it (only zeros, and only in index files).
std::map<std::string, std::string> WithoutRoomAhead(std::map<std::string, std::string> files,
                                                    const std::map<std::string, std::string>& store) {
  for (auto& [name, bytes] : files) {
    const auto want = store.find(name);
    if (want == store.end() || name.size() < 4 || name.substr(name.size() - 4) != ".IDX") continue;
    const size_t length = want->second.size();
    if (bytes.size() > length && bytes.find_first_not_of('\0', length) == std::string::npos) bytes.resize(length);
  }
  return files;
}

// The starting state of a data base, the records added to it, and what the
// appender's and the store's refusals must agree on.
struct Case {
  const char* what;
  std::function<void(const fs::path&)> damage;
  std::vector<Add> adds;
};

TEST(NvdbRecordAppender, WritesTheSameBytesAsTheStoresAppend) {
  const std::vector<Add> usual{{2, Named("DENVER")}, {57, Named("KENNEDY", "TYPED")},
                               {3, Named("DALLAS")}, {4, Named("1ST FLIGHT")},
                               {5, Named("aspen")},  {6, Named("\x90VORA")}};
  const Case cases[] = {
      {"a new data base", [](const fs::path&) {}, usual},
      {"a data file that does not exist yet", [](const fs::path& d) { fs::remove(d / "AIRPORT.DAT"); }, usual},
      {"letter indexes missing or empty",
       [](const fs::path& d) {
         fs::remove(d / "D.IDX");
         WriteBytes(d / "K.IDX", "");
         WriteBytes(d / "A.IDX", "\x01");  // a cut first position
       },
       usual},
      {"an index with stale positions past its end",
       [](const fs::path& d) {
         WriteBytes(d / "D.IDX", Words({2, 44, 45, 46}));
       },
       usual},
      {"an end position beyond its file",
       [](const fs::path& d) {
         WriteBytes(d / "D.IDX", Words({9, 44}));
       },
       usual},
      {"a slot counter below the data file's slots",
       [](const fs::path& d) {
         WriteBytes(d / "AIRPORT.DAT", std::string(267 * 4 + 10, 'x'));  // 5 slots, the last one short
       },
       usual},
      {"a slot counter ahead of the data file", [](const fs::path& d) { SetWord(d / "RECORD.IDX", 1, 40); }, usual},
      {"a record map cut short, numbers past its end",
       [](const fs::path& d) {
         WriteBytes(d / "RECORD.IDX", Words({1, 0, 0}) + "\x05");
       },
       {{2, Named("DENVER")}, {9000, Named("ZUNI")}, {7, Named("BOISE")}}},
      {"a data file shorter than slot 1", [](const fs::path& d) { WriteBytes(d / "AIRPORT.DAT", "abc"); }, usual},
      {"names that cannot name an index, and a full index",
       [](const fs::path& d) {
         std::string full = Words({32767});
         full.resize(32767 * 2, '\0');
         WriteBytes(d / "F.IDX", full);
       },
       {{2, Named("")}, {3, Named(".HIDDEN")}, {4, Named("FULL")}, {5, Named("OK")}}},
      {"a data base whose slots are all handed out",
       [](const fs::path& d) { SetWord(d / "RECORD.IDX", 1, 32767); },
       {{2, Named("LATE")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir storeDir, appenderDir;
    for (const ScratchDir* s : {&storeDir, &appenderDir}) {
      ASSERT_EQ(Nvdb({"init", "airport", s->path().string()}).status, 0);
      c.damage(s->path());
    }
    DosFiles dos;
    const DataBaseFiles store(dos, AirportRecord, storeDir.path().string() + "/");
    const DataBaseFiles appended(dos, AirportRecord, appenderDir.path().string() + "/");
    auto appender = std::make_optional<RecordAppender>(appended);
    for (const Add& a : c.adds) {
      SCOPED_TRACE(a.number);
      EXPECT_EQ(appender->nextSlot(), store.nextSlot());
      const AppendResult want = store.append(static_cast<int16_t>(a.number), a.fields);
      const AppendResult got = appender->append(static_cast<int16_t>(a.number), a.fields);
      EXPECT_EQ(got.refusal, want.refusal);
      EXPECT_EQ(got.slot, want.slot);
      EXPECT_TRUE(appender->inUse(a.number) == (want.refusal == AppendRefusal::None));
      // Each record's bytes are on disk when its append returns, as they are
      // from the store; a letter index may have room made ahead of its end (zeros).
      EXPECT_EQ(WithoutRoomAhead(DirectoryFiles(appenderDir.path()), DirectoryFiles(storeDir.path())),
                DirectoryFiles(storeDir.path()));
    }
    appender.reset();  // the files closed: the room made ahead is gone
    EXPECT_EQ(DirectoryFiles(appenderDir.path()), DirectoryFiles(storeDir.path()));
  }
}

// What the map held before counts as in use, whatever the appender adds.
TEST(NvdbRecordAppender, NumbersInUseComeFromTheMapAsItWas) {
  ScratchDir scratch;
  ASSERT_EQ(Nvdb({"init", "airport", scratch.path().string()}).status, 0);
  ASSERT_EQ(Nvdb({"import", "airport", scratch.path().string(), "-"}, "RecordNumber,AirportName\n9,A\n40,B\n").status,
            0);
  SetWord(scratch.path() / "RECORD.IDX", 41, 1);  // a value below 2 is no record
  SetWord(scratch.path() / "RECORD.IDX", 42, -3);
  DosFiles dos;
  RecordAppender appender(DataBaseFiles(dos, AirportRecord, scratch.path().string() + "/"));
  EXPECT_TRUE(appender.inUse(9));
  EXPECT_TRUE(appender.inUse(40));
  EXPECT_FALSE(appender.inUse(41));
  EXPECT_FALSE(appender.inUse(42));
  EXPECT_FALSE(appender.inUse(2));
  EXPECT_FALSE(appender.inUse(10000));
  EXPECT_EQ(appender.nextSlot(), 4);
}

// A data file or letter index that is no regular file stops the import before
// its first record; a FIFO must never make it wait.
TEST(NvdbRecordAppender, AFileThatIsNoRegularFileIsRefusedBeforeAnyWrite) {
  for (const char* name : {"AIRPORT.DAT", "M.IDX"}) {
    for (const bool fifo : {true, false}) {
      SCOPED_TRACE(std::string(name) + (fifo ? " as a FIFO" : " as a directory"));
      ScratchDir scratch;
      ASSERT_EQ(Nvdb({"init", "airport", scratch.path().string()}).status, 0);
      fs::remove(scratch.path() / name);
      if (fifo)
        ASSERT_EQ(::mkfifo((scratch.path() / name).c_str(), 0644), 0);
      else
        fs::create_directory(scratch.path() / name);
      const std::string map = FileBytes(scratch.path() / "RECORD.IDX");
      const NvdbRun run = Nvdb({"import", "airport", scratch.path().string(), "-"}, "AirportName\nAspen\nMesa\n");
      EXPECT_EQ(run.status, 2);
      // Refused where the data base is first looked at, before the appender opens anything.
      EXPECT_NE(run.err.find(std::string(name) + (fifo ? " is a FIFO" : " is a directory") + ", not a file: nothing done"),
                std::string::npos)
          << run.err;
      EXPECT_EQ(FileBytes(scratch.path() / "RECORD.IDX"), map);
      EXPECT_EQ(FileBytes(scratch.path() / "A.IDX"), Words({1}));
    }
  }
}

}  // namespace
}  // namespace nvk::nvdb
