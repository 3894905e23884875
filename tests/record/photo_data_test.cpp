#include "record/photo_data.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "support/fake_recording_disk.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/test_catalogues.h"

namespace tarsel {
namespace {

using Bytes = std::vector<uint8_t>;

// The values of a photo data frame, in the frame's order.
struct Fields {
  uint16_t number;
  float first;
  float second;
  int32_t value15;
  float value19;
  float value23;
  float angleRad;
  float value31;
};

// The frame as the AP sends it, byte by byte: little-endian, no padding.
Bytes frameOf(const Fields& f) {
  Bytes b = {'$', 'Q', 'U', 'Z', 'A'};
  auto put = [&](uint32_t bits, int size) {
    for (int i = 0; i < size; ++i) b.push_back(uint8_t(bits >> (8 * i)));
  };
  put(f.number, 2);
  put(std::bit_cast<uint32_t>(f.first), 4);
  put(std::bit_cast<uint32_t>(f.second), 4);
  put(uint32_t(f.value15), 4);
  put(std::bit_cast<uint32_t>(f.value19), 4);
  put(std::bit_cast<uint32_t>(f.value23), 4);
  put(std::bit_cast<uint32_t>(f.angleRad), 4);
  put(std::bit_cast<uint32_t>(f.value31), 4);
  return b;
}

struct LineCase {
  const char* name;
  Bytes frame;
  const char* line;
};

std::vector<LineCase> lineCases() {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  return {
      {"an ordinary photo", frameOf({7, 113.96875f, 22.5390625f, 120, 2.5f, -0.5f, 0.5f, 12.5f}),
       "  7  113.968750  22.539062 120 2.5 -0.5 28.6  12.5\r\n"},
      {"photo 1234, negative coordinates and values",
       frameOf({1234, -113.96875f, -22.5390625f, -45, -2.5f, -10.75f, -1.0f, -0.25f}),
       "1234 -113.968750 -22.539062 -45 -2.5 -10.8 -57.3  -0.2\r\n"},
      {"pi radians", frameOf({1, 0, 0, 0, 0, 0, std::numbers::pi_v<float>, 0}),
       "  1    0.000000   0.000000   0 0.0 0.0 180.0   0.0\r\n"},
      {"values that round up to a wider field",
       frameOf({65535, 1234.5f, -123.25f, 123456, 0.05f, -0.04f, float(99.96 / kPhotoAngleDegreesPerRadian), 999.96f}),
       "65535 1234.500000 -123.250000 123456 0.1 -0.0 100.0 1000.0\r\n"},
      // Photo 2 at 113.96875, 22.5390625; 300; 1.5; -2; 0 rad; 10.
      {"a frame written out by hand",
       {'$',  'Q',  'U',  'Z',  'A',  0x02, 0x00, 0x00, 0xF0, 0xE3, 0x42, 0x00, 0x50, 0xB4, 0x41, 0x2C, 0x01, 0x00,
        0x00, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x41},
       "  2  113.968750  22.539062 300 1.5 -2.0  0.0  10.0\r\n"},
      // A damaged frame still gives one line, as printf would have written it.
      {"values that are no numbers", frameOf({3, nan, -inf, 0, inf, nan, 1e38f, -nan}),
       "  3         nan       -inf   0 inf nan  inf  -nan\r\n"},
  };
}

// Each frame also at odd addresses: its floats are read from any byte.
TEST(PhotoDataLine, EachFieldAsPrintfWritesIt) {
  for (const LineCase& c : lineCases()) {
    ASSERT_EQ(c.frame.size(), kPhotoDataFrameSize) << c.name;
    for (size_t shift : {0, 1, 2, 3}) {
      SCOPED_TRACE(std::string(c.name) + ", at byte " + std::to_string(shift));
      Bytes storage(shift, 0xAA);
      storage.insert(storage.end(), c.frame.begin(), c.frame.end());
      EXPECT_EQ(photoDataLine(std::span(storage).subspan(shift)), c.line);
    }
  }
}

// printf of the same values in the "C" locale, the angle stored back as a float.
std::string printfLine(const Fields& f) {
  char text[2048];
  const float degrees = float(double(f.angleRad) * kPhotoAngleDegreesPerRadian);
  std::snprintf(text, sizeof text, "%3d %11.6f %10.6f %3d %.1f %.1f %4.1f %5.1f\r\n", int(f.number), double(f.first),
                double(f.second), int(f.value15), double(f.value19), double(f.value23), double(degrees),
                double(f.value31));
  return text;
}

// Frames of every kind of value (tiny, huge, negative, no number) give what
// printf gives, byte for byte.
TEST(PhotoDataLine, MatchesPrintfForAnyFrame) {
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  std::mt19937 random(18);
  std::uniform_int_distribution<uint32_t> bits;
  std::uniform_real_distribution<float> plausible(-500.0f, 500.0f);
  for (int i = 0; i < 20000; ++i) {
    // Half the frames of random bits, half of values a camera reports.
    auto value = [&] { return i % 2 ? std::bit_cast<float>(bits(random)) : plausible(random); };
    const Fields f{uint16_t(bits(random)),
                   value(),
                   value(),
                   int32_t(bits(random)),
                   value(),
                   value(),
                   i % 2 ? value() : plausible(random) / 100,
                   value()};
    // Beyond the float's range the conversion printf's side makes is undefined.
    const double degrees = double(f.angleRad) * kPhotoAngleDegreesPerRadian;
    if (std::isfinite(degrees) && std::abs(degrees) > double(std::numeric_limits<float>::max())) continue;
    ASSERT_EQ(photoDataLine(frameOf(f)), printfLine(f)) << "frame " << i;
  }
}

// The comma-decimal locale scripts/setup generates, for the length of a test.
class CommaLocale {
 public:
  CommaLocale() : active_(std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {}
  ~CommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
  bool active() const { return active_; }

 private:
  bool active_;
};

TEST(PhotoDataLine, TheLocaleChangesNothing) {
  CommaLocale comma;
  ASSERT_TRUE(comma.active()) << "no de_DE.UTF-8 locale here (scripts/setup generates it)";
  char shown[16];
  std::snprintf(shown, sizeof shown, "%.1f", 2.5);
  ASSERT_STREQ(shown, "2,5") << "the comma locale is not in force";
  for (const LineCase& c : lineCases()) EXPECT_EQ(photoDataLine(c.frame), c.line) << c.name;
}

Bytes photo(uint16_t number) {
  return frameOf({number, 113.96875f, 22.5390625f, 100 + number, 1.5f, -2.5f, 0.25f, 7.5f});
}

class PhotoDataFileTest : public ::testing::Test {
 protected:
  PhotoDataFileTest() { file.setDisk(disk); }
  std::string line(uint16_t number) { return photoDataLine(photo(number)); }
  std::string written() { return test::readFile(path); }
  std::vector<std::string> hintTexts() {
    std::vector<std::string> texts;
    for (const auto& [text, ms] : dialogs.hints) {
      EXPECT_EQ(ms, kPhotoDataHintMs);
      texts.push_back(text);
    }
    return texts;
  }

  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  test::FakeRecordingDisk disk;
  std::string path = (dir / "PhotoData.txt").string();
  PhotoDataFile file{path, dialogs};
};

TEST_F(PhotoDataFileTest, LinesFollowWhatTheFileHeld) {
  const std::string earlier = "  1  113.968750  22.539062 101 1.5 -2.5 14.3   7.5\r\n";
  test::writeFile(path, earlier);
  EXPECT_TRUE(file.append(photo(2)));
  EXPECT_EQ(written(), earlier + line(2));
  EXPECT_TRUE(file.append(photo(3)));
  EXPECT_EQ(written(), earlier + line(2) + line(3));
  EXPECT_TRUE(dialogs.hints.empty());
  EXPECT_TRUE(dialogs.messages.empty());
  // Nothing shorter than a photo data frame is one.
  const Bytes cut = photo(4);
  EXPECT_FALSE(file.append(std::span(cut).first(kPhotoDataFrameSize - 1)));
  EXPECT_EQ(written(), earlier + line(2) + line(3));
}

TEST(PhotoDataText, TheChineseEditionSaysItInItsWords) {
  test::ScopedCatalogue zh;
  zh.add("tarsel::PhotoDataFile",
         "Photo data could not be written to %s: %s. Use \"Get Photo Data\" again once it can.",
         "照片数据无法写入 %s：%s。可以写入后，请再次使用“获取照片数据”。");
  EXPECT_EQ(photoDataFailureText("/飞行/PhotoData.txt", "No space left on device"),
            "照片数据无法写入 /飞行/PhotoData.txt：No space left on device。可以写入后，请再次使用“获取照片数据”。");
}

// A full disk: the line it took in part is taken back out; the operator hears
// once, until a line goes through again.
TEST_F(PhotoDataFileTest, ALineCutShortIsTakenBackOut) {
  ASSERT_TRUE(file.append(photo(1)));
  disk.room = 20;
  EXPECT_FALSE(file.append(photo(2)));
  EXPECT_EQ(written(), line(1));
  EXPECT_FALSE(file.append(photo(3)));
  EXPECT_EQ(written(), line(1));
  const std::string fullText = photoDataFailureText(path, std::strerror(ENOSPC));
  EXPECT_EQ(hintTexts(), std::vector<std::string>{fullText});
  EXPECT_EQ(fullText, "Photo data could not be written to " + path +
                          ": No space left on device. Use \"Get Photo Data\" again once it can.");
  EXPECT_TRUE(file.failing());

  disk.free();
  EXPECT_TRUE(file.append(photo(4)));
  EXPECT_EQ(written(), line(1) + line(4));
  EXPECT_FALSE(file.failing());
  disk.fill();
  EXPECT_FALSE(file.append(photo(5)));
  EXPECT_EQ(hintTexts(), (std::vector<std::string>{fullText, fullText}));
  EXPECT_TRUE(dialogs.messages.empty()) << "no box holds the link back";
}

// When even the cut fails, the piece is cut before the next line goes in.
TEST_F(PhotoDataFileTest, APieceThatCouldNotBeCutIsCutBeforeTheNextLine) {
  ASSERT_TRUE(file.append(photo(1)));
  disk.room = 20;
  disk.truncateFails = true;
  EXPECT_FALSE(file.append(photo(2)));
  EXPECT_EQ(written(), line(1) + line(2).substr(0, 20));

  disk.free();
  EXPECT_FALSE(file.append(photo(3))) << "the piece is still there";
  EXPECT_EQ(written(), line(1) + line(2).substr(0, 20));
  disk.truncateFails = false;
  EXPECT_TRUE(file.append(photo(4)));
  EXPECT_EQ(written(), line(1) + line(4));
  EXPECT_EQ(dialogs.hints.size(), 1u);
}

// A file that cannot be opened: one hint, no line, and every frame tries again.
TEST_F(PhotoDataFileTest, AFileThatCannotBeOpenedIsTriedAgainOnEachFrame) {
  struct Case {
    const char* name;
    std::filesystem::path folder;
    int openError;
    const char* reason;
  };
  const Case cases[] = {
      {"a folder that is not there", dir / "gone", 0, "No such file or directory"},
      {"a read-only disk", dir.path(), EROFS, "Read-only file system"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.hints.clear();
    const std::string target = (c.folder / "PhotoData.txt").string();
    PhotoDataFile refused(target, dialogs);
    refused.setDisk(disk);
    disk.openError = c.openError;
    EXPECT_FALSE(refused.append(photo(1)));
    EXPECT_FALSE(refused.append(photo(2)));
    EXPECT_EQ(hintTexts(), std::vector<std::string>{photoDataFailureText(target, c.reason)});

    disk.openError = 0;
    std::filesystem::create_directories(c.folder);
    EXPECT_TRUE(refused.append(photo(3)));
    EXPECT_EQ(test::readFile(target), line(3));
  }
}

}  // namespace
}  // namespace tarsel
