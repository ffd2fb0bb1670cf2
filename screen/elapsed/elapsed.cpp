/*
 * Subtracts two clock texts field by field, borrowing from minutes for seconds and from hours for
 * minutes, so the fields must be settled in that order.
 */
#include "screen/elapsed/elapsed.h"

#include "screen/clock_fields.h"

namespace nvk {

namespace {

constexpr int MinutesPosition = 4;  // "hh:mm:ss": the minutes start at character 4

std::string TwoDigits(int value) { return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value); }

// Counts from the end: an eight-character text is read from position 7.
int Seconds(const std::string& time) { return time.size() < 2 ? NumberAt(time, 1) : NumberAt(time, time.size() - 1); }

}  // namespace

void ELAPSED(const std::string& start, const std::string& end, std::string& result) {
  int seconds = Seconds(end) - Seconds(start);
  int minutes = NumberAt(end, MinutesPosition) - NumberAt(start, MinutesPosition);
  int hours = NumberAt(end, 1) - NumberAt(start, 1);
  if (seconds < 0) {
    seconds += 60;
    minutes -= 1;
  }
  if (minutes < 0) {
    minutes += 60;
    hours -= 1;
  }
  // Past midnight: 23:50:00 to 00:10:30 gives hours -24 after the borrow, then 00:20:30.
  if (hours < 0) hours += 24;
  result = TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

}  // namespace nvk
