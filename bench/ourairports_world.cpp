/*
 * Writes four linked CSV files in the OurAirports layout: airports, runways, frequencies and
 * navaids. Airports come first, and a short form of each is kept in memory, so that the other
 * three files can refer to its id, ident, position and elevation. One generator with a fixed seed
 * feeds everything in sequence, so a draw added, removed or moved changes what is drawn after it,
 * in later files too. Text collects in a Writer, which has to be finished before its file is
 * complete and can be measured.
 */
#include "bench/ourairports_world.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

namespace nvk::bench {

namespace {

namespace fs = std::filesystem;

// splitmix64: the same numbers on every machine, unlike the standard distributions.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  // The state steps by an odd constant, so it passes through all 2^64 values before it repeats,
  // from any seed, zero included. The shifts and multiplications only scramble the copy that is
  // returned.
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53: the result can
  // be 0 but never 1. The cumulative tables further down rely on that upper limit.
  double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
  // Gives 0 to n - 1, and n must be above zero. The remainder favours low values slightly, which
  // does not show at the small ranges used here.
  long below(long n) { return static_cast<long>(next() % static_cast<uint64_t>(n)); }
  // Takes one draw whatever p is, so changing a probability here leaves the generator's own
  // sequence in step, unless the outcome leads to further draws.
  bool chance(double p) { return unit() < p; }
  double between(double a, double b) { return a + (b - a) * unit(); }
  template <class T, size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[static_cast<size_t>(below(static_cast<long>(N)))];
  }

 private:
  uint64_t state_;
};

// UTF-8 text: two syllables hold a letter of two bytes, so names also exercise text outside ASCII.
constexpr std::array<std::string_view, 48> kSyllables{
    "ka",  "lor", "ven", "mar", "tus", "bel", "dor",  "an",  "rin", "sol", "ver",  "ta",
    "mo",  "gra", "ne",  "ol",  "pe",  "quin", "ra", "sen", "thal", "ur",  "wes", "ya",
    "zor", "ham", "el",  "bri", "cas", "del", "fen",  "gil", "hol", "ist", "jor", "kel",
    "lin", "mer", "nor", "os",  "pra", "ros", "sté", "tor", "ül",  "vin", "wyn", "xa"};
constexpr std::array<std::string_view, 8> kTownEndings{"ton", "ville", "burg", "ford", "dale", "wood", "by", "stad"};
// Dealt out by the country's position in the list, modulo 8, without regard to where its box lies.
// EU stands twice and so comes up twice as often.
constexpr std::array<std::string_view, 8> kContinents{"NA", "SA", "EU", "AF", "AS", "OC", "AN", "EU"};

// Changes an ASCII letter only. A word that begins with "ül" keeps its small letter, since the
// first byte of a two-byte character is outside a to z and must not be altered alone.
std::string Capitalised(std::string word) {
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 32);
  return word;
}

// One draw a syllable. Two syllables give 48 * 48 = 2304 words, so names repeat among the
// airports; idents, not names, tell them apart.
std::string Word(Random& r, int syllables) {
  std::string word;
  for (int s = 0; s < syllables; ++s) word += r.pick(kSyllables);
  return Capitalised(word);
}

// One or two syllables, half the time with an ending, and in 4 cases of 12 an added word: "ka" and
// "ton" make Katon, which may become Port Katon.
std::string Town(Random& r) {
  std::string town = Word(r, 1 + static_cast<int>(r.below(2)));
  if (r.chance(0.5)) town += r.pick(kTownEndings);
  switch (r.below(12)) {
    case 0: return "Port " + town;
    case 1: return town + " Springs";
    case 2: return "New " + town;
    case 3: return "St " + town;
    default: return town;
  }
}

// The order matters: kTypeNames is indexed by these values, and the navaids choose their hosts
// with type <= Small.
enum Type { Large, Medium, Small, Heliport, Seaplane, Balloon, Closed };
constexpr std::array<const char*, 7> kTypeNames{"large_airport", "medium_airport", "small_airport", "heliport",
                                                "seaplane_base", "balloonport",   "closed"};

