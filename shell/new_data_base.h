#pragma once
// The new-data-base flow of the aircraft program: asks for a directory,
// confirms, deletes the data base files already there once the user agrees,
// and writes an empty data base with its install record under number 2. The
// chosen directory becomes the data directory for the rest of the run.
#include "screen/toolkit.h"
#include "store/record_layout.h"
#include "store/record_store.h"

namespace nvk {

// Returns to its caller (the main menu) in every case; a failing file
// operation reaches the error trap as a RuntimeError.
void CreateDataBase(Toolkit& tk, RecordStore& store, const FieldTexts& installRecord);

// The typed path as the new directory: blanks trimmed at both ends, a to z in
// upper case, a backslash added unless it ends with one; empty for a path of
// blanks only (or none), which names no directory.
std::string NewDataBaseDirectory(const std::string& typed);

}  // namespace nvk
