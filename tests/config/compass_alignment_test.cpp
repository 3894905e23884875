/*
 * Drives CompassAlignment through a Rig, which supplies a fake clock and a send function that
 * records every command frame. Pressing a button sends that step's command; a tick kReadDelayMs
 * later sends the parameter read. The reply's step byte then sets the step and the status text,
 * and a 0 after Save sends the end command and empties both sample lists. Mg2 and Mg3 frames add
 * XY and ZY samples and Mg1 adds a fit for the plot. Frames arriving during the wait are held and
 * handled after the read, in order. Damaged parameter replies are counted and change nothing, and
 * damaged or non-finite samples and fits are dropped.
 */
#include "config/compass_alignment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "link/frames/command_decoder.h"
#include "link/frames/command_frame.h"
#include "link/frames/downlink_builders.h"
#include "support/test_catalogues.h"

namespace tarsel {
namespace {

using B = CompassButton;
using T = DownlinkTag;

// The read and end commands as they appear in sent, so they can be found and counted by value.
const CommandFrame kRead = plainCommand(kParameterReadCode);
const CommandFrame kEnd = plainCommand(kCompassEndCode);

// A parameter reply whose only non-zero value is the step byte. The set is indexed from the first
// reply byte, so subtracting kParameterReplyFirstByte puts the value at frame byte
// kCompassStepReplyByte.
DownlinkBytes stepReply(uint8_t byte13) {
  ParameterSet set{};
  set[kCompassStepReplyByte - kParameterReplyFirstByte] = byte13;
  return parameterReplyFrame(set);
}

// The alignment on a fake clock that records what it sends.
struct Rig {
  // Every frame the alignment sends, copied into a zeroed full-size command frame.
  std::vector<CommandFrame> sent;
  int64_t now = 5000;
  // The send callback captures this, so a copied or moved Rig would still record into the
  // original's sent.
  CompassAlignment alignment{[this](std::span<const uint8_t> f) {
    CommandFrame frame{};
    std::copy(f.begin(), f.end(), frame.begin());
    sent.push_back(frame);
  }};

