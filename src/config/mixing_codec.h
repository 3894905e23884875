#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_catalogue.h"
#include "config/parameter_codec.h"
#include "link/frames/command_frame.h"
#include "link/frames/downlink_builders.h"

namespace tarsel {

// The motor mixing table of "Extend Parameters": eight motors by four columns,
// each cell one signed byte in percent, kept column after column as "$PUR"
// carries them in its bytes 4..35.
inline constexpr size_t kMixingCells = kMixingMotors * kMixingColumns;
using MixingBytes = std::array<uint8_t, kMixingCells>;
using MixingForm = std::array<std::string, kMixingCells>;

inline constexpr std::array<std::string_view, kMixingColumns> kMixingColumnLabels = {
    TARSEL_TEXT_NOOP("tarsel::MixingColumn", "THR(%)"), TARSEL_TEXT_NOOP("tarsel::MixingColumn", "COURSE(%)"),
    TARSEL_TEXT_NOOP("tarsel::MixingColumn", "PITCH(%)"), TARSEL_TEXT_NOOP("tarsel::MixingColumn", "ROLL(%)")};
// A cell reads 129..255 as value - 256, so a typed cell takes -127..128.
inline constexpr int kMixingCellMin = -127;
inline constexpr int kMixingCellMax = 128;

inline constexpr size_t mixingCell(size_t column, size_t motor) {
  return column * kMixingMotors + motor;
}
// "M3 PITCH(%)".
std::string mixingCellName(size_t cell);
// The column by its label ("PITCH(%)"); none for another text.
std::optional<size_t> findMixingColumn(std::string_view label);

// Bytes 4..35 of a "$PUR" frame of its 37 bytes; none for anything else.
std::optional<MixingBytes> checkedMixingReply(std::span<const uint8_t> frame);

std::string mixingCellText(uint8_t value);
MixingForm mixingFormFromBytes(const MixingBytes& bytes);

struct MixingResult {
  std::optional<MixingBytes> bytes;
  std::optional<ParameterRefusal> refusal;  // the first cell that is not a whole number from -127 to 128
};
MixingResult mixingBytesFromForm(const MixingForm& form);

// The four column commands in the order they go out (THR, COURSE, PITCH, ROLL),
// each with the column's eight values twice.
std::array<CommandFrame, kMixingColumns> mixingColumnCommands(const MixingBytes& bytes);

std::vector<ParameterDifference> mixingDifferences(const MixingBytes& sent, const MixingBytes& held);

}  // namespace tarsel
