/*
 * Converts the motor mixing table between "$PUR" reply bytes, dialog text cells and the outgoing
 * column commands. Cells are indexed column after column (column * kMixingMotors + motor), the
 * same order as the reply bytes. Cell names for messages combine the motor number with the column
 * label, translated when shown. mixingBytesFromForm refuses at the first cell that is out of
 * range, and mixingDifferences lists the cells whose sent and held bytes differ.
 */
#include "config/mixing_codec.h"

#include <algorithm>

#include "base/text_catalogue.h"
#include "config/decimal_text.h"
#include "link/frames/command_decoder.h"

namespace tarsel {
namespace {

constexpr size_t kMixingFrameSize = 37;

std::string_view mixingColumnOf(size_t cell) {
  // With eight motors, cell 19 is column 19 / 8 = 2 and motor 19 % 8 + 1 = 4, so it is named "M4
  // PITCH(%)".
  return kMixingColumnLabels[(cell / kMixingMotors) % kMixingColumns];
}

std::string cellName(size_t cell, std::string_view column) {
  return "M" + std::to_string(cell % kMixingMotors + 1) + " " + std::string(column);
}

}  // namespace

// In the edition's words, for messages: the column label itself is a key.
std::string shownCellName(size_t cell) {
  // The column label is looked up as a key in the column context, so messages show it translated.
  return cellName(cell, lookUpText("tarsel::MixingColumn", std::string(mixingColumnOf(cell)).c_str()));
}

std::string mixingCellName(size_t cell) {
  return cellName(cell, mixingColumnOf(cell));
}

std::optional<size_t> findMixingColumn(std::string_view label) {
  for (size_t c = 0; c < kMixingColumns; ++c)
    if (kMixingColumnLabels[c] == label) return c;
  return std::nullopt;
}

std::optional<MixingBytes> checkedMixingReply(std::span<const uint8_t> frame) {
  if (frame.size() != kMixingFrameSize || !std::equal(frame.begin(), frame.begin() + 4, "$PUR")) return std::nullopt;
  MixingBytes bytes;
  // The 32 cell bytes are bytes 4..35 of the frame.
  std::copy_n(frame.begin() + 4, bytes.size(), bytes.begin());
  return bytes;
}

std::string mixingCellText(uint8_t value) {
  // 0..128 are shown as they are, and 129..255 as value - 256, e.g. 200 reads "-56".
  return std::to_string(value <= 128 ? int(value) : int(value) - 256);
}

MixingForm mixingFormFromBytes(const MixingBytes& bytes) {
  MixingForm form;
  for (size_t i = 0; i < bytes.size(); ++i) form[i] = mixingCellText(bytes[i]);
  return form;
}

MixingResult mixingBytesFromForm(const MixingForm& form) {
  MixingResult result;
  MixingBytes bytes;
  for (size_t i = 0; i < form.size(); ++i) {
    const auto n = parseWholeNumber(form[i]);
    // The first bad cell ends the conversion: the refusal names it and no bytes are returned.
    if (!n || *n < kMixingCellMin || *n > kMixingCellMax) {
      result.refusal = ParameterRefusal{
          shownCellName(i), formatText(translatedText("tarsel::ParameterRefusal", "enter a whole number from %d to %d"),
                                       kMixingCellMin, kMixingCellMax)};
      return result;
    }
    // Masking turns a negative value back into its byte: -56 & 0xFF = 200, matching
    // mixingCellText.
    bytes[i] = uint8_t(*n & 0xFF);
  }
  result.bytes = bytes;
  return result;
}

std::array<CommandFrame, kMixingColumns> mixingColumnCommands(const MixingBytes& bytes) {
  std::array<CommandFrame, kMixingColumns> frames;
  for (size_t c = 0; c < kMixingColumns; ++c) {
    std::array<uint8_t, kBlockDataSize> data;
    // The column's values fill the first half of the block and are repeated in the second half.
    for (size_t m = 0; m < kMixingMotors; ++m) data[m] = data[m + kMixingMotors] = bytes[mixingCell(c, m)];
    frames[c] = blockCommand(kMixingColumnCodes[c], data);
  }
  return frames;
}

std::vector<ParameterDifference> mixingDifferences(const MixingBytes& sent, const MixingBytes& held) {
  std::vector<ParameterDifference> out;
  for (size_t i = 0; i < sent.size(); ++i)
    if (sent[i] != held[i]) out.push_back({shownCellName(i), mixingCellText(sent[i]), mixingCellText(held[i])});
  return out;
}

}  // namespace tarsel
