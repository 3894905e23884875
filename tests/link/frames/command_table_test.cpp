/*
 * Tests the command table and runCommand. The table maps button and menu labels to entries with a
 * prompt and a code. runCommand asks the entry's prompt through a dialog interface, sends the
 * built frame to a CommandSink on a yes or when there is no prompt, and returns whether it sent. A
 * recording sink and scripted dialogs capture what would go to the link and the operator.
 */
#include "link/frames/command_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "link/command_sender.h"
#include "support/scripted_dialogs.h"

namespace tarsel {
namespace {

struct RecordingSink : CommandSink {
  using CommandSink::sendCommand;
  // Copies the frame bytes, because the span only views the caller's buffer.
  void sendCommand(std::span<const uint8_t> frame) override { frames.emplace_back(frame.begin(), frame.end()); }
  std::vector<std::vector<uint8_t>> frames;
};

class RunCommand : public ::testing::Test {
 protected:
  test::ScriptedDialogs dialogs;
  RecordingSink sink;
};

TEST_F(RunCommand, AnsweredNoSendsNothing) {
  dialogs.answer(false);
  EXPECT_FALSE(runCommand(*findCommand("Disable Engine"), dialogs, sink));
  // The question text comes from the entry's prompt, not from its label.
  EXPECT_EQ(dialogs.questions, std::vector<std::string>{"Disable Engine?"});
  EXPECT_TRUE(sink.frames.empty());
}

TEST_F(RunCommand, AnsweredYesSendsTheFrame) {
  dialogs.answer(true);
  EXPECT_TRUE(runCommand(*findCommand("Set Home Location"), dialogs, sink));
  EXPECT_EQ(dialogs.questions, std::vector<std::string>{"Home Location?"});
  ASSERT_EQ(sink.frames.size(), 1u);
  const CommandFrame expected = plainCommand(86);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), sink.frames[0].begin()));
}

TEST_F(RunCommand, WithoutAPromptItSendsAtOnce) {
  EXPECT_TRUE(runCommand(*findCommand("Take Photo"), dialogs, sink));
  EXPECT_TRUE(dialogs.questions.empty());
  ASSERT_EQ(sink.frames.size(), 1u);
  // Byte 5 holds the command code.
  EXPECT_EQ(sink.frames[0][5], 148);
}

TEST_F(RunCommand, AdjustTransmitterTellsTheOperatorWhatToDoAfterSending) {
  dialogs.answer(true);
  runCommand(*findCommand("Adjust Transmitter(&C)"), dialogs, sink);
  ASSERT_EQ(sink.frames.size(), 1u);
  EXPECT_EQ(sink.frames[0][5], 117);
  // A pop-up hint for five seconds, not a box the operator must close first.
  EXPECT_TRUE(dialogs.messages.empty());
  ASSERT_EQ(dialogs.hints.size(), 1u);
  EXPECT_EQ(dialogs.hints[0].first, "Collecting rocker trip, please shake the two operating rod to maximum stroke");
  EXPECT_EQ(dialogs.hints[0].second, 5000);

  dialogs.answer(false);
  runCommand(*findCommand("Adjust Transmitter(&C)"), dialogs, sink);
  // Answering no adds no second hint.
  EXPECT_EQ(dialogs.hints.size(), 1u);
}

TEST(CommandTable, PromptsAndCodes) {
  struct Case {
    const char* label;
    const char* prompt;
    int code;
  };
  // Labels are matched exactly as stored, including stray spaces and the '&' markers, and prompts
  // often differ from the label text.
  const Case cases[] = {
      {"Disable Engine", "Disable Engine?", 124},
      {"  Quit   Init setup", "", 121},
      {"Disable   RC ", "Disable RC?", 90},
      {"Auto Landing", "Back Landing?", 87},
      {"  Auto   Take Off", "Auto Take Off?", 88},
      {"Unlock Motors", "Enable Insurance?", 137},
      {"Quit PTZ/PP", "Quit FlyToPP/PTZLock?", 85},
      {"Video Record/Stop", "", 210},
      {"Zero Gyro(&G)", "Zero Gyro?", 100},
      {"Capture Transmitter Centre point(&N)", "Neutral Position?", 102},
      {"1 Minute Data(&D)", "Read 1 minutes data?", 201},
      {"Alignment", "Steadicam Alignment?", 144},
      {"Capture Pitch", "", 146},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const CommandEntry* e = findCommand(c.label);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->prompt, c.prompt);
    // Each entry is built with default arguments, and byte 5 must be its code.
    EXPECT_EQ(buildCommand(*e)[5], c.code);
  }
  EXPECT_EQ(findCommand("Capture Roll")->submenu, "Steadicam");
  EXPECT_EQ(findCommand("No Such Button"), nullptr);
  // Pins the table sizes, so an added or dropped entry fails the test.
  EXPECT_EQ(flightPanelCommands().size(), 24u);
  EXPECT_EQ(settingsMenuCommands().size(), 7u);
}

}  // namespace
}  // namespace tarsel
