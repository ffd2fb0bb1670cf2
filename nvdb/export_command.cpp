// nvdb export: every record of the record map as CSV or JSON.
#include "nvdb/commands.h"
#include "nvdb/csv.h"
#include "nvdb/data_base.h"
#include "nvdb/field_values.h"
#include "nvdb/json_writer.h"

namespace nvk::nvdb {

int RunExport(const Invocation& inv, Streams& io) {
  DataBase db(inv.kind, inv.directory);
  if (const std::string why = db.unusableMessage(inv.directory); !why.empty()) {
    io.err << "nvdb: " << why << "\n";
    return exit_status::Unusable;
  }
  const RecordLayout& layout = db.layout();
  const std::optional<RecordMapFile> map = db.files().openExistingMap();
  const std::optional<DataFile> data = db.files().openExistingData();
  const long positions = std::min<long>(map->positions(), db::LastRecordNumber);

  if (!inv.json) {
    std::vector<std::string> header{"RecordNumber"};
    for (const FieldSpec& f : layout.fields) header.emplace_back(f.name);
    WriteCsvRow(io.out, header);
  } else {
    io.out << "[";
  }
  bool unreadable = false;
  bool first = true;
  for (long n = 2; n <= positions; ++n) {
    const int slot = map->rawAt(n);
    if (slot == 0) continue;
    if (!data || !data->holds(slot)) {
      io.err << "nvdb: record " << n << ": its slot " << slot << " is not in " << db.files().dataName() << "; not exported\n";
      unreadable = true;
      continue;
    }
    const FieldTexts fields = data->readSlot(slot);
    if (!inv.json) {
      std::vector<std::string> row{std::to_string(n)};
      for (int f = 1; f <= FieldCount; ++f) row.push_back(ExportedValue(fields[static_cast<size_t>(f)]));
      WriteCsvRow(io.out, row);
      continue;
    }
    io.out << (first ? "\n" : ",\n") << "  {\"RecordNumber\": " << n;
    first = false;
    for (int f = 1; f <= FieldCount; ++f)
      io.out << ", " << JsonString(layout.field(f).name) << ": "
             << JsonString(ExportedValue(fields[static_cast<size_t>(f)]));
    io.out << "}";
  }
  if (inv.json) io.out << (first ? "]\n" : "\n]\n");
  return unreadable ? exit_status::Problems : exit_status::Done;
}

}  // namespace nvk::nvdb
