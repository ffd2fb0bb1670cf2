#pragma once
// Headless runs of a whole program through EDIT RECORDS: a small data base
// written byte for byte, scripted keys counted so the screen as each key was
// taken can be read back, and the data files' bytes afterwards.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "run/program.h"
#include "screen/platform/pc_keys.h"
#include "tests/store/store_files.h"
#include "tests/support/program_run.h"

namespace nvk {

const std::string Enter = "\r";
const std::string Esc = "\x1b";
const std::string PgDn = ExtendedKey(scan::PgDn);
const std::string PgUp = ExtendedKey(scan::PgUp);
const std::string Up = ExtendedKey(scan::Up);
const std::string Down = ExtendedKey(scan::Down);
const std::string Right = ExtendedKey(scan::Right);
const std::string CtrlRight = ExtendedKey(scan::CtrlRight);

// One record of a fixture: its number and its fields by field number.
struct FixtureRecord {
  int number = 0;
  std::map<int, std::string> fields;
};

// The bytes of one data slot.
inline std::string SlotBytes(const RecordLayout& layout, const std::map<int, std::string>& fields) {
  std::string out;
  for (int n = 1; n <= FieldCount; ++n) {
    auto it = fields.find(n);
    out += Padded(it == fields.end() ? std::string() : it->second, static_cast<size_t>(layout.field(n).width));
  }
  return out;
}

class EditorFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    run.writeParm();
    run.pc.setClock(9, 5, 33, 1, 5, 2026);  // the date on row 1 of the work screen's pictures
  }

  // The data base in its directory: the records in slots 2 on, in this order,
  // each in the letter index of its name's initial.
  void writeDataBase(const Program& program, const std::vector<FixtureRecord>& records) {
    program_ = &program;
    std::filesystem::create_directories(dataDir());
    const RecordLayout& layout = *program.record;
    std::string data(static_cast<size_t>(layout.recordLength), ' ');
    int maxNumber = 1;
    for (const FixtureRecord& r : records) maxNumber = std::max(maxNumber, r.number);
    std::vector<int> map(static_cast<size_t>(maxNumber + 1), 0);
    map[1] = static_cast<int>(records.size()) + 1;
    std::map<char, std::vector<int>> indexes;
    int slot = 2;
    for (const FixtureRecord& r : records) {
      data += SlotBytes(layout, r.fields);
      map[static_cast<size_t>(r.number)] = slot++;
      indexes[r.fields.at(1)[0]].push_back(r.number);
    }
    WriteBytes(dataDir() / layout.dataFileName, data);
    std::string mapBytes;
    for (size_t n = 1; n < map.size(); ++n) mapBytes += Words({map[n]});
    WriteBytes(dataDir() / "RECORD.IDX", mapBytes);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const std::vector<int>& entries = indexes[letter];
      std::string bytes = Words({static_cast<int>(entries.size()) + 1});
      for (int n : entries) bytes += Words({n});
      WriteBytes(dataDir() / (std::string(1, letter) + ".IDX"), bytes);
    }
  }

  std::filesystem::path dataDir() const {
    return run.dir.path() / (program_->dataDirectory == DataDirectory::Airport ? "AIRPORT" : "AIRCRAFT");
  }
  std::string fileBytes(const std::string& name) const { return FileBytes(dataDir() / name); }
  std::string dataFile() const { return fileBytes(program_->record->dataFileName); }
  // The bytes of one slot of the data file.
  std::string slot(int s) const {
    const auto length = static_cast<size_t>(program_->record->recordLength);
    return dataFile().substr(static_cast<size_t>(s - 1) * length, length);
  }
  std::string index(char letter) const { return fileBytes(std::string(1, letter) + ".IDX"); }
  std::string recordMap() const { return fileBytes("RECORD.IDX"); }
  // All files of the data base, to show that nothing was written.
  std::map<std::string, std::string> allFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
      files[entry.path().filename().string()] = FileBytes(entry.path());
    return files;
  }

  // Scripted keys, counted: the screen as key k was taken is at(k).
  int key(const std::string& k) {
    run.pc.type(k);
    return keys_++;
  }
  int text(const std::string& t) {
    const int first = keys_;
    for (char ch : t) key(std::string(1, ch));
    return first;
  }
  const CellScreen& at(int k) const { return run.pc.atKey.at(static_cast<size_t>(k)); }
  // Runs the program: EDIT RECORDS first, the keys typed so far, then EXIT TO DOS.
  void runProgram(const std::string& exitKey) {
    run.pc.type(exitKey);
    ASSERT_EQ(run.run(*program_), 0);
    EXPECT_EQ(run.pc.keysLeft(), 0u);
  }
  int beeps() const { return Beeps(run); }
  // The beeps (the zero tone) a run sounded.
  static int Beeps(const ProgramRun& r) {
    int n = 0;
    for (const Tone& t : r.pc.tones) n += t == Tone{0, 0} ? 1 : 0;
    return n;
  }
  // Another run over a copy of this fixture's data base, for a test with one
  // run per case; its data directory is returned.
  std::filesystem::path copyDataBaseTo(ProgramRun& r) const {
    r.writeParm();
    const std::filesystem::path copy = r.dir.path() / dataDir().filename();
    std::filesystem::copy(dataDir(), copy);
    return copy;
  }
  static std::string Text(const CellScreen& s, int row, int col, int length) {
    return ProgramRun::Text(s, row, col, length);
  }
  // The text at (row, col), compared with a readable message.
  static void ExpectText(const CellScreen& s, int row, int col, const std::string& utf8) {
    EXPECT_EQ(Text(s, row, col, static_cast<int>(Utf8ToCp437(utf8).size())), utf8) << "row " << row << " column " << col;
  }
  bool anyViewShows(int row, int col, const std::string& utf8) const { return run.firstViewWith(row, col, utf8); }

  ProgramRun run;
  const Program* program_ = nullptr;
  int keys_ = 0;
};

}  // namespace nvk
