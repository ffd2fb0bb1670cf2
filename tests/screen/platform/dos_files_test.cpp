/*
 * Checks how DOS file names are resolved to host paths, and the fixed-length record files opened
 * through them. Each test works in a scratch directory of its own and compares the result with the
 * host's file system. Records count from 1, and a read past the end of the file gives zeros,
 * whether it goes through a memory mapping or pread. Failures arrive as RuntimeError with a DOS
 * error code.
 */
#include "screen/platform/dos_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screen/platform/runtime_error.h"
#include "tests/support/scratch_dir.h"

namespace nvk {
namespace {

TEST(DosFiles, ResolvesBackslashesAndCaseOfExistingComponents) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "nvk" / "Airport");
  std::ofstream(dir.path() / "nvk" / "Airport" / "a.idx") << "x";
  DosFiles files(dir.path());
  EXPECT_EQ(files.resolve("NVK\\AIRPORT\\A.IDX"), dir.path() / "nvk" / "Airport" / "a.idx");
  // The missing last part keeps the caller's spelling, while the directories take the spelling
  // found on the host.
  EXPECT_EQ(files.resolve("nvk/airport/B.IDX"), dir.path() / "nvk" / "Airport" / "B.IDX");
  EXPECT_TRUE(files.exists("NVK\\AIRPORT\\A.IDX"));
  EXPECT_FALSE(files.exists("NVK\\AIRPORT\\B.IDX"));
  EXPECT_FALSE(files.exists("NVK\\AIRPORT")) << "a directory is not a file";
}

TEST(DosFiles, MapsDriveLettersAndRefusesUnmappedOnes) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "NVK");
  DosFiles files(dir.path() / "elsewhere");
  files.mapDrive('c', dir.path());
  EXPECT_EQ(files.resolve("C:\\NVK\\PARM.OVL"), dir.path() / "NVK" / "PARM.OVL");
  // Without a backslash after the colon the name still starts at the mapped root.
  EXPECT_EQ(files.resolve("c:nvk\\x"), dir.path() / "NVK" / "x");
  try {
    files.resolve("D:\\X");
    FAIL() << "an unmapped drive resolved";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), err::PathNotFound);
  }
  // exists() answers false here, where resolve() throws.
  EXPECT_FALSE(files.exists("D:\\X"));
}

