/*
 * Builds the exception that carries a run-time error number, and sorts and words such numbers for
 * whoever catches it. The number alone drives both lookups; the detail text only goes into what().
 * The two switches are independent, so a new number needs an entry in each, or it counts as Fatal
 * and has no message.
 */
#include "screen/platform/runtime_error.h"

namespace nvk {

// Code 53 with detail "A.DAT" reads "run-time error 53: A.DAT"; without a detail the colon is left
// out too.
RuntimeError::RuntimeError(int code, const std::string& detail)
    : std::runtime_error("run-time error " + std::to_string(code) +
                         (detail.empty() ? std::string() : ": " + detail)),
      code_(code) {}

ErrorClass ClassifyError(int code) {
  switch (code) {
    case err::DeviceTimeout:
    case err::DeviceFault:
    case err::OutOfPaper:
    case err::DeviceUnavailable:
      return ErrorClass::Device;
    case err::BadFileNameOrNumber:
    case err::FileNotFound:
    case err::BadFileMode:
    case err::BadFileName:
      return ErrorClass::File;
    case err::DiskFull:
    case err::PermissionDenied:
    case err::DiskNotReady:
    case err::PathNotFound:
      return ErrorClass::Disk;
    // Having a message does not imply a milder class: DeviceIoError, InputPastEnd, PathFileAccess
    // and OutOfMemory are named in ErrorMessage yet end here as Fatal.
    default:
      return ErrorClass::Fatal;
  }
}

std::string ErrorMessage(int code) {
  switch (code) {
    case err::OutOfMemory: return "Out of memory";
    case err::DeviceTimeout: return "Device timeout";
    case err::DeviceFault: return "Device fault";
    case err::OutOfPaper: return "Out of paper";
    case err::BadFileNameOrNumber: return "Bad file name or number";
    case err::FileNotFound: return "File not found";
    case err::BadFileMode: return "Bad file mode";
    case err::DeviceIoError: return "Device I/O error";
    case err::DiskFull: return "Disk full";
    case err::InputPastEnd: return "Input past end of file";
    case err::BadFileName: return "Bad file name";
    case err::DeviceUnavailable: return "Device unavailable";
    case err::PermissionDenied: return "Permission denied";
    case err::DiskNotReady: return "Disk not ready";
    case err::PathFileAccess: return "Path/File access error";
    case err::PathNotFound: return "Path not found";
    default: return {};
  }
}

}  // namespace nvk
