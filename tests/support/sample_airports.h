#pragma once
// A sample airport data base for end-to-end tests and benchmarks: count
// records with varied names under every initial, written through the store.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "screen/platform/dos_files.h"
#include "store/airport_record.h"
#include "store/data_base_files.h"

namespace nvk {

inline FieldTexts SampleAirport(int i) {
  static const char* const syllables[] = {"AR", "BEL", "CON", "DOR", "EN", "FAL", "GRAN", "HAR", "IN", "JO"};
  static const char* const states[] = {"MA", "NH", "NY", "CA", "TX", "WA", "ME", "VT"};
  FieldTexts f;
  std::string name(1, static_cast<char>('A' + (i * 7) % 26));
  name += syllables[(i / 26) % 10];
  name += syllables[(i / 260) % 10];
  name += " FIELD " + std::to_string(i);
  f[airport_field::AirportName] = name;
  f[airport_field::State] = states[i % 8];
  f[airport_field::Altitude] = std::to_string((i * 37) % 9000);
  f[airport_field::ActiveRunway] = std::to_string(1 + i % 36) + "L";
  char vor[16], freq[8], atis[8];
  std::snprintf(vor, sizeof vor, "VOR%04d", i % 500);
  std::snprintf(freq, sizeof freq, "%d.%d", 108 + i % 10, i % 10);
  std::snprintf(atis, sizeof atis, "%d.%d5", 118 + i % 18, i % 10);
  f[airport_field::VorName] = vor;
  f[airport_field::VorFrequency] = freq;
  f[airport_field::AtisFrequency] = atis;
  f[airport_field::North] = std::to_string(10000 + i);
  f[airport_field::East] = std::to_string(20000 + i);
  return f;
}

// The most records a sample holds: numbers 2 to 9999.
constexpr int SampleAirportsMost = db::LastRecordNumber - db::FirstRecordNumber + 1;

// Records 2 to count + 1 in the data base of the directory (a DOS name
// prefix such as "AIRPORT\\"), which is created empty first. A count above
// SampleAirportsMost is refused before anything is written.
inline void WriteSampleAirports(const DosFiles& files, const std::string& directory, int count) {
  if (count < 0 || count > SampleAirportsMost) throw std::invalid_argument("sample airport count outside 0 to 9998");
  const DataBaseFiles db(files, AirportRecord, directory);
  db.createEmpty();
  for (int i = 1; i <= count; ++i) db.append(static_cast<int16_t>(i + 1), SampleAirport(i));
}

}  // namespace nvk
