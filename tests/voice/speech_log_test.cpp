/*
 * Writes each item a StationVoice hands over as one JSON line in a SpeechLog file, stamped by an
 * injected clock. The test checks tone and text lines, string escaping, that empty text is
 * skipped, that the log alone makes the voice present, and the error from an uncreatable path.
 */
#include "voice/speech_log.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "voice/station_voice.h"

namespace tarsel {
namespace {

using namespace std::chrono_literals;

TEST(SpeechLog, OneJsonLinePerItemHandedOver) {
  test::TempDir dir;
  std::chrono::milliseconds now{0};
  std::string error;
  // The clock lambda reads now by reference, so each line carries the time set just before the
  // call.
  auto log = SpeechLog::open((dir / "speech.jsonl").string(), [&now] { return now; }, error);
  ASSERT_TRUE(log) << error;
  // No engine: the voice is present through its log alone, and says nothing else.
  StationVoice voice(nullptr, false, log.get());
  EXPECT_TRUE(voice.present());
  now = 1500ms;
  voice.tone(750, 200);
  voice.speak(",GPS Satellites is 3");
  now = 2001ms;
  // Empty text writes no line.
  voice.speak("");
  voice.speak("a \"quoted\" \\ text\n\x01");
  EXPECT_EQ(test::readFile(dir / "speech.jsonl"),
            "{\"t\":1500,\"tone\":750,\"ms\":200}\n"
            "{\"t\":1500,\"say\":\",GPS Satellites is 3\"}\n"
            "{\"t\":2001,\"say\":\"a \\\"quoted\\\" \\\\ text\\u000a\\u0001\"}\n");

  EXPECT_FALSE(StationVoice(nullptr, false, nullptr).present());
  EXPECT_FALSE(SpeechLog::open((dir / "missing" / "x.jsonl").string(), [] { return 0ms; }, error));
  EXPECT_NE(error.find("missing"), std::string::npos);
}

}  // namespace
}  // namespace tarsel
