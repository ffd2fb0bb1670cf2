// make_sample_airports DIR COUNT: a sample airport data base in DIR.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "tests/support/sample_airports.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_sample_airports DIR COUNT\n";
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  const nvk::DosFiles files(argv[1]);
  nvk::WriteSampleAirports(files, "", std::atoi(argv[2]));
  return 0;
}
