/*
 * Builds the run's state around one program description and supplies the notice its store shows
 * for a missing file.
 */
#include "run/app.h"

#include "screen/screen_primitives.h"
#include "screen/timing.h"

namespace nvk {

namespace {
constexpr int MissingFileToneHertz = 50;
constexpr int MissingFileToneTicks = 2;
constexpr int16_t MissingFileSeconds = 1;
}  // namespace

// Members initialise in declaration order, so config must stay declared before store, whose
// directory argument reads it.
App::App(Platform& platform, const Program& description)
    : pc(platform),
      program(description),
      tk(platform),
      store(platform.files(), *description.record,
            description.dataDirectory == DataDirectory::Airport ? config.AirportDir : config.AircraftDir,
            description.checkFilesBeforeUse) {
  store.missingFileNotice = [this] { ShowMissingFileNotice(tk, program); };
}

void ShowMissingFileNotice(Toolkit& tk, const Program& program) {
  tk.pc.screen().clearScreen();
  tk.pc.tone(MissingFileToneHertz, MissingFileToneTicks);
  PrintCentered(tk.pc, program.missingFileNotice);
  // Holds the notice on screen before control returns to the store.
  WaitSeconds(tk, MissingFileSeconds);
}

}  // namespace nvk
