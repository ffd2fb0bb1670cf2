// nvdb export: every record of the record map as CSV or JSON.
#include "nvdb/commands.h"
#include "nvdb/csv.h"
#include "nvdb/data_base.h"
#include "nvdb/field_values.h"
#include "nvdb/json_writer.h"

namespace nvk::nvdb {

namespace {

// Why a map entry gives no record to export; "" when it gives one.
std::string Unexported(const OpenedFile& data, SlotWindow& slots, int slot, std::string_view& bytes) {
  // A map entry counts as a slot number from 2 to slots.slots(); the caller has passed over 0
  // already, and 1, a negative or a larger number ends here with bytes left unset.
  if (!data.regular() || slot < 2 || slot > slots.slots()) return "is not in";
  bytes = slots.slot(slot);
  // One nonzero first byte settles it; the whole slot is searched only to word the reason.
  if (bytes.front() != '\0') return "";
  return bytes.find_first_not_of('\0') == std::string_view::npos ? "holds zeros only in" : "holds a name beginning with byte 0 in";
}

}  // namespace

int RunExport(const Invocation& inv, Streams& io) {
  DataBase db(inv.kind, inv.directory);
  // Checked before anything goes to io.out, so an unusable data base leaves no header or bracket
  // behind.
  if (const std::string why = db.unusableMessage(inv.directory, "", DataBaseUse::Export); !why.empty()) {
    io.err << "nvdb: " << why << "\n";
    return exit_status::Unusable;
  }
  const RecordLayout& layout = db.layout();
  // The map read whole; the data file a window of slots at a time.
  const PositionFile map = db.readMap();
  const OpenedFile data = db.openData();
  SlotWindow slots(data, static_cast<size_t>(layout.recordLength));
  // Record n stands at values[n - 1], so the map's length is also its highest number; entries past
  // LastRecordNumber are ignored.
  const long positions = std::min<long>(static_cast<long>(map.values.size()), db::LastRecordNumber);

  if (!inv.json) {
    std::vector<std::string> header{"RecordNumber"};
    for (const FieldSpec& f : layout.fields) header.emplace_back(f.name);
    WriteCsvRow(io.out, header);
  } else {
    io.out << "[";
  }
  bool leftOut = false;
  bool first = true;
  std::vector<std::string> row(FieldCount + 1);
  std::string object, line;
  for (long n = 2; n <= positions; ++n) {
    const int slot = map.values[static_cast<size_t>(n - 1)];
    if (slot == 0) continue;
    std::string_view bytes;
    if (const std::string why = Unexported(data, slots, slot, bytes); !why.empty()) {
      io.err << "nvdb: record " << n << ": its slot " << slot << " " << why << " " << db.files().dataName()
             << "; not exported\n";
      // The record is skipped and the rest still exported; the exit status at the end tells of it.
      leftOut = true;
      continue;
    }
    const auto field = [&](int f) {
      const FieldSpec& spec = layout.field(f);
      return ExportedValue(bytes.substr(static_cast<size_t>(spec.offset), static_cast<size_t>(spec.width)));
    };
    if (!inv.json) {
      row[0] = std::to_string(n);
      for (int f = 1; f <= FieldCount; ++f) row[static_cast<size_t>(f)] = field(f);
      line.clear();
      AppendCsvRow(line, row);
      io.out << line;
      continue;
    }
    // The separator goes before each object, and first changes only when one is written, so
    // skipped records leave no stray comma.
    object = (first ? "\n" : ",\n");
    object += "  {\"RecordNumber\": " + std::to_string(n);
    first = false;
    for (int f = 1; f <= FieldCount; ++f) object += ", " + JsonString(layout.field(f).name) + ": " + JsonString(field(f));
    object += "}";
    io.out << object;
  }
  // With no record written the output is [] on one line; otherwise the bracket closes on a line of
  // its own.
  if (inv.json) io.out << (first ? "]\n" : "\n]\n");
  return leftOut ? exit_status::Problems : exit_status::Done;
}

}  // namespace nvk::nvdb
