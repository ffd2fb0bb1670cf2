#pragma once
// Run-time failures carry the run-time error number that the error trap sorts by.
#include <stdexcept>
#include <string>

namespace nvk {

class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int code, const std::string& detail = {});
  int code() const { return code_; }
  // The section of the program in which the failure happened (0 until the
  // innermost section that sees it going by stamps it).
  int location() const { return location_; }
  void stampLocation(int location) {
    if (location_ == 0) location_ = location;
  }

 private:
  int code_;
  int location_ = 0;
};

// Error numbers used by the platform layer.
namespace err {
constexpr int DeviceTimeout = 24;
constexpr int DeviceFault = 25;
constexpr int OutOfPaper = 27;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int BadFileMode = 54;
constexpr int DeviceIoError = 57;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int BadFileName = 64;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int OutOfMemory = 7;
}  // namespace err

// The four classes of the error trap, tested in the order device, file, disk.
enum class ErrorClass { Device, File, Disk, Fatal };
ErrorClass ClassifyError(int code);

// The message of the run-time error table for a code ("" when unnamed).
std::string ErrorMessage(int code);

// Thrown by the headless platform when a test's key script runs out while the
// program waits for a key. It is deliberately not a RuntimeError, so no trap
// catches it.
class ScriptExhausted : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Thrown by the headless platform in place of replacing the process, so a test
// can see which program would have been started.
class ProgramReplaced : public std::exception {
 public:
  explicit ProgramReplaced(std::string hostPath) : hostPath_(std::move(hostPath)) {}
  const char* what() const noexcept override { return hostPath_.c_str(); }
  const std::string& hostPath() const { return hostPath_; }

 private:
  std::string hostPath_;
};

}  // namespace nvk