// ".." goes up one directory but never above a mapped drive's root, as C:\..
// is C:\ on DOS; a relative name may climb above the directory it starts from.
TEST(DosFiles, DotDotNeverClimbsAboveADrivesRoot) {
  namespace fs = std::filesystem;
  ScratchDir dir;
  const fs::path drive = dir.path() / "drive";
  fs::create_directories(drive / "NVK");
  DosFiles files(drive / "NVK");
  files.mapDrive('C', drive);
  struct Case {
    std::string name;
    fs::path host;
  };
  // Surplus ".." parts stop at the drive's root, so three of them after NVK still give drive/X.
  // NEW does not exist and is cancelled all the same. The last name has no drive letter: starting
  // in drive/NVK, two steps up reach the scratch directory.
  const std::vector<Case> cases = {
      {"C:\\..\\ESCAPE\\X", drive / "ESCAPE" / "X"},
      {"C:\\NVK\\..\\..\\..\\X", drive / "X"},
      {"C:..\\X", drive / "X"},
      {"C:\\NVK\\..\\A.IDX", drive / "A.IDX"},
      {"C:\\NVK\\.\\A.IDX", drive / "NVK" / "A.IDX"},
      {"C:\\NEW\\..\\NVK\\A.IDX", drive / "NVK" / "A.IDX"},
      {"..\\X", drive / "X"},
      {"..\\..\\X", dir.path() / "X"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(files.resolve(c.name).lexically_normal(), c.host.lexically_normal()) << c.name;
  // Writes a real record, so that the rule is checked on the host's files and not just on the
  // resolved names.
  RecordFile(files, "C:\\..\\..\\ESCAPE.IDX", 2).writeInt(1, 1);
  EXPECT_TRUE(fs::exists(drive / "ESCAPE.IDX"));
  EXPECT_FALSE(fs::exists(dir.path() / "ESCAPE.IDX"));
}

TEST(DosFiles, RecordFileCreatesReadsZerosPastEndAndKeepsLittleEndianIntegers) {
  ScratchDir dir;
  DosFiles files(dir.path());
  {
    // The block closes the file before its bytes are read back below.
    RecordFile map(files, "RECORD.IDX", 2);
    EXPECT_EQ(map.readInt(5), 0) << "past the end reads as zero";
    map.writeInt(1, 2);
    map.writeInt(3, -2);
  }
  std::ifstream in(dir.path() / "RECORD.IDX", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // Record 3 starts at byte (3 - 1) * 2 = 4, and the unwritten record 2 is filled with zeros. The
  // length 6 is given because the text holds zero bytes, which would otherwise end it.
  EXPECT_EQ(bytes, std::string("\x02\x00\x00\x00\xfe\xff", 6));
  RecordFile again(files, "record.idx", 2);
  EXPECT_EQ(again.readInt(3), -2);
}

TEST(DosFiles, RecordFileReadsTheSameThroughItsMappingAsWithPread) {
  ScratchDir dir;
  DosFiles files(dir.path());
  std::ofstream(dir.path() / "R.DAT", std::ios::binary) << "ABCDEFGHIJ";  // 2 records of 4 and 2 bytes
  struct Read {
    long position;
    std::string bytes;
    size_t got;
  };
  // Record 3 starts at byte 8 and finds 2 of its 4 bytes; got counts bytes from the file, not the
  // zeros added. Record 4 would start at byte 12, past the end.
  const std::vector<Read> reads = {
      {1, "ABCD", 4}, {3, std::string("IJ\0\0", 4), 2}, {4, std::string(4, '\0'), 0}, {900, std::string(4, '\0'), 0}};
  for (bool mapped : {false, true}) {
    RecordFile file(files, "R.DAT", 4);
    if (mapped) file.mapForReading();
    EXPECT_EQ(file.mapped(), mapped);
    for (const Read& r : reads) {
      // Starts at a value no case expects, so a read that fails to set it is noticed.
      size_t got = 99;
      EXPECT_EQ(file.read(r.position, got), r.bytes) << "position " << r.position << (mapped ? " mapped" : "");
      EXPECT_EQ(got, r.got) << "position " << r.position << (mapped ? " mapped" : "");
    }
    // readBytes() takes a byte offset counted from 0, unlike the record positions: offset 8 is
    // "I".
    EXPECT_EQ(file.readBytes(8, 4), std::string("IJ\0\0", 4));
    EXPECT_EQ(file.readInt(2), 'E' | ('F' << 8));
  }
}

TEST(DosFiles, MappedRecordFileSeesWritesGrowthAndANewLength) {
  ScratchDir dir;
  DosFiles files(dir.path());
  std::ofstream(dir.path() / "R.DAT", std::ios::binary) << "ABCDEFGHIJ";
  RecordFile reader(files, "R.DAT", 4);
  reader.mapForReading();
  ASSERT_TRUE(reader.mapped());
  RecordFile writer(files, "R.DAT", 4);  // another program's descriptor
  writer.write(1, "WXYZ");
  writer.write(4, "MNOP");  // past the mapped 10 bytes; bytes 11 and 12 become zeros
  EXPECT_EQ(reader.read(1), "WXYZ");
  size_t got = 0;
  // The mapping covers just bytes 8 and 9 of this record, so the other two have to come from the
  // grown file.
  EXPECT_EQ(reader.read(3, got), std::string("IJ\0\0", 4));
  EXPECT_EQ(got, 4u) << "the slot's tail is read from the file past the mapping";
  EXPECT_EQ(reader.read(4), "MNOP");

  // Cut shorter, then mapped anew at the present length.
  std::filesystem::resize_file(dir.path() / "R.DAT", 5);
  // The old mapping was made for 10 bytes and the file now has 5, so it must be renewed before the
  // next read. Record 2 starts at byte 4 and has one byte left.
  reader.mapForReading();
  EXPECT_TRUE(reader.mapped());
  EXPECT_EQ(reader.read(2, got), std::string("E\0\0\0", 4));
  EXPECT_EQ(got, 1u);
  EXPECT_EQ(reader.read(4, got), std::string(4, '\0'));
  EXPECT_EQ(got, 0u);

  // An empty file is not mapped and is read with pread; a file cut through
  // its own descriptor drops its mapping.
  std::filesystem::resize_file(dir.path() / "R.DAT", 0);
  reader.mapForReading();
  EXPECT_FALSE(reader.mapped());
  writer.write(1, "QRST");
  EXPECT_EQ(reader.read(1), "QRST");
  reader.mapForReading();
  EXPECT_TRUE(reader.mapped());
  reader.truncate();
  EXPECT_FALSE(reader.mapped());
  EXPECT_EQ(reader.read(1, got), std::string(4, '\0'));
  EXPECT_EQ(got, 0u);
}

TEST(DosFiles, RecordFileInMissingDirectoryIsPathNotFound) {
  ScratchDir dir;
  DosFiles files(dir.path());
  try {
    RecordFile f(files, "NOPE\\AIRPORT.DAT", 267);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), err::PathNotFound);
  }
}

TEST(DosFiles, DeletesByPatternWithoutRegardToCase) {
  ScratchDir dir;
  for (const char* name : {"A.IDX", "b.idx", "AIRCRAFT.DAT", "KEEP.TXT"}) std::ofstream(dir.path() / name) << "x";
  DosFiles files(dir.path());
  EXPECT_EQ(files.deleteMatching("*.IDX"), 2);
  EXPECT_EQ(files.deleteMatching(".\\*.DAT"), 1);
  // Finding nothing to delete gives 0 and is no error.
  EXPECT_EQ(files.deleteMatching("*.DAT"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "KEEP.TXT"));
}

TEST(DosFiles, PatternTable) {
  struct Case { const char* pattern; const char* name; bool match; };
  // The whole name has to match, so "*.IDX" refuses "A.IDXX"; "?" stands for a single character.
  const Case cases[] = {{"*.IDX", "A.IDX", true}, {"*.IDX", "a.idx", true}, {"*.IDX", "A.IDXX", false},
                        {"?.IDX", "AB.IDX", false}, {"*", "anything", true}, {"A*B", "AxxB", true},
                        {"A*B", "AxxC", false}};
  for (const Case& c : cases) EXPECT_EQ(DosPatternMatches(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(DosFiles, FindsProgramAsSpelledThenWithoutExe) {
  ScratchDir dir;
  const auto prog = dir.path() / "nvfl";
  std::ofstream(prog) << "#!/bin/sh\n";
  std::filesystem::permissions(prog, std::filesystem::perms::owner_all);
  DosFiles files(dir.path());
  // ASSERT ends the test here if nothing is found, so the next line does not dereference an empty
  // optional.
  ASSERT_TRUE(files.findProgram("NVFL.EXE").has_value());
  EXPECT_EQ(*files.findProgram("NVFL.EXE"), prog);
  EXPECT_FALSE(files.findProgram("NVCL.EXE").has_value());
}

}  // namespace
}  // namespace nvk
