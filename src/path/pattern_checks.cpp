/*
 * Turns the pattern dialog's typed boxes and picked corners into a plan, or names the first check
 * the form fails, and supplies the texts the operator sees around that. checkPatternForm runs its
 * checks in a fixed order and stops at the first failure, so a result holds either a plan or one
 * refusal. The helpers above it parse whole-metre boxes and compare positions at single precision,
 * the way the generator takes them. Each refusal maps through kRefusalTexts to a catalogue key and
 * an English line. Once a plan exists, patternWarnings lists what the operator must confirm and
 * patternQuestion joins those sentences into one question.
 */
#include "path/pattern_checks.h"

#include <charconv>
#include <cmath>

#include "base/text_catalogue.h"
#include "path/skyway_path.h"

namespace tarsel {
namespace {

// One row per refusal: shown is the key handed to the text catalogue, and english is the line for
// the command-line tool.
struct RefusalTexts {
  PatternRefusal refusal;
  std::string_view shown;
  std::string_view english;
};

constexpr RefusalTexts kRefusalTexts[] = {
    {PatternRefusal::Delay, "航线延长距离输入错误,范围[1-10000]。", "Pattern delay input error, range [1-10000]."},
    {PatternRefusal::Interval, "生成航线间隔输入错误,范围[1-10000]。",
     "Pattern interval input error, range [1-10000]."},
    {PatternRefusal::NoLpt1, "请选择长边点1。", "Please choose long side point 1 (LPT1)."},
    {PatternRefusal::NoLpt2, "请选择长边点2。", "Please choose long side point 2 (LPT2)."},
    {PatternRefusal::NoSpt1, "请选择短边点1。", "Please choose short side point 1 (SPT1)."},
    {PatternRefusal::NoSpt2, "请选择短边点2。", "Please choose short side point 2 (SPT2)."},
    {PatternRefusal::SameLongSidePoint, "长边两个点不能相等。", "The two long side points cannot be equal."},
    {PatternRefusal::SameLongSidePosition, "长边两个点不能相等。", "The two long side points cannot be equal."},
    // The dialog's own checks have no Chinese text of old: the edition's catalogue gives it.
    {PatternRefusal::Spt1AtLpt2, TARSEL_TEXT_NOOP("Pattern", "SPT1 cannot be at the position of LPT2."),
     "SPT1 cannot be at the position of LPT2."},
    {PatternRefusal::Spt1OnLongSide,
     TARSEL_TEXT_NOOP("Pattern",
                      "SPT1 lies within 1 degree of the line through LPT1 and LPT2: the legs would cover nothing."),
     "SPT1 lies within 1 degree of the line through LPT1 and LPT2: the legs would cover nothing."},
    {PatternRefusal::UserSpeed, TARSEL_TEXT_NOOP("Pattern", "User-define speed input error, range [0.04-10.2] m/s."),
     "User-define speed input error, range [0.04-10.2] m/s."},
    {PatternRefusal::Altitude, TARSEL_TEXT_NOOP("Pattern", "Pattern altitude input error, range [0-10000]."),
     "Pattern altitude input error, range [0-10000]."},
};

// A linear search of the table; a refusal with no row gets the first row, the Delay texts, instead
// of failing.
const RefusalTexts& textsOf(PatternRefusal refusal) {
  for (const RefusalTexts& t : kRefusalTexts)
    if (t.refusal == refusal) return t;
  return kRefusalTexts[0];
}

// Whole metres as typed: decimal digits only, within the bounds.
std::optional<int> wholeMetres(std::string_view typed, int least, int most) {
  // Only plain decimal digits pass, so a sign, a space, a decimal point or an empty box is refused
  // before parsing ("-5" and " 20" never reach from_chars), while leading zeros are kept ("0020"
  // gives 20).
  if (typed.empty()) return std::nullopt;
  for (char c : typed)
    if (c < '0' || c > '9') return std::nullopt;
  long long value = 0;
  const auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
  // A digit string too long for long long makes from_chars report an error and is refused like any
  // value outside least..most; for the delay, "10001" parses but fails the bound.
  if (ec != std::errc() || end != typed.data() + typed.size() || value < least || value > most) return std::nullopt;
  return int(value);
}

// Positions as the generator takes them: single precision.
bool samePosition(const PatternCorner& a, const PatternCorner& b) {
  // Both coordinates are narrowed to float before comparing, so two doubles that differ only
  // beyond float precision count as one position.
  return float(a.longitude) == float(b.longitude) && float(a.latitude) == float(b.latitude);
}

// The angle between the long side and the way from LPT2 to SPT1 is under the
// least sweep angle (either way along the line), longitudes scaled as the
// generator scales them.
bool onLongSide(const PatternCorner& lpt1, const PatternCorner& lpt2, const PatternCorner& spt1) {
  const double lon1 = float(lpt1.longitude), lat1 = float(lpt1.latitude);
  const double lon2 = float(lpt2.longitude), lat2 = float(lpt2.latitude);
  const double lon3 = float(spt1.longitude), lat3 = float(spt1.latitude);
  // Longitude differences shrink by the cosine of LPT2's latitude, so a degree east weighs about
  // what a degree north does there; at latitude 60 a longitude step counts half.
  const double scale = std::abs(std::cos(lat2 * kPatternDegreeToRadian));
  const double ex = (lon2 - lon1) * scale, ey = lat2 - lat1;
  const double dx = (lon3 - lon2) * scale, dy = lat3 - lat2;
  // The cross product divided by both lengths is the sine of the angle between the long side and
  // the way from LPT2 to SPT1, and the absolute value makes either direction along the line count
  // alike. Zero lengths are refused before this function is called.
  const double sine = std::abs(ex * dy - ey * dx) / (std::hypot(ex, ey) * std::hypot(dx, dy));
  // Written as not (sine >= least) so that a NaN sine, for which every comparison is false, also
  // counts as on the line and is refused; with the 1 degree bound the limit is about 0.01745.
  return !(sine >= std::sin(kLeastSweepAngleDegrees * kPatternDegreeToRadian));
}

}  // namespace

std::string patternRefusalText(PatternRefusal refusal) {
  // The Chinese texts of old are in no catalogue and come back as they are.
  return lookUpText("Pattern", textsOf(refusal).shown.data());
}

std::string_view patternRefusalEnglish(PatternRefusal refusal) {
  return textsOf(refusal).english;
}

PatternCheck checkPatternForm(const PatternForm& form) {
  auto refuse = [](PatternRefusal why) { return PatternCheck{std::nullopt, why}; };
  // The boxes are checked first, then the corners, and this order decides which refusal a form
  // with several faults reports: an empty delay box together with no LPT1 gives Delay.
  const std::optional<int> delay = wholeMetres(form.delay, kLeastPatternDelay, kMostPatternDelay);
  if (!delay) return refuse(PatternRefusal::Delay);
  const std::optional<int> interval = wholeMetres(form.interval, kLeastPatternInterval, kMostPatternInterval);
  if (!interval) return refuse(PatternRefusal::Interval);
  if (!form.lpt1) return refuse(PatternRefusal::NoLpt1);
  if (!form.lpt2) return refuse(PatternRefusal::NoLpt2);
  if (!form.spt1) return refuse(PatternRefusal::NoSpt1);
  if (!form.spt2) return refuse(PatternRefusal::NoSpt2);
  // Compares path indices, not positions, so it catches one path point picked for both ends of the
  // long side.
  if (form.lpt1->index == form.lpt2->index) return refuse(PatternRefusal::SameLongSidePoint);
  // From here on the generator would divide by a zero length.
  if (samePosition(*form.lpt1, *form.lpt2)) return refuse(PatternRefusal::SameLongSidePosition);
  // SPT1 at LPT2 would make the second vector in onLongSide zero-length, so this check must run
  // before that one.
  if (samePosition(*form.spt1, *form.lpt2)) return refuse(PatternRefusal::Spt1AtLpt2);
  if (onLongSide(*form.lpt1, *form.lpt2, *form.spt1)) return refuse(PatternRefusal::Spt1OnLongSide);

  std::optional<uint8_t> speedCode;
  // The user-defined choice passes the typed speed through userSpeedCode, and any other index must
  // name a preset in speedChoice. Either way, no code means UserSpeed, so an unknown preset index
  // is refused under that name too.
  if (form.speedChoice == kUserDefinedSpeedChoice)
    speedCode = userSpeedCode(form.userSpeed);
  else if (const std::optional<FieldValue> preset = speedChoice(form.speedChoice))
    speedCode = uint8_t(preset->value);
  if (!speedCode) return refuse(PatternRefusal::UserSpeed);
  const std::optional<int> altitude = wholeMetres(form.altitude, kLeastPatternAltitude, kMostPatternAltitude);
  if (!altitude) return refuse(PatternRefusal::Altitude);

  PatternPlan plan;
  plan.corners = {*form.lpt1, *form.lpt2, *form.spt1, *form.spt2};
  // Every optional here was checked above, so the dereferences hold; the speed stored is the code
  // byte, not the typed m/s.
  plan.settings = {*delay, *interval, *speedCode, *altitude};
  return {plan, std::nullopt};
}

std::string groupedCount(size_t count) {
  std::string digits = std::to_string(count);
  // Commas go in from the right, three digits apart, so earlier insert positions stay valid:
  // "1234567" gets one at 4, then one at 1, giving "1,234,567", while "999" starts at 0 and gets
  // none.
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), ",");
  return digits;
}

std::vector<std::string> patternWarnings(size_t newPathSize, const Pattern& pattern) {
  std::vector<std::string> warnings;
  // The test is strictly greater than kMostUploadedPoints, so a path of exactly 255 points draws
  // no warning.
  if (newPathSize > kMostUploadedPoints)
    warnings.push_back(formatText(translatedText("Pattern", "The path will have %s points; the AP takes at most %zu."),
                                  groupedCount(newPathSize).c_str(), kMostUploadedPoints));
  if (pattern.stoppedShort) warnings.push_back(translatedText("Pattern", "The pattern stops before SPT1."));
  return warnings;
}

std::string patternQuestion(const std::vector<std::string>& warnings) {
  std::string question;
  // Each sentence is followed by one space, so an empty list yields the bare question.
  for (const std::string& w : warnings) question += w + " ";
  return question + translatedText("Pattern", "Generate it?");
}

}  // namespace tarsel
