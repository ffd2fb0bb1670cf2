/*
 * Reads and writes the record map, the data file and the letter indexes, and keeps the three in
 * step when a record is added. A record number leads through the map to a data slot, and the
 * letter index of the name's initial lists the number. DataBaseFiles builds the file names and
 * opens a file for each operation; the three file classes do the work on an open one. Stored
 * counters and end positions are clamped or range-checked before they lead to a read or a write.
 * An append makes its refusal checks before the first entry is written, since nothing rolls back a
 * write already made.
 */
#include "store/data_base_files.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "screen/platform/runtime_error.h"
#include "screen/text_utils.h"

namespace nvk {

namespace {

constexpr size_t IntegerLength = 2;

// Low byte first: 300 is 0x012C and gives the bytes 0x2C, 0x01. The unsigned copy keeps the shift
// free of sign bits for negative values.
std::string IntegerBytes(int16_t value) {
  const auto v = static_cast<uint16_t>(value);
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// The caller must make sure that at + 1 lies inside the bytes. Each goes through uint8_t because a
// signed char of 0x80 or more would spread its sign over the high byte.
int16_t IntegerAt(const std::string& bytes, size_t at) {
  const auto lo = static_cast<uint8_t>(bytes[at]);
  const auto hi = static_cast<uint8_t>(bytes[at + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

// The value at a position of a map or index file, read whole entries only: a
// position the file holds only in part (a file cut to an odd length) reads as
// 0, as a position past its end does, never as its one byte.
int16_t WholeIntegerAt(const RecordFile& file, long position) {
  size_t got = 0;
  const std::string bytes = file.read(position, got);
  return got < IntegerLength ? int16_t{0} : IntegerAt(bytes, 0);
}

}  // namespace

std::string FitToWidth(const std::string& value, int width) {
  std::string out = value.substr(0, static_cast<size_t>(width));
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

bool InitialCanNameFile(char initial) {
  // Unsigned, so that codes above 127 do not turn negative and fail the test for control codes.
  // That test also refuses code 0, which strchr would otherwise find as the end of its list.
  const auto code = static_cast<unsigned char>(initial);
  if (code <= 32 || code == 127 || code == 255) return false;
  return std::strchr("\\/:*?\"<>|.+,;=[]", initial) == nullptr;
}

// ---- record map

int16_t RecordMapFile::slotCounter() const {
  const int16_t raw = rawAt(1);
  return raw < 1 ? int16_t{1} : raw;
}

int16_t RecordMapFile::slotOf(long number) const {
  if (!IsRecordNumber(number)) return 0;
  const int16_t slot = rawAt(number);
  // Slot 1 never holds a record, so a stored 1 means no record, just as 0 or a negative value
  // does.
  return slot < 2 ? int16_t{0} : slot;
}

int16_t RecordMapFile::rawAt(long position) const { return WholeIntegerAt(file_, position); }

std::vector<int16_t> RecordMapFile::values() const {
  const auto count = static_cast<size_t>(positions());
  const std::string bytes = file_.readBytes(0, count * IntegerLength);
  std::vector<int16_t> out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) out.push_back(IntegerAt(bytes, i * IntegerLength));
  return out;
}

// ---- data file

long DataFile::slots() const {
  const uint64_t size = file_.byteSize();
  const auto length = static_cast<uint64_t>(layout_->recordLength);
  // Rounds up so that a partly written last slot counts: with records of 267 bytes, a file of 535
  // bytes has (535 + 266) / 267 = 3 slots. nextSlot() relies on this to stay clear of that slot.
  return static_cast<long>((size + length - 1) / length);
}

namespace {

// Needs the bytes of a full slot. The texts keep their trailing blanks and any empty marker;
// nothing is trimmed here.
FieldTexts SplitSlot(const RecordLayout& layout, const std::string& bytes) {
  FieldTexts fields;
  for (int n = 1; n <= FieldCount; ++n) {
    const FieldSpec& f = layout.field(n);
    fields[static_cast<size_t>(n)] = bytes.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.width));
  }
  return fields;
}

}  // namespace

std::optional<FieldTexts> DataFile::readHeldSlot(long slot) const {
  if (slot < 2) return std::nullopt;
  size_t got = 0;
  const std::string bytes = file_.read(slot, got);
  if (got == 0) return std::nullopt;
  return SplitSlot(*layout_, bytes);
}

bool DataFile::readHeldSlot(long slot, FieldTexts& fields) {
  // The slot is read into the member buffer before any field is touched, which is what leaves the
  // fields unchanged on failure.
  if (slot < 2 || file_.read(slot, slotBytes_) == 0) return false;
  for (int n = 1; n <= FieldCount; ++n) {
    const FieldSpec& f = layout_->field(n);
    // A field read before already has its width: resizing keeps its room,
    // and the bytes are copied straight in.
    std::string& out = fields[static_cast<size_t>(n)];
    out.resize(static_cast<size_t>(f.width));
    std::memcpy(out.data(), slotBytes_.data() + f.offset, static_cast<size_t>(f.width));
  }
  return true;
}

FieldTexts DataFile::readSlot(long slot) const { return SplitSlot(*layout_, file_.read(slot)); }

// The fields are joined in number order without looking at their offsets, so the result fits the
// layout only because its fields lie end to end.
std::string DataFile::SlotBytes(const RecordLayout& layout, const FieldTexts& fields) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(layout.recordLength));
  // Each field cut or blank-filled to its width, in place (an import writes thousands).
  for (int n = 1; n <= FieldCount; ++n) {
    const std::string& value = fields[static_cast<size_t>(n)];
    const auto width = static_cast<size_t>(layout.field(n).width);
    bytes.append(value, 0, width);
    if (value.size() < width) bytes.append(width - value.size(), ' ');
  }
  return bytes;
}

void DataFile::writeSlot(long slot, const FieldTexts& fields) {
  if (slot < 1) throw std::invalid_argument("data slot below 1");
  const auto length = static_cast<size_t>(layout_->recordLength);
  // The test is on a whole first slot, so a file cut inside slot 1 gets its blanks too. A write to
  // slot 1 itself needs no filling.
  if (slot > 1 && file_.byteSize() < length) file_.write(1, std::string(length, ' '));
  file_.write(slot, SlotBytes(*layout_, fields));
}

// ---- letter index

int16_t LetterIndexFile::rawEnd() const { return WholeIntegerAt(file_, 1); }
int16_t LetterIndexFile::rawAt(long position) const { return WholeIntegerAt(file_, position); }

long LetterIndexFile::endPosition() const {
  const long held = positions();
  const long raw = rawEnd();
  if (held < 1 || raw < 1) return 1;
  // A stored end of 10 in a file of 4 positions gives 4; a stored end of 3 there gives 3, and what
  // lies beyond it is ignored.
  return std::min(raw, held);
}

std::vector<int16_t> LetterIndexFile::entries() const {
  const long end = endPosition();
  std::vector<int16_t> out;
  if (end < 2) return out;
  // The end position counts position 1 as well, so E = 4 means three entries, read from byte 2 on.
  const size_t count = static_cast<size_t>(end - 1);
  const std::string bytes = file_.readBytes(IntegerLength, count * IntegerLength);
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) out.push_back(IntegerAt(bytes, i * IntegerLength));
  return out;
}

