#pragma once
#include "run/report_description.h"

namespace nvk {

// The aircraft program's search screen, searches and printed list.
ReportDescription AircraftReports();

}  // namespace nvk
