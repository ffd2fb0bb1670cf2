#pragma once
// AirportRecord: one slot of AIRPORT.DAT, 267 bytes. The flight planner of the
// suite reads these files, so no width or offset may change.
#include "store/record_layout.h"

namespace nvk {

inline constexpr RecordLayout AirportRecord{
    "AIRPORT.DAT",
    267,
    {{
        {"AirportName", 20, 0},
        {"State", 2, 20},
        {"Altitude", 5, 22},
        {"ActiveRunway", 6, 27},
        {"North", 5, 33},
        {"East", 5, 38},
        {"AirportPhone", 13, 43},
        {"FssPhone", 13, 56},
        {"Hazards", 25, 69},
        {"FuelAvailable", 15, 94},
        {"AtisFrequency", 6, 109},
        {"TowerFrequency", 6, 115},
        {"VorName", 15, 121},
        {"VorFrequency", 6, 136},
        {"BeaconName", 15, 142},
        {"BeaconFrequency", 6, 157},
        {"IlsFrequency", 6, 163},
        {"Nav2Frequency", 6, 169},
        {"Notes", 50, 175},
        {"AlternateAirport", 42, 225},
    }},
};

static_assert(FieldsLieEndToEnd(AirportRecord));
static_assert(AirportRecord.field(19).offset == 175 && AirportRecord.field(20).offset == 225);

// Field numbers the framework's tables name.
namespace airport_field {
constexpr int AirportName = 1, State = 2, Altitude = 3, ActiveRunway = 4, North = 5, East = 6, AirportPhone = 7,
              FssPhone = 8, Hazards = 9, FuelAvailable = 10, AtisFrequency = 11, TowerFrequency = 12, VorName = 13,
              VorFrequency = 14, BeaconName = 15, BeaconFrequency = 16, IlsFrequency = 17, Nav2Frequency = 18,
              Notes = 19, AlternateAirport = 20;
}

}  // namespace nvk