bool LetterIndexFile::append(int16_t number) {
  const long end = endPosition();
  // The bound keeps next at 32767 or less, so the cast below cannot wrap. On an empty file the end
  // is 1, and the first number goes to position 2 with E = 2.
  if (end >= db::HighestIndexPosition) return false;
  const long next = end + 1;
  file_.writeInt(1, static_cast<int16_t>(next));
  file_.writeInt(next, number);
  return true;
}

// Order is not kept. Taking 5 out of 5, 7, 5 first moves the last 5 to the front (5, 7), then the
// 7 (7), and E falls from 4 to 2.
bool LetterIndexFile::remove(int16_t number) {
  // The entries are read at once; each removal writes as the index has it:
  // the last entry into the gap, then the lowered end position.
  std::vector<int16_t> held = entries();
  bool found = false;
  for (size_t i = 0; i < held.size();) {
    if (held[i] != number) {
      ++i;
      continue;
    }
    // Vector index 0 is position 2, and the end is the entry count plus 1. When both are equal the
    // entry is the last one, and lowering E is enough.
    const long position = static_cast<long>(i) + 2;
    const long end = static_cast<long>(held.size()) + 1;
    if (position != end) {
      held[i] = held.back();
      file_.writeInt(position, held[i]);
    }
    held.pop_back();
    file_.writeInt(1, static_cast<int16_t>(end - 1));
    found = true;  // the moved entry is looked at again at the same position
  }
  return found;
}

