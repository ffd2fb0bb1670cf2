/*
 * Turns the command line into one command's run and an exit status. Parsing comes first, and its
 * error ends the run; then version and help are answered, and only after them is a command
 * dispatched. Exceptions that leave a command are caught here and become one message on err and
 * the Unusable status, while a command that returns normally decides its own status.
 */
#include <exception>

#include "nvdb/commands.h"
#include "screen/platform/runtime_error.h"

namespace nvk::nvdb {

namespace {
// What a run-time error number means, in the words a Unix tool uses.
const char* ErrorText(int code) {
  // Numbers without a case of their own share the general wording; the caller prints what() beside
  // it, so the detail is not lost.
  switch (code) {
    case err::FileNotFound: return "file not found";
    case err::PathNotFound: return "directory not found";
    case err::PermissionDenied: return "permission denied";
    case err::DiskFull: return "disk full";
    case err::PathFileAccess: return "file or directory cannot be used";
    case err::DiskNotReady: return "device not ready";
    case err::BadFileName: return "bad file name";
    default: return "file error";
  }
}
}  // namespace

int RunNvdb(const std::vector<std::string>& args, Streams& io) {
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    // The invocation is used even though parsing failed: its command selects the usage line to
    // show.
    io.err << "nvdb: " << parsed.error << "\n" << UsageLine(parsed.invocation.command) << "\n";
    return exit_status::Unusable;
  }
  const Invocation& inv = parsed.invocation;
  // Version is tested before help, so it wins when both are set, and either one keeps the command
  // from running.
  if (inv.version) {
    io.out << VersionText();
    return exit_status::Done;
  }
  if (inv.help) {
    io.out << HelpText(inv.command);
    return exit_status::Done;
  }
  try {
    switch (inv.command) {
      case Command::Init: return RunInit(inv, io);
      case Command::Import:
        return inv.source == ImportSource::OurAirports ? RunOurAirportsImport(inv, io) : RunImport(inv, io);
      case Command::Export: return RunExport(inv, io);
      case Command::Check: return RunCheck(inv, io);
      case Command::Reindex: return RunReindex(inv, io);
      case Command::Delete: return RunDelete(inv, io);
      // No command leaves the switch and reaches the last return: Unusable, with no message
      // printed here.
      case Command::None: break;
    }
  } catch (const RuntimeError& e) {
    // This handler stands before the general one because the first that matches is taken, and only
    // this one can put the error number into words.
    io.err << "nvdb: " << ErrorText(e.code()) << " (" << e.what() << ")\n";
    return exit_status::Unusable;
  } catch (const std::exception& e) {
    io.err << "nvdb: " << inv.directory << ": " << e.what() << "\n";
    return exit_status::Unusable;
  }
  return exit_status::Unusable;
}

}  // namespace nvk::nvdb
