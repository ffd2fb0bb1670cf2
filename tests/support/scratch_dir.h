/*
 * Ties a uniquely named directory to an object's lifetime: mkdtemp creates it, and the destructor
 * deletes the whole tree.
 */
#pragma once
// A fresh temporary directory for one test, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace nvk {

class ScratchDir {
 public:
  ScratchDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "nvk-test-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
  }
  ~ScratchDir() {
    std::error_code ec;
    // The error_code form reports a failure without throwing, which in a destructor would end the
    // program.
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace nvk