// The limits are cumulative, so a share is the gap to the limit before: medium is 0.061 - 0.007,
// or 5.4 %, small 46.9 %, and closed the remaining 20 %. A draw of 0.05 passes the first limit and
// gives Medium.
Type DrawType(Random& r) {
  const double u = r.unit();
  if (u < 0.007) return Large;
  if (u < 0.061) return Medium;
  if (u < 0.53) return Small;
  if (u < 0.78) return Heliport;
  if (u < 0.795) return Seaplane;
  if (u < 0.80) return Balloon;
  return Closed;
}

// Uses the town that also fills the municipality cell, so that the two usually agree; some small
// airports and the seaplane bases draw a word of their own instead. The number of draws depends on
// the type.
std::string AirportName(Random& r, Type type, const std::string& town) {
  switch (type) {
    case Large: return town + " International Airport";
    case Medium: {
      constexpr std::array<std::string_view, 5> kinds{" Regional Airport", " Municipal Airport", " County Airport",
                                                      " Airport", " Memorial Airport"};
      return town + std::string(r.pick(kinds));
    }
    case Small: {
      switch (r.below(6)) {
        case 0: return Word(r, 2) + " Field";
        case 1: return town + " Airpark";
        case 2: return town + " Municipal Airport";
        case 3: return Word(r, 2) + " Ranch Airport";
        case 4: return Word(r, 2) + " Strip";
        default: return town + " Airport";
      }
    }
    case Heliport: {
      constexpr std::array<std::string_view, 4> kinds{" Medical Center Heliport", " Heliport", " Police Heliport",
                                                      " Memorial Hospital Heliport"};
      return town + std::string(r.pick(kinds));
    }
    case Seaplane: return "Lake " + Word(r, 2) + " Seaplane Base";
    case Balloon: return town + " Balloonport";
    case Closed: return r.chance(0.5) ? "Old " + town + " Field" : town + " Airport";
  }
  return town;
}

// Letters for codes: 0 gives AAA, 1 AAB, ...
std::string Letters(long n, int count) {
  std::string text(static_cast<size_t>(count), 'A');
  // Base 26 with the last letter counting fastest: n = 28 with three letters gives ABC. Values
  // from 26^count on wrap round to AAA, and n must not be negative.
  for (int i = count - 1; i >= 0; --i, n /= 26) text[static_cast<size_t>(i)] = static_cast<char>('A' + n % 26);
  return text;
}

std::string Fixed(double value, int decimals) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Adds the outer quotes without doubling any inside, so the text must hold none. The names, codes
// and addresses built here have none; commas are fine.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A frequency in MHz as OurAirports writes it: no trailing zeros (118.3, 119.625, 121).
std::string Megahertz(long kilohertz) {
  char digits[24];
  // Padding to three digits keeps the places right: 118025 becomes 118.025, not 118.25.
  std::snprintf(digits, sizeof digits, "%03ld", kilohertz % 1000);
  std::string text = std::to_string(kilohertz / 1000) + "." + digits;
  while (text.back() == '0') text.pop_back();
  // The loop above stops at the point, so zeros of the whole part survive: 120000 goes from
  // 120.000 to "120." and ends as 120.
  if (text.back() == '.') text.pop_back();
  return text;
}

struct Country {
  std::string code;
  // The south-west corner and the size of the country's box, in degrees.
  double south, west, height, width;
  long airports;
  int regions;
  bool letterRegions;  // regions named by two letters (XA-BU) or by numbers (XB-07)
};

// What the later files need of an airport row. The elevation is kept even where the airport's own
// cell was left blank, so its runways still show one.
struct Airport {
  long id;
  std::string ident, country;
  Type type;
  double latitude, longitude;
  long elevation;
};

