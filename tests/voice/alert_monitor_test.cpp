/*
 * Drives AlertMonitor with hand-built status frames and a RecordingVoice, then checks both what
 * was said and how the monitor's tick counter moved. Each frame comes from frame(), which writes
 * the fields the monitor reads at fixed byte offsets and seals the checksum. onState() takes a
 * frame and may speak event alerts at once, while onTick() advances the counter that paces the
 * periodic reports. The cases fix each event rule and its enable flag, the altitude band and
 * satellite-loss thresholds, the report intervals and their order, the five-tick setback each
 * alert tone causes, and the wrap past 1000.
 */
#include "voice/alert_monitor.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "support/recording_voice.h"

namespace tarsel {
namespace {

using test::RecordingVoice;
using Said = std::vector<std::string>;
// Every event alert opens with this tone line; the tests count it to know how far the counter
// should be pushed back.
const std::string kTone = "tone 750 200";

// A live status frame with the fields the monitor reads.
struct Fields {
  int mode = 0;  // control mode: 0 is the remote control
  int satellites = 10;
  int engine = 0;  // raw engine speed byte
  // Signed decimetres; frame() stores the value as a 16-bit two's-complement field, so -1 becomes
  // 0xFFFF.
  int altitudeDm = 0;
  // With the 1000 dm default, the cases put the arrival band at 986 to 1014 dm.
  int presetDm = 1000;
  int supplyRaw = 1034;  // 5.05 V
};

// Starts from a tagged record; sealChecksum runs after every field is written, so the checksum
// matches the bytes set above.
AircraftState frame(const Fields& f) {
  AircraftState s;
  std::copy(AircraftState::kTag.begin(), AircraftState::kTag.end(), s.bytes().begin());
  s.bytes()[53] = uint8_t(f.mode);
  s.bytes()[24] = uint8_t(f.satellites);
  s.bytes()[56] = uint8_t(f.engine);
  s.setU16(48, uint16_t(int16_t(f.altitudeDm)));
  s.setU16(84, uint16_t(f.presetDm));
  s.setU16(70, uint16_t(f.supplyRaw));
  s.sealChecksum();
  return s;
}

VoiceSettings allEnabled() {
  VoiceSettings s;
  // Turns on all five event rules, so a case can switch off just its own one.
  s.rcState = s.umState = s.zhuanSuState = s.gpsStarState = s.highState = true;
  return s;
}

// Two frames: the first sets the scene (its own alerts are taken away), the
// second must say exactly what the case expects.
TEST(AlertMonitor, EventRulesWithAndWithoutTheirEnables) {
  struct Case {
    const char* name;
    Fields before;
    Fields after;
    // Pointer to the one VoiceSettings flag the case's rule obeys; the loop clears it for the
    // disabled run.
    bool VoiceSettings::*enable;
    Said said;
    // What is still said with that flag off; a change that also trips another rule keeps that
    // rule's lines.
    Said offSaid;
  };
  // Baseline scene: remote control in charge, ten satellites, engine byte 3 and 300 dm against a
  // 1000 dm preset.
  Fields flying{.mode = 0, .satellites = 10, .engine = 3, .altitudeDm = 300, .presetDm = 1000};
  // Copies the baseline and applies one edit, so a case differs from flying only in the fields it
  // names.
  auto with = [&](auto change) {
    Fields f = flying;
    change(f);
    return f;
  };
  // The satellite cases pin the loss alert to a drop from 6 or more to 4 or less: 6 to 4 and 10 to
  // 0 speak, while 5 to 4, 6 to 5 and 3 to 3 stay silent. With the 1000 dm preset, arrival is
  // within 14 dm on either side, and Altitude Lower comes only at 16 dm below, once the band was
  // reached.
  const Case cases[] = {
      {"rc disabled", flying, with([](Fields& f) { f.mode = 1; }), &VoiceSettings::rcState, {kTone, ",RC Disable"}, {}},
      {"mode 11 is the station's sticks, and armed",
       flying,
       with([](Fields& f) { f.mode = 11; }),
       &VoiceSettings::rcState,
       {kTone, ",RC Disable", kTone, ",Parachute Able", ",Parachute Able"},
       {kTone, ",Parachute Able", ",Parachute Able"}},
      {"rc able again", with([](Fields& f) { f.mode = 1; }), flying, &VoiceSettings::rcState, {kTone, ",RC Able"}, {}},
      {"mode 1 to 2: both changed",
       with([](Fields& f) { f.mode = 1; }),
       with([](Fields& f) { f.mode = 2; }),
       &VoiceSettings::umState,
       {kTone, ",RC Able", kTone, ",Parachute Able", ",Parachute Able"},
       {kTone, ",RC Able"}},
      {"parachute disarmed",
       with([](Fields& f) { f.mode = 2; }),
       flying,
       &VoiceSettings::umState,
       {kTone, ",Parachute Disable", ",Parachute Disable"},
       {}},
      {"gps 6 to 4",
       with([](Fields& f) { f.satellites = 6; }),
       with([](Fields& f) { f.satellites = 4; }),
       &VoiceSettings::gpsStarState,
       {kTone, ",GPS Satellites is 4"},
       {}},
      {"gps 10 to 0",
       flying,
       with([](Fields& f) { f.satellites = 0; }),
       &VoiceSettings::gpsStarState,
       {kTone, ",GPS Satellites is 0"},
       {}},
      {"gps 5 to 4 is no loss",
       with([](Fields& f) { f.satellites = 5; }),
       with([](Fields& f) { f.satellites = 4; }),
       &VoiceSettings::gpsStarState,
       {},
       {}},
      {"gps 6 to 5 is no loss",
       with([](Fields& f) { f.satellites = 6; }),
       with([](Fields& f) { f.satellites = 5; }),
       &VoiceSettings::gpsStarState,
       {},
       {}},
      {"gps 3 stays 3",
       with([](Fields& f) { f.satellites = 3; }),
       with([](Fields& f) { f.satellites = 3; }),
       &VoiceSettings::gpsStarState,
       {},
       {}},
      {"engine 120 rpm to 0",
       with([](Fields& f) { f.engine = 2; }),
       with([](Fields& f) { f.engine = 0; }),
       &VoiceSettings::zhuanSuState,
       {kTone, ",Engine Off", ",Engine Off", ",Engine Off"},
       {}},
      {"engine 60 rpm to 0",
       with([](Fields& f) { f.engine = 1; }),
       with([](Fields& f) { f.engine = 0; }),
       &VoiceSettings::zhuanSuState,
       {},
       {}},
      {"arrive within 14",
       flying,
       with([](Fields& f) { f.altitudeDm = 986; }),
       &VoiceSettings::highState,
       {kTone, ",Arrive Preset Altitude"},
       {}},
      {"15 below is outside", flying, with([](Fields& f) { f.altitudeDm = 985; }), &VoiceSettings::highState, {}, {}},
      {"arrive from above",
       flying,
       with([](Fields& f) { f.altitudeDm = 1014; }),
       &VoiceSettings::highState,
       {kTone, ",Arrive Preset Altitude"},
       {}},
      {"16 below after the band",
       with([](Fields& f) { f.altitudeDm = 1000; }),
       with([](Fields& f) { f.altitudeDm = 984; }),
       &VoiceSettings::highState,
       {kTone, ",Altitude Lower"},
       {}},
      {"15 below the band is not lower",
       with([](Fields& f) { f.altitudeDm = 1000; }),
       with([](Fields& f) { f.altitudeDm = 985; }),
       &VoiceSettings::highState,
       {},
       {}},
      // 0xFFFF is 65535 dm, never -1 dm, which would be inside the band.
      {"preset taken unsigned",
       with([](Fields& f) { f.altitudeDm = -1; }),
       with([](Fields& f) {
         // Both frames read -1 dm, so the altitude itself does not change between them.
         f.altitudeDm = -1;
         f.presetDm = 0xFFFF;
       }),
       &VoiceSettings::highState,
       {},
       {}},
  };
  // Each case runs twice on a fresh voice and monitor: once with every rule on, and once with the
  // case's own flag cleared.
  for (const Case& c : cases) {
    for (bool enabled : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (enabled ? " enabled" : " disabled"));
      VoiceSettings settings = allEnabled();
      // Writes through the member pointer, clearing only that case's flag.
      if (!enabled) settings.*c.enable = false;
      RecordingVoice voice;
      AlertMonitor monitor(voice, settings, [] { return 1; });
      monitor.onState(frame(c.before));
      // Discards what the scene frame said, so only the second frame's speech is compared.
      voice.take();
      const int64_t counter = monitor.tickCounter();
      monitor.onState(frame(c.after));
      // Off, only that rule's lines go; a second rule the change trips still speaks.
      const Said& expected = enabled ? c.said : c.offSaid;
      EXPECT_EQ(voice.take(), expected);
      const auto tones = std::count(expected.begin(), expected.end(), kTone);
      // No ticks happen between the two reads, so the counter moves only by the setback; each tone
      // costs 5, e.g. two tones expect counter minus 10.
      EXPECT_EQ(monitor.tickCounter(), counter - 5 * tones);
    }
  }
}

TEST(AlertMonitor, LowerIsSaidOnceUntilTheBandIsReachedAgain) {
  RecordingVoice voice;
  VoiceSettings settings;
  settings.highState = true;
  AlertMonitor monitor(voice, settings, [] { return 1; });
  // Only highState is on. 990 arrives; 984 is more than 15 below and says Lower once. 900 and 980
  // stay silent because no arrival came in between. 995 arrives again and re-arms it, so 970 says
  // Lower again.
  const int altitudes[] = {0, 990, 984, 900, 980, 995, 970, 960};
  const Said expected[] = {{}, {kTone, ",Arrive Preset Altitude"}, {kTone, ",Altitude Lower"}, {},
                           {}, {kTone, ",Arrive Preset Altitude"}, {kTone, ",Altitude Lower"}, {}};
  for (size_t i = 0; i < std::size(altitudes); ++i) {
    monitor.onState(frame({.altitudeDm = altitudes[i], .presetDm = 1000}));
    EXPECT_EQ(voice.take(), expected[i]) << "altitude " << altitudes[i];
  }
}

TEST(AlertMonitor, EngineSpeedUsesTheProgramWideDivisorAsItIsNow) {
  struct Case {
    int fenPin;
    int engineBefore;
    int rpmReported;  // ",RPM is %d" after the first frame
    bool off;         // ",Engine Off" when the engine then reads 0
  };
  const Case cases[] = {
      {1, 2, 120, true},
      {2, 4, 120, true},
      {3, 5, 100, false},
      // 0 and below (an edited file, a non-number) count as 1.
      {0, 2, 120, true},
      {-4, 2, 120, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fenPin);
    // The starting 7 is replaced before any frame arrives, so the expectations show the divisor is
    // read when frames come in, not when the monitor is built.
    int fenPin = 7;
    RecordingVoice voice;
    VoiceSettings settings;
    settings.zhuanSuState = true;
    // An interval of 1 makes an RPM report due every 5 ticks.
    settings.zhuanSu = 1;
    AlertMonitor monitor(voice, settings, [&fenPin] { return fenPin; });
    fenPin = c.fenPin;  // changed after the monitor was made: the options page's OK
    monitor.onState(frame({.engine = c.engineBefore}));
    for (int i = 0; i < 5; ++i) monitor.onTick();
    // Discards the first round, so the second round yields exactly one RPM report.
    voice.take();
    monitor.onState(frame({.engine = c.engineBefore}));
    for (int i = 0; i < 5; ++i) monitor.onTick();
    // Engine byte times 60, divided by the divisor: byte 2 over 1 is 120, byte 4 over 2 is 120,
    // byte 5 over 3 is 100.
    EXPECT_EQ(voice.take(), Said{",RPM is " + std::to_string(c.rpmReported)});
    monitor.onState(frame({.engine = 0}));
    const Said off = {kTone, ",Engine Off", ",Engine Off", ",Engine Off"};
    // Engine Off follows a drop to zero from 120 rpm but not from 100, in line with the 120 and 60
    // rpm event cases.
    EXPECT_EQ(voice.take(), c.off ? off : Said{});
  }
}

TEST(AlertMonitor, IgnoresWhatIsNotAStatusFrame) {
  // A record made from NMEA sentences: no tag, no checksum, zero fields.
  AircraftState nmea;
  // A float written at offset 4 gives the record some content, but no tag and no checksum.
  nmea.setF32(4, 22.5f);
  AircraftState broken = frame({.mode = 0, .satellites = 0});
  // Flipping one bit of a sealed frame leaves its checksum unmatched; the test expects it to be
  // ignored like the untagged record.
  broken.bytes()[98] ^= 1;
  for (const AircraftState& record : {nmea, broken}) {
    RecordingVoice voice;
    VoiceSettings settings = allEnabled();
    // Altitude reports are on, so a stale record taken as fresh would produce speech.
    settings.high = 1;
    AlertMonitor monitor(voice, settings, [] { return 1; });
    // The station's sticks steer: a record read as mode 0 would say ",RC Able".
    monitor.onState(frame({.mode = 1, .satellites = 10, .engine = 3}));
    EXPECT_EQ(voice.take(), Said{});
    const int64_t counter = monitor.tickCounter();
    // Three ticks after the live frame; these count, which gives counter + 3 below.
    for (int i = 0; i < 3; ++i) monitor.onTick();
    voice.take();
    for (int i = 0; i < 10; ++i) {
      monitor.onState(record);
      monitor.onTick();
    }
    EXPECT_EQ(voice.take(), Said{});
    // The ten ticks among the ignored records neither refresh the monitor nor advance the counter.
    EXPECT_EQ(monitor.tickCounter(), counter + 3);
    EXPECT_FALSE(monitor.fresh());
    // The next live frame compares with the last live one: nothing changed.
    monitor.onState(frame({.mode = 1, .satellites = 10, .engine = 3}));
    EXPECT_EQ(voice.take(), Said{});
  }
}

TEST(AlertMonitor, WithoutAVoiceNothingAtAll) {
  // A voice built with false: the test expects no speech and no counter movement, even across 30
  // ticks of changing mode, satellites and engine.
  RecordingVoice voice(false);
  VoiceSettings settings = allEnabled();
  settings.high = settings.zhuanSu = settings.feiKong = 1;
  settings.voltThreshold = 100;
  AlertMonitor monitor(voice, settings, [] { return 1; });
  for (int i = 0; i < 30; ++i) {
    monitor.onState(frame({.mode = i % 3, .satellites = i % 2 ? 10 : 0, .engine = i % 2 ? 9 : 0}));
    monitor.onTick();
  }
  EXPECT_EQ(voice.said, Said{});
  EXPECT_EQ(monitor.tickCounter(), 0);
}

// One frame per second, then ticks; the reports of each second are listed.
Said reportsOver(AlertMonitor& monitor, RecordingVoice& voice, int seconds, const Fields& f,
                 int framesUntil = INT_MAX) {
  Said out;
  for (int s = 1; s <= seconds; ++s) {
    // Frames stop after framesUntil seconds while ticks go on, so a caller can watch reports
    // lapse.
    if (s <= framesUntil) monitor.onState(frame(f));
    monitor.onTick();
    // Each line is prefixed with its second, e.g. "5 , Altitude is 30".
    for (const std::string& line : voice.take()) out.push_back(std::to_string(s) + " " + line);
  }
  return out;
}

TEST(AlertMonitor, PeriodicReports) {
  struct Case {
    const char* name;
    // Report intervals in steps of five seconds: 1 is every 5 s, 2 is every 10 s, and zero or
    // negative is off.
    int high, zhuanSu, feiKong;
    // Voltage is reported only while the supply reads below this; 0 turns it off.
    double threshold;
    Fields fields;
    int seconds;
    int framesUntil;
    Said said;
  };
  Fields calm{.engine = 3, .altitudeDm = 305};  // 30.5 m, 180 rpm, 5.05 V
  auto at = [&](int dm) {
    Fields f = calm;
    f.altitudeDm = dm;
    return f;
  };
  // Altitude is spoken in whole metres, truncated toward zero: 305 dm is 30, -30 dm is Minus 3, -5
  // dm is 0 and -32768 dm is Minus 3276. When several reports fall due in one tick, the order is
  // altitude, RPM, then voltage; 900 raw reads as 4.4 V.
  const Case cases[] = {
      // The panel's whole metres, never the decimetre field.
      {"altitude every 5 s",
       1,
       0,
       0,
       0,
       calm,
       15,
       INT_MAX,
       {"5 , Altitude is 30", "10 , Altitude is 30", "15 , Altitude is 30"}},
      {"altitude every 10 s", 2, 0, 0, 0, calm, 20, INT_MAX, {"10 , Altitude is 30", "20 , Altitude is 30"}},
      {"minus 3 m", 1, 0, 0, 0, at(-30), 5, INT_MAX, {"5 , Altitude is Minus 3"}},
      {"truncated toward zero", 1, 0, 0, 0, at(-5), 5, INT_MAX, {"5 , Altitude is 0"}},
      {"minus 3276 m", 1, 0, 0, 0, at(-32768), 5, INT_MAX, {"5 , Altitude is Minus 3276"}},
      {"engine every 5 s", 0, 1, 0, 0, calm, 10, INT_MAX, {"5 ,RPM is 180", "10 ,RPM is 180"}},
      {"all three in order",
       1,
       1,
       1,
       5.1,
       calm,
       5,
       INT_MAX,
       {"5 , Altitude is 30", "5 ,RPM is 180", "5 AP Volt Is 5.0"}},
      {"voltage above the threshold", 0, 0, 1, 5.0, calm, 10, INT_MAX, {}},
      {"voltage without a threshold", 0, 0, 1, 0.0, calm, 10, INT_MAX, {}},
      {"voltage below the threshold", 0, 0, 2, 4.6, Fields{.supplyRaw = 900}, 10, INT_MAX, {"10 AP Volt Is 4.4"}},
      {"a huge interval never overflows", INT_MAX, 0, 0, 0, calm, 20, INT_MAX, {}},
      {"negative intervals are off", -1, -5, -1, 100, calm, 20, INT_MAX, {}},
      // Frames stop after second 4: fresh still holds through tick 5, then
      // tick 6 (a multiple of 3) clears it and tick 10 finds nothing new.
      {"reports stop when frames stop", 1, 0, 0, 0, calm, 20, 4, {"5 , Altitude is 30"}},
      {"frames stop after a report", 1, 0, 0, 0, calm, 20, 6, {"5 , Altitude is 30"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VoiceSettings settings;
    settings.high = c.high, settings.zhuanSu = c.zhuanSu, settings.feiKong = c.feiKong;
    settings.voltThreshold = c.threshold;
    RecordingVoice voice;
    AlertMonitor monitor(voice, settings, [] { return 1; });
    EXPECT_EQ(reportsOver(monitor, voice, c.seconds, c.fields, c.framesUntil), c.said);
  }
}

TEST(AlertMonitor, ReportsStopWithinThreeTicksOfTheLastFrame) {
  // For every run length from 1 to 12 seconds, freshness must lapse within three more ticks. After
  // that, thirty further ticks must leave the counter where it stopped.
  for (int last = 1; last <= 12; ++last) {
    VoiceSettings settings;
    settings.high = 1;
    RecordingVoice voice;
    AlertMonitor monitor(voice, settings, [] { return 1; });
    for (int s = 1; s <= last; ++s) {
      monitor.onState(frame({}));
      monitor.onTick();
    }
    int ticks = 0;
    while (monitor.fresh()) {
      monitor.onTick();
      ++ticks;
    }
    EXPECT_LE(ticks, 3) << last;
    const int64_t counter = monitor.tickCounter();
    for (int i = 0; i < 30; ++i) monitor.onTick();
    EXPECT_EQ(monitor.tickCounter(), counter);
  }
}

TEST(AlertMonitor, AnEventAlertPushesTheCounterBackFive) {
  struct Case {
    int high;
    int eventAtSecond;  // the GPS loss comes with this second's frame
    Said said;
  };
  const std::string a = " , Altitude is 0";
  const Case cases[] = {
      // Without the event: 5, 10, 15, 20, 25. The counter goes 2 -> -3 and lands
      // on 0 at second 5, where no report is due: the next waits for 10.
      {1, 3, {"3 tone 750 200", "3 ,GPS Satellites is 3", "10" + a, "15" + a, "20" + a, "25" + a}},
      {1, 5, {"5 tone 750 200", "5 ,GPS Satellites is 3", "10" + a, "15" + a, "20" + a, "25" + a}},
      // A whole interval back leaves the reports on their seconds.
      {1, 6, {"5" + a, "6 tone 750 200", "6 ,GPS Satellites is 3", "10" + a, "15" + a, "20" + a, "25" + a}},
      // Every 10 s: 10 and 20 become 15 and 25.
      {2, 7, {"7 tone 750 200", "7 ,GPS Satellites is 3", "15" + a, "25" + a}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eventAtSecond);
    VoiceSettings settings;
    settings.high = c.high;
    settings.gpsStarState = true;
    RecordingVoice voice;
    AlertMonitor monitor(voice, settings, [] { return 1; });
    Said out;
    for (int s = 1; s <= 25; ++s) {
      // A 5000 dm preset keeps altitude 0 far from the arrival band, so the GPS loss is the only
      // event.
      monitor.onState(frame({.satellites = s < c.eventAtSecond ? 10 : 3, .presetDm = 5000}));
      monitor.onTick();
      for (const std::string& line : voice.take()) out.push_back(std::to_string(s) + " " + line);
    }
    EXPECT_EQ(out, c.said);
  }
}

TEST(AlertMonitor, CounterStaysBackWhileEventsComeAndWrapsPastAThousand) {
  VoiceSettings settings;
  settings.high = 1;
  settings.rcState = true;
  RecordingVoice voice;
  AlertMonitor monitor(voice, settings, [] { return 1; });
  // A flapping remote control: an alert every second holds every report off.
  for (int s = 0; s < 40; ++s) {
    // Mode flips between 0 and 1 each second, so every frame trips an RC alert; the expected 40
    // includes one for the very first frame.
    monitor.onState(frame({.mode = s % 2}));
    monitor.onTick();
  }
  Said said = voice.take();
  EXPECT_EQ(std::count(said.begin(), said.end(), ",RC Able") + std::count(said.begin(), said.end(), ",RC Disable"), 40);
  EXPECT_EQ(std::count(said.begin(), said.end(), ", Altitude is 0"), 0);
  // Forty ticks add 40 and forty tones take 5 each: 40 - 200 = -160.
  EXPECT_EQ(monitor.tickCounter(), -40 * 5 + 40);

  // Calm again: the counter climbs back, reports resume at 5, and past 1000 it starts over.
  settings.rcState = false;
  // A new monitor with rcState off, so the counter starts from zero rather than from -160.
  RecordingVoice calmVoice;
  AlertMonitor calm(calmVoice, settings, [] { return 1; });
  int reports = 0;
  for (int s = 1; s <= 1010; ++s) {
    calm.onState(frame({.mode = 0}));
    calm.onTick();
    // Counts only the altitude report lines.
    for (const std::string& line : calmVoice.take()) reports += line == ", Altitude is 0";
    // The counter reaches 1000 on tick 1000, and the next tick starts it over at 0.
    if (s == 1000) {
      EXPECT_EQ(calm.tickCounter(), 1000);
    }
    if (s == 1001) {
      EXPECT_EQ(calm.tickCounter(), 0);
    }
  }
  // 5..1000 every 5 s, then 1005 is counter 4 and 1006 counter 5.
  EXPECT_EQ(reports, 200 + 1);
}

}  // namespace
}  // namespace tarsel
