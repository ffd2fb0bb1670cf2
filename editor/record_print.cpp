/*
 * Follows the program's print description line by line, sending each piece's fixed text and then
 * its field's value, and ends the job after the last line.
 */
#include "editor/record_print.h"

#include "printer/printer_checks.h"
#include "printer/printer_output.h"

namespace nvk {

void PrintCurrentRecord(App& app) {
  CheckConfiguredPrinter(app);
  const RecordState& record = app.store.CurrentRecord;
  if (app.printer.PrinterNotReady == 1 || record.RecordNumber == 0) return;
  PrinterOutput lp(app);
  for (const RecordPrintLine& line : app.program.reports.recordPrint) {
    for (const RecordPrintPiece& piece : line) {
      lp.text(piece.text);
      // Field 0 marks a piece that is text only.
      if (piece.field != 0) lp.text(record.RecordFields[static_cast<size_t>(piece.field)]);
    }
    lp.endLine();
  }
  lp.endJob();
}

}  // namespace nvk
