/*
 * Checks how bytes from a terminal become PC key texts. feed() takes the bytes of one read,
 * finished keys are fetched with hasKey() and takeKey(), and an unfinished sequence stays in the
 * decoder until more bytes or timeOut() settle it. Where one read ends matters after Esc: a
 * character in the same read means Alt with that key, while one in a later read is a key of its
 * own. Most tests therefore decode a table of inputs both in one piece and byte by byte.
 */
#include "screen/platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/platform/pc_keys.h"

namespace nvk {
namespace {

using Keys = std::vector<std::string>;

// Takes the finished keys only; the start of a sequence stays in the decoder for the next feed().
Keys Drain(KeyDecoder& d) {
  Keys keys;
  while (d.hasKey()) keys.push_back(d.takeKey());
  return keys;
}

Keys DecodeAtOnce(const std::string& bytes) {
  KeyDecoder d;
  d.feed(bytes);
  return Drain(d);
}

// One decoder is kept for all the bytes and timeOut() is not called, so a sequence has to be
// completed by its own bytes.
Keys DecodeByteByByte(const std::string& bytes) {
  KeyDecoder d;
  Keys keys;
  for (char c : bytes) {
    d.feed(std::string(1, c));
    for (const std::string& k : Drain(d)) keys.push_back(k);
  }
  return keys;
}

// Key texts can hold zeros and control codes, so they are compared as numbers. The brackets keep
// keys apart: "a" and "b" give [97][98], a single key "ab" would give [97,98].
std::string Printable(const Keys& keys) {
  std::string out;
  for (const std::string& k : keys) {
    out += "[";
    // Without the cast, a byte such as 130 would print as a negative number where char is signed.
    for (size_t i = 0; i < k.size(); ++i) out += (i ? "," : "") + std::to_string(static_cast<unsigned char>(k[i]));
    out += "]";
  }
  return out;
}

struct Case {
  const char* what;
  std::string bytes;
  Keys keys;
};

// What terminals send for the keys the programs use (tmux and screen, xterm,
// rxvt, the Linux console) and the PC key texts they must become.
const std::vector<Case>& TerminalSequences() {
  // Static, so that the returned reference stays valid. In the longer forms the number after the
  // semicolon is 1 plus the modifiers, Shift 1, Alt 2 and Ctrl 4: in "\x1b[21;5~" 21 is F10 and 5
  // is Ctrl.
  static const std::vector<Case> cases = {
      {"F1 xterm/tmux", "\x1bOP", {FunctionKey(1)}},
      {"F2 xterm/tmux", "\x1bOQ", {FunctionKey(2)}},
      {"F3 xterm/tmux", "\x1bOR", {FunctionKey(3)}},
      {"F4 xterm/tmux", "\x1bOS", {FunctionKey(4)}},
      {"F1 rxvt", "\x1b[11~", {FunctionKey(1)}},
      {"F4 rxvt", "\x1b[14~", {FunctionKey(4)}},
      {"F1 Linux console", "\x1b[[A", {FunctionKey(1)}},
      {"F5 Linux console", "\x1b[[E", {FunctionKey(5)}},
      {"F5", "\x1b[15~", {FunctionKey(5)}},
      {"F6", "\x1b[17~", {FunctionKey(6)}},
      {"F7", "\x1b[18~", {FunctionKey(7)}},
      {"F8", "\x1b[19~", {FunctionKey(8)}},
      {"F9", "\x1b[20~", {FunctionKey(9)}},
      {"F10", "\x1b[21~", {ExtendedKey(scan::F10)}},
      {"F11", "\x1b[23~", {ExtendedKey(133)}},
      {"F12", "\x1b[24~", {ExtendedKey(134)}},
      {"Shift+F1", "\x1b[1;2P", {ExtendedKey(84)}},
      {"Ctrl+F10", "\x1b[21;5~", {ExtendedKey(103)}},
      {"Up", "\x1b[A", {ExtendedKey(scan::Up)}},
      {"Down", "\x1b[B", {ExtendedKey(scan::Down)}},
      {"Right", "\x1b[C", {ExtendedKey(scan::Right)}},
      {"Left", "\x1b[D", {ExtendedKey(scan::Left)}},
      {"Up in cursor-key mode", "\x1bOA", {ExtendedKey(scan::Up)}},
      {"Left in cursor-key mode", "\x1bOD", {ExtendedKey(scan::Left)}},
      {"Home tmux/screen", "\x1b[1~", {ExtendedKey(scan::Home)}},
      {"End tmux/screen", "\x1b[4~", {ExtendedKey(scan::End)}},
      {"Home xterm", "\x1b[H", {ExtendedKey(scan::Home)}},
      {"End xterm", "\x1b[F", {ExtendedKey(scan::End)}},
      {"Home xterm cursor-key mode", "\x1bOH", {ExtendedKey(scan::Home)}},
      {"End xterm cursor-key mode", "\x1bOF", {ExtendedKey(scan::End)}},
      {"Home rxvt", "\x1b[7~", {ExtendedKey(scan::Home)}},
      {"End rxvt", "\x1b[8~", {ExtendedKey(scan::End)}},
      {"Ins", "\x1b[2~", {ExtendedKey(scan::Ins)}},
      {"Del", "\x1b[3~", {ExtendedKey(scan::Del)}},
      {"PgUp", "\x1b[5~", {ExtendedKey(scan::PgUp)}},
      {"PgDn", "\x1b[6~", {ExtendedKey(scan::PgDn)}},
      {"Ctrl+Left", "\x1b[1;5D", {ExtendedKey(scan::CtrlLeft)}},
      {"Ctrl+Right", "\x1b[1;5C", {ExtendedKey(scan::CtrlRight)}},
      {"Ctrl+End", "\x1b[1;5F", {ExtendedKey(scan::CtrlEnd)}},
      {"Ctrl+Home", "\x1b[1;5H", {ExtendedKey(scan::CtrlHome)}},
      {"Ctrl+End tilde form", "\x1b[4;5~", {ExtendedKey(scan::CtrlEnd)}},
      {"Ctrl+Left rxvt", "\x1bOd", {ExtendedKey(scan::CtrlLeft)}},
      {"Ctrl+Right rxvt", "\x1bOc", {ExtendedKey(scan::CtrlRight)}},
      {"Ctrl+End rxvt", "\x1b[8^", {ExtendedKey(scan::CtrlEnd)}},
      {"Shift+Left is Left", "\x1b[1;2D", {ExtendedKey(scan::Left)}},
      {"Alt+Up", "\x1b[1;3A", {ExtendedKey(152)}},
      {"Ctrl+PgDn", "\x1b[6;5~", {ExtendedKey(118)}},
      {"Shift+Tab", "\x1b[Z", {ExtendedKey(scan::ShiftTab)}},
      {"Shift+Tab on the Linux console", "\x1b\t", {ExtendedKey(scan::ShiftTab)}},
      {"Shift+Tab twice on the Linux console", "\x1b\t\x1b\t", {ExtendedKey(scan::ShiftTab), ExtendedKey(scan::ShiftTab)}},
      {"keypad Enter", "\x1bOM", {CharKey(13)}},
      {"Enter", "\r", {CharKey(13)}},
      {"Backspace as DEL", "\x7f", {CharKey(8)}},
      {"Backspace as BS", "\x08", {CharKey(8)}},
      {"Ctrl+C", "\x03", {CharKey(3)}},
      {"Tab", "\t", {CharKey(9)}},
      {"printable text", "aZ 9~", {"a", "Z", " ", "9", "~"}},
      {"keys back to back", "\x1bOPx\x1b[Aq", {FunctionKey(1), "x", ExtendedKey(scan::Up), "q"}},
      {"e acute (UTF-8) is its PC byte", "\xc3\xa9", {CharKey(130)}},
      {"pound sign", "\xc2\xa3", {CharKey(156)}},
      {"a box glyph typed", "\xe2\x95\x94", {CharKey(201)}},
  };
  return cases;
}

TEST(KeyDecoder, TerminalSequencesBecomePcKeyTexts) {
  for (const Case& c : TerminalSequences()) {
    EXPECT_EQ(Printable(DecodeAtOnce(c.bytes)), Printable(c.keys)) << c.what;
  }
}

TEST(KeyDecoder, SequencesSplitAcrossReadsDecodeTheSame) {
  for (const Case& c : TerminalSequences()) {
    EXPECT_EQ(Printable(DecodeByteByByte(c.bytes)), Printable(c.keys)) << c.what;
  }
}

TEST(KeyDecoder, LoneEscIsTheEscKeyOnlyOnceTheTimeIsOver) {
  KeyDecoder d;
  d.feed("\x1b");
  EXPECT_FALSE(d.hasKey()) << "Esc could still be the start of a sequence";
  EXPECT_TRUE(d.waitingForMore());
  d.timeOut();
  EXPECT_EQ(Drain(d), Keys{CharKey(27)});
  EXPECT_FALSE(d.waitingForMore());
}

TEST(KeyDecoder, EscFollowedByOtherKeys) {
  // A control byte, another Esc or a byte outside ASCII cannot make an Alt key here, so the first
  // Esc is given out at once and no time-out is needed.
  const std::vector<Case> cases = {
      {"Esc then Enter", "\x1b\r", {CharKey(27), CharKey(13)}},
      {"Esc then Ctrl+C", "\x1b\x03", {CharKey(27), CharKey(3)}},
      {"Esc then a sequence", "\x1b\x1bOP", {CharKey(27), FunctionKey(1)}},
      {"Esc then e acute", "\x1b\xc3\xa9", {CharKey(27), CharKey(130)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Printable(DecodeAtOnce(c.bytes)), Printable(c.keys)) << c.what;
    EXPECT_EQ(Printable(DecodeByteByByte(c.bytes)), Printable(c.keys)) << c.what << " (byte by byte)";
  }
  // A user's Esc and the key after it come in reads of their own.
  EXPECT_EQ(Printable(DecodeByteByByte("\x1b" "a")), Printable({CharKey(27), "a"}));
  // The literal is split because a hex escape takes in every hex digit that follows, and "\x1b5"
  // would be one escape.
  EXPECT_EQ(Printable(DecodeByteByByte("\x1b" "5")), Printable({CharKey(27), "5"}));
  KeyDecoder twice;
  // The second Esc proves that the first was a key, but may itself begin a sequence and so has to
  // wait.
  twice.feed("\x1b\x1b");
  EXPECT_EQ(Drain(twice), Keys{CharKey(27)});
  twice.timeOut();
  EXPECT_EQ(Drain(twice), Keys{CharKey(27)}) << "the second Esc after the time-out";
}

TEST(KeyDecoder, EscAndACharacterInOneReadAreAltWithThatKey) {
  // As the PC keyboard service reports Alt with a key: 0 and the key's scan
  // code (Alt with a digit 120 to 129, with - and = 130 and 131).
  const std::vector<Case> cases = {
      {"Alt+Q", "\x1bq", {ExtendedKey(16)}},
      {"Alt+Shift+Q is the same key", "\x1bQ", {ExtendedKey(16)}},
      {"Alt+P", "\x1bp", {ExtendedKey(25)}},
      {"Alt+A", "\x1b" "a", {ExtendedKey(30)}},
      {"Alt+L", "\x1bl", {ExtendedKey(38)}},
      {"Alt+Z", "\x1bz", {ExtendedKey(44)}},
      {"Alt+M", "\x1bm", {ExtendedKey(50)}},
      {"Alt+1", "\x1b" "1", {ExtendedKey(120)}},
      {"Alt+Shift+1", "\x1b!", {ExtendedKey(120)}},
      {"Alt+0", "\x1b" "0", {ExtendedKey(129)}},
      {"Alt+-", "\x1b-", {ExtendedKey(130)}},
      {"Alt+=", "\x1b=", {ExtendedKey(131)}},
      {"Alt+;", "\x1b;", {ExtendedKey(39)}},
      {"Alt+/", "\x1b/", {ExtendedKey(53)}},
      {"Alt+Space is the blank", "\x1b ", {" "}},
      {"Alt keys among others", "ab\x1bqx\x1bw", {"a", "b", ExtendedKey(16), "x", ExtendedKey(17)}},
      {"a sequence is still a sequence", "\x1bOP\x1b[A", {FunctionKey(1), ExtendedKey(scan::Up)}},
  };
  // Decoded in one piece only: byte by byte the same input gives Esc and then the character.
  for (const Case& c : cases) EXPECT_EQ(Printable(DecodeAtOnce(c.bytes)), Printable(c.keys)) << c.what;

  // ESC [ and ESC O begin sequences: Alt+[ and Alt+O once nothing follows in time.
  for (const auto& [bytes, key] : {std::pair{"\x1b[", ExtendedKey(26)}, std::pair{"\x1bO", ExtendedKey(24)}}) {
    KeyDecoder d;
    // Both bytes have to come in one read. When they come in two, the time-out drops them, as the
    // test of unfinished sequences shows.
    d.feed(bytes);
    EXPECT_FALSE(d.hasKey()) << bytes;
    d.timeOut();
    EXPECT_EQ(Printable(Drain(d)), Printable({key})) << bytes;
  }
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  // The "x" after a sequence shows where swallowing stops: too early would leave stray characters,
  // too late would lose the "x". Text between paste brackets is kept. The musical note is the
  // glyph of byte 13 in code page 437 and must not turn into Enter. Broken UTF-8 loses its bad
  // byte but not the "a" after it.
  const std::vector<Case> cases = {
      {"unknown tilde key", "\x1b[99~x", {"x"}},
      {"unknown modifier", "\x1b[1;9Ax", {"x"}},
      {"unknown final byte", "\x1b[5zx", {"x"}},
      {"many parameters", "\x1b[1;2;3;4;5;6mx", {"x"}},
      {"private parameter", "\x1b[?1;2cx", {"x"}},
      {"unknown SS3", "\x1bOzx", {"x"}},
      {"unknown Linux console key", "\x1b[[Zx", {"x"}},
      {"paste bracket", "\x1b[200~ab\x1b[201~", {"a", "b"}},
      {"focus report", "\x1b[I\x1b[O", {}},
      {"NUL (Ctrl+Space)", std::string("a\0b", 3), {"a", "b"}},
      {"UTF-8 outside code page 437", "\xe2\x82\xac" "x", {"x"}},
      {"a glyph of a control code is not that key", "\xe2\x99\xaa", {}},
      {"broken UTF-8", "\xc3" "a", {"a"}},
      {"stray continuation byte", "\xa9" "a", {"a"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Printable(DecodeAtOnce(c.bytes)), Printable(c.keys)) << c.what;
    EXPECT_EQ(Printable(DecodeByteByByte(c.bytes)), Printable(c.keys)) << c.what << " (byte by byte)";
  }
}

TEST(KeyDecoder, AnUnfinishedSequenceIsDroppedAtTheTimeOut) {
  // Each entry is a list of reads, so "\x1b" and "[" in separate reads are not the Alt+[ of a
  // single read.
  for (const std::vector<std::string>& reads : std::vector<std::vector<std::string>>{
           {"\x1b[1;5"}, {"\x1b[["}, {"\xe2\x95"}, {"\x1b", "["}, {"\x1b", "O"}}) {
    KeyDecoder d;
    for (const std::string& r : reads) d.feed(r);
    EXPECT_FALSE(d.hasKey());
    EXPECT_TRUE(d.waitingForMore());
    d.timeOut();
    EXPECT_FALSE(d.hasKey()) << "no stray characters from " << Printable(reads);
    // Shows that the time-out left nothing behind that could swallow or change the next key.
    d.feed("x");
    EXPECT_EQ(Drain(d), Keys{"x"}) << "decoding goes on afresh";
  }
}

TEST(KeyDecoder, AControlByteBreaksASequenceAndCounts) {
  // The sequence begun before the control byte disappears, digits included, but the control byte
  // still counts as a key, so Ctrl+C and Enter are not lost.
  EXPECT_EQ(Printable(DecodeAtOnce("\x1b[1\x03")), Printable({CharKey(3)}));
  EXPECT_EQ(Printable(DecodeAtOnce("\x1b[1;\r")), Printable({CharKey(13)}));
}

TEST(KeyDecoder, AddedSequencesAreDecodedAndOthersAreRefused) {
  KeyDecoder d;
  d.addSequence("\x1b[11^", ExtendedKey(94));  // a terminal's own Ctrl+F1
  d.addSequence("\x7f", "X");                  // not an escape sequence: refused
  d.addSequence("\x1b[A", ExtendedKey(scan::Down));  // replaces the built-in meaning
  // One read holds all three: the added sequence gives its key, "\x7f" is still Backspace, and the
  // arrow has its new meaning.
  d.feed("\x1b[11^\x7f\x1b[A");
  EXPECT_EQ(Printable(Drain(d)), Printable({ExtendedKey(94), CharKey(8), ExtendedKey(scan::Down)}));
}

}  // namespace
}  // namespace nvk
