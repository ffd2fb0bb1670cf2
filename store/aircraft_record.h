#pragma once
// AircraftRecord: one slot of AIRCRAFT.DAT, 236 bytes. The pilot's calculator
// of the suite reads these files, so no width or offset may change.
#include "store/record_layout.h"

namespace nvk {

inline constexpr RecordLayout AircraftRecord{
    "AIRCRAFT.DAT",
    236,
    {{
        {"AircraftName", 20, 0},
        {"Engines", 2, 20},
        {"ModelNumber", 5, 22},
        {"PowerPlantMaker", 15, 27},
        {"TotalHours", 5, 42},
        {"Smoh", 5, 47},
        {"Manufacturer", 15, 52},
        {"YearBuilt", 4, 67},
        {"Avionics", 25, 71},
        {"FuelCapacity", 5, 96},
        {"CruiseSpeed", 6, 101},
        {"Endurance", 6, 107},
        {"CgArm", 3, 113},
        {"UsefulCargo", 4, 116},
        {"ServiceCeiling", 5, 120},
        {"StallSpeed", 10, 125},
        {"ClimbRate", 3, 135},
        {"EmptyWeight", 6, 138},
        {"UserNotes", 50, 144},
        {"MaintenanceNotes", 42, 194},
    }},
};

static_assert(FieldsLieEndToEnd(AircraftRecord));
static_assert(AircraftRecord.field(15).offset == 120 && AircraftRecord.field(16).offset == 125);

namespace aircraft_field {
constexpr int AircraftName = 1, Engines = 2, ModelNumber = 3, PowerPlantMaker = 4, TotalHours = 5, Smoh = 6,
              Manufacturer = 7, YearBuilt = 8, Avionics = 9, FuelCapacity = 10, CruiseSpeed = 11, Endurance = 12,
              CgArm = 13, UsefulCargo = 14, ServiceCeiling = 15, StallSpeed = 16, ClimbRate = 17, EmptyWeight = 18,
              UserNotes = 19, MaintenanceNotes = 20;
}

// The record a new data base is installed with, under record number 2; the
// fields not named are empty.
inline const FieldTexts AircraftInstallRecord = [] {
  using namespace aircraft_field;
  FieldTexts f;
  f[AircraftName] = "SKYHAWK N1190F";
  f[Engines] = "1";
  f[ModelNumber] = "172N";
  f[PowerPlantMaker] = "LYCOMBING";
  f[Manufacturer] = "CESSNA";
  f[FuelCapacity] = "42";
  f[CgArm] = "37";
  f[UsefulCargo] = "532";
  f[ServiceCeiling] = "12000";
  f[EmptyWeight] = "4500";
  f[MaintenanceNotes] = "DUMMY RECORD FOR INSTALL";
  return f;
}();

}  // namespace nvk
