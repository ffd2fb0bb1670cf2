#pragma once
// What the programs take from the PC: the text screen, the keyboard and its
// lock keys, the clock, the speaker, the printer ports, files and program
// replacement. Two implementations: the terminal and a headless one for tests.
#include <cstdint>
#include <string>
#include <vector>

#include "screen/platform/cell_screen.h"
#include "screen/platform/dos_files.h"
#include "screen/platform/pc_keys.h"

namespace nvk {

// Bits of the keyboard flags byte that hold the toggle states.
namespace lockbit {
constexpr uint8_t Scroll = 0x10;
constexpr uint8_t Num = 0x20;
constexpr uint8_t Caps = 0x40;
constexpr uint8_t Insert = 0x80;
}  // namespace lockbit

// Printer status bits, as the PC's printer service reports them.
namespace printerbit {
constexpr uint8_t TimeOut = 0x01;
constexpr uint8_t IoError = 0x08;
constexpr uint8_t Selected = 0x10;
constexpr uint8_t PaperOut = 0x20;
constexpr uint8_t Acknowledge = 0x40;
constexpr uint8_t NotBusy = 0x80;
constexpr uint8_t Ready = NotBusy | Selected;  // exactly 90 hex
}  // namespace printerbit

// Clock ticks per day: the count restarts at midnight.
constexpr uint32_t TicksPerDay = 0x1800B0;

class Platform {
 public:
  virtual ~Platform() = default;

  CellScreen& screen() { return screen_; }
  const CellScreen& screen() const { return screen_; }
  virtual DosFiles& files() = 0;

  // Keyboard. readKey gives the next key text, empty when none is there. An
  // empty read means the program waits for a key: the platform may hold the
  // call until a key comes or until something the program has read since its
  // last key read (the time text, the tick count, the lock keys) can have
  // changed, so a wait loop costs no CPU. keyWaiting never holds the program:
  // busy work (a scan between its records) and reads that only drop a key
  // typed ahead ask it first.
  virtual std::string readKey() = 0;
  virtual bool keyWaiting() = 0;
  virtual KeyCodes waitKey() = 0;  // waits; character and scan code
  // The toggle states in the bits of the PC keyboard flags byte (lockbit).
  virtual uint8_t lockFlags() = 0;
  virtual void setLockFlags(uint8_t flags) = 0;

  // Clock: ticks since midnight (18.2 a second), "hh:mm:ss" and "mm-dd-yyyy".
  virtual uint32_t ticks() = 0;
  virtual std::string timeText() = 0;
  virtual std::string dateText() = 0;

  // Speaker: a tone of a frequency for a number of clock ticks, and the beep.
  virtual void tone(int hertz, double ticks) = 0;
  virtual void beep() = 0;

  // Printer ports 1 to 3: the status byte, and bytes sent to the port.
  // A write that fails throws a device-class RuntimeError; none blocks for
  // long, however the printer stalls.
  virtual uint8_t printerStatus(int port) = 0;
  virtual void printerWrite(int port, const std::string& bytes) = 0;
  // The end of one report: a piped destination is closed so the job prints;
  // the call does not wait for the printer to finish.
  virtual void printerEndJob(int port) = 0;

  // Shows the screen now and lets the user see it for a moment (animation steps).
  virtual void showFrame(int milliseconds) = 0;
  // Lines to leave readable on the terminal after the program has ended.
  virtual void leaveOnExit(std::vector<std::string> lines) = 0;
  // Ends this program and runs the named program file in its place. Throws
  // RuntimeError 53 when the file cannot be started.
  [[noreturn]] virtual void replaceProgram(const std::string& dosName) = 0;

 private:
  CellScreen screen_;
};

}  // namespace nvk
