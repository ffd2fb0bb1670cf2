#pragma once
// The import's input: a file, or standard input for "-". It is read twice:
// first whole, to check that every byte of it is text in its encoding before
// the import writes anything, then from its start again as UTF-8 text for the
// CSV reader. Input that cannot be read twice (a pipe, a terminal) is kept in
// an unnamed temporary file ($TMPDIR, else /tmp) during the first reading.
#include <istream>
#include <memory>
#include <streambuf>
#include <string>

#include "nvdb/text_decoder.h"

namespace nvk::nvdb {

// Why a file cannot be opened or read, in a few words: "no such file",
// "permission denied", "is a directory", ... (the C library's text otherwise).
std::string FileErrorText(int errnoValue);

class ImportInput {
 public:
  // name: a file name, or "-" for standardInput.
  ImportInput(const std::string& name, std::istream& standardInput);
  ~ImportInput();
  ImportInput(const ImportInput&) = delete;
  ImportInput& operator=(const ImportInput&) = delete;

  // How messages name the input: the file name, or "standard input".
  const std::string& displayName() const { return displayName_; }
  // Why the file could not be opened; empty when it is open.
  const std::string& openError() const { return openError_; }

  // The first reading, decoding from the encoding (TextDecoder::ForEncoding).
  // Empty when the whole input is text in that encoding; otherwise what is
  // wrong: "line 2, column 5: byte FC is not valid UTF-8", or why it could not
  // be read.
  std::string check(const std::string& encoding);
  // The second reading: the text from its start as UTF-8, a byte order mark
  // at its start taken off. Only after check() has found nothing wrong.
  std::istream& text();
  // Instead of check() and text(), for an import that reads all of its input
  // before it writes anything: one reading, the text checked as it is
  // decoded; when a byte is not text in the encoding the text ends before it
  // and textError() names it as check() would ("line 2, column 5: byte FC is
  // not valid UTF-8"). Nothing for an encoding iconv does not know.
  std::istream* textCheckedOnce(const std::string& encoding);
  // After the text has been read to its end: why it ended early (the input
  // changed since the first reading, or a read failed); empty when it did not.
  std::string textError() const;

  class Source;  // where the bytes come from: a descriptor or a stream

 private:
  class DecodingBuffer;
  std::string displayName_;
  std::string openError_;
  std::unique_ptr<Source> source_;
  std::unique_ptr<Source> spool_;  // the first reading's copy of input that cannot be read twice
  std::unique_ptr<TextDecoder> decoder_;
  std::unique_ptr<DecodingBuffer> buffer_;
  std::unique_ptr<std::istream> text_;
};

}  // namespace nvk::nvdb
