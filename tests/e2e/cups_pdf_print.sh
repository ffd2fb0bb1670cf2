#!/usr/bin/env bash
# Lists printed for real: the airport program in tmux prints F1 listings of
# sample airports and F2 searches through the CUPS spooler into a PDF, with
# the spooler's text filter set to 66 lines a page. Each job must complete
# and its PDF have exactly the list's pages: for 60 airports (SHEET PAPER)
# 66 lines on page 1 (header, 50 records, footer), 26 on page 2 (header, 10
# records, closing footer); a search, which ends with a form feed, no empty
# sheet after it. Skipped (status 77) where CUPS cannot run.
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/../../tools/cups_pdf_printer.sh" || exit $?
source "$here/lib.sh"
airport=$1
make_sample="$(dirname "$airport")/make_sample_airports"
[ -x "$make_sample" ] || { echo "SKIPPED: $make_sample is not built"; exit 77; }

out_dir="${HOME:-/root}/PDF"
options="-o media=Letter -o cpi=10 -o lpi=6 -o page-top=0 -o page-bottom=0 -o page-left=18 -o page-right=18"
e2e_parm

# print_list RECORDS CHOICE EXPECTED_PAGES: CHOICE 2 is SHEET PAPER (with the
# closing footer); 1 is SCREEN ONLY and then P (printing on, no closing footer).
# With state set, an F2 search for it instead of the F1 listing.
print_list() {
  local state=${state:-} records=$1 choice=$2 expected=$3 title="nvkit-list-$$-$RANDOM" pdf="" pages
  rm -rf "$E2E_DIR/AIRPORT"
  "$make_sample" "$E2E_DIR/AIRPORT" "$records" >/dev/null
  e2e_start "$airport" "NVKIT_LPT1=|lp -s -d PDF -t $title $options"
  e2e_wait_for " 6  EXIT TO DOS"
  e2e_send 2
  e2e_wait_for "SHEET PAPER"
  e2e_send "$choice"
  e2e_wait_for " CHOOSE KEY BELOW "
  if [ "$choice" = 1 ]; then
    e2e_send p
    e2e_wait_for "Press P to Toggle Off"
  fi
  e2e_expect_text 2 76 "ON "
  if [ -n "$state" ]; then
    e2e_send F2
    e2e_wait_for "Enter STATE to search "
    e2e_send "$state" Enter
  else
    e2e_send F1
  fi
  e2e_wait_for "Press Any Key"
  e2e_send Space
  e2e_wait_for "[ Any Key to Continue ]"
  e2e_send Space
  e2e_wait_for " F1 = LIST ALPHABETICALLY"
  e2e_send Escape
  e2e_wait_for " 6  EXIT TO DOS"
  e2e_send 6
  [ "$(e2e_exit_status)" = 0 ] || e2e_fail "exit status after EXIT TO DOS"
  # The job leaves the queue and cups-pdf writes the file named after its title.
  for _ in $(seq 600); do
    pdf=$(ls -t "$out_dir"/"$title"*.pdf 2>/dev/null | head -1 || true)
    [ -n "$pdf" ] && ! lpstat -o PDF 2>/dev/null | grep -q . && break
    sleep 0.05
  done
  [ -n "$pdf" ] || { echo "FAIL: no PDF named $title in $out_dir"; lpstat -W completed -o PDF | tail -3; exit 1; }
  pages=$(grep -a -o '/Count [0-9]*' "$pdf" | head -1 | cut -d' ' -f2)
  rm -f "$pdf"
  [ "$pages" = "$expected" ] ||
    { echo "FAIL: $records records${state:+ searched for $state} printed as ${pages:-no} pages, expected $expected"; exit 1; }
  e2e_pass "$records records${state:+ searched for $state}: a completed job, a PDF of $expected page(s)"
}

# print_search RECORDS STATE EXPECTED_PAGES: F2 by state, printing switched on with P.
print_search() { state=$2 print_list "$1" 1 "$3"; }

# 66 lines (header, 50 records, footer) fill one page; 75 lines need two; so
# the filter puts 66 to 74 lines on a page and no 80-column line wraps.
print_list 50 1 1
print_list 51 1 2
# SHEET PAPER, 60 records: 66 lines, then 26 (header, 10 records, closing footer).
print_list 60 2 2
# Searches end with a form feed: 7 of 60 airports in MA fill one page, 62 of
# 500 two (66 lines, then header and 12 records).
print_search 60 MA 1
print_search 500 MA 2
lpstat -W completed -o PDF 2>/dev/null | grep -q . || { echo "FAIL: no completed job on PDF"; exit 1; }