// A CSV file written a line at a time through a buffer of about 1 MB.
class Writer {
 public:
  explicit Writer(const fs::path& path) : out_(path, std::ios::binary) {}
  void line(const std::string& text) {
    buffer_ += text;
    buffer_ += '\n';
    if (buffer_.size() > (1 << 20)) flush();
  }
  // Has to be called after the last line: destroying the Writer closes the stream but does not
  // write what is still in buffer_.
  void finish() {
    flush();
    out_.close();
  }

 private:
  void flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }
  std::ofstream out_;
  std::string buffer_;
};

std::vector<Country> Countries() {
  std::vector<Country> countries;
  // The big one first, about the size of the United States.
  countries.push_back({"XA", 25, -124, 24, 57, 30000, 50, true});
  // 25 codes from XB to XZ and 14 from QM to QZ, 39 in all. ISO 3166 leaves these ranges to users,
  // so they stand for no officially assigned country.
  std::vector<std::string> codes;
  for (char c = 'B'; c <= 'Z'; ++c) codes.push_back(std::string("X") + c);
  for (char c = 'M'; c <= 'Z'; ++c) codes.push_back(std::string("Q") + c);
  const long rest = 85000 - 30000;
  for (size_t i = 0; i < codes.size(); ++i) {
    // Boxes over the world's land latitudes, west to east.
    const double south = -45 + static_cast<double>(i % 6) * 18;
    // Six boxes to a column, 18 degrees apart and 14 high, columns 45 degrees apart and 30 wide,
    // so these boxes do not overlap one another. For i = 8 the corner is -45 + 2 * 18 = -9 south
    // and -170 + 45 = -125 west.
    const double west = -170 + static_cast<double>(i / 6) * 45;
    // 55000 airports over 39 countries are 1410 each with 10 left over, so the first ten take 1411
    // and the total stays exact. Regions run from 4 to 15 a country; even positions, XB first,
    // name them by letters, odd ones, XC first, by numbers.
    countries.push_back({codes[i], south, west, 14, 30, rest / static_cast<long>(codes.size()) +
                                                            (i < static_cast<size_t>(rest % static_cast<long>(codes.size())) ? 1 : 0),
                         4 + static_cast<int>(i % 12), i % 2 == 0});
  }
  return countries;
}

// The region counts from 0: region 6 is "07" by number, and region 46 = 1 * 26 + 20 is "BU" by
// letters.
std::string RegionCode(const Country& c, int region) {
  if (!c.letterRegions) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", region + 1);
    return c.code + "-" + number;
  }
  return c.code + "-" + Letters(region, 2);
}

}  // namespace

