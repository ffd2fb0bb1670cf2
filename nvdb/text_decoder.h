#pragma once
// Input text in its encoding turned into UTF-8, a piece at a time: UTF-8
// itself is only checked; any other encoding (latin1, cp1252, cp437, or
// whatever else the C library's iconv knows) is decoded by iconv.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace nvk::nvdb {

class TextDecoder {
 public:
  // The decoder of an encoding name, in any letter case; nothing for a name
  // iconv does not know. Empty, "utf-8" and "utf8" name UTF-8.
  static std::unique_ptr<TextDecoder> ForEncoding(const std::string& name);
  virtual ~TextDecoder() = default;

  // The name to show in messages: "UTF-8", or the name as given.
  virtual const std::string& name() const = 0;
  // Appends the UTF-8 form of the bytes to out. A sequence cut at the end of
  // the piece is kept and finished by the next piece. On a byte that is not
  // valid in the encoding it stops: out then ends with the text before that
  // byte, badByte() names it, and false is returned (the decoder is then spent).
  virtual bool decode(std::string_view bytes, std::string& out) = 0;
  // The end of the input: false when it ended inside a sequence (badByte()
  // then names the sequence's first byte).
  bool finish();
  unsigned char badByte() const { return badByte_; }
  // Whether the decoder only checks its input (UTF-8): the text is then the
  // input itself, which can be checked where it lies (ScanUtf8).
  virtual bool checksOnly() const { return false; }

 protected:
  // The bytes of a piece behind the sequence the last piece cut short, if
  // any (joined then holds them both).
  std::string_view afterHeld(std::string_view bytes, std::string& joined);
  // Stops at a byte that is not valid: the decoder is spent.
  bool fail(unsigned char byte);

  std::string held_;  // a sequence cut at the end of the last piece
  bool spent_ = false;

 private:
  unsigned char badByte_ = 0;
};

// UTF-8 checked where it lies: how many bytes from the start are whole
// valid sequences, and what ends them there: the end of the bytes, a
// sequence cut short by the end that more bytes may finish, or a byte that
// begins no valid sequence.
struct Utf8Run {
  enum class End { Whole, Cut, Bad };
  size_t valid = 0;
  End end = End::Whole;
};
Utf8Run ScanUtf8(std::string_view bytes);

// Where the next character of a text goes: its line (a line ends with CR LF,
// CR or LF) and its column (UTF-8 characters from the start of the line),
// both from 1.
struct TextPosition {
  long line = 1;
  long column = 1;
  bool afterCr = false;
  void advance(std::string_view utf8);
};

}  // namespace nvk::nvdb
