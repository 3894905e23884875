/*
 * Exercises LineSettingsForm, which edits a CommConfig byte record through a baud text and four
 * indexed choice fields limited by SerialLineCapabilities. A form is built from a stored record,
 * edited with setBaudText, setIndex or restoreDefaults, checked with validate() and read back with
 * result(). The tests compare result bytes with stored bytes to show each edit touches only its
 * own offsets. They also check how stored values the adapter cannot apply are listed, kept and
 * replaced.
 */
#include "options/line_settings_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "support/test_catalogues.h"

namespace tarsel {
namespace {

using Form = LineSettingsForm;

// Default capabilities offer all five parities but not 1.5 stop bits; {true, true} adds 1.5, and
// {false, false} drops Mark and Space.
const SerialLineCapabilities kLinux{};  // no 1.5 stop bits
const SerialLineCapabilities kEverything{true, true};

// Labels come back in choice order, so a position here is the index that setIndex and index() use.
std::vector<std::string> labels(const Form& form, Form::Field field) {
  std::vector<std::string> out;
  for (const Form::Choice& c : form.choices(field)) out.push_back(c.label);
  return out;
}

// A missing label records a failure naming it and returns the list size, which is past every valid
// index.
int indexOf(const Form& form, Form::Field field, const std::string& label) {
  auto l = labels(form, field);
  auto it = std::find(l.begin(), l.end(), label);
  EXPECT_NE(it, l.end()) << label;
  return int(it - l.begin());
}

// The offsets of the bytes two records differ in.
std::set<size_t> changedBytes(const CommConfig& a, const CommConfig& b) {
  // An empty set means the two records are equal byte for byte.
  std::set<size_t> out;
  for (size_t i = 0; i < CommConfig::kSize; ++i)
    if (a.bytes()[i] != b.bytes()[i]) out.insert(i);
  return out;
}

// A record with every byte the dialog does not edit set away from the defaults.
CommConfig unusualRecord() {
  std::array<uint8_t, CommConfig::kSize> bytes = CommConfig().bytes();
  // Each listed offset gets 0xA0 plus itself, so offset 6 holds 0xA6 and offset 51 holds 0xD3.
  // Offsets the form edits, such as 12 to 14 and 26 to 28, are not listed, so those fields keep
  // their defaults.
  for (size_t i : {6, 7, 20, 21, 22, 23, 29, 30, 31, 32, 33, 34, 35, 36, 40, 44, 48, 51}) bytes[i] = uint8_t(0xA0 + i);
  return CommConfig::overlaid(bytes);
}

// An untouched form shows 115200 with 8 data bits and index 0 for parity, stop bits and flow
// control. Its result equals the default record, so building a form writes nothing.
TEST(LineSettingsForm, OffersWhatTheAdapterCanApply) {
  const Form linux(CommConfig(), kLinux);
  EXPECT_EQ(labels(linux, Form::kDataBits), std::vector<std::string>({"5", "6", "7", "8"}));
  EXPECT_EQ(labels(linux, Form::kParity), std::vector<std::string>({"None", "Odd", "Even", "Mark", "Space"}));
  EXPECT_EQ(labels(linux, Form::kStopBits), std::vector<std::string>({"1", "2"}));
  EXPECT_EQ(labels(linux, Form::kFlowControl), std::vector<std::string>({"None", "Xon/Xoff", "Hardware"}));
  EXPECT_EQ(labels(Form(CommConfig(), kEverything), Form::kStopBits), std::vector<std::string>({"1", "1.5", "2"}));
  EXPECT_EQ(labels(Form(CommConfig(), SerialLineCapabilities{false, false}), Form::kParity),
            std::vector<std::string>({"None", "Odd", "Even"}));

  // The defaults shown: 115200 8N1, no flow control.
  EXPECT_EQ(linux.baudText(), "115200");
  EXPECT_EQ(linux.choices(Form::kDataBits)[size_t(linux.index(Form::kDataBits))].label, "8");
  for (Form::Field f : {Form::kParity, Form::kStopBits, Form::kFlowControl}) EXPECT_EQ(linux.index(f), 0) << f;
  EXPECT_TRUE(linux.result().bytes() == CommConfig().bytes());
  const auto& rates = Form::standardBaudRates();
  EXPECT_TRUE(std::is_sorted(rates.begin(), rates.end()));
  EXPECT_NE(std::find(rates.begin(), rates.end(), 115200u), rates.end());
}

// Each edit changes its own bytes of the record and no other.
TEST(LineSettingsForm, OnlyTheEditedFieldsChange) {
  // These are the offsets of the baud bytes, the two flag bytes from 16, and the byte size, parity
  // and stop bytes. Typing "+115200" parses to the stored rate, so that case expects no change.
  constexpr size_t kBaud = 12, kFlags = 16, kByteSize = 26, kParity = 27, kStop = 28;
  struct Case {
    const char* name;
    std::function<void(Form&)> edit;
    std::set<size_t> changed;
    std::function<void(const CommConfig&)> check;
  } cases[] = {
      {"baud",
       [](Form& f) { f.setBaudText("9600"); },
       {kBaud, kBaud + 1, kBaud + 2},
       [](const CommConfig& c) { EXPECT_EQ(c.baudRate(), 9600u); }},
      {"typed baud",
       [](Form& f) { f.setBaudText(" 250000 "); },
       {kBaud, kBaud + 1, kBaud + 2},
       [](const CommConfig& c) { EXPECT_EQ(c.baudRate(), 250000u); }},
      {"same baud typed again", [](Form& f) { f.setBaudText("+115200"); }, {}, nullptr},
      {"data bits",
       [](Form& f) { f.setIndex(Form::kDataBits, indexOf(f, Form::kDataBits, "7")); },
       {kByteSize},
       [](const CommConfig& c) { EXPECT_EQ(c.byteSize(), 7); }},
      {"parity",
       [](Form& f) { f.setIndex(Form::kParity, indexOf(f, Form::kParity, "Even")); },
       {kParity, kFlags},
       [](const CommConfig& c) {
         // Even parity also sets kFParity, which is why flag byte 16 changes along with the parity
         // byte.
         EXPECT_EQ(c.parity(), CommConfig::kEvenParity);
         EXPECT_TRUE(c.flags() & CommConfig::kFParity);
       }},
      {"stop bits",
       [](Form& f) { f.setIndex(Form::kStopBits, indexOf(f, Form::kStopBits, "2")); },
       {kStop},
       [](const CommConfig& c) { EXPECT_EQ(c.stopBits(), CommConfig::kTwoStopBits); }},
      {"xon/xoff",
       [](Form& f) { f.setIndex(Form::kFlowControl, indexOf(f, Form::kFlowControl, "Xon/Xoff")); },
       {kFlags + 1},
       [](const CommConfig& c) {
         EXPECT_EQ(decodeLineSettings(c).flowControl, SerialLineSettings::FlowControl::Software);
       }},
      {"hardware",
       [](Form& f) { f.setIndex(Form::kFlowControl, indexOf(f, Form::kFlowControl, "Hardware")); },
       {kFlags, kFlags + 1},
       [](const CommConfig& c) {
         // Hardware flow is expected to change both flag bytes, while Xon/Xoff changes only byte
         // 17.
         EXPECT_TRUE(c.flags() & CommConfig::kFOutxCtsFlow);
         EXPECT_EQ(c.rtsControl(), CommConfig::kRtsControlHandshake);
       }},
      {"picked and put back",
       [](Form& f) {
         f.setIndex(Form::kParity, 2);
         f.setIndex(Form::kParity, 0);
       },
       {},
       nullptr},
  };
  // Every case starts from the same unusual record, so a write to any byte the edit should not
  // touch shows up as an extra offset.
  const CommConfig stored = unusualRecord();
  for (const Case& c : cases) {
    Form form(stored, kLinux);
    c.edit(form);
    EXPECT_FALSE(form.validate()) << c.name;
    const CommConfig result = form.result();
    EXPECT_EQ(changedBytes(stored, result), c.changed) << c.name;
    if (c.check) c.check(result);
  }
}

// The record starts at 9600 baud, 7 data bits, odd parity, two stop bits and Xon/Xoff flags.
// restoreDefaults must bring the baud text, the decoded settings and the flags back to their
// defaults. Every byte below 12 or above 28 keeps its unusual stored value.
TEST(LineSettingsForm, RestoreDefaultsKeepsWhatTheDialogDoesNotEdit) {
  CommConfig stored = unusualRecord();
  stored.setBaudRate(9600);
  stored.setByteSize(7);
  stored.setParity(CommConfig::kOddParity);
  stored.setFlags(stored.flags() | CommConfig::kFParity | CommConfig::kFOutX | CommConfig::kFInX);
  stored.setStopBits(CommConfig::kTwoStopBits);
  Form form(stored, kLinux);
  form.restoreDefaults();
  EXPECT_EQ(form.baudText(), "115200");
  const CommConfig result = form.result();
  EXPECT_EQ(decodeLineSettings(result), SerialLineSettings{});
  EXPECT_EQ(result.flags(), CommConfig().flags());
  for (size_t i = 0; i < CommConfig::kSize; ++i)
    if (i < 12 || i > 28) {
      EXPECT_EQ(result.bytes()[i], stored.bytes()[i]) << i;
    }
}

// A stored value the adapter cannot apply is listed as such and kept unless
// another is picked.
TEST(LineSettingsForm, UnavailableStoredValuesAreShownAndKept) {
  // Each case stores a value the default capabilities cannot apply, the label it shows under, a
  // label to pick instead and a check of the record after that pick.
  struct Case {
    Form::Field field;
    std::function<void(CommConfig&)> store;
    const char* shown;
    const char* replacement;
    std::function<void(const CommConfig&)> replaced;
  } cases[] = {
      {Form::kStopBits, [](CommConfig& c) { c.setStopBits(CommConfig::kOne5StopBits); }, "1.5 (not available here)",
       "1", [](const CommConfig& c) { EXPECT_EQ(c.stopBits(), CommConfig::kOneStopBit); }},
      {Form::kDataBits, [](CommConfig& c) { c.setByteSize(9); }, "9 (not available here)", "8",
       [](const CommConfig& c) { EXPECT_EQ(c.byteSize(), 8); }},
      {Form::kParity, [](CommConfig& c) { c.setParity(7); }, "7 (not available here)", "None",
       [](const CommConfig& c) { EXPECT_EQ(c.parity(), CommConfig::kNoParity); }},
      {Form::kFlowControl,
       [](CommConfig& c) {
         c.setFlags(c.flags() | CommConfig::kFOutxDsrFlow);
         c.setDtrControl(CommConfig::kDtrControlHandshake);
       },
       "DSR/DTR (not available here)", "None",
       [](const CommConfig& c) {
         EXPECT_FALSE(c.flags() & CommConfig::kFOutxDsrFlow);
         EXPECT_EQ(c.dtrControl(), CommConfig::kDtrControlEnable);
         EXPECT_EQ(c.flags(), CommConfig().flags());
       }},
  };
  for (const Case& c : cases) {
    CommConfig stored = unusualRecord();
    c.store(stored);
    Form form(stored, kLinux);
    const auto& choices = form.choices(c.field);
    // The unavailable value is appended as the last choice, marked unavailable and selected. The
    // result still equals the stored bytes, so opening the form does not drop it.
    ASSERT_EQ(choices.back().label, c.shown);
    EXPECT_FALSE(choices.back().available);
    EXPECT_EQ(form.index(c.field), int(choices.size()) - 1) << c.shown;
    EXPECT_TRUE(form.result().bytes() == stored.bytes()) << c.shown;

    form.restoreDefaults();  // the unavailable one is no default
    EXPECT_NE(form.index(c.field), int(choices.size()) - 1) << c.shown;
    // Picking a real choice replaces the stored value. For DSR/DTR the flags lose kFOutxDsrFlow
    // and DTR control returns to enable, matching the default flags.
    form.setIndex(c.field, indexOf(form, c.field, c.replacement));
    c.replaced(form.result());
  }
  // Offered where the adapter can do it.
  CommConfig oneAndHalf;
  oneAndHalf.setStopBits(CommConfig::kOne5StopBits);
  // With every capability, 1.5 stop bits is an ordinary choice and is selected from the stored
  // record.
  Form everywhere(oneAndHalf, kEverything);
  EXPECT_EQ(labels(everywhere, Form::kStopBits)[size_t(everywhere.index(Form::kStopBits))], "1.5");
}

// Typed text that is not a positive integer is refused with kBaudRateText, while "1" and
// "2147483647" pass. A stored rate of 0 passes when "0" is typed, because it equals what is
// stored.
TEST(LineSettingsForm, AChangedBaudRateMustBeAPositiveInteger) {
  struct Case {
    uint32_t stored;
    const char* typed;
    bool refused;
  } cases[] = {{115200, "0", true},  {115200, "-9600", true},       {115200, "fast", true}, {115200, "", true},
               {115200, "1", false}, {115200, "2147483647", false}, {0, "0", false},  // kept as stored
               {0, "9600", false}};
  for (const Case& c : cases) {
    CommConfig stored;
    stored.setBaudRate(c.stored);
    Form form(stored, kLinux);
    form.setBaudText(c.typed);
    EXPECT_EQ(form.validate().has_value(), c.refused) << c.stored << " " << c.typed;
    if (c.refused) {
      EXPECT_EQ(*form.validate(), kBaudRateText);
    }
  }
}

// Choices go by their codes, so their labels are only shown, in the edition's
// words (a catalogue leaves the numbers and Xon/Xoff as they are).
TEST(LineSettingsForm, ChoicesAndRefusalsAreInTheEditionsWords) {
  // TaggingCatalogue prefixes texts with the form's context, so the tags show which words went
  // through the catalogue; the unavailable 1.5 label carries two tags.
  test::TaggingCatalogue catalogue;
  test::CatalogueScope scope(catalogue);
  CommConfig stored;
  stored.setStopBits(CommConfig::kOne5StopBits);
  Form form(stored, kLinux);
  EXPECT_EQ(labels(form, Form::kParity),
            (std::vector<std::string>{"{tarsel::LineSettingsForm}None", "{tarsel::LineSettingsForm}Odd",
                                      "{tarsel::LineSettingsForm}Even", "{tarsel::LineSettingsForm}Mark",
                                      "{tarsel::LineSettingsForm}Space"}));
  EXPECT_EQ(labels(form, Form::kFlowControl)[2], "{tarsel::LineSettingsForm}Hardware");
  EXPECT_EQ(labels(form, Form::kStopBits).back(),
            "{tarsel::LineSettingsForm}{tarsel::LineSettingsForm}1.5 (not available here)");
  // Picking by the tagged label still stores kEvenParity, because the index maps to a parity code
  // rather than to the label text.
  form.setIndex(Form::kParity, indexOf(form, Form::kParity, "{tarsel::LineSettingsForm}Even"));
  EXPECT_EQ(form.result().parity(), CommConfig::kEvenParity);
  form.setBaudText("fast");
  EXPECT_EQ(form.validate(), "{tarsel::LineSettingsForm}Please enter the baud rate as a positive integer.");
}

}  // namespace
}  // namespace tarsel
