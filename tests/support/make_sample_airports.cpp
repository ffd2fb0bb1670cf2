// make_sample_airports DIR COUNT: a sample airport data base in DIR.
#include <filesystem>
#include <iostream>
#include <string>

#include "tests/support/sample_airports.h"

int main(int argc, char** argv) {
  // Records 2 to COUNT + 1: a count the numbers 2 to 9999 cannot hold is refused
  // before anything is written.
  const std::string count = argc == 3 ? argv[2] : "";
  const bool digits = !count.empty() && count.size() <= 4 && count.find_first_not_of("0123456789") == std::string::npos;
  if (argc != 3 || !digits || std::stoi(count) > nvk::SampleAirportsMost) {
    std::cerr << "usage: make_sample_airports DIR COUNT (COUNT from 0 to " << nvk::SampleAirportsMost
              << ": records 2 to COUNT + 1)\n";
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  const nvk::DosFiles files(argv[1]);
  nvk::WriteSampleAirports(files, "", std::stoi(count));
  return 0;
}
