#!/usr/bin/env bash
# Makes ready a CUPS spooler with a PDF printer named PDF (the cups-pdf
# back end): starts cupsd when it is not running, adds the printer when it is
# missing. Needs the Debian packages cups, cups-bsd and printer-driver-cups-pdf.
# Exit status 77 when CUPS cannot run here, 0 when the printer takes jobs.
set -uo pipefail
skip() { echo "SKIPPED: $*"; exit 77; }
for tool in cupsd lpadmin lp lpstat cupsenable cupsaccept; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (packages cups, cups-bsd)"
done
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
[ -f "$ppd" ] || skip "$ppd is missing (package printer-driver-cups-pdf)"

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
  [ "$(id -u)" = 0 ] || skip "the CUPS scheduler is not running and only root can start it"
  cupsd >/dev/null 2>&1 || skip "cupsd would not start"
  for _ in $(seq 100); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    sleep 0.05
  done
  lpstat -r 2>/dev/null | grep -q 'is running' || skip "the CUPS scheduler did not come up"
fi
if ! lpstat -p PDF >/dev/null 2>&1; then
  lpadmin -p PDF -v cups-pdf:/ -P "$ppd" -E >/dev/null 2>&1 || skip "lpadmin could not add the PDF printer"
fi
cupsenable PDF >/dev/null 2>&1 || true
cupsaccept PDF >/dev/null 2>&1 || true
lpstat -p PDF 2>/dev/null | grep -q 'enabled' || skip "the PDF printer is not enabled"
exit 0
