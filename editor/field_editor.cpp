#include "editor/field_editor.h"

#include <algorithm>
#include <string>

#include "screen/platform/pc_keys.h"

namespace nvk {

namespace {

constexpr int LockIndicatorRow = 25;
constexpr int LockIndicatorCol = 73;
constexpr uint8_t LockBits = 0x60;  // Num Lock and Caps Lock
constexpr int LockToneBase = 400;   // hertz; plus the lock state
constexpr double LockToneTicks = 0.3;
constexpr int CursorStartEditing = 6;  // an underline on an 8-line cell
constexpr int CursorStartHidden = 13;  // past the end line: no visible cursor
constexpr int CursorEnd = 7;
constexpr int FirstPrintable = 32;
constexpr int LastPrintable = 126;
constexpr int AutoExitWidth = 2;  // fields this narrow are left once they are full

// One visit to one field: the working text W, the cursor C and the text end E
// (both counted from 1), and the field's origin on the screen.
class FieldSession {
 public:
  FieldSession(Toolkit& tk, FieldEdit& edit) : tk_(tk), edit_(edit), screen_(tk.pc.screen()) {}

  void run() {
    edit_.EditExitFlag = false;
    edit_.EditExitKey = 0;
    c_ = 1;
    // A key typed ahead is kept: the user may type on into the next field
    // before it is drawn, and no keystroke is thrown away.
    row0_ = screen_.cursorRow();
    col0_ = screen_.cursorCol();
    n_ = std::max(1, edit_.EditWidth);
    w_ = edit_.EditInitialText.substr(0, static_cast<size_t>(n_));
    w_.resize(static_cast<size_t>(n_), ' ');
    e_ = std::min(static_cast<int>(edit_.EditInitialText.size()), n_ + 1);
    edit_.EditInitialText.clear();
    screen_.setColor(tk_.BackColor, tk_.ForeColor);
    redisplay();

    for (;;) {
      const std::string key = tk_.pc.readKey();
      showLockChange();
      if (key.empty()) continue;
      if (key == CharKey(ascii::CtrlC)) {
        // Left at once, the field as shown and still reversed.
        edit_.EditResult = w_;
        return;
      }
      const bool done = key.size() >= 2 && key[0] == '\0' ? extendedKey(static_cast<uint8_t>(key[1]))
                                                          : characterKey(static_cast<uint8_t>(key[0]));
      if (done) {
        finish();
        return;
      }
    }
  }

 private:
  // A change of Num Lock or Caps Lock redraws the indicator with a tone. The
  // key read in the same pass is still handled.
  void showLockChange() {
    const int locks = tk_.pc.lockFlags() & LockBits;
    if (locks == edit_.LockShown) return;
    screen_.locate(LockIndicatorRow, LockIndicatorCol);
    screen_.print(tk_.LockIndicators[static_cast<size_t>(locks / 32)]);
    edit_.LockShown = locks;
    tk_.pc.tone(LockToneBase + locks, LockToneTicks);
    moveCursor();
  }

  void moveCursor() { screen_.locate(row0_, col0_ + c_ - 1); }

  void redisplay() {
    screen_.putText(row0_, col0_, w_, screen_.currentAttr());
    screen_.setCursorVisible(true);
    screen_.setCursorShape(CursorStartEditing, CursorEnd);
    moveCursor();
  }

  // True when the key leaves the field.
  bool extendedKey(int code) {
    switch (code) {
      case scan::Right:
        if (c_ < e_ - 1) ++c_;
        moveCursor();
        return false;
      case scan::Left:
        if (c_ > 1) --c_;
        moveCursor();
        return false;
      case scan::Home:
        c_ = 1;
        moveCursor();
        return false;
      case scan::End:
        c_ = std::max(1, e_ - 1);
        moveCursor();
        return false;
      case scan::Del:
        if (c_ > n_) return false;  // past the field: nothing to delete
        w_ = w_.substr(0, static_cast<size_t>(c_ - 1)) + w_.substr(static_cast<size_t>(c_)) + " ";
        e_ = std::max(0, e_ - 1);
        redisplay();
        return false;
      case scan::CtrlEnd:
        if (c_ > n_) return false;
        w_ = w_.substr(0, static_cast<size_t>(c_ - 1));
        w_.resize(static_cast<size_t>(n_), ' ');
        e_ = c_ - 1;
        redisplay();
        return false;
      case scan::CtrlRight:
        if (c_ == e_ + 1) return leaveWith(scan::CtrlRight);
        // To the first position after a blank, never past the field.
        while (c_ < n_ + 1) {
          ++c_;
          if (c_ == e_ + 1 || w_[static_cast<size_t>(c_ - 2)] == ' ') break;
        }
        moveCursor();
        return false;
      case scan::CtrlLeft:
        if (c_ == 1) return leaveWith(scan::CtrlLeft);
        do {
          --c_;
        } while (c_ != 1 && w_[static_cast<size_t>(c_ - 2)] != ' ');
        moveCursor();
        return false;
      default:
        return leaveWith(code);  // Up, Down, PgUp, PgDn, Ins, Shift+Tab and the rest
    }
  }

  bool characterKey(int code) {
    if (code == ascii::Enter) return true;
    if (code == ascii::Esc) return leaveWith(ascii::Esc);
    if (code == ascii::Backspace) {
      if (c_ > 1) {
        w_ = w_.substr(0, static_cast<size_t>(c_ - 2)) + w_.substr(static_cast<size_t>(c_ - 1)) + " ";
        w_.resize(static_cast<size_t>(n_));
        e_ = std::max(0, e_ - 1);
        --c_;
        redisplay();
      }
      return false;
    }
    if (c_ > n_) return false;  // past the field only Backspace acts
    if (code < FirstPrintable || code > LastPrintable) return false;  // Tab, F1 to F9 and the rest
    return type(static_cast<char>(code));
  }

  bool type(char k) {
    w_[static_cast<size_t>(c_ - 1)] = k;
    if (c_ == 1) {
      // A character on the first position starts a new value.
      w_ = std::string(1, k) + std::string(static_cast<size_t>(n_ - 1), ' ');
      screen_.putText(row0_, col0_, w_, screen_.currentAttr());
      e_ = 1;
    }
    screen_.putText(row0_, col0_ + c_ - 1, std::string(1, k), screen_.currentAttr());
    ++c_;
    if (c_ > e_) e_ = c_ - 1;
    if (n_ <= AutoExitWidth && e_ >= n_) return true;
    redisplay();
    return false;
  }

  bool leaveWith(int code) {
    edit_.EditExitFlag = true;
    edit_.EditExitKey = code;
    return true;
  }

  void finish() {
    screen_.setColor(tk_.ForeColor, tk_.BackColor);
    screen_.locate(row0_, col0_);
    screen_.setCursorShape(CursorStartHidden, CursorEnd);
    screen_.print(w_);
    edit_.EditResult = w_.substr(0, static_cast<size_t>(std::clamp(e_, 0, n_)));
  }

  Toolkit& tk_;
  FieldEdit& edit_;
  CellScreen& screen_;
  std::string w_;
  int n_ = 1;
  int c_ = 1;
  int e_ = 0;
  int row0_ = 1, col0_ = 1;
};

}  // namespace

void EditField(Toolkit& tk, FieldEdit& edit) { FieldSession(tk, edit).run(); }

}  // namespace nvk
