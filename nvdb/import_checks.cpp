/*
 * Turns two tests made elsewhere into a yes or no, writing to io.err only on a no, so that a
 * caller need only stop with its exit status.
 */
#include "nvdb/import_checks.h"

#include "nvdb/text_convert.h"
#include "nvdb/text_decoder.h"

namespace nvk::nvdb {

bool EncodingKnown(const std::string& encoding, Streams& io) {
  if (TextDecoder::ForEncoding(encoding)) return true;
  io.err << "nvdb: " + QuotedText(encoding) + " names no encoding iconv knows (iconv -l lists them)\n"
         << UsageLine(Command::Import) << "\n";
  return false;
}

bool DataBaseUsable(const DataBase& db, const std::string& directory, Streams& io) {
  // The hint is handed over for the message; an empty message means usable.
  const std::string why = db.unusableMessage(directory, " (nvdb init makes one)");
  if (why.empty()) return true;
  io.err << "nvdb: " << why << "\n";
  return false;
}

}  // namespace nvk::nvdb
