/*
 * Tests OneMinuteData, which asks the operator through ScriptedDialogs whether to read a minute of
 * data. On yes it sends one command frame through its send callback and points the CSaveData
 * recorder at "T-1min.hj", so frames shown afterwards land in that file. dumpEnded moves the
 * recorder to the next name from the name supplier, reports that name to the log-name sink, and
 * shows a done message only when asked to. The fixture keeps the names in a queue and collects
 * every sent frame.
 */
#include "record/one_minute_data.h"

#include <gtest/gtest.h>

#include "link/downlink_dispatcher.h"

#include <vector>

#include "record/sample_records.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/test_catalogues.h"

namespace tarsel {
namespace {

using test::bytesOf;
using test::readFile;
using test::sampleState;
using test::ScriptedDialogs;
using test::TempDir;

class OneMinuteDataTest : public ::testing::Test {
 protected:
  OneMinuteDataTest() {
    // The trailing slash matters because files are read back from dir/"Hj", as content() shows.
    recorder.setBaseFolder(dir.path().string() + "/");
    oneMinute.setLogNameSink([this](const std::string& name) { logNames.push_back(name); });
  }
  // Frames shown while the recorder is pointed somewhere, then written.
  void show(int first, int count) {
    // Queued states reach the file only at flush, so show() writes them at once.
    for (int i = first; i < first + count; ++i) recorder.enqueue(std::make_unique<AircraftState>(sampleState(i)));
    recorder.flush();
  }
  std::string records(int first, int count) {
    std::string out;
    for (int i = first; i < first + count; ++i) out += bytesOf(sampleState(i));
    return out;
  }
  std::string content(const std::string& name) { return readFile(dir / "Hj" / name); }

  TempDir dir;
  ScriptedDialogs dialogs;
  CSaveData recorder{"20091023143005.hj"};
  std::vector<CommandFrame> sent;
  // Each dumpEnded takes the front name, so a second dump ends under "20091023160000.hj".
  std::vector<std::string> names{"20091023150000.hj", "20091023160000.hj"};
  std::vector<std::string> logNames;
  // The arguments are, in order: the recorder, the dialogs, a sender that records frames, and a
  // supplier that pops the queued names.
  OneMinuteData oneMinute{recorder, dialogs, [this](const CommandFrame& f) { sent.push_back(f); },
                          [this] {
                            std::string name = names.front();
                            names.erase(names.begin());
                            return name;
                          }};
};

TEST_F(OneMinuteDataTest, YesSendsCode201AndRecordsIntoTheDumpFile) {
  dialogs.answer(true);
  EXPECT_TRUE(oneMinute.request());

  ASSERT_EQ(dialogs.questions, std::vector<std::string>{"Read 1 minutes data?"});
  CommandFrame expected{};
  std::copy_n("$WIFI", 5, expected.begin());
  // Bytes 5 to 7 each carry 201; the bytes after them stay zero because the frame was
  // value-initialised.
  expected[5] = expected[6] = expected[7] = 201;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], expected);
  EXPECT_EQ(recorder.fileName(), "T-1min.hj");
}

TEST_F(OneMinuteDataTest, NoChangesNothing) {
  show(0, 2);
  dialogs.answer(false);
  EXPECT_FALSE(oneMinute.request());
  show(2, 1);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(recorder.fileName(), "20091023143005.hj");
  EXPECT_EQ(content("20091023143005.hj"), records(0, 3));
}

// A no while a dump runs sends nothing more and leaves the recorder on "T-1min.hj".
TEST_F(OneMinuteDataTest, NoDuringADumpKeepsItGoing) {
  dialogs.answer(true);
  oneMinute.request();
  show(0, 2);
  dialogs.answer(false);
  oneMinute.request();
  show(2, 1);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(content("T-1min.hj"), records(0, 3));
}

