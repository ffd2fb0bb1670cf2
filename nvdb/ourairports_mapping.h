#pragma once
// The rules that turn OurAirports' values into an airport record's fields
// (the README has them as a table). Each takes the values as the files give
// them and gives the UTF-8 text for the field, which the import then stores
// as every import stores its values (trimmed, in code page 437, cut to the
// width with a note).
#include <optional>
#include <string>
#include <string_view>

namespace nvk::nvdb {

// A latitude or longitude in decimal degrees, -limit to limit; nothing for
// text that is no such number.
std::optional<double> ParseDegrees(std::string_view text, double limit);
// A whole number of feet (a runway's length); nothing for text that is none.
std::optional<long> ParseFeet(std::string_view text);

// State: the part of iso_region after the dash when it is two letters
// (US-CO gives CO, CA-BC gives BC), otherwise iso_country (GB-ENG gives GB).
std::string StateOf(std::string_view isoRegion, std::string_view isoCountry);

// ActiveRunway from a runway's two ends: "16/34" when that fits 6
// characters, else the first end ("16R" of 16R/34L); an end that is empty
// leaves the other.
std::string RunwayText(std::string_view leIdent, std::string_view heIdent);

// An ATIS or tower frequency from frequency_mhz as a radio shows it: two
// decimals, the third one dropped as 25 kHz radios drop it (119.625 gives
// 119.62, 118.3 gives 118.30, 119 gives 119.00). Nothing for text that is no
// frequency.
std::optional<std::string> RadioFrequency(std::string_view mhz);
// Whether a frequency from RadioFrequency is in the VHF air band, 118 to
// 136.99 MHz, where a civil tower or ATIS transmits.
bool InAirBand(std::string_view frequency);
// A VOR's frequency from frequency_khz in MHz with two decimals (117900
// gives 117.90); nothing for text that is no whole number of kHz.
std::optional<std::string> VorFrequency(std::string_view khz);
// A beacon's frequency from frequency_khz in kHz as the file gives it (365,
// 415.5); nothing for text that is no number.
std::optional<std::string> BeaconFrequency(std::string_view khz);

// A navaid as VorName and BeaconName show it: ident and name in capitals ("DEN DENVER").
std::string NavaidText(std::string_view ident, std::string_view name);

// A position in degrees and minutes to a tenth: "N39 51.7 W104 40.4".
std::string PositionText(double latitude, double longitude);

// Notes: the identifier, the IATA code, the municipality in capitals and the
// position, blank-separated, the empty ones left out
// ("KDEN DEN DENVER N39 51.7 W104 40.4").
std::string NotesText(std::string_view ident, std::string_view iata, std::string_view municipality, double latitude,
                      double longitude);

}  // namespace nvk::nvdb
