// The add command's number prompt in both programs: the proposal stands whole
// on the screen, whatever its length, and the input begins one blank after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "aircraft/aircraft_program.h"
#include "airport/airport_program.h"
#include "editor/add_record.h"
#include "tests/editor/editor_flow.h"

namespace nvk {
namespace {

// The column at which a text begins on a row; 0 when the row does not hold it.
int ColumnOf(const CellScreen& s, int row, const std::string& text) {
  const int length = static_cast<int>(text.size());
  for (int col = 1; col + length - 1 <= ScreenCols; ++col)
    if (ProgramRun::Text(s, row, col, length) == text) return col;
  return 0;
}

TEST(AddPrompt, TheWholeProposalStandsBeforeTheInput) {
  struct Case {
    const Program& program;
    const char* directory;
    const char* addKey;
    const char* exitKey;
    int slotCounter;  // the proposal is one more
  };
  const Case cases[] = {
      {AirportProgram(), "AIRPORT", "E", "6", 5},     {AirportProgram(), "AIRPORT", "E", "6", 999},
      {AirportProgram(), "AIRPORT", "E", "6", 1001},  {AirportProgram(), "AIRPORT", "E", "6", 9998},
      {AircraftProgram(), "AIRCRAFT", "A", "7", 2},   {AircraftProgram(), "AIRCRAFT", "A", "7", 9},
      {AircraftProgram(), "AIRCRAFT", "A", "7", 99},  {AircraftProgram(), "AIRCRAFT", "A", "7", 9998},
  };
  const std::string prompt = NewNumberPrompt;
  for (const Case& c : cases) {
    const std::string proposal = std::to_string(c.slotCounter + 1);
    SCOPED_TRACE(std::string(c.program.name) + ", proposal " + proposal);
    ProgramRun r;
    r.writeParm();
    std::filesystem::create_directories(r.dir.path() / c.directory);
    WriteBytes(r.dir.path() / c.directory / "RECORD.IDX", Words({c.slotCounter}));
    // EDIT RECORDS, the add command, 57 typed and accepted, the blank form left.
    r.pc.type({"1", c.addKey, "5", "7", Enter, Esc, "Q", c.exitKey});
    ASSERT_EQ(r.run(c.program), 0);
    EXPECT_EQ(r.pc.keysLeft(), 0u);

    const CellScreen& asked = r.pc.atKey.at(2);
    const int start = ColumnOf(asked, 20, prompt);
    ASSERT_GT(start, 0) << ProgramRun::Row(asked, 20);
    EXPECT_EQ(ProgramRun::Text(asked, 20, start, static_cast<int>(prompt.size() + proposal.size()) + 3),
              prompt + proposal + " ► ")
        << "the marker one blank after the proposal";
    const int input = start + static_cast<int>(prompt.size() + proposal.size()) + 1;
    EXPECT_EQ(ProgramRun::Text(r.pc.atKey.at(4), 20, input - static_cast<int>(proposal.size()) - 1,
                               static_cast<int>(proposal.size()) + 4),
              proposal + " 57►")
        << "the typed number after the proposal";
    EXPECT_EQ(ProgramRun::Text(r.pc.atKey.at(5), 1, 74, 4), "  57") << "the blank form for number 57";
  }
}

}  // namespace
}  // namespace nvk
