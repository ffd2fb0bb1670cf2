/*
 * Fills in one Program value that describes the airport data base manager, with its form from
 * AirportWorkScreen and its searches and printouts from AirportReports. It is the counterpart of
 * AircraftProgram and is run by the same RunProgram, so a setting left out here keeps the default
 * of Program.
 */
#include "airport/airport_program.h"

#include "airport/airport_reports.h"
#include "airport/airport_work_screen.h"
#include "store/airport_record.h"

namespace nvk {

const Program& AirportProgram() {
  // Built on the first call and shared by later ones, so the work screen and the reports are also
  // built just once.
  static const Program program = [] {
    Program p;
    p.name = "NVADPD1";
    p.parmMissingMessage = "PARM.OVL File Missing. Run NVIN.EXE";
    p.clearLocksWhenParmMissing = true;
    p.titleScreenTitle = "Airport Data Base Manager";
    p.titleScreenFirstRow = 4;
    p.menuProgramName = "Airport Data Base Manager";
    p.userNameRow = 6;
    p.menuTitleLine = "NV-KIT Flight Simulator Navigation Kit - Airport Data Base";
    p.menuTitleRow = 23;
    p.mainMenu = {
        {"EDIT RECORDS", MenuAction::EditRecords, "", ""},
        {"SEARCH RECORDS", MenuAction::SearchRecords, "", ""},
        {"FLIGHT PLANNER", MenuAction::StartSibling, "NVFL.EXE", ""},
        {"INFORMATION", MenuAction::Information, "", ""},
        {"NV-KIT MENU", MenuAction::StartSibling, "NVKIT.EXE", ""},
        {"EXIT TO DOS", MenuAction::ExitToDos, "", ""},
    };
    // The aircraft program uses CheckFirst here and gives its sibling entries a loading text; the
    // entries above leave that text empty.
    p.siblingStart = SiblingStart::HandOver;
    p.diskRecovery = DiskRecovery::RestartOrMenu;
    p.diskErrorMessage = {
        .row = 25, .col = 10, .text = "A DISK error has occured. Please check disks and press return."};
    p.dataDirectory = DataDirectory::Airport;
    p.record = &AirportRecord;
    p.recordWord = "AIRPORT";
    p.checkFilesBeforeUse = false;
    // The title text below starts with a comma because the user's first name goes in front of it;
    // the two settings must change together.
    p.information.titleStartsWithFirstName = true;
    p.information.titleText = ", please note...";
    // Each line is padded with blanks to 60 characters.
    p.information.lines = {
        "The FLIGHT SIMULATOR maps are based on a NORTH and EAST     ",
        "positioning system that is quite different from LATITUDE    ",
        "and LONGITUDE. Please be sure that your airport entries     ",
        "have these critical numbers included for each entry so that ",
        "the FLIGHT PLANNER will have accurate data for calculations.",
    };
    p.workScreen = AirportWorkScreen();
    p.reports = AirportReports();
    return p;
  }();
  return program;
}

}  // namespace nvk
