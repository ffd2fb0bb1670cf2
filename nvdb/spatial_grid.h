#pragma once
// Points on the earth (airports, navaids) in a grid of one-degree cells, for
// the nearest ones to a place within a distance: only the cells that the
// distance reaches are looked at, so finding the neighbours of every airport
// of the world never compares each airport with every other.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace nvk::nvdb {

struct GeoPoint {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
};

// The mean earth radius in nautical miles.
inline constexpr double EarthRadiusNm = 3440.065;

// The great-circle distance in nautical miles.
double GreatCircleNm(GeoPoint a, GeoPoint b);

struct NearPoint {
  size_t index = 0;  // the point's place in the vector the grid was made of
  double nm = 0;     // its great-circle distance
};

class SpatialGrid {
 public:
  explicit SpatialGrid(const std::vector<GeoPoint>& points);

  // The nearest points to a place within radiusNm, at most count of them,
  // nearest first (equal distances in the order of their indexes), of those
  // that accept(index) takes.
  template <class Accept>
  std::vector<NearPoint> nearest(GeoPoint place, double radiusNm, size_t count, Accept&& accept) const;

 private:
  struct Entry {
    double x, y, z;  // the point on the unit sphere, where distances are chords
    uint32_t index;
  };
  // The cells a search of the distance around the place looks at: rows of
  // latitude, and in each the same columns of longitude (wrapped round).
  struct Cells {
    int firstRow, lastRow, firstColumn, columns;
  };
  Cells cellsWithin(GeoPoint place, double radiusNm) const;
  // How many points those cells hold.
  size_t pointsWithin(const Cells& cells) const;
  static void UnitVector(GeoPoint p, double& x, double& y, double& z);

  static constexpr int Rows = 180, Columns = 360;
  std::vector<uint32_t> cellStart_;  // Rows * Columns + 1 offsets into entries_
  std::vector<Entry> entries_;       // by cell, in index order within a cell
};

template <class Accept>
std::vector<NearPoint> SpatialGrid::nearest(GeoPoint place, double radiusNm, size_t count, Accept&& accept) const {
  double px = 0, py = 0, pz = 0;
  UnitVector(place, px, py, pz);
  struct Best {
    double chord;  // the squared straight-line distance on the unit sphere: a smaller one is nearer
    uint32_t index;
  };
  const auto nearer = [](const Best& a, double chord, uint32_t index) {
    return a.chord < chord || (a.chord == chord && a.index < index);
  };
  std::vector<Best> best;  // nearest first
  // Where many points lie within the distance, an eighth of it first, then
  // a quarter, a half and the whole: when a search finds count points, every
  // point it did not look at is farther than all of them, and where airports
  // lie close together the first search looks at a few cells instead of some
  // thirty. Where few lie there, the whole distance at once.
  const Cells whole = cellsWithin(place, radiusNm);
  double reach = pointsWithin(whole) > 64 ? radiusNm / 8 : radiusNm;
  for (;; reach *= 2) {
    const bool last = reach * 2 > radiusNm;
    if (last) reach = radiusNm;
    // The chord of the distance's angle, squared; the whole earth beyond half its girth.
    const double half = std::min(reach / EarthRadiusNm, std::numbers::pi) / 2;
    const double most = 4 * std::sin(half) * std::sin(half);
    best.clear();
    const Cells cells = last ? whole : cellsWithin(place, reach);
    for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
      for (int c = 0; c < cells.columns; ++c) {
        const int column = (cells.firstColumn + c) % Columns;
        const size_t cell = static_cast<size_t>(row) * Columns + static_cast<size_t>(column);
        for (uint32_t e = cellStart_[cell]; e < cellStart_[cell + 1]; ++e) {
          const Entry& entry = entries_[e];
          const double dx = entry.x - px, dy = entry.y - py, dz = entry.z - pz;
          const double chord = dx * dx + dy * dy + dz * dz;
          if (chord > most) continue;
          if (best.size() == count && nearer(best.back(), chord, entry.index)) continue;
          if (!accept(static_cast<size_t>(entry.index))) continue;
          size_t at = best.size();
          while (at > 0 && !nearer(best[at - 1], chord, entry.index)) --at;
          best.insert(best.begin() + static_cast<std::ptrdiff_t>(at), Best{chord, entry.index});
          if (best.size() > count) best.pop_back();
        }
      }
    }
    if (last || best.size() == count) break;
  }
  std::vector<NearPoint> found;
  found.reserve(best.size());
  for (const Best& b : best)
    found.push_back({b.index, 2 * std::asin(std::min(1.0, std::sqrt(b.chord) / 2)) * EarthRadiusNm});
  return found;
}

}  // namespace nvk::nvdb
