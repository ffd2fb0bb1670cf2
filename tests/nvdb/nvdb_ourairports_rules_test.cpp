// The rules that turn OurAirports' values into airport fields, as tables, and
// the grid that finds the nearest navaids and airports, against a search
// through every point.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "nvdb/name_abbreviation.h"
#include "nvdb/ourairports_mapping.h"
#include "nvdb/spatial_grid.h"

namespace nvk::nvdb {
namespace {

TEST(OurAirportsRules, NamesAreWrittenAsChartsWriteThem) {
  const struct Case {
    const char* name;
    const char* chart;
  } cases[] = {
      {"Denver International Airport", "DENVER INTL"},
      {"Eagle County Regional Airport", "EAGLE CO RGNL"},  // two abbreviations
      {"Pueblo Memorial Airport", "PUEBLO MEML"},
      {"Boulder Municipal Airport", "BOULDER MUNI"},
      {"Stapleton Field", "STAPLETON FLD"},
      {"Airport", "AIRPORT"},                                      // no name would be left
      {"Airport Road Airfield", "AIRPORT ROAD AIRFIELD"},          // only whole words, AIRPORT only last
      {"Countyline Fieldstone Airpark", "COUNTYLINE FIELDSTONE AIRPARK"},
      {"  Big   Sky \t Airport  ", "BIG SKY"},                     // blanks trimmed and made one
      {"Aspen-Pitkin County Airport (Sardy Field)", "ASPEN-PITKIN CO AIRPORT (SARDY FLD)"},
      {"Aéroport de Québec", "AÉROPORT DE QUÉBEC"},                // accented letters in capitals too
      {"Łódź Władysław Reymont Airport", "ŁÓDŹ WŁADYSŁAW REYMONT"},
      {"São Paulo–Guarulhos International Airport", "SÃO PAULO–GUARULHOS INTL"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChartName(c.name), c.chart) << c.name;
}

TEST(OurAirportsRules, StateIsTheRegionsTwoLettersElseTheCountry) {
  const struct Case {
    const char* region;
    const char* country;
    const char* state;
  } cases[] = {
      {"US-CO", "US", "CO"}, {"CA-BC", "CA", "BC"}, {"GB-ENG", "GB", "GB"},
      {"TR-26", "TR", "TR"}, {"AU-U-A", "AU", "AU"}, {"", "FR", "FR"},
  };
  for (const Case& c : cases) EXPECT_EQ(StateOf(c.region, c.country), c.state) << c.region;
}

TEST(OurAirportsRules, RunwayIsBothEndsWhenTheyFitSixCharacters) {
  EXPECT_EQ(RunwayText("16", "34"), "16/34");
  EXPECT_EQ(RunwayText("08L", "26"), "08L/26");
  EXPECT_EQ(RunwayText("16R", "34L"), "16R");
  EXPECT_EQ(RunwayText("H1", ""), "H1");
  EXPECT_EQ(RunwayText("", "36"), "36");
}

TEST(OurAirportsRules, FrequenciesAreWrittenAsRadiosShowThem) {
  const struct Case {
    const char* text;
    std::optional<std::string> radio;
  } radio[] = {
      {"119.625", "119.62"}, {"118.025", "118.02"}, {"118.3", "118.30"}, {"119", "119.00"},
      {" 121.9 ", "121.90"}, {"257.8", "257.80"},   {"abc", std::nullopt}, {"", std::nullopt},
      {"-1", std::nullopt},  {"1.2.3", std::nullopt},
  };
  for (const Case& c : radio) EXPECT_EQ(RadioFrequency(c.text), c.radio) << c.text;
  EXPECT_TRUE(InAirBand("118.00"));
  EXPECT_TRUE(InAirBand("136.97"));
  EXPECT_FALSE(InAirBand("257.80"));
  EXPECT_FALSE(InAirBand("117.90"));

  const Case vor[] = {{"117900", "117.90"}, {"108050", "108.05"}, {"112450", "112.45"},
                      {"117.9", std::nullopt}, {"365", std::nullopt}, {"", std::nullopt}};
  for (const Case& c : vor) EXPECT_EQ(VorFrequency(c.text), c.radio) << c.text;
  const Case beacon[] = {{"365", "365"}, {"415.50", "415.5"}, {"0365", "365"}, {"", std::nullopt}, {"x", std::nullopt}};
  for (const Case& c : beacon) EXPECT_EQ(BeaconFrequency(c.text), c.radio) << c.text;
}

TEST(OurAirportsRules, PositionsAreDegreesAndMinutesToATenth) {
  EXPECT_EQ(PositionText(39.861698150635, -104.672996521), "N39 51.7 W104 40.4");
  EXPECT_EQ(PositionText(-33.9461, 151.1772), "S33 56.8 E151 10.6");
  EXPECT_EQ(PositionText(51.4706, -0.461941), "N51 28.2 W0 27.7");
  EXPECT_EQ(PositionText(0.999999, 8.05), "N1 00.0 E8 03.0");  // 59.99994 minutes round up to the next degree
  EXPECT_EQ(PositionText(-0.00001, 0), "N0 00.0 E0 00.0");
  EXPECT_EQ(NotesText("KDEN", "DEN", "Denver", 39.861698150635, -104.672996521), "KDEN DEN DENVER N39 51.7 W104 40.4");
  EXPECT_EQ(NotesText("KFLY", "", "", 38.9458, -104.57), "KFLY N38 56.7 W104 34.2");
}

TEST(OurAirportsRules, DegreesAreNumbersInTheirRange) {
  EXPECT_EQ(ParseDegrees("39.861698150635", 90), 39.861698150635);
  EXPECT_EQ(ParseDegrees("-104.5", 180), -104.5);
  EXPECT_EQ(ParseDegrees("+5", 90), 5.0);
  for (const char* bad : {"91", "4O.1", "1e5", "", "nan", "inf", "-", "39.8x"})
    EXPECT_EQ(ParseDegrees(bad, 90), std::nullopt) << bad;
  EXPECT_EQ(ParseDegrees("-180", 180), -180.0);
  EXPECT_EQ(ParseDegrees("180.5", 180), std::nullopt);
}

TEST(SpatialGrid, GreatCircleDistances) {
  EXPECT_NEAR(GreatCircleNm({0, 0}, {1, 0}), 60.04, 0.01);    // a degree of latitude
  EXPECT_NEAR(GreatCircleNm({60, 0}, {60, 1}), 30.02, 0.01);  // of longitude at 60 degrees
  EXPECT_NEAR(GreatCircleNm({0, 179.5}, {0, -179.5}), 60.04, 0.01);
  EXPECT_NEAR(GreatCircleNm({89.5, 0}, {89.5, 180}), 60.04, 0.01);  // over the pole
}

// The grid's answers against every point's distance: random places all over
// the world, and crowded ones at the poles and on the 180th meridian, where
// its cells wrap round or shrink to nothing.
TEST(SpatialGrid, FindsTheNearestPointsAsASearchOfEveryPointDoes) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<GeoPoint> points;
  for (int i = 0; i < 3000; ++i) points.push_back({unit(random) * 180 - 90, unit(random) * 360 - 180});
  for (int i = 0; i < 600; ++i) {
    points.push_back({89 + unit(random), unit(random) * 360 - 180});
    points.push_back({-89.5 - unit(random) / 2, unit(random) * 360 - 180});
    points.push_back({unit(random) * 4 - 2, unit(random) * 3 > 1.5 ? 179 + unit(random) : -180 + unit(random)});
    points.push_back({40 + unit(random), -105 + unit(random)});  // a crowd of 600 in one cell
  }
  const SpatialGrid grid(points);
  std::vector<GeoPoint> places = points;
  places.resize(500);
  places.push_back({90, 0});
  places.push_back({-90, 45});
  places.push_back({0, 180});
  places.push_back({0.5, -179.99});
  for (int i = 0; i < 200; ++i) places.push_back(points[3000 + static_cast<size_t>(i) * 4 + static_cast<size_t>(i % 4)]);
  for (const GeoPoint& place : places) {
    for (const double radius : {40.0, 100.0, 700.0}) {
      // Every other point, to see that the ones refused are passed over.
      const auto accept = [](size_t index) { return index % 2 == 0; };
      const std::vector<NearPoint> found = grid.nearest(place, radius, 3, accept);
      std::vector<std::pair<double, size_t>> all;
      for (size_t i = 0; i < points.size(); ++i)
        if (accept(i) && GreatCircleNm(place, points[i]) <= radius) all.push_back({GreatCircleNm(place, points[i]), i});
      std::sort(all.begin(), all.end());
      ASSERT_EQ(found.size(), std::min<size_t>(3, all.size())) << place.latitude << " " << place.longitude << " " << radius;
      for (size_t k = 0; k < found.size(); ++k) {
        EXPECT_NEAR(found[k].nm, all[k].first, 1e-6);
        // The same point, unless two lie at the same distance.
        const bool tie = (k + 1 < all.size() && all[k + 1].first - all[k].first < 1e-9) ||
                         (k > 0 && all[k].first - all[k - 1].first < 1e-9);
        if (!tie) {
          EXPECT_EQ(found[k].index, all[k].second);
        }
      }
    }
  }
}

}  // namespace
}  // namespace nvk::nvdb