void LetterIndexFile::writeAll(const std::vector<int16_t>& numbers) {
  // Checked before the file is cut, so a list that is too long leaves the old contents alone. At
  // most 32766 numbers fit beside the end position.
  if (numbers.size() + 1 > static_cast<size_t>(db::HighestIndexPosition))
    throw std::length_error("too many entries for one letter index");
  std::string bytes = IntegerBytes(static_cast<int16_t>(numbers.size() + 1));
  for (int16_t n : numbers) bytes += IntegerBytes(n);
  file_.truncate();
  file_.writeBytes(0, bytes);
}

// ---- the data base

std::string DataBaseFiles::indexName(char initial) const {
  return directory_ + std::string(1, UpperCaseLetter(initial)) + db::IndexSuffix;
}

RecordMapFile DataBaseFiles::openMap() const { return RecordMapFile(RecordFile(*files_, mapName(), IntegerLength)); }

DataFile DataBaseFiles::openData() const {
  return DataFile(RecordFile(*files_, dataName(), static_cast<size_t>(layout_->recordLength)), *layout_);
}

LetterIndexFile DataBaseFiles::openIndex(const std::string& indexFileName) const {
  return LetterIndexFile(RecordFile(*files_, indexFileName, IntegerLength));
}

std::optional<RecordMapFile> DataBaseFiles::openMapForReading() const {
  auto file = RecordFile::openOrCreate(*files_, mapName(), IntegerLength);
  if (!file) return std::nullopt;
  return RecordMapFile(std::move(*file));
}

std::optional<DataFile> DataBaseFiles::openDataForReading() const {
  auto file = RecordFile::openOrCreate(*files_, dataName(), static_cast<size_t>(layout_->recordLength));
  if (!file) return std::nullopt;
  return DataFile(std::move(*file), *layout_);
}

std::optional<LetterIndexFile> DataBaseFiles::openIndexForReading(char initial) const {
  auto file = RecordFile::openOrCreate(*files_, indexName(initial), IntegerLength);
  if (!file) return std::nullopt;
  return LetterIndexFile(std::move(*file));
}

std::optional<RecordMapFile> DataBaseFiles::openExistingMap(bool writable) const {
  auto file = RecordFile::openExisting(*files_, mapName(), IntegerLength, writable);
  if (!file) return std::nullopt;
  return RecordMapFile(std::move(*file));
}

std::optional<DataFile> DataBaseFiles::openExistingData(bool writable) const {
  auto file = RecordFile::openExisting(*files_, dataName(), static_cast<size_t>(layout_->recordLength), writable);
  if (!file) return std::nullopt;
  return DataFile(std::move(*file), *layout_);
}

std::optional<LetterIndexFile> DataBaseFiles::openExistingIndex(const std::string& indexFileName,
                                                                bool writable) const {
  auto file = RecordFile::openExisting(*files_, indexFileName, IntegerLength, writable);
  if (!file) return std::nullopt;
  return LetterIndexFile(std::move(*file));
}

int16_t DataBaseFiles::slotCounter() const {
  const auto map = openExistingMap();
  return map ? map->slotCounter() : int16_t{1};
}

long DataBaseFiles::dataSlotsOnDisk() const {
  const auto data = openExistingData();
  return data ? data->slots() : 0;
}

// With the counter at 1 and 12 slots in the data file, the next is 13. With both files missing it
// is max(1, 0) + 1 = 2, the first slot that can hold a record.
long DataBaseFiles::nextSlot() const { return std::max<long>(slotCounter(), dataSlotsOnDisk()) + 1; }

