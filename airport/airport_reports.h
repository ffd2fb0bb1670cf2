#pragma once
#include "run/report_description.h"

namespace nvk {

// The airport program's search screen, searches and printed list.
ReportDescription AirportReports();

}  // namespace nvk