OurAirportsWorld WriteOurAirportsWorld(const fs::path& directory) {
  fs::create_directories(directory);
  OurAirportsWorld world;
  world.airports = directory / "airports.csv";
  world.frequencies = directory / "airport-frequencies.csv";
  world.navaids = directory / "navaids.csv";
  world.runways = directory / "runways.csv";
  world.bigCountry = "XA";
  // Has to agree with the first entry of Countries() and with region 46, which the loop below
  // reserves for the busy airports.
  world.busyRegion = "XA-BU";

  Random r(20260115);
  std::vector<Airport> airports;
  airports.reserve(85000);
  // These counters run on across countries, so codes do not start again at a border. Three letters
  // allow 17,576 codes; the shares above use about 11,000 for icao and far fewer for iataCount.
  long icao = 0, local = 0, iataCount = 0;
  // The last number given in each country to airports without a code, indexed as countries is; 64
  // places are enough for the 40 countries.
  std::array<long, 64> numbered{};

  Writer out(world.airports);
  out.line(
      "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\",\"continent\","
      "\"iso_country\",\"iso_region\",\"municipality\",\"scheduled_service\",\"icao_code\",\"iata_code\","
      "\"gps_code\",\"local_code\",\"home_link\",\"wikipedia_link\",\"keywords\"");
  const std::vector<Country> countries = Countries();
  long id = 2000;
  for (size_t ci = 0; ci < countries.size(); ++ci) {
    const Country& c = countries[ci];
    const std::string continent(kContinents[ci % kContinents.size()]);
    for (long a = 0; a < c.airports; ++a) {
      // Region and type are drawn for busy airports too, although both are then replaced.
      int region = static_cast<int>(r.below(c.regions));
      Type type = DrawType(r);
      double south = c.south, west = c.west, height = c.height, width = c.width;
      // The busy region: the first 3000 airports of the big country, 2000 of them of the default types, in a small box.
      const bool busy = ci == 0 && a < 3000;
      if (busy) {
        region = static_cast<int>(('B' - 'A') * 26 + ('U' - 'A'));
        // The chances are nested: 2 % large, then a tenth of the rest, 9.8 %, medium, and 88.2 %
        // small. The other line gives 60 % heliports and 20 % each of closed and seaplane.
        type = a < BusyRegionAirports ? (r.chance(0.02) ? Large : r.chance(0.1) ? Medium : Small)
                                      : (r.chance(0.6) ? Heliport : r.chance(0.5) ? Closed : Seaplane);
        south = 30, west = -98, height = 4, width = 5;
      } else if (ci == 0 && region == ('B' - 'A') * 26 + ('U' - 'A')) {
        // Keeps the busy region to exactly its 3000 airports, so that a filter on it meets a known
        // number. An airport moved to region 0 here is placed anywhere in the country's box, not
        // in a band.
        region = 0;
      } else {
        // Each region a band of the country's box, so that neighbours are mostly of one region.
        height = c.height / c.regions;
        // The big country's 24 degrees over 50 regions make bands 0.48 high, so region 10 begins
        // at 25 + 4.8 = 29.8.
        south = c.south + height * region;
      }
      const double latitude = r.between(south, south + height);
      const double longitude = r.between(west, west + width);
      const std::string town = Town(r);
      const std::string name = AirportName(r, type, town);
      std::string ident, icaoCode, iata, gps, localCode;
      if (type == Large || type == Medium || (type == Small && r.chance(0.15))) {
        // The counter is shared by both first letters, so the last three letters, used as the
        // local code, do not repeat either. With icao at 28 a country in X gets XABC and the local
        // code ABC.
        ident = std::string(1, c.code[0] == 'X' ? 'X' : 'Q') + Letters(icao++, 3);
        icaoCode = ident;
        gps = ident;
        localCode = ident.substr(1);
      } else if (type == Small || type == Seaplane || type == Heliport) {
        char code[32];
        // Two digits, then two letters that advance every hundred: 1234 gives 34AM. That allows
        // 67,600 codes before a repeat, against about 57,000 expected here.
        std::snprintf(code, sizeof code, "%02ld%s", local % 100, Letters(local / 100, 2).c_str());
        ++local;
        ident = code;
        gps = ident;
        localCode = ident;
      } else {
        char code[32];
        // Balloonports and closed airports get an ident such as XA-00001, and their four code
        // cells stay empty.
        std::snprintf(code, sizeof code, "%s-%05ld", c.code.c_str(), ++numbered[ci]);
        ident = code;
      }
      if (type == Large || (type == Medium && r.chance(0.6))) iata = Letters(iataCount++, 3);
      // From -50 to 8949 feet, so that some elevations are negative.
      const long elevation = r.below(9000) - 50;
      const bool scheduled = type == Large || (type == Medium && r.chance(0.7));
      std::string wikipedia;
      if (type == Large || type == Medium || r.chance(0.55)) {
        wikipedia = "https://en.wikipedia.org/wiki/" + name;
        for (char& ch : wikipedia)
          if (ch == ' ') ch = '_';
      }
      const std::string home =
          type == Large ? "https://www." + Word(r, 2) + ".example/" : (r.chance(0.2) ? "https://www." + Word(r, 2) + "-airfield.example/" : "");
      // Quoted because the list contains commas. When there are no keywords the cell is bare and
      // the row ends with a comma.
      std::string keywords =
          r.chance(0.6) ? Quoted(town + ", " + Letters(r.below(17576), 3) + ", " + Word(r, 2) + " " + Word(r, 3)) : "";
      // Empty cells as OurAirports writes them: some quoted, some bare.
      const auto cell = [&](const std::string& text) { return text.empty() && r.chance(0.5) ? std::string() : Quoted(text); };
      // The 19 cells follow the header's order, so a column has to be added in both places.
      // Coordinates vary between 6 and 12 decimals, and 3 % of elevations are blank, to give a
      // reader uneven input.
      std::string row = std::to_string(id) + "," + Quoted(ident) + "," + Quoted(kTypeNames[type]) + "," + Quoted(name) +
                        "," + Fixed(latitude, r.chance(0.3) ? 12 : 6) + "," + Fixed(longitude, r.chance(0.3) ? 12 : 6) +
                        "," + (r.chance(0.03) ? "" : std::to_string(elevation)) + "," + Quoted(continent) + "," +
                        Quoted(c.code) + "," + Quoted(RegionCode(c, region)) + "," + Quoted(town) + "," +
                        Quoted(scheduled ? "yes" : "no") + "," + cell(icaoCode) + "," + cell(iata) + "," + cell(gps) +
                        "," + cell(localCode) + "," + cell(home) + "," + cell(wikipedia) + "," + keywords;
      out.line(row);
      airports.push_back({id, ident, c.code, type, latitude, longitude, elevation});
      ++id;
    }
  }
  out.finish();

  // Runways: several for the large, one or two for most others, a pad for some heliports.
  Writer runways(world.runways);
  runways.line(
      "\"id\",\"airport_ref\",\"airport_ident\",\"length_ft\",\"width_ft\",\"surface\",\"lighted\",\"closed\","
      "\"le_ident\",\"le_latitude_deg\",\"le_longitude_deg\",\"le_elevation_ft\",\"le_heading_degT\","
      "\"le_displaced_threshold_ft\",\"he_ident\",\"he_latitude_deg\",\"he_longitude_deg\",\"he_elevation_ft\","
      "\"he_heading_degT\",\"he_displaced_threshold_ft\"");
  constexpr std::array<std::string_view, 6> kSurfaces{"ASP", "CON", "TURF", "GRS", "GRVL", "ASPH-G"};
  long runwayId = 230000;
  for (const Airport& a : airports) {
    long count = 0;
    // Large airports get 3 to 5 runways and medium ones 1 to 3. Of the small ones 62 % have any,
    // and 15 % of those have two.
    switch (a.type) {
      case Large: count = 3 + r.below(3); break;
      case Medium: count = 1 + r.below(3); break;
      case Small: count = r.chance(0.62) ? 1 + (r.chance(0.15) ? 1 : 0) : 0; break;
      case Heliport: count = r.chance(0.25) ? 1 : 0; break;
      case Seaplane: count = r.chance(0.5) ? 1 : 0; break;
      case Balloon: count = 0; break;
      case Closed: count = r.chance(0.1) ? 1 : 0; break;
    }
    for (long k = 0; k < count; ++k) {
      const long base = a.type == Large ? 8000 : a.type == Medium ? 4500 : 1500;
      const long length = a.type == Heliport ? 40 + r.below(60) : base + r.below(6000);
      std::string le, he;
      double heading = 0;
      if (a.type == Heliport) {
        le = "H" + std::to_string(k + 1);
      } else {
        // The low end is 01 to 18 and the other end 18 more. Number 9 gives a heading between 87
        // and 93 and the opposite end 27, whose heading is written as 180 more.
        const long number = 1 + r.below(18);
        heading = static_cast<double>(number) * 10 - 3 + r.between(0, 6);
        char a1[24], b1[24];
        std::snprintf(a1, sizeof a1, "%02ld", number);
        std::snprintf(b1, sizeof b1, "%02ld", number + 18);
        le = a1;
        he = b1;
        if (a.type == Large && k < 2) {
          // The sides swap because the same strip is seen from the other end: 09L is 27R.
          le += k == 0 ? "L" : "R";
          he += k == 0 ? "R" : "L";
        }
      }
      const bool closed = a.type == Closed || r.chance(0.03);
      std::string row = std::to_string(runwayId++) + "," + std::to_string(a.id) + "," + Quoted(a.ident) + "," +
                        (r.chance(0.02) ? "" : std::to_string(length)) + "," + std::to_string(30 + r.below(170)) +
                        "," + Quoted(r.pick(kSurfaces)) + "," + (r.chance(0.5) ? "1" : "0") + "," +
                        (closed ? "1" : "0") + "," + Quoted(le) + ",";
      // Only a heliport's pad has no second end. The ten commas leave the remaining 11 of the 20
      // columns empty.
      if (he.empty()) {
        row += ",,,,,,,,,,";
      } else {
        // The ends lie at a fixed offset north-west and south-east of the airport, whatever the
        // heading and length say.
        row += Fixed(a.latitude + 0.004, 6) + "," + Fixed(a.longitude - 0.004, 6) + "," +
               std::to_string(a.elevation) + "," + Fixed(heading, 1) + ",," + Quoted(he) + "," +
               Fixed(a.latitude - 0.004, 6) + "," + Fixed(a.longitude + 0.004, 6) + "," +
               std::to_string(a.elevation + 5) + "," + Fixed(heading + 180, 1) + ",";
      }
      runways.line(row);
    }
  }
  runways.finish();

  // Frequencies: the towered airports' ATIS, TWR, GND and more; a CTAF or UNICOM for some small ones.
  Writer frequencies(world.frequencies);
  frequencies.line("\"id\",\"airport_ref\",\"airport_ident\",\"type\",\"description\",\"frequency_mhz\"");
  long frequencyId = 60000;
  // Steps of 25 kHz from 118.000 to 136.975 MHz, the last being 118000 + 25 * 759.
  const auto channel = [&r] { return 118000 + 25 * r.below(760); };
  for (const Airport& a : airports) {
    std::vector<std::pair<std::string, std::string>> rows;
    if (a.type == Large) {
      // Pairs of type and description. TWR and GND come twice, so a reader meets several
      // frequencies of one type at one airport.
      rows = {{"ATIS", "ATIS"}, {"TWR", "TWR"}, {"TWR", "TWR"}, {"GND", "GND"}, {"CLD", "CLNC DEL"},
              {"APP", "APP"},   {"DEP", "DEP"}, {"GND", "RAMP"}};
    } else if (a.type == Medium) {
      rows = {{"ATIS", "ATIS"}, {"TWR", "TWR"}, {"GND", "GND"}};
      if (r.chance(0.6)) rows.push_back({"APP", "APP"});
      if (r.chance(0.3)) rows.push_back({"UNIC", "UNICOM"});
    } else if (a.type == Small && r.chance(0.17)) {
      rows = {{r.chance(0.5) ? "CTAF" : "UNIC", "CTAF"}};
    }
    // The description drops the first letter of a longer ident, so XABC is described as "ABC
    // ATIS".
    for (const auto& [type, description] : rows)
      frequencies.line(std::to_string(frequencyId++) + "," + std::to_string(a.id) + "," + Quoted(a.ident) + "," +
                       Quoted(type) + "," + Quoted(a.ident.substr(a.ident.size() > 3 ? 1 : 0) + " " + description) +
                       "," + Megahertz(channel()));
  }
  frequencies.finish();

  // Navaids near airports of the default types, a part of them belonging to one.
  Writer navaids(world.navaids);
  navaids.line(
      "\"id\",\"filename\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\",\"longitude_deg\","
      "\"elevation_ft\",\"iso_country\",\"dme_frequency_khz\",\"dme_channel\",\"dme_latitude_deg\","
      "\"dme_longitude_deg\",\"dme_elevation_ft\",\"slaved_variation_deg\",\"magnetic_variation_deg\","
      "\"usageType\",\"power\",\"associated_airport\"");
  constexpr std::array<std::string_view, 7> kNavaidTypes{"VOR-DME", "VORTAC", "VOR", "NDB", "NDB-DME", "DME", "TACAN"};
  // Cumulative shares in the order of kNavaidTypes: a draw of 0.5 passes 0.43 and stops at 0.75,
  // an NDB. The last must stay 1.0, as the search below has no other end and u is always under 1.
  constexpr std::array<double, 7> kNavaidShares{0.25, 0.35, 0.43, 0.75, 0.80, 0.92, 1.0};
  std::vector<size_t> hosts;
  for (size_t i = 0; i < airports.size(); ++i)
    if (airports[i].type <= Small) hosts.push_back(i);
  for (long n = 0; n < 11000; ++n) {
    // Hosts are drawn with repetition, so one airport may have several navaids near it and another
    // none.
    const Airport& host = airports[hosts[static_cast<size_t>(r.below(static_cast<long>(hosts.size())))]];
    const double u = r.unit();
    size_t t = 0;
    while (u >= kNavaidShares[t]) ++t;
    const std::string_view type = kNavaidTypes[t];
    const bool beacon = type.substr(0, 3) == "NDB";
    // Beacons lie between 190 and 535 kHz, the others between 108000 and 117950 kHz in steps of
    // 50.
    const long khz = beacon ? 190 + r.below(346) : 108000 + 50 * r.below(200);
    // Drawn, not counted, so idents repeat among the navaids, unlike those of the airports.
    const std::string ident = Letters(r.below(beacon ? 676 : 17576), beacon ? 2 : 3);
    const std::string name = Word(r, 2);
    const std::string& country = host.country;
    const double latitude = host.latitude + r.between(-0.3, 0.3), longitude = host.longitude + r.between(-0.3, 0.3);
    // VORTAC has to be named because its text does not contain DME.
    const bool dme = type.find("DME") != std::string_view::npos || type == "VORTAC";
    // A TACAN leaves its frequency blank. An NDB-DME cannot use its own kilohertz value for the
    // DME and writes 108000 instead, while the other types with DME repeat theirs. The channel,
    // 17X to 116X, is drawn without regard to the frequency.
    std::string row = std::to_string(85000 + n) + "," + Quoted(name + "_" + std::string(type) + "_" + country) + "," +
                      Quoted(ident) + "," + Quoted(name) + "," + Quoted(type) + "," +
                      (type == "TACAN" ? "" : std::to_string(khz)) + "," + Fixed(latitude, 6) + "," +
                      Fixed(longitude, 6) + "," + std::to_string(host.elevation + r.below(200)) + "," +
                      Quoted(country) + "," + (dme ? std::to_string(khz < 1000 ? 108000 : khz) : "") + "," +
                      (dme ? Quoted(std::to_string(17 + r.below(100)) + "X") : "") + ",,,," +
                      (r.chance(0.3) ? Fixed(r.between(-20, 20), 1) : "") + "," + Fixed(r.between(-20, 20), 3) +
                      "," + Quoted(beacon ? "TERMINAL" : "BOTH") + "," + Quoted(r.chance(0.5) ? "HIGH" : "LOW") +
                      "," + (r.chance(0.4) ? Quoted(host.ident) : "");
    navaids.line(row);
  }
  navaids.finish();

  // Comes after the four finish() calls, since text still in a buffer would be missing from the
  // sizes.
  for (const fs::path& p : {world.airports, world.frequencies, world.navaids, world.runways})
    world.bytes += static_cast<long>(fs::file_size(p));
  return world;
}

}  // namespace nvk::bench
