// nvdb, the data base tool of the airport and aircraft programs.
#include <iostream>
#include <string>
#include <vector>

#include "nvdb/commands.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  nvk::nvdb::Streams io{std::cin, std::cout, std::cerr};
  const int status = nvk::nvdb::RunNvdb(args, io);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "nvdb: standard output cannot be written\n";
    return nvk::nvdb::exit_status::Unusable;
  }
  return status;
}
