/*
 * Fills in one Program value that describes the aircraft data base manager as data: its texts,
 * menu, screen rows, record layout and disk handling. The form comes from AircraftWorkScreen and
 * the searches from AircraftReports, and main hands the finished value to RunProgram. The airport
 * program goes through the same RunProgram, so where the two differ, the flags and enum values set
 * here make the choice.
 */
#include "aircraft/aircraft_program.h"

#include "aircraft/aircraft_reports.h"
#include "aircraft/aircraft_work_screen.h"
#include "store/aircraft_record.h"

namespace nvk {

const Program& AircraftProgram() {
  // The lambda runs once, on the first call, and later calls return the same object. The reference
  // therefore stays valid until the process ends, and callers can't change it.
  static const Program program = [] {
    Program p;
    p.name = "NVCDPD1";
    p.parmMissingMessage = "PARM.OVL File Missing. Run NVUP.EXE or NVIN.EXE";
    p.clearLocksWhenParmMissing = false;
    p.titleScreenTitle = "Aircraft Data Base Module";
    p.titleScreenFirstRow = 8;
    p.menuProgramName = "AIRCRAFT DATA BASE MANAGER";
    p.userNameRow = 5;
    p.menuTitleLine = "NV-KIT Flight Simulator Navigation Kit - Aircraft Data Base";
    p.menuTitleRow = 24;
    // StartSibling entries carry the file to start and a loading text; the other entries leave
    // both strings empty.
    p.mainMenu = {
        {"EDIT RECORDS", MenuAction::EditRecords, "", ""},
        {"SEARCH RECORDS", MenuAction::SearchRecords, "", ""},
        {"INFORMATION", MenuAction::Information, "", ""},
        {"NV-KIT MAIN MENU", MenuAction::StartSibling, "NVKIT.EXE", "Loading Main Menu"},
        {"PILOT'S CALCULATOR", MenuAction::StartSibling, "NVCL.EXE", "Loading Pilot's Calculator"},
        {"FORMAT NEW DATA BASE", MenuAction::NewDataBase, "", ""},
        {"EXIT TO DOS", MenuAction::ExitToDos, "", ""},
    };
    p.siblingStart = SiblingStart::CheckFirst;
    p.diskRecovery = DiskRecovery::FloppyNotice;
    p.diskErrorMessage = {.row = 12, .text = "A DISK error has occurred. Probably bad floppy/open drive."};
    p.dataDirectory = DataDirectory::Aircraft;
    p.record = &AircraftRecord;
    p.recordWord = "AIRCRAFT";
    p.checkFilesBeforeUse = true;
    // Goes with checkFilesBeforeUse above; the airport program turns that check off and sets no
    // notice.
    p.missingFileNotice = {.row = 12, .text = "Your AIRCRAFT directory PATH is incorrect."};
    p.installRecord = &AircraftInstallRecord;
    p.information.titleStartsWithFirstName = false;
    p.information.titleText = " INSTALL ";
    // Blanks pad the shorter lines so that each is 59 characters long; keep that width when
    // editing the text.
    p.information.lines = {
        "This module works interactively with the Pilot's calculator",
        "to prepare takeoff weights and aircraft MOMENT (CG) numbers",
        "and other loading considerations for each aircraft. The arm",
        "(center of gravity) in inches, is used to determine the CG ",
        "after loading of fuel, baggage and passengers.             ",
        "See HELP - AIRCRAFT for a more thorough discussion.        ",
    };
    p.workScreen = AircraftWorkScreen();
    p.reports = AircraftReports();
    return p;
  }();
  return program;
}

}  // namespace nvk