AppendResult DataBaseFiles::append(int16_t number, const FieldTexts& fields) const {
  // A bad number is an error of the caller and throws; a name or a full data base that stops the
  // append is reported as a refusal.
  if (!IsRecordNumber(number)) throw std::invalid_argument("record number outside 2 to 9999");
  const std::string& name = fields[1];
  if (name.empty() || !InitialCanNameFile(name[0])) return {AppendRefusal::NameCannotNameIndex, 0};
  const std::string index = indexName(name[0]);
  // A missing index has room by definition and is created further down. The one opened here is for
  // reading only and closes with this statement.
  if (const auto existing = openExistingIndex(index); existing && !existing->canAppend())
    return {AppendRefusal::DataBaseFull, 0};
  for (const std::string& file : {mapName(), dataName(), index})
    if (files_->blocksAFile(file)) throw RuntimeError(err::PermissionDenied, file + " is no regular file");

  int16_t newSlot = 0;
  {
    RecordMapFile map = openMap();
    // The same sum as nextSlot(), taken from the map already open. It stays a long until the limit
    // is checked, because 32767 + 1 would not fit the 16-bit slot.
    const long slot = std::max<long>(map.slotCounter(), dataSlotsOnDisk()) + 1;
    if (slot > db::HighestSlot) return {AppendRefusal::DataBaseFull, 0};
    newSlot = static_cast<int16_t>(slot);
    map.write(1, newSlot);
    map.write(number, newSlot);
  }  // the map is closed before the data file is written
  openData().writeSlot(newSlot, fields);
  // The result can be ignored, since room in this index was checked above.
  openIndex(index).append(number);
  return {AppendRefusal::None, newSlot};
}

// An index is chosen by the first letter of the name, so a caller that changes that letter must
// also move the number with remove() and append().
void DataBaseFiles::rewrite(int16_t slot, const FieldTexts& fields) const {
  if (slot < 2) throw std::invalid_argument("data slot below 2");
  openData().writeSlot(slot, fields);
}

void DataBaseFiles::createMap() const {
  RecordFile map(*files_, mapName(), IntegerLength);
  map.truncate();
  std::string bytes(static_cast<size_t>(db::NewMapPositions) * IntegerLength, '\0');
  // The low byte of position 1, which makes the slot counter 1. The other positions stay 0 and so
  // name no record.
  bytes[0] = 1;
  map.writeBytes(0, bytes);
}

void DataBaseFiles::createIndex(char letter) const {
  RecordFile index(*files_, indexName(letter), IntegerLength);
  index.truncate();
  index.writeInt(1, 1);
}

// The file is left with no bytes; the blank slot 1 comes with the first record that writeSlot()
// stores.
void DataBaseFiles::createData() const {
  RecordFile data(*files_, dataName(), static_cast<size_t>(layout_->recordLength));
  data.truncate();
}

std::string DataBaseFiles::replacementName(char initial) const { return indexName(initial) + ".NEW"; }

void DataBaseFiles::replaceIndex(char initial, const std::vector<int16_t>& numbers) const {
  const std::string target = indexName(initial);
  const std::string fresh = replacementName(initial);
  // The new file is created afresh, so nothing planted under its name (a
  // link to a file elsewhere) is ever written through; a stale replacement,
  // which an interrupted run leaves, is removed and the file created again.
  std::optional<RecordFile> file;
  try {
    file.emplace(RecordFile::createNew(*files_, fresh, IntegerLength));
  } catch (const RuntimeError&) {
    // When nothing was there to delete, a stale file was not the cause, and the first error goes
    // on to the caller. The second attempt is made once only.
    if (files_->deleteMatching(fresh) == 0) throw;
    file.emplace(RecordFile::createNew(*files_, fresh, IntegerLength));
  }
  try {
    {
      // The index takes over the file and closes it at the end of this block, so the rename acts
      // on a finished, closed file.
      LetterIndexFile index(std::move(*file));
      index.writeAll(numbers);
    }
    files_->rename(fresh, target);
  } catch (...) {
    // No half-made file stays behind; the old index is as it was.
    try {
      // An error from the clean-up is swallowed so that the caller gets the one that stopped the
      // replacement.
      files_->deleteMatching(fresh);
    } catch (...) {
    }
    throw;
  }
}

int DataBaseFiles::deleteDataBaseFiles() const {
  // A statement of its own, because the order in which the two sides of a + are evaluated is not
  // fixed, and the indexes are to go first.
  const int indexes = files_->deleteMatching(directory_ + "*.IDX");
  return indexes + files_->deleteMatching(directory_ + "*.DAT");
}

}  // namespace nvk
