/*
 * Text gathers in head_.pending while head_.column follows the print position, and endLine hands
 * the finished line to the port in one write. Both live in the PrintHead passed in by reference,
 * so another PrinterOutput on the same head continues the line.
 */
#include "printer/printer_output.h"

#include "screen/number_text.h"
#include "screen/platform/runtime_error.h"

namespace nvk {

namespace {
constexpr unsigned char FirstPrintable = 32;
const std::string LineEnd = "\r\n";

// The device class of the error trap, kept here: a port output that fails
// with a device error is skipped and printing goes on with the next line.
template <class Output>
void SkippingDeviceFailure(ErrorState& errors, Output output) {
  try {
    output();
  } catch (const RuntimeError& failure) {
    if (ClassifyError(failure.code()) != ErrorClass::Device) throw;
    errors.ErrorCode = 0;
    errors.ErrorLocation = PrinterLocation;
  }
}

}  // namespace

void PrinterOutput::put(char byte) {
  head_.pending += byte;
  if (static_cast<unsigned char>(byte) < FirstPrintable) return;
  // Writing at column 80 makes the column 81, which ends the line. Codes from 128 up count as
  // printable through the unsigned cast.
  if (++head_.column > PrinterWidth) endLine();
}

void PrinterOutput::text(std::string_view item) {
  const int length = static_cast<int>(item.size());
  // At column 71 ten characters just fit: 71 + 10 - 1 = 80. At column 1 a longer item is broken by
  // put instead.
  if (head_.column > 1 && head_.column + length - 1 > PrinterWidth) endLine();
  for (char byte : item) put(byte);
}

void PrinterOutput::number(long value) { text(NumberText(value)); }

void PrinterOutput::column(int stop) {
  if (head_.column > stop) endLine();
  while (head_.column < stop) put(' ');
}

void PrinterOutput::control(std::string_view bytes) {
  for (char byte : bytes) head_.pending += byte;
}

void PrinterOutput::endLine() {
  head_.pending += LineEnd;
  head_.column = 1;
  send();
}

void PrinterOutput::send() {
  std::string bytes;
  // Emptied before the write, so a failed line is not sent again with the next.
  bytes.swap(head_.pending);
  head_.jobHasOutput = true;
  SkippingDeviceFailure(errors_, [&] { pc_.printerWrite(ListPrinterPort, bytes); });
}

void PrinterOutput::endJob() {
  if (!head_.pending.empty()) send();
  if (!head_.jobHasOutput) return;
  head_.jobHasOutput = false;
  SkippingDeviceFailure(errors_, [&] { pc_.printerEndJob(ListPrinterPort); });
}

}  // namespace nvk
