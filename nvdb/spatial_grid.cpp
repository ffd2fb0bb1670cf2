/*
 * Sorts points into one-degree cells and works out which cells a search has to visit. The
 * constructor lays all points out in one array ordered by cell, with a table of offsets saying
 * where each cell begins. A search turns its distance into a block of rows and columns with
 * cellsWithin, and pointsWithin counts that block's points from the offsets alone, so the search
 * can choose its first reach before it looks at any point.
 */
#include "nvdb/spatial_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nvk::nvdb {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Radians = Pi / 180;

// Latitude 51.5 is row 141. The pole at 90 would give 180, so the clamp puts it in the last row,
// 179.
int RowOf(double latitude) { return std::clamp(static_cast<int>(std::floor(latitude)) + 90, 0, 179); }

int ColumnOf(double longitude) {
  const int column = static_cast<int>(std::floor(longitude)) + 180;
  // % keeps the sign of a negative number, hence the second step: longitude -181 gives -1, then
  // 359. Longitude 180 gives 360, which wraps to 0, the same column as -180.
  return ((column % 360) + 360) % 360;
}

}  // namespace

double GreatCircleNm(GeoPoint a, GeoPoint b) {
  // The haversine form: exact enough for short distances too.
  const double dLat = (b.latitude - a.latitude) * Radians;
  const double dLon = (b.longitude - a.longitude) * Radians;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(a.latitude * Radians) * std::cos(b.latitude * Radians) * std::sin(dLon / 2) *
                       std::sin(dLon / 2);
  // Rounding can lift the root just above 1 for opposite points, where asin would give NaN.
  return 2 * EarthRadiusNm * std::asin(std::min(1.0, std::sqrt(h)));
}

void SpatialGrid::UnitVector(GeoPoint p, double& x, double& y, double& z) {
  const double lat = p.latitude * Radians, lon = p.longitude * Radians;
  x = std::cos(lat) * std::cos(lon);
  y = std::cos(lat) * std::sin(lon);
  z = std::sin(lat);
}

SpatialGrid::SpatialGrid(const std::vector<GeoPoint>& points) : cellStart_(Rows * Columns + 1, 0) {
  std::vector<uint32_t> cells(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    cells[i] = static_cast<uint32_t>(RowOf(points[i].latitude) * Columns + ColumnOf(points[i].longitude));
    // Counted one slot late, so that the running sum turns counts into beginnings: points in cells
    // 0, 0 and 2 give 0, 2, 0, 1 and then 0, 2, 2, 3.
    ++cellStart_[cells[i] + 1];
  }
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  entries_.resize(points.size());
  // The fill moves a copy forward, as cellStart_ itself must keep the beginnings. Taking the
  // points in input order keeps indexes rising within a cell.
  std::vector<uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < points.size(); ++i) {
    Entry& e = entries_[next[cells[i]]++];
    UnitVector(points[i], e.x, e.y, e.z);
    e.index = static_cast<uint32_t>(i);
  }
}

SpatialGrid::Cells SpatialGrid::cellsWithin(GeoPoint place, double radiusNm) const {
  // The distance as an angle; the places within it lie that many degrees of
  // latitude either side, and at most asin(sin r / cos latitude) degrees of
  // longitude, unless they reach over a pole.
  const double angle = radiusNm / EarthRadiusNm;
  const double reach = angle / Radians;
  Cells cells{RowOf(place.latitude - reach), RowOf(place.latitude + reach), 0, Columns};
  const double sine = std::sin(angle) / std::cos(place.latitude * Radians);
  // Tested before asin, which has no answer for a sine above 1; these cases keep all columns.
  if (std::fabs(place.latitude) + reach >= 90 || angle >= Pi / 2 || sine >= 1) return cells;
  const double lonReach = std::asin(sine) / Radians;
  const int first = static_cast<int>(std::floor(place.longitude - lonReach));
  // At latitude 60, longitude 10.5 and 60 nm, lonReach is about 2.0: from 8.5 to 12.5 the cells 8
  // to 12 make 5 columns. The minimum keeps a column from being visited twice.
  cells.columns = std::min(Columns, static_cast<int>(std::floor(place.longitude + lonReach)) - first + 1);
  cells.firstColumn = ColumnOf(first);
  return cells;
}

size_t SpatialGrid::pointsWithin(const Cells& cells) const {
  size_t points = 0;
  for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
    const size_t rowStart = static_cast<size_t>(row) * Columns;
    // The columns as one run, or two where they wrap round past the last one.
    const int first = cells.firstColumn, end = std::min(Columns, first + cells.columns);
    // A row's cells lie side by side, so one subtraction counts a run. With first column 358 and 5
    // columns, this takes 358 and 359, and the wrapped run takes 0 to 2.
    points += cellStart_[rowStart + static_cast<size_t>(end)] - cellStart_[rowStart + static_cast<size_t>(first)];
    if (first + cells.columns > Columns)
      points += cellStart_[rowStart + static_cast<size_t>(first + cells.columns - Columns)] - cellStart_[rowStart];
  }
  return points;
}

}  // namespace nvk::nvdb
