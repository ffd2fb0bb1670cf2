// airports.csv read: each row of the types imported a candidate, each that
// passes the filters an airport chosen. A big file of UTF-8 text is read in
// pieces at once, each on a thread of its own into rows of its own, joined in
// the file's order; where the pieces do not meet (a cut inside a quoted
// field), or one cannot be read, the file is read again in one piece.
#include <optional>

#include "nvdb/in_parallel.h"
#include "nvdb/name_abbreviation.h"
#include "nvdb/ourairports_import.h"
#include "nvdb/ourairports_mapping.h"
#include "nvdb/row_pieces.h"
#include "nvdb/text_convert.h"
#include "nvdb/text_decoder.h"

namespace nvk::nvdb::ourairports {

namespace {

struct AirportsColumns {
  enum : size_t { Ident, Type, Name, Latitude, Longitude, Elevation, Country, Region, Municipality, Iata };
};
const std::vector<WantedColumn> kAirportsColumns{
    {"ident", true},        {"type", true},         {"name", true},         {"latitude_deg", true},
    {"longitude_deg", true}, {"elevation_ft", false}, {"iso_country", true}, {"iso_region", true},
    {"municipality", false}, {"iata_code", false}};

// A piece is read apart only where it holds this much of the file.
constexpr uint64_t LeastPiece = 1024 * 1024;
constexpr size_t MostPieces = 8;

}  // namespace

void OurAirportsImport::takeAirportRow(const OurAirportsCsv& file, const CsvRowView& row, AirportRows& into) const {
  using C = AirportsColumns;
  const int rank = AirportTypeRank(file.cell(row, C::Type));
  if (!filter_.takesType(rank)) return;
  const bool passes = filter_.takesPlace(file.cell(row, C::Country), file.cell(row, C::Region));
  const std::optional<double> latitude = ParseDegrees(file.cell(row, C::Latitude), 90);
  const std::optional<double> longitude = ParseDegrees(file.cell(row, C::Longitude), 180);
  const std::string_view ident = file.cell(row, C::Ident);
  if (!latitude || !longitude || ident.empty()) {
    // Only the rows that would be imported are bad; the others are no alternate either.
    if (passes) {
      const size_t column = ident.empty() ? C::Ident : !latitude ? C::Latitude : C::Longitude;
      const char* what = ident.empty() ? "no ident" : !latitude ? "no latitude" : "no longitude";
      into.badRows.push_back({row.line, ", column " + std::to_string(file.column(column)) + " (" +
                                            kAirportsColumns[column].name + "): " +
                                            QuotedText(file.cell(row, column)) + " is " + what +
                                            "; row not imported\n"});
    }
    return;
  }
  const size_t index = into.candidates.size();
  into.candidates.push_back({std::string(ident)});
  into.positions.push_back({*latitude, *longitude});
  if (!passes) return;
  Chosen c;
  c.line = row.line;
  c.rank = rank;
  c.candidate = index;
  c.name = ChartName(file.cell(row, C::Name));
  c.elevation = file.cell(row, C::Elevation);
  c.state = StateOf(file.cell(row, C::Region), file.cell(row, C::Country));
  c.iata = file.cell(row, C::Iata);
  c.municipality = file.cell(row, C::Municipality);
  into.chosen.push_back(std::move(c));
}

bool OurAirportsImport::readAirportPieces(OurAirportsCsv& first, const std::vector<uint64_t>& starts,
                                          std::vector<AirportRows>& pieces) const {
  const size_t count = starts.size() + 1;
  pieces.assign(count, {});
  InParallel(count, 1, [&](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) {
      std::optional<OurAirportsCsv> own;
      OurAirportsCsv* file = &first;
      if (k > 0) {
        own.emplace(inv_.file, io_.in, starts[k - 1]);
        if (!own->openLike(inv_.encoding, first).empty()) continue;
        file = &*own;
      }
      // Up to the next piece's first row; the last piece to the end of the file.
      AirportRows& piece = pieces[k];
      CsvRowView row;
      if (k + 1 < count) {
        while (file->nextRowAt() < starts[k] && file->next(row)) takeAirportRow(*file, row, piece);
        piece.meets = file->nextRowAt() == starts[k];
      } else {
        while (file->next(row)) takeAirportRow(*file, row, piece);
        piece.meets = true;
      }
      piece.meets = piece.meets && file->endError().empty();
      piece.lines = file->line();
    }
  });
  for (const AirportRows& piece : pieces)
    if (!piece.meets) return false;
  return true;
}

void OurAirportsImport::joinAirportRows(std::vector<AirportRows>& pieces) {
  size_t candidates = 0, chosen = 0;
  for (const AirportRows& piece : pieces) {
    candidates += piece.candidates.size();
    chosen += piece.chosen.size();
  }
  candidates_.reserve(candidates);
  positions_.reserve(candidates);
  chosen_.reserve(chosen);
  long lineOffset = 0;  // the lines of the file before the piece
  for (AirportRows& piece : pieces) {
    for (const auto& [line, note] : piece.badRows) io_.err << "nvdb: line " + std::to_string(line + lineOffset) + note;
    bad_ += static_cast<long>(piece.badRows.size());
    for (Chosen& c : piece.chosen) {
      c.line += lineOffset;
      c.candidate += candidates_.size();
      chosen_.push_back(std::move(c));
    }
    std::move(piece.candidates.begin(), piece.candidates.end(), std::back_inserter(candidates_));
    positions_.insert(positions_.end(), piece.positions.begin(), piece.positions.end());
    lineOffset += piece.lines - 1;
    piece = {};
  }
}

bool OurAirportsImport::readAirports() {
  std::optional<OurAirportsCsv> file;
  const auto open = [&] {
    file.emplace(inv_.file, io_.in);
    if (const std::string why = file->open(inv_.encoding, kAirportsColumns); !why.empty()) {
      io_.err << "nvdb: " + why + "; nothing imported\n";
      return false;
    }
    return true;
  };
  if (!open()) return false;
  using C = AirportsColumns;
  nameColumn_ = file->column(C::Name);
  elevationColumn_ = file->column(C::Elevation);
  regionColumn_ = file->column(C::Region);

  // In pieces where the text is UTF-8, checked where it lies; standard input in one.
  std::vector<AirportRows> pieces;
  const std::unique_ptr<TextDecoder> decoder = TextDecoder::ForEncoding(inv_.encoding);
  const std::vector<uint64_t> starts = inv_.file != "-" && decoder && decoder->checksOnly()
                                           ? RowPieceStarts(inv_.file, MostPieces, LeastPiece)
                                           : std::vector<uint64_t>();
  if (starts.empty() || !readAirportPieces(*file, starts, pieces)) {
    if (!starts.empty() && !open()) return false;
    pieces.assign(1, {});
    CsvRowView row;
    while (file->next(row)) takeAirportRow(*file, row, pieces[0]);
    pieces[0].lines = file->line();
    if (const std::string why = file->endError(); !why.empty()) {
      joinAirportRows(pieces);
      io_.err << "nvdb: " + why + "; nothing imported\n";
      return false;
    }
  }
  joinAirportRows(pieces);
  std::vector<std::string_view> idents;
  idents.reserve(candidates_.size());
  for (const Candidate& c : candidates_) idents.push_back(c.ident);
  byIdent_.emplace(std::move(idents));
  return true;
}

}  // namespace nvk::nvdb::ourairports
