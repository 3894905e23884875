/*
 * Checks Profile, which reads and writes INI-style name=value entries grouped under [section]
 * headers in one file. Reads fall back to the caller's default for anything missing; strings,
 * integers and binary data stored as letter pairs all go through the same entries. Writes rewrite
 * the whole file through a replacement. They change only the lines they touch, keep the line
 * ending style and any byte-order mark, and never replace a file that could not be read first.
 * Sections and keys are matched without regard to letter case, and damaged lines are skipped
 * rather than treated as fatal.
 */
#include "base/profile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace tarsel {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(Profile, RoundTripsTextIntegersAndBinary) {
  TempDir dir;
  Profile profile(dir / "Tarsel.ini");
  const std::vector<uint8_t> bytes = {0x00, 0x01, 0x10, 0xAB, 0xFF};

  ASSERT_TRUE(profile.writeString("Settings", "COMPORT", "COM3"));
  ASSERT_TRUE(profile.writeInt("WayPoint", "AltitudeGPS", -42));
  ASSERT_TRUE(profile.writeBinary("Options", "Position", bytes));
  // Non-ASCII text with commas and special characters comes back unchanged, so the value is stored
  // without escaping or splitting.
  ASSERT_TRUE(profile.writeString("Options", "AddressName", "东京,1,2,~`~"));

  EXPECT_EQ(profile.getString("Settings", "COMPORT"), "COM3");
  EXPECT_EQ(profile.getInt("WayPoint", "AltitudeGPS", 100), -42);
  EXPECT_EQ(profile.getBinary("Options", "Position"), bytes);
  EXPECT_EQ(profile.getString("Options", "AddressName"), "东京,1,2,~`~");
  // Two letters per byte, low nibble first.
  EXPECT_NE(readFile(dir / "Tarsel.ini").find("Position=AABAABLKPP"), std::string::npos);
}

TEST(Profile, MissingKeysGiveTheCallersDefault) {
  TempDir dir;
  Profile profile(dir / "absent.ini");
  EXPECT_EQ(profile.getString("Settings", "COMPORT", "COM1"), "COM1");
  EXPECT_EQ(profile.getInt("WayPoint", "FenPin", 1), 1);
  // Binary data has no default: a missing key gives an empty optional.
  EXPECT_FALSE(profile.getBinary("Settings", "COMCONF").has_value());
}

TEST(Profile, NamesCompareWithoutLetterCase) {
  TempDir dir;
  writeFile(dir / "t.ini", "[settings]\r\ncomport=COM7\r\n");
  Profile profile(dir / "t.ini");
  EXPECT_EQ(profile.getString("SETTINGS", "ComPort"), "COM7");

  ASSERT_TRUE(profile.writeString("Settings", "COMPORT", "COM8"));
  // The header keeps its stored spelling while the key line takes the writer's spelling, and the
  // file's CRLF line ending is kept.
  EXPECT_EQ(readFile(dir / "t.ini"), "[settings]\r\nCOMPORT=COM8\r\n");
}

TEST(Profile, WritingOneKeyKeepsEveryOtherLine) {
  TempDir dir;
  const std::string before =
      "; kept comment\n"
      "[Options]\n"
      "Map = earth ; not a comment to the reader\n"
      "Unknown=  spaced value  \n"
      "\n"
      "[WayPoint]\n"
      "FenPin=3\n"
      "garbage line without equals\n";
  writeFile(dir / "t.ini", before);
  Profile profile(dir / "t.ini");

  ASSERT_TRUE(profile.writeInt("WayPoint", "FenPin", 4));
  ASSERT_TRUE(profile.writeInt("Options", "HAND", 2));
  ASSERT_TRUE(profile.writeString("Voice", "Speech", "1"));

  EXPECT_EQ(readFile(dir / "t.ini"),
            "; kept comment\n"
            "[Options]\n"
            "Map = earth ; not a comment to the reader\n"
            "Unknown=  spaced value  \n"
            "HAND=2\n"
            "\n"
            "[WayPoint]\n"
            "FenPin=4\n"
            "garbage line without equals\n"
            "\n"
            "[Voice]\n"
            "Speech=1\n");
  // Spaces around a value are trimmed when it is read, even though the stored line keeps them.
  EXPECT_EQ(profile.getString("Options", "Unknown"), "spaced value");
}

// A batch lands in one replacement: a later entry for a key seen earlier in the
// batch replaces it, new sections are added once, and a failed replacement
// leaves the file as it was.
TEST(Profile, SeveralValuesAreWrittenTogetherOrNotAtAll) {
  TempDir dir;
  const std::string before = "[WayPoint]\r\nFenPin=3\r\n[Options]\r\nHAND=1\r\n";
  writeFile(dir / "t.ini", before);
  Profile profile(dir / "t.ini");
  const std::vector<ProfileEntry> batch = {{"WayPoint", "FenPin", "4"},
                                           {"waypoint", "Altitude", "120"},
                                           {"Settings", "COMPORT", "ttyUSB0"},
                                           {"Settings", "WifiLocalPort", "9001"},
                                           {"WayPoint", "fenpin", "5"}};
  ASSERT_TRUE(profile.writeStrings(batch));
  EXPECT_EQ(readFile(dir / "t.ini"),
            "[WayPoint]\r\nfenpin=5\r\nAltitude=120\r\n[Options]\r\nHAND=1\r\n\r\n"
            "[Settings]\r\nCOMPORT=ttyUSB0\r\nWifiLocalPort=9001\r\n");
  // An empty batch has nothing to change and still counts as success.
  EXPECT_TRUE(profile.writeStrings({}));

  TempDir blocked;
  std::filesystem::create_directories(blocked / "t.ini" / "inside");
  Profile unwritable(blocked / "t.ini");
  EXPECT_FALSE(unwritable.writeStrings(batch));
  // When the target is a directory the batch fails, and no temporary file is left in the parent.
  EXPECT_EQ(test::namesIn(blocked.path()), std::vector<std::string>({"t.ini"}));
}