  size_t count(const CommandFrame& f) const { return size_t(std::count(sent.begin(), sent.end(), f)); }
  void frame(T tag, const DownlinkBytes& bytes) { alignment.onFrame(tag, bytes); }
  void sample(T tag, float a, float b) { frame(tag, compassSampleFrame(tag, a, b)); }
  // Advances by exactly the read delay, the earliest tick at which the pending read goes out.
  void waitOut() {
    now += CompassAlignment::kReadDelayMs;
    alignment.tick(now);
  }
  // A button, its read after the wait, and the AP's answer.
  void round(B button, uint8_t byte13) {
    // A refused press stops the calling test here, since the round would otherwise check a reply
    // to nothing.
    ASSERT_TRUE(alignment.press(button, now));
    waitOut();
    frame(T::Par, stepReply(byte13));
  }
};

// Each step command is a byte-pair command of 9 and the step letter. 'i' sits at bytes 5 and 6,
// the pair repeats three times at 7 to 12, and zeros follow.
TEST(CompassAlignment, EachButtonSendsItsStepThenTheReadHalfASecondLater) {
  struct Case {
    B button;
    uint8_t letter;
  };
  for (const Case c : {Case{B::Horizontal, 'W'}, Case{B::Vertical, 'X'}, Case{B::Save, 'Y'}}) {
    SCOPED_TRACE(c.letter);
    Rig rig;
    ASSERT_TRUE(rig.alignment.press(c.button, rig.now));
    ASSERT_EQ(rig.sent.size(), 1u);
    const CommandFrame& f = rig.sent[0];
    EXPECT_EQ(f, bytePairCommand(9, c.letter));
    EXPECT_EQ(f[5], 'i');
    EXPECT_EQ(f[6], 'i');
    for (size_t i : {7, 9, 11}) EXPECT_EQ(f[i], 9);
    for (size_t i : {8, 10, 12}) EXPECT_EQ(f[i], c.letter);
    for (size_t i = 13; i < kCommandFrameSize; ++i) EXPECT_EQ(f[i], 0);
    EXPECT_TRUE(rig.alignment.waiting());
    // A press during the wait is refused and sends nothing, as the size checks below show.
    EXPECT_FALSE(rig.alignment.press(B::Horizontal, rig.now + 100)) << "a second press while waiting";
    // One millisecond before the delay nothing more goes out; at the delay the read follows.
    rig.alignment.tick(rig.now + CompassAlignment::kReadDelayMs - 1);
    EXPECT_EQ(rig.sent.size(), 1u);
    rig.alignment.tick(rig.now + CompassAlignment::kReadDelayMs);
    ASSERT_EQ(rig.sent.size(), 2u);
    EXPECT_EQ(rig.sent[1], kRead);
    EXPECT_FALSE(rig.alignment.waiting());
    // With no reply yet, only Save changes the step, to Saving.
    EXPECT_EQ(rig.alignment.step(), c.button == B::Save ? CompassAlignment::Saving : CompassAlignment::Idle);
  }
}

// Reply byte 13 against the step and the last button, one sample held from the start.
TEST(CompassAlignment, StepReplyByButtonAndStep) {
  struct Case {
    const char* name;
    std::vector<std::pair<B, uint8_t>> before;  // earlier rounds
    B button;                                   // None: no press, just a reply
    uint8_t byte13;
    std::string status;
    int step;
    bool samplesKept;
    size_t ends;
  };
  const std::string notRunning = "Compass alignment is not running";
  const std::string saved = "Save Alignment Successful";
  // 'W' enters step 1 and 'X' step 2, whichever button was pressed. A 0 after Horizontal or
  // Vertical shows the not-running text but keeps the step already reached. A 0 after Save
  // completes the save. Any other value empties the status; after Save it leaves step 3.
  const Case cases[] = {
      {"horizontal entered", {}, B::Horizontal, 'W', "Horizontal Alignment Mode", 1, true, 0},
      {"vertical entered", {}, B::Vertical, 'X', "Vertical Alignment Mode", 2, true, 0},
      {"the reply decides, not the button", {}, B::Horizontal, 'X', "Vertical Alignment Mode", 2, true, 0},
      {"horizontal lost", {}, B::Horizontal, 0, notRunning, 0, true, 0},
      {"vertical lost", {}, B::Vertical, 0, notRunning, 0, true, 0},
      {"0 while step 1 after Horizontal", {{B::Horizontal, 'W'}}, B::Horizontal, 0, notRunning, 1, true, 0},
      {"0 while step 2 after Vertical",
       {{B::Horizontal, 'W'}, {B::Vertical, 'X'}},
       B::Vertical,
       0,
       notRunning,
       2,
       true,
       0},
      {"0 before any button", {}, B::None, 0, notRunning, 0, true, 0},
      {"save confirmed", {{B::Horizontal, 'W'}}, B::Save, 0, saved, 0, false, 1},
      {"save lost, AP still horizontal", {{B::Horizontal, 'W'}}, B::Save, 'W', "Horizontal Alignment Mode", 1, true, 0},
      {"other value after save", {}, B::Save, 'Q', "", 3, true, 0},
      {"other value after horizontal", {}, B::Horizontal, 1, "", 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    // One XY sample before any round lets samplesKept show whether a case emptied the lists.
    rig.sample(T::Mg2, 1, 2);
    // Earlier rounds run first, each a full press, wait and reply.
    for (auto [button, byte13] : c.before) rig.round(button, byte13);
    if (c.button == B::None)
      rig.frame(T::Par, stepReply(c.byte13));
    else
      rig.round(c.button, c.byte13);
    EXPECT_EQ(rig.alignment.status(), c.status);
    EXPECT_EQ(rig.alignment.step(), c.step);
    EXPECT_EQ(rig.alignment.xySamples().size(), c.samplesKept ? 1u : 0u);
    EXPECT_EQ(rig.count(kEnd), c.ends);
  }
}

TEST(CompassAlignment, SaveEmptiesTheListsAndEndsOnceThenCountsAfresh) {
  Rig rig;
  rig.round(B::Horizontal, 'W');
  for (int i = 0; i < 3; ++i) rig.sample(T::Mg2, float(i), 1);
  rig.round(B::Vertical, 'X');
  for (int i = 0; i < 2; ++i) rig.sample(T::Mg3, float(i), 1);
  // A sample replaces the mode text with the counts of both lists, separated by two spaces.
  EXPECT_EQ(rig.alignment.status(), "XY=3  ZY=2");
  rig.round(B::Save, 0);
  EXPECT_EQ(rig.alignment.status(), "Save Alignment Successful");
  EXPECT_TRUE(rig.alignment.xySamples().empty());
  EXPECT_TRUE(rig.alignment.zySamples().empty());
  // The end command goes out exactly once, and as the last frame sent.
  EXPECT_EQ(rig.count(kEnd), 1u);
  EXPECT_EQ(rig.sent.back(), kEnd);

  // A second answer to the same save: the text again, nothing sent.
  const size_t sent = rig.sent.size();
  // A repeated 0 for the same save shows the saved text again and sends nothing more.
  rig.frame(T::Par, stepReply(0));
  EXPECT_EQ(rig.alignment.status(), "Save Alignment Successful");
  EXPECT_EQ(rig.sent.size(), sent);

  // Counting restarts from the emptied lists, giving 1 and 0.
  rig.sample(T::Mg2, 5, 6);
  EXPECT_EQ(rig.alignment.status(), "XY=1  ZY=0");
}

// Four damaged forms: a flipped bit at byte 44 breaking the sum, a zeroed step byte under the old
// sum, one byte short and one byte long.
TEST(CompassAlignment, DamagedParameterReplyChangesNothing) {
  const DownlinkBytes good = stepReply('X');
  DownlinkBytes badSum = good;
  badSum[44] ^= 0x01;
  DownlinkBytes flipped = good;
  flipped[kCompassStepReplyByte] = 0;  // the step byte damaged, the sum left as it was
  const DownlinkBytes shortFrame(good.begin(), good.end() - 1);
  DownlinkBytes longFrame = good;
  longFrame.push_back(0);
  int n = 0;
  // Each is given during Saving, where a valid 0 would complete the save. Accepting the zeroed
  // step byte would therefore show as a new status, lost samples or an extra frame.
  for (const DownlinkBytes& bad : {badSum, flipped, shortFrame, longFrame}) {
    SCOPED_TRACE(n);
    Rig rig;
    rig.round(B::Horizontal, 'W');
    rig.sample(T::Mg2, 1, 1);
    ASSERT_TRUE(rig.alignment.press(B::Save, rig.now));
    rig.waitOut();
    const size_t sent = rig.sent.size();
    rig.frame(T::Par, bad);
    EXPECT_EQ(rig.alignment.status(), "XY=1  ZY=0");
    EXPECT_EQ(rig.alignment.step(), CompassAlignment::Saving);
    EXPECT_EQ(rig.alignment.xySamples().size(), 1u);
    EXPECT_EQ(rig.sent.size(), sent);
    // Each ignored reply adds one to the count, and the note uses the singular for 1.
    EXPECT_EQ(rig.alignment.damagedReplies(), 1);
    EXPECT_EQ(rig.alignment.damageNote(), "1 damaged reply ignored");
    rig.frame(T::Par, bad);
    EXPECT_EQ(rig.alignment.damageNote(), "2 damaged replies ignored");
    ++n;
  }
  // With no damage at all the note is empty.
  EXPECT_EQ(Rig{}.alignment.damageNote(), "");
}

// The damaged lambda flips byte 12 to break the sum, and truncated drops the last byte. NaN and
// infinite values are refused even in a whole frame.
TEST(CompassAlignment, SamplesAreAddedOnlyWhenWholeAndFinite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  auto damaged = [](DownlinkBytes f) {
    f[12] ^= 0x10;
    return f;
  };
  auto truncated = [](DownlinkBytes f) {
    f.pop_back();
    return f;
  };
  struct Case {
    const char* name;
    T tag;
    DownlinkBytes frame;
    size_t xy, zy;
  };
  const Case cases[] = {
      {"XY sample", T::Mg2, compassSampleFrame(T::Mg2, 10.5f, -3), 1, 0},
      {"ZY sample", T::Mg3, compassSampleFrame(T::Mg3, -7, 8.25f), 0, 1},
      {"bad sum", T::Mg2, damaged(compassSampleFrame(T::Mg2, 1, 2)), 0, 0},
      {"short", T::Mg3, truncated(compassSampleFrame(T::Mg3, 1, 2)), 0, 0},
      {"NaN x", T::Mg2, compassSampleFrame(T::Mg2, nan, 2), 0, 0},
      {"NaN y", T::Mg3, compassSampleFrame(T::Mg3, 1, nan), 0, 0},
      {"infinite", T::Mg2, compassSampleFrame(T::Mg2, inf, 2), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.frame(c.tag, c.frame);
    EXPECT_EQ(rig.alignment.xySamples().size(), c.xy);
    EXPECT_EQ(rig.alignment.zySamples().size(), c.zy);
    EXPECT_EQ(rig.alignment.status(), "XY=" + std::to_string(c.xy) + "  ZY=" + std::to_string(c.zy));
    // plotRevision rises only when a sample was added.
    EXPECT_EQ(rig.alignment.plotRevision() > 0, c.xy + c.zy > 0);
    if (c.xy) {
      // Only the first two cases add a sample, so these are their values.
      EXPECT_EQ(rig.alignment.xySamples()[0], (CompassSample{10.5f, -3}));
    }
    if (c.zy) {
      EXPECT_EQ(rig.alignment.zySamples()[0], (CompassSample{-7, 8.25f}));
    }
  }
}

// A fit with a broken sum, a NaN or a missing byte is dropped whole. No plot values are stored and
// the revision stays 0.
TEST(CompassAlignment, FitIsStoredOnlyWhenWholeAndFinite) {
  const CompassFit fit = {12.5f, -20, 33, 1.25f, 0.75f};
  DownlinkBytes badSum = compassFitFrame(fit);
  badSum[24] ^= 1;
  const DownlinkBytes nanFit = compassFitFrame({1, 2, std::numeric_limits<float>::quiet_NaN(), 1, 1});
  DownlinkBytes shortFit = compassFitFrame(fit);
  shortFit.pop_back();
  for (const DownlinkBytes& bad : {badSum, nanFit, shortFit}) {
    Rig rig;
    rig.frame(T::Mg1, bad);
    EXPECT_FALSE(rig.alignment.hasPlotValues());
    EXPECT_EQ(rig.alignment.plotValues(), CompassPlotValues{});
    EXPECT_EQ(rig.alignment.plotRevision(), 0u);
  }
  Rig rig;
  rig.frame(T::Mg1, compassFitFrame(fit));
  EXPECT_TRUE(rig.alignment.hasPlotValues());
  EXPECT_EQ(rig.alignment.plotValues(), (CompassPlotValues{12.5f, -20, 33, 1.25f, 0.75f}));
  EXPECT_EQ(rig.alignment.plotRevision(), 1u);
  EXPECT_EQ(rig.alignment.status(), "") << "a fit alone leaves the status line";
}

// A reply, two samples and a fit all arrive inside the wait. At the read they are handled in
// arrival order: the reply sets step 1, then the samples replace its text with counts.
TEST(CompassAlignment, FramesDuringTheWaitAreHandledAfterTheReadInOrder) {
  Rig rig;
  ASSERT_TRUE(rig.alignment.press(B::Horizontal, rig.now));
  rig.frame(T::Par, stepReply('W'));
  rig.sample(T::Mg2, 1, 1);
  rig.sample(T::Mg2, 2, 2);
  rig.frame(T::Mg1, compassFitFrame({1, 2, 3, 4, 5}));
  // now + 499 is still one millisecond short of the delay, so nothing held has been handled yet.
  rig.alignment.tick(rig.now + 499);
  EXPECT_EQ(rig.alignment.status(), "");
  EXPECT_EQ(rig.alignment.step(), 0);
  EXPECT_TRUE(rig.alignment.xySamples().empty());
  EXPECT_FALSE(rig.alignment.hasPlotValues());
  rig.waitOut();
  EXPECT_EQ(rig.sent.back(), kRead);
  EXPECT_EQ(rig.alignment.step(), 1);
  EXPECT_EQ(rig.alignment.status(), "XY=2  ZY=0") << "the samples came after the reply";
  ASSERT_EQ(rig.alignment.xySamples().size(), 2u);
  EXPECT_EQ(rig.alignment.xySamples()[0], (CompassSample{1, 1}));
  EXPECT_EQ(rig.alignment.xySamples()[1], (CompassSample{2, 2}));
  EXPECT_TRUE(rig.alignment.hasPlotValues());
}

// A blocking wait would set step 3 before the queued reply ran, so a 0 that
// arrives during Save's wait completes the save.
TEST(CompassAlignment, ReplyDuringSaveWaitMeetsStepThree) {
  Rig rig;
  rig.round(B::Horizontal, 'W');
  rig.sample(T::Mg2, 1, 1);
  ASSERT_TRUE(rig.alignment.press(B::Save, rig.now));
  rig.frame(T::Par, stepReply(0));
  EXPECT_EQ(rig.count(kEnd), 0u);
  rig.waitOut();
  EXPECT_EQ(rig.alignment.status(), "Save Alignment Successful");
  EXPECT_EQ(rig.alignment.step(), 0);
  EXPECT_TRUE(rig.alignment.xySamples().empty());
  ASSERT_GE(rig.sent.size(), 2u);
  // The read goes out before the end command; the held 0 is handled only after the read sets step
  // 3.
  EXPECT_EQ(rig.sent[rig.sent.size() - 2], kRead);
  EXPECT_EQ(rig.sent.back(), kEnd);
}

// While scope lives, translated texts come back prefixed by the class context. The counts line
// passes through without the prefix.
TEST(CompassAlignment, StatusAndNoteAreInTheEditionsWords) {
  test::TaggingCatalogue catalogue;
  test::CatalogueScope scope(catalogue);
  Rig rig;
  rig.round(B::Horizontal, 'W');
  EXPECT_EQ(rig.alignment.status(), "{tarsel::CompassAlignment}Horizontal Alignment Mode");
  rig.round(B::Vertical, 'X');
  EXPECT_EQ(rig.alignment.status(), "{tarsel::CompassAlignment}Vertical Alignment Mode");
  rig.sample(T::Mg3, 1, 1);
  EXPECT_EQ(rig.alignment.status(), "XY=0  ZY=1");
  rig.round(B::Save, 0);
  EXPECT_EQ(rig.alignment.status(), "{tarsel::CompassAlignment}Save Alignment Successful");
  rig.round(B::Horizontal, 0);
  EXPECT_EQ(rig.alignment.status(), "{tarsel::CompassAlignment}Compass alignment is not running");

  DownlinkBytes bad = stepReply('X');
  bad[44] ^= 0x01;
  rig.frame(T::Par, bad);
  EXPECT_EQ(rig.alignment.damageNote(), "{tarsel::CompassAlignment}1 damaged reply ignored");
  rig.frame(T::Par, bad);
  EXPECT_EQ(rig.alignment.damageNote(), "{tarsel::CompassAlignment}2 damaged replies ignored");
}

}  // namespace
}  // namespace tarsel
