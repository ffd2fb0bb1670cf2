/*
 * Turns the text of OurAirports' cells into the values and texts that the data base's records
 * take. The parsers trim their input and give nullopt for text they cannot use, so the caller
 * decides what a bad cell means. Frequencies are worked on as digits, not as floating-point
 * numbers, so no rounding can change them. Positions are the exception: they are parsed to degrees
 * and rounded once, when written.
 */
#include "nvdb/ourairports_mapping.h"

#include <charconv>
#include <cmath>

#include "nvdb/field_values.h"
#include "nvdb/name_abbreviation.h"

namespace nvk::nvdb {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Text of the form [-]digits[.digits]: its sign, whole part and fraction digits.
struct Decimal {
  // Kept apart from the digits, so that "-0.5" is still negative though its whole part is just
  // "0".
  bool negative = false;
  std::string_view whole, fraction;
};

// The parts are views into the caller's text, which must outlive them.
std::optional<Decimal> ParseDecimal(std::string_view text) {
  text = Trimmed(text);
  Decimal d;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    d.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const size_t dot = text.find('.');
  d.whole = text.substr(0, dot);
  d.fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  const auto digits = [](std::string_view s) {
    for (char c : s)
      if (!IsDigit(c)) return false;
    return true;
  };
  // One side of the dot may be empty, so "118." and ".5" pass, but "." alone does not. A second
  // dot lands in the fraction and fails the digit test.
  if ((d.whole.empty() && d.fraction.empty()) || !digits(d.whole) || !digits(d.fraction)) return std::nullopt;
  return d;
}

// The whole part without its leading zeros ("0" for none).
std::string WholeDigits(std::string_view whole) {
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  return whole.empty() ? "0" : std::string(whole);
}

}  // namespace

std::optional<double> ParseDegrees(std::string_view text, double limit) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Fixed notation: no exponent ("1e5"); inf and nan are no degrees either.
  double value = 0;
  // The end is compared as well, since from_chars stops without an error at the first character it
  // cannot use: "12N" would otherwise pass as 12.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      std::fabs(value) > limit)
    return std::nullopt;
  return value;
}

// Whole feet only: "1200.5" stops at the dot and is refused, as are a negative number and one too
// large for a long.
std::optional<long> ParseFeet(std::string_view text) {
  text = Trimmed(text);
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// US-CO gives CO. Region parts that are not exactly two letters fall back to the country: GB-ENG
// gives GB and TR-26 gives TR.
std::string StateOf(std::string_view isoRegion, std::string_view isoCountry) {
  isoRegion = Trimmed(isoRegion);
  const size_t dash = isoRegion.find('-');
  if (dash != std::string_view::npos) {
    const std::string_view part = isoRegion.substr(dash + 1);
    if (part.size() == 2 && IsLetter(part[0]) && IsLetter(part[1])) return std::string(part);
  }
  return std::string(Trimmed(isoCountry));
}

std::string RunwayText(std::string_view leIdent, std::string_view heIdent) {
  leIdent = Trimmed(leIdent);
  heIdent = Trimmed(heIdent);
  if (leIdent.empty()) return std::string(heIdent);
  if (heIdent.empty()) return std::string(leIdent);
  const std::string both = std::string(leIdent) + "/" + std::string(heIdent);
  // Both ends are written if they fit in six characters: "09/27" does with five, while "09L/27R"
  // has seven and becomes "09L".
  return both.size() <= 6 ? both : std::string(leIdent);
}

std::optional<std::string> RadioFrequency(std::string_view mhz) {
  const std::optional<Decimal> d = ParseDecimal(mhz);
  if (!d || d->negative) return std::nullopt;
  // The fraction is cut to two digits, not rounded, and then filled with zeros: 118.275 gives
  // 118.27, 118.3 gives 118.30 and 118 gives 118.00.
  std::string fraction(d->fraction.substr(0, 2));
  fraction.resize(2, '0');
  return WholeDigits(d->whole) + "." + fraction;
}

// Only the whole megahertz count, as the parse stops at the dot: "136.97" is in the band, "137.00"
// and "117.95" are not.
bool InAirBand(std::string_view frequency) {
  long whole = 0;
  const auto [end, error] = std::from_chars(frequency.data(), frequency.data() + frequency.size(), whole);
  return error == std::errc() && whole >= 118 && whole <= 136;
}

std::optional<std::string> VorFrequency(std::string_view khz) {
  const std::optional<Decimal> d = ParseDecimal(khz);
  if (!d || d->negative || !d->fraction.empty()) return std::nullopt;
  const std::string whole = WholeDigits(d->whole);
  if (whole.size() < 4) return std::nullopt;  // below 1 MHz: no VOR's
  // The last three digits are the kilohertz, of which the first two are kept: "113900" gives
  // "113.90". The size test above keeps both substr() calls within the text.
  return whole.substr(0, whole.size() - 3) + "." + whole.substr(whole.size() - 3, 2);
}

// Stays in kilohertz and drops what adds nothing: "0362.50" gives "362.5" and "362.0" gives "362".
std::optional<std::string> BeaconFrequency(std::string_view khz) {
  const std::optional<Decimal> d = ParseDecimal(khz);
  if (!d || d->negative) return std::nullopt;
  std::string_view fraction = d->fraction;
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  return WholeDigits(d->whole) + (fraction.empty() ? "" : "." + std::string(fraction));
}

std::string NavaidText(std::string_view ident, std::string_view name) {
  ident = Trimmed(ident);
  name = Trimmed(name);
  if (name.empty()) return Capitals(ident);
  if (ident.empty()) return Capitals(name);
  return Capitals(ident) + " " + Capitals(name);
}

std::string PositionText(double latitude, double longitude) {
  std::string text;
  const auto part = [&text](double degrees, char positive, char negative) {
    // Rounded before it is split, so that minutes carry into degrees: 9.9999 gives 6000 tenths and
    // is written 10 00.0, not 9 60.0. For 39.8617 it is 23917, that is 39 degrees and 517 tenths,
    // written 39 51.7.
    const long tenths = std::lround(std::fabs(degrees) * 600);  // tenths of a minute
    const long minutes = tenths % 600;
    // A negative value that rounds to zero takes the positive letter, so the equator is N from
    // either side.
    text += degrees < 0 && tenths > 0 ? negative : positive;
    text += std::to_string(tenths / 600);
    text += ' ';
    text += static_cast<char>('0' + minutes / 100);
    text += static_cast<char>('0' + minutes / 10 % 10);
    text += '.';
    text += static_cast<char>('0' + minutes % 10);
  };
  part(latitude, 'N', 'S');
  text += ' ';
  part(longitude, 'E', 'W');
  return text;
}

std::string NotesText(std::string_view ident, std::string_view iata, std::string_view municipality, double latitude,
                      double longitude) {
  std::string notes(Trimmed(ident));
  // The space goes in only between two parts that are there, so a missing code or town leaves no
  // double space and a missing ident no leading one.
  const auto add = [&notes](std::string_view part) {
    if (part.empty()) return;
    if (!notes.empty()) notes += ' ';
    notes += part;
  };
  add(Trimmed(iata));
  add(Capitals(Trimmed(municipality)));
  add(PositionText(latitude, longitude));
  return notes;
}

}  // namespace nvk::nvdb
