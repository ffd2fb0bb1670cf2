# Writing small data bases byte for byte for the end-to-end tests, and reading
# their bytes back. Source it after lib.sh.

# The 16-bit values, low byte first, as the record map and letter indexes hold them.
db_words() {
  local v
  for v in "$@"; do
    printf "\\x$(printf %02x $((v & 255)))\\x$(printf %02x $(((v >> 8) & 255)))"
  done
}

# One data slot: the widths (one word, blank-separated) and then the values,
# each left-justified and blank-filled to its width.
db_slot() {
  local widths=($1) i=0
  shift
  for w in "${widths[@]}"; do
    printf "%-${w}s" "${1:-}"
    shift || true
    i=$((i + 1))
  done
}

AIRPORT_WIDTHS="20 2 5 6 5 5 13 13 25 15 6 6 15 6 15 6 6 6 50 42"
AIRCRAFT_WIDTHS="20 2 5 15 5 5 15 4 25 5 6 6 3 4 5 10 3 6 50 42"

# Empty letter indexes A to Z in a directory.
db_empty_indexes() {
  local dir=$1 letter
  for letter in {A..Z}; do db_words 1 >"$dir/$letter.IDX"; done
}

# The one-airport data base several tests start from, in the scratch
# directory's AIRPORT (e2e_parm makes it): record 2, KENNEDY NY 13, in slot 2,
# listed under K. The record map's slot counter is 2 unless given.
db_kennedy_airport() {
  local dir=$E2E_DIR/AIRPORT
  db_empty_indexes "$dir"
  { db_slot "$AIRPORT_WIDTHS"; db_slot "$AIRPORT_WIDTHS" KENNEDY NY 13; } >"$dir/AIRPORT.DAT"
  db_words "${1:-2}" 2 >"$dir/RECORD.IDX"
  db_words 2 2 >"$dir/K.IDX"
}

# The bytes of a file from an offset as hex, for comparisons.
db_hex() { od -An -tx1 -v -j "${2:-0}" ${3:+-N "$3"} "$1" | tr -d ' \n'; }
db_hex_of() { od -An -tx1 -v | tr -d ' \n'; }