// A UTF-8 byte-order mark stays at the head of the file. A second one belongs
// to the first line, which a write must not turn into a section header.
TEST(Profile, AByteOrderMarkIsKept) {
  TempDir dir;
  const std::string bom = "\xEF\xBB\xBF";
  // Only the first mark counts as one. The second stays part of the first line, so "[Settings]" is
  // not a header and COMPORT belongs to no section.
  writeFile(dir / "t.ini", bom + bom + "[Settings]\nCOMPORT=COM4\n[Options]\nHAND=1\n");
  Profile profile(dir / "t.ini");
  EXPECT_EQ(profile.getString("Settings", "COMPORT", "none"), "none");

  ASSERT_TRUE(profile.writeInt("Options", "HAND", 2));
  EXPECT_EQ(readFile(dir / "t.ini"), bom + bom + "[Settings]\nCOMPORT=COM4\n[Options]\nHAND=2\n");
  EXPECT_EQ(profile.getString("Settings", "COMPORT", "none"), "none");
}

TEST(Profile, GarbageIsSkippedNeverFatal) {
  TempDir dir;
  using namespace std::string_literals;
  const std::string garbage =
      "\xEF\xBB\xBF[Options\n=novalue\n[]\n\0\xff\xfe=\n[WayPoint]\nFenPin=x12\nAltitudeGPS=12abc\n"s;
  writeFile(dir / "t.ini", garbage);
  Profile profile(dir / "t.ini");
  // A value that is present but has no leading number gives 0 and not the default. A value with
  // leading digits, as in "12abc", gives those digits.
  EXPECT_EQ(profile.getInt("WayPoint", "FenPin", 1), 0);  // present but not a number
  EXPECT_EQ(profile.getInt("WayPoint", "AltitudeGPS", 100), 12);
  EXPECT_EQ(profile.getString("Options", "Map", "none"), "none");
}

TEST(Profile, MalformedBinaryReadsAsAbsent) {
  for (const char* stored : {"ABC", "AZ", "ab"}) {
    // Odd length, a letter out of range, and lowercase letters each make the stored value absent.
    EXPECT_FALSE(decodeProfileBinary(stored).has_value()) << stored;
  }
  // An empty stored value is a present, empty byte vector, which is different from absent.
  EXPECT_EQ(decodeProfileBinary("").value().size(), 0u);
}

TEST(Profile, LineBreaksInAValueCannotSplitTheEntry) {
  TempDir dir;
  Profile profile(dir / "t.ini");
  ASSERT_TRUE(profile.writeString("Options", "AddressName", "a\nb\r\nc"));
  ASSERT_TRUE(profile.writeInt("Options", "HAND", 1));
  // Each CR and LF becomes a space, so "\r\n" turns into two spaces and the later key is still on
  // its own line.
  EXPECT_EQ(profile.getString("Options", "AddressName"), "a b  c");
  EXPECT_EQ(profile.getInt("Options", "HAND", 0), 1);
}

TEST(Profile, AFailedWriteReportsItAndLeavesNoTemporary) {
  TempDir dir;
  // A folder where the file should be: the replacing rename must fail.
  std::filesystem::create_directories(dir / "t.ini" / "inside");
  Profile profile(dir / "t.ini");
  EXPECT_FALSE(profile.writeInt("A", "k", 2));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "t.ini" / "inside"));
  // The directory's only entry is the original folder, so no temporary file is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Profile, AFileThatCannotBeReadIsNeverReplaced) {
  TempDir dir;
  namespace fs = std::filesystem;
  const std::string before = "[Settings]\r\nCOMPORT=COM3\r\n[WayPoint]\r\nFenPin=3\r\n";
  writeFile(dir / "Tarsel.ini", before);
  // The folder stays open to everyone, so only the file's own mode stops the reader.
  fs::permissions(dir.path(), fs::perms::all);
  fs::permissions(dir / "Tarsel.ini",
                  geteuid() == 0 ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);

  enum Result { kRefused = 0, kWritten = 1, kNoOtherUser = 2, kWrongDefault = 3 };
  // The check runs in a child process because it may give up superuser rights, and those cannot be
  // taken back.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The superuser reads every file: the check runs as an unprivileged user.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(kNoOtherUser);
    Profile profile(dir / "Tarsel.ini");
    // An unreadable file reads as empty, so the default comes back.
    if (profile.getInt("WayPoint", "FenPin", 1) != 1) _exit(kWrongDefault);
    // Writing here would replace entries that were never read, so the write must be refused.
    _exit(profile.writeInt("WayPoint", "FenPin", 4) ? kWritten : kRefused);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoOtherUser) GTEST_SKIP() << "no unprivileged user to read as";
  EXPECT_EQ(WEXITSTATUS(status), kRefused);
  // The owner needs read access back before the parent can compare the contents.
  fs::permissions(dir / "Tarsel.ini", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(dir / "Tarsel.ini"), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace tarsel
