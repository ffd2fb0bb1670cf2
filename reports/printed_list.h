#pragma once
// The printed list: pages of 66 lines on continuous paper, an 8-line header,
// up to 50 record lines and an 8-line totals footer.
#include <string>

#include "run/app.h"

namespace nvk {

constexpr int RecordLinesPerPage = 50;

// Prints the current record's line when printing is on, with a page header
// before the first line of a page and a footer after its 50th.
void PrintListLine(App& app);
void PrintPageHeader(App& app);
void PrintPageFooter(App& app);
// A search's end on paper: a form feed and a line end.
void PrintSearchEnd(App& app);
// The list's printed output goes out as one job.
void EndPrintJob(App& app);

// A stored field of the current record at its full width, blank filled.
std::string StoredField(const RecordStore& store, int field);

}  // namespace nvk
