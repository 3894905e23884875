/*
 * Runs the compass alignment exchange with the AP without a window or clock. press sends a step
 * command and schedules a parameter read kReadDelayMs later. tick sends that read once due, then
 * replays the frames held back meanwhile. onFrame routes "$PAR" replies, fit frames and sample
 * frames to handlers that update the step, status line, sample lists and fit. dueAt_ gates both
 * new presses and frame handling, and plotRevision_ grows on every change the plot must redraw.
 */
#include "config/compass_alignment.h"

#include <cmath>
#include <cstdio>

#include "base/text_catalogue.h"
#include "config/parameter_codec.h"
#include "link/frames/command_decoder.h"
#include "link/frames/command_frame.h"
#include "link/frames/downlink_builders.h"
#include "link/frames/wire_bytes.h"

namespace tarsel {
namespace {

// Four tag bytes, five floats at bytes 4..20, and the sum byte at 24.
constexpr size_t kFitLength = 25;
// Four tag bytes, two floats at bytes 4 and 8, and the sum byte at 12.
constexpr size_t kSampleLength = 13;

uint8_t stepLetter(CompassButton button) {
  switch (button) {
    case CompassButton::Horizontal:
      return kCompassHorizontalStep;
    case CompassButton::Vertical:
      return kCompassVerticalStep;
    case CompassButton::Save:
    case CompassButton::None:
      break;
  }
  // Save maps here; None never does in practice because press refuses it first.
  return kCompassSaveStep;
}

}  // namespace

bool compassFrameChecks(std::span<const uint8_t> frame, size_t length) {
  if (frame.size() != length) return false;
  uint8_t sum = 0;
  // The loop stops before the last byte, which holds the sum itself; e.g. a 13-byte sample frame
  // sums bytes 4..11 modulo 256 and compares the total with byte 12.
  for (size_t i = 4; i + 1 < length; ++i) sum = uint8_t(sum + frame[i]);
  return sum == frame[length - 1];
}

CompassAlignment::CompassAlignment(Sender send) : send_(std::move(send)) {}

bool CompassAlignment::press(CompassButton button, int64_t nowMs) {
  // While a read is pending nothing is sent, so presses cannot overlap.
  if (waiting() || button == CompassButton::None) return false;
  lastButton_ = button;
  send_(bytePairCommand(kCompassCommandA, stepLetter(button)));
  dueAt_ = nowMs + kReadDelayMs;
  // Saving is only entered once the read goes out (in tick), not at the press.
  saveWhenRead_ = button == CompassButton::Save;
  return true;
}

void CompassAlignment::tick(int64_t nowMs) {
  if (!dueAt_ || nowMs < *dueAt_) return;
  // Cleared before the read and the replay, so waiting() is false and the held frames go to handle
  // instead of back into held_.
  dueAt_.reset();
  send_(plainCommand(kParameterReadCode));
  if (saveWhenRead_) step_ = Saving;
  saveWhenRead_ = false;
  // Held frames meet the step in the order a blocking wait would have given.
  while (!held_.empty() && !waiting()) {
    HeldFrame f = std::move(held_.front());
    held_.pop_front();
    handle(f.tag, f.bytes);
  }
}

void CompassAlignment::onFrame(DownlinkTag tag, std::span<const uint8_t> frame) {
  if (waiting()) {
    // The span does not own its bytes, so a held frame keeps its own copy.
    held_.push_back({tag, std::vector<uint8_t>(frame.begin(), frame.end())});
    return;
  }
  handle(tag, frame);
}

void CompassAlignment::handle(DownlinkTag tag, std::span<const uint8_t> frame) {
  switch (tag) {
    case DownlinkTag::Par:
      onParameterReply(frame);
      return;
    case DownlinkTag::Mg1:
      onFit(frame);
      return;
    case DownlinkTag::Mg2:
    case DownlinkTag::Mg3:
      onSample(tag, frame);
      return;
    default:
      return;
  }
}

void CompassAlignment::onParameterReply(std::span<const uint8_t> frame) {
  // Over WiFi the reply comes unchecked: a damaged one must not move the step.
  if (!checkedParameterReply(frame)) {
    ++damagedReplies_;
    return;
  }
  switch (frame[kCompassStepReplyByte]) {
    case kCompassHorizontalStep:
      status_ = translatedText("tarsel::CompassAlignment", "Horizontal Alignment Mode");
      step_ = Horizontal;
      return;
    case kCompassVerticalStep:
      status_ = translatedText("tarsel::CompassAlignment", "Vertical Alignment Mode");
      step_ = Vertical;
      return;
    case 0:
      // The AP answers 0 whenever no step runs, so 0 is a saved alignment only
      // after Save; after a step button it means the AP never entered the step.
      if (lastButton_ != CompassButton::Save) {
        status_ = translatedText("tarsel::CompassAlignment", "Compass alignment is not running");
        return;
      }
      status_ = translatedText("tarsel::CompassAlignment", "Save Alignment Successful");
      // Only the first 0 after a Save read closes the alignment: it clears both sample lists,
      // bumps the revision and sends the end command. Later 0 replies only set the status.
      if (step_ == Saving) {
        step_ = Idle;
        xy_.clear();
        zy_.clear();
        ++plotRevision_;
        send_(plainCommand(kCompassEndCode));
      }
      return;
    default:
      // Any other step value blanks the status line.
      status_.clear();
      return;
  }
}

void CompassAlignment::onSample(DownlinkTag tag, std::span<const uint8_t> frame) {
  if (compassFrameChecks(frame, kSampleLength)) {
    const CompassSample s{readF32(frame, 4), readF32(frame, 8)};
    // A non-finite value in either float drops the sample.
    if (std::isfinite(s.a) && std::isfinite(s.b)) {
      (tag == DownlinkTag::Mg2 ? xy_ : zy_).push_back(s);
      ++plotRevision_;
    }
  }
  // The counts replace the status even when the frame was rejected.
  showCounts();
}

void CompassAlignment::onFit(std::span<const uint8_t> frame) {
  if (!compassFrameChecks(frame, kFitLength)) return;
  const CompassPlotValues v{readF32(frame, 4), readF32(frame, 8), readF32(frame, 12), readF32(frame, 16),
                            readF32(frame, 20)};
  // One non-finite value discards the whole fit, and the previous plot values stay.
  for (float f : {v.ox, v.oy, v.oz, v.sy, v.sz})
    if (!std::isfinite(f)) return;
  plot_ = v;
  hasPlot_ = true;
  ++plotRevision_;
}

void CompassAlignment::showCounts() {
  char text[64];
  // snprintf truncates to the 64-byte buffer.
  std::snprintf(text, sizeof text, "XY=%d  ZY=%d", int(xy_.size()), int(zy_.size()));
  status_ = text;
}

std::string CompassAlignment::damageNote() const {
  if (damagedReplies_ == 0) return {};
  // One ignored reply has its own singular text; two or more use the counted form.
  return damagedReplies_ == 1
             ? translatedText("tarsel::CompassAlignment", "1 damaged reply ignored")
             : formatText(translatedText("tarsel::CompassAlignment", "%d damaged replies ignored"), damagedReplies_);
}

}  // namespace tarsel
