/*
 * Prints a list as numbered pages, one current record at a time. PageLineCount steers it: at 0 the
 * next record line gets a header first, and the footer after the 50th line sets it back to 0. The
 * footer prints MatchedCount and SearchedCount as they stand, so the caller has to count a record
 * before printing its line.
 */
#include "reports/printed_list.h"

#include "printer/printer_output.h"
#include "screen/number_text.h"
#include "store/data_base_files.h"

namespace nvk {

namespace {

constexpr const char* SearchingText = "   Searching  ";
constexpr const char* PageText = "Page";
constexpr int PageGapBlanks = 20;
constexpr const char* MatchesText = "Matches Total = ";
constexpr const char* SearchedText = "   |   Total Searched ";
constexpr int FooterEmptyLines = 5;
const std::string Rule(PrinterWidth, '_');

// Column from which a text stands centred on the 80-column line.
int CentredColumn(const std::string& text) {
  // A 30-character text gives (80 - 30) / 2 = 25; from 79 characters on the result would fall
  // below 1.
  const int column = (PrinterWidth - static_cast<int>(text.size())) / 2;
  return column < 1 ? 1 : column;
}

}  // namespace

std::string StoredField(const RecordStore& store, int field) {
  return FitToWidth(store.CurrentRecord.RecordFields[static_cast<size_t>(field)], store.layout.field(field).width);
}

void PrintListLine(App& app) {
  ReportState& r = app.reports;
  if (r.PrintingOn == 0) return;
  if (r.PageLineCount == 0) {
    ++r.PageNumber;
    PrintPageHeader(app);
  }
  const ReportDescription& d = app.program.reports;
  PrinterOutput lp(app);
  lp.column(d.printedNumberColumn);
  lp.number(app.store.CurrentRecord.RecordNumber);
  for (const PrintedField& f : d.printedLine) {
    std::string value = StoredField(app.store, f.field);
    // Cuts the value or fills it with blanks to exactly this many characters; with 0 the whole
    // field width is printed.
    if (f.characters > 0) value.resize(static_cast<size_t>(f.characters), ' ');
    lp.column(f.column);
    // The blanks belong to the item, so they count when text decides whether it still fits on the
    // line.
    lp.text(value + std::string(static_cast<size_t>(f.blanksAfter), ' '));
  }
  lp.endLine();
  // The footer follows the 50th line at once, without waiting for another record.
  if (++r.PageLineCount >= RecordLinesPerPage) PrintPageFooter(app);
}

void PrintPageHeader(App& app) {
  const ReportState& r = app.reports;
  const ReportDescription& d = app.program.reports;
  PrinterOutput lp(app);
  lp.text("   ");
  lp.text(app.pc.dateText());
  lp.text(SearchingText);
  lp.text(r.ListLabel);
  lp.text(" ");
  lp.text(app.tk.keys.InputText);
  lp.text(std::string(PageGapBlanks, ' '));
  lp.text(PageText);
  lp.number(r.PageNumber);
  lp.endLine();
  // The first line end closes the heading line, this one leaves an empty line.
  lp.endLine();
  const std::string title = d.listTitle + app.config.UserName;
  lp.column(CentredColumn(title));
  lp.text(title);
  lp.endLine();
  lp.text(Rule);  // ends its line at column 80; the line end leaves an empty line
  lp.endLine();
  for (const PlacedText& heading : d.printedHeadings) {
    lp.column(heading.col);
    lp.text(heading.text);
  }
  lp.endLine();
  lp.text(Rule);
  lp.endLine();
}

void PrintPageFooter(App& app) {
  ReportState& r = app.reports;
  PrinterOutput lp(app);
  // The rules end their own lines, so the footer is 8 lines as the page's
  // 66 lines need: rule, totals, rule and five empty lines.
  lp.text(Rule);
  const std::string totals =
      MatchesText + NumberDigits(r.MatchedCount) + SearchedText + NumberDigits(r.SearchedCount);
  lp.column(CentredColumn(totals));
  lp.text(totals);
  lp.endLine();
  lp.text(Rule);
  for (int i = 0; i < FooterEmptyLines; ++i) lp.endLine();
  r.PageLineCount = 0;
}

void PrintSearchEnd(App& app) {
  PrinterOutput lp(app);
  // The form feed stays pending without moving the head until the line end sends both.
  lp.control("\f");
  lp.endLine();
}

// A temporary object is enough, since the pending text and the job flag are in the app's print
// head.
void EndPrintJob(App& app) { PrinterOutput(app).endJob(); }

}  // namespace nvk
