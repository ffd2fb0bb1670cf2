#include "screen/platform/terminal/key_decoder.h"

#include <string>
#include <vector>

#include "screen/platform/cp437.h"
#include "screen/platform/pc_keys.h"

namespace nvk {

namespace {

constexpr char Esc = '\x1b';
constexpr size_t LongestSequence = 32;  // anything longer is noise

// The PC scan codes of a cursor-block key, plain (and with Shift, which the
// PC reports as the plain key), with Ctrl and with Alt.
struct BlockKey {
  const char* csiFinal;  // final byte of the CSI 1;m form, or nullptr
  const char* tildeNumber;  // number of the CSI n~ form, or nullptr
  uint8_t plain, ctrl, alt;
};

constexpr BlockKey kBlockKeys[] = {
    {"A", nullptr, scan::Up, 141, 152},           {"B", nullptr, scan::Down, 145, 160},
    {"C", nullptr, scan::Right, scan::CtrlRight, 157}, {"D", nullptr, scan::Left, scan::CtrlLeft, 155},
    {"H", "1", scan::Home, scan::CtrlHome, 151},  {"F", "4", scan::End, scan::CtrlEnd, 159},
    {nullptr, "2", scan::Ins, 146, 162},          {nullptr, "3", scan::Del, 147, 163},
    {nullptr, "5", scan::PgUp, 132, 153},         {nullptr, "6", scan::PgDn, 118, 161},
};

// F1 to F12: the key text unmodified, and the PC scan codes with Shift, Ctrl, Alt.
struct FunctionKeyCodes {
  int number;
  const char* tildeNumber;
  uint8_t shift, ctrl, alt;
};

constexpr FunctionKeyCodes kFunctionKeys[] = {
    {1, "11", 84, 94, 104},  {2, "12", 85, 95, 105},  {3, "13", 86, 96, 106},   {4, "14", 87, 97, 107},
    {5, "15", 88, 98, 108},  {6, "17", 89, 99, 109},  {7, "18", 90, 100, 110},  {8, "19", 91, 101, 111},
    {9, "20", 92, 102, 112}, {10, "21", 93, 103, 113}, {11, "23", 135, 137, 139}, {12, "24", 136, 138, 140},
};

std::string PlainFunctionKey(int n) {
  if (n <= 9) return FunctionKey(n);  // the soft-key texts 201 to 209
  if (n == 10) return ExtendedKey(scan::F10);
  return ExtendedKey(n == 11 ? 133 : 134);
}

// The modifier parameter of xterm's forms: 2 Shift, 3 Alt, 5 Ctrl, 6 Shift+Ctrl.
enum class Modifier { Shift, Alt, Ctrl };
struct ModifierParam {
  const char* number;
  Modifier modifier;
};
constexpr ModifierParam kModifiers[] = {
    {"2", Modifier::Shift}, {"3", Modifier::Alt}, {"5", Modifier::Ctrl}, {"6", Modifier::Ctrl}};

std::map<std::string, std::string> StandardSequences() {
  std::map<std::string, std::string> t;
  const std::string csi = "\x1b[";
  const std::string ss3 = "\x1bO";

  for (const BlockKey& k : kBlockKeys) {
    const std::string plain = ExtendedKey(k.plain);
    if (k.csiFinal) {
      t[csi + k.csiFinal] = plain;  // normal cursor mode
      t[ss3 + k.csiFinal] = plain;  // application cursor mode
    }
    if (k.tildeNumber) t[csi + k.tildeNumber + "~"] = plain;
    for (const ModifierParam& m : kModifiers) {
      const uint8_t code = m.modifier == Modifier::Shift ? k.plain : m.modifier == Modifier::Ctrl ? k.ctrl : k.alt;
      if (k.csiFinal) t[csi + "1;" + m.number + k.csiFinal] = ExtendedKey(code);
      if (k.tildeNumber) t[csi + k.tildeNumber + ";" + m.number + "~"] = ExtendedKey(code);
    }
  }
  // rxvt: Home and End as 7~ and 8~, Ctrl forms ending in ^, Ctrl+arrows in SS3 lower case.
  t[csi + "7~"] = ExtendedKey(scan::Home);
  t[csi + "8~"] = ExtendedKey(scan::End);
  t[csi + "7^"] = ExtendedKey(scan::CtrlHome);
  t[csi + "8^"] = ExtendedKey(scan::CtrlEnd);
  t[csi + "5^"] = ExtendedKey(132);
  t[csi + "6^"] = ExtendedKey(118);
  t[ss3 + "d"] = ExtendedKey(scan::CtrlLeft);
  t[ss3 + "c"] = ExtendedKey(scan::CtrlRight);

  for (const FunctionKeyCodes& f : kFunctionKeys) {
    t[csi + f.tildeNumber + "~"] = PlainFunctionKey(f.number);
    for (const ModifierParam& m : kModifiers) {
      const uint8_t code = m.modifier == Modifier::Shift ? f.shift : m.modifier == Modifier::Ctrl ? f.ctrl : f.alt;
      t[csi + f.tildeNumber + ";" + m.number + "~"] = ExtendedKey(code);
      if (f.number <= 4) t[csi + "1;" + m.number + static_cast<char>('P' + f.number - 1)] = ExtendedKey(code);
    }
  }
  for (int n = 1; n <= 4; ++n) t[ss3 + static_cast<char>('P' + n - 1)] = FunctionKey(n);  // xterm, tmux, screen
  for (int n = 1; n <= 5; ++n) t[csi + "[" + static_cast<char>('A' + n - 1)] = FunctionKey(n);  // Linux console

  t[csi + "Z"] = ExtendedKey(scan::ShiftTab);
  t[ss3 + "M"] = CharKey(13);  // keypad Enter in application keypad mode
  return t;
}

bool IsPrintable(unsigned char b) { return b >= 0x20 && b <= 0x7E; }
bool IsCsiParameterOrIntermediate(unsigned char b) { return b >= 0x20 && b <= 0x3F; }
bool IsFinalByte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// The length of a UTF-8 character from its first byte (0 for a byte that cannot start one).
size_t Utf8Length(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

}  // namespace

KeyDecoder::KeyDecoder() : sequences_(StandardSequences()) {}

void KeyDecoder::addSequence(std::string bytes, std::string keyText) {
  if (bytes.size() < 2 || bytes[0] != Esc || bytes.size() > LongestSequence) return;
  sequences_[std::move(bytes)] = std::move(keyText);
}

void KeyDecoder::feed(std::string_view bytes) {
  ++reads_;
  for (char c : bytes) byte(static_cast<unsigned char>(c));
}

void KeyDecoder::timeOut() {
  if (pending_.size() == 1) {
    keys_.push_back(CharKey(27));
  } else if (pending_.size() == 2 && altCandidate_) {
    // ESC [ or ESC O that came together and nothing after: Alt+[ or Alt+O.
    keys_.push_back(AltKeyOfCharacter(static_cast<unsigned char>(pending_[1])));
  }
  pending_.clear();
  utf8_.clear();
}

std::string KeyDecoder::takeKey() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

size_t KeyDecoder::dropKeysAfter(size_t count) {
  size_t dropped = 0;
  for (; keys_.size() > count; ++dropped) keys_.pop_back();
  return dropped;
}

bool KeyDecoder::isPrefixOfSequence(const std::string& bytes) const {
  auto it = sequences_.lower_bound(bytes);
  return it != sequences_.end() && it->first.compare(0, bytes.size(), bytes) == 0;
}

void KeyDecoder::byte(unsigned char b) {
  if (!pending_.empty()) {
    escapeByte(b);
  } else if (!utf8_.empty()) {
    utf8Byte(b);
  } else {
    plainByte(b);
  }
}

void KeyDecoder::escapeByte(unsigned char b) {
  const bool loneEsc = pending_.size() == 1;
  if (loneEsc && b == '\t') {
    // The Linux console sends Shift+Tab as ESC TAB.
    pending_.clear();
    keys_.push_back(ExtendedKey(scan::ShiftTab));
    return;
  }
  if (b == 0x1b || b < 0x20 || b == 0x7f) {
    // A control byte cannot be part of a sequence: the sequence so far was a
    // lone Esc or is broken, and the byte is a key of its own.
    if (loneEsc) keys_.push_back(CharKey(27));
    pending_.clear();
    plainByte(b);
    return;
  }
  // A terminal sends Alt+key as ESC and the key's character in one write, so
  // they arrive in one read; a user's Esc and a following key never do.
  const bool alt = loneEsc && escRead_ == reads_ && IsPrintable(b);
  pending_ += static_cast<char>(b);
  if (auto it = sequences_.find(pending_); it != sequences_.end()) {
    keys_.push_back(it->second);
    pending_.clear();
    return;
  }
  if (isPrefixOfSequence(pending_)) {
    if (loneEsc) altCandidate_ = alt;
    return;
  }
  if (loneEsc && b != '[' && b != 'O') {
    pending_.clear();
    if (alt) {
      keys_.push_back(AltKeyOfCharacter(b));
      return;
    }
    // Esc, and then a key of its own that came later or is no character.
    keys_.push_back(CharKey(27));
    plainByte(b);
    return;
  }
  // An unknown sequence: swallowed whole, judged complete by its grammar.
  const bool csi = pending_[1] == '[';
  bool complete = false;
  if (!csi) {
    complete = pending_.size() >= 3;  // SS3 and its one final byte
  } else if (pending_.size() >= 3 && pending_[2] == '[') {
    complete = pending_.size() >= 4;  // the Linux console's ESC [ [ x
  } else if (pending_.size() >= 3) {
    if (b >= 0x80) {
      pending_.clear();  // not a sequence after all; the byte is a character of its own
      plainByte(b);
      return;
    }
    complete = IsFinalByte(b) || !IsCsiParameterOrIntermediate(b);
  }
  if (complete || pending_.size() >= LongestSequence) pending_.clear();
}

void KeyDecoder::utf8Byte(unsigned char b) {
  if ((b & 0xC0) != 0x80) {
    utf8_.clear();  // a broken character is dropped; the byte starts afresh
    plainByte(b);
    return;
  }
  utf8_ += static_cast<char>(b);
  if (utf8_.size() < Utf8Length(static_cast<unsigned char>(utf8_[0]))) return;
  const std::string cp437 = Utf8ToCp437(utf8_);
  utf8_.clear();
  // Only characters the PC has above 127; a glyph of a control code (such as
  // the note for 13) must not turn into that key.
  if (cp437.size() == 1 && static_cast<unsigned char>(cp437[0]) >= 128) keys_.push_back(cp437);
}

void KeyDecoder::plainByte(unsigned char b) {
  if (b == 0x1b) {
    pending_.assign(1, Esc);
    escRead_ = reads_;
    altCandidate_ = false;
  } else if (b == 0x7f || b == 0x08) {
    keys_.push_back(CharKey(8));  // Backspace, whichever of BS and DEL the terminal sends
  } else if (b == 0) {
    // Ctrl+Space: the PC has no one-character text for it.
  } else if (b < 0x80) {
    keys_.push_back(CharKey(b));  // Enter is CR (13) in raw mode, Ctrl+C is 3
  } else if (Utf8Length(b) > 0) {
    utf8_.assign(1, static_cast<char>(b));
  }
}

}  // namespace nvk