TEST_F(OneMinuteDataTest, EndOfDumpGoesOnUnderANewTimedName) {
  oneMinute.setShowsDoneMessage(true);
  dialogs.answer(true);
  oneMinute.request();
  show(0, 3);
  EXPECT_EQ(oneMinute.dumpEnded(), "20091023150000.hj");
  show(3, 2);

  EXPECT_EQ(recorder.fileName(), "20091023150000.hj");
  EXPECT_EQ(logNames, std::vector<std::string>{"20091023150000.hj"});
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Read 1 minutes data, OK!");
  EXPECT_EQ(content("T-1min.hj"), records(0, 3));
  EXPECT_EQ(content("20091023150000.hj"), records(3, 2));
}

// The second dump starts "T-1min.hj" afresh, so only frames 10 and 11 remain in it, while frame 3
// stays under the first timed name.
TEST_F(OneMinuteDataTest, SecondDumpReplacesTheFirst) {
  dialogs.answer(true);
  oneMinute.request();
  show(0, 3);
  oneMinute.dumpEnded();
  show(3, 1);
  dialogs.answer(true);
  oneMinute.request();
  show(10, 2);
  oneMinute.dumpEnded();

  EXPECT_EQ(content("T-1min.hj"), records(10, 2));
  EXPECT_EQ(content("20091023150000.hj"), records(3, 1));
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(recorder.fileName(), "20091023160000.hj");
}

// The Chinese edition asks and tells in its words and sends the same request.
TEST_F(OneMinuteDataTest, TheChineseEditionAsksInItsWordsAndSendsTheSameFrame) {
  dialogs.answer(true);
  ASSERT_TRUE(oneMinute.request());
  // The catalogue is only in force from here on, so the first question above is still asked in
  // English.
  test::ScopedCatalogue zh;
  zh.add("tarsel::OneMinuteData", std::string(kOneMinuteDataQuestion), "读取最后 1 分钟的数据？");
  zh.add("tarsel::OneMinuteData", std::string(kOneMinuteDataDoneMessage), "1 分钟数据读取完毕！");
  dialogs.answer(true);
  ASSERT_TRUE(oneMinute.request());
  oneMinute.setShowsDoneMessage(true);
  oneMinute.dumpEnded();
  EXPECT_EQ(dialogs.questions, (std::vector<std::string>{"Read 1 minutes data?", "读取最后 1 分钟的数据？"}));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], sent[0]);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "1 分钟数据读取完毕！");
}

// Even without a message, dumpEnded still renames the recorder.
TEST_F(OneMinuteDataTest, DoneMessageIsLeftToTheDownlinkByDefault) {
  oneMinute.dumpEnded();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(recorder.fileName(), "20091023150000.hj");
}

// The station hangs dumpEnded on the dispatcher's "$1MIN" hook; the operator sees
// the message once, after the recorder has its new name.
TEST_F(OneMinuteDataTest, EndMarkerFromTheLinkShowsOneMessage) {
  FlightLog log(16);
  StatePublisher publisher(log);
  ReplyConsumers consumers;
  NoMapPage map;
  DownlinkHooks hooks;
  hooks.oneMinuteDataEnded = [&] { oneMinute.dumpEnded(); };
  // The dispatcher reaches OneMinuteData only through the oneMinuteDataEnded hook, so a OneMin
  // marker from the link ends the dump exactly as a direct call does.
  DownlinkDispatcher dispatcher(dialogs, map, publisher, consumers, dir.path().string() + "/", hooks);
  dialogs.answer(true);
  oneMinute.request();

  const std::string marker = "$1MIN";
  dispatcher.handle(DownlinkTag::OneMin, std::span(reinterpret_cast<const uint8_t*>(marker.data()), marker.size()),
                    LinkOrigin::Wifi);

  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Read 1 minutes data, OK!");
  EXPECT_EQ(recorder.fileName(), "20091023150000.hj");
  EXPECT_EQ(logNames, std::vector<std::string>{"20091023150000.hj"});
}

}  // namespace
}  // namespace tarsel
