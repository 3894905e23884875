/*
 * Tests parseSimOptions, which turns a list of command-line arguments into a result holding either
 * a SimOptions or an error text. Each link flag (--pty, --serial, --udp) must select its transport
 * and fill in its defaults. Every other option must land in its own field of SimOptions or of its
 * nested SimConfig. Malformed or conflicting lists must leave options empty and give a non-empty
 * reason. Every ASSERT_TRUE streams r.error, so an unexpected refusal prints why it happened.
 */
#include "sim/sim_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarsel::sim {
namespace {

using Args = std::vector<std::string>;

// Checks each link on its own. The pty path is kept as given, the rate defaults to 10 Hz, the
// default AP version lies above kNewFirmwareAbove, and no duration is set.
TEST(SimOptions, LinksAndTheirDefaults) {
  auto pty = parseSimOptions({"--pty", "/tmp/ap"});
  ASSERT_TRUE(pty.options) << pty.error;
  EXPECT_EQ(pty.options->transport, TransportKind::Pty);
  EXPECT_EQ(pty.options->ptyPath, "/tmp/ap");
  EXPECT_EQ(pty.options->config.rateHz, 10);
  EXPECT_GT(pty.options->config.apVersion, SimConfig::kNewFirmwareAbove);
  EXPECT_FALSE(pty.options->durationS);

  auto serial = parseSimOptions({"--serial", "/dev/ttyUSB0", "--baud", "57600"});
  ASSERT_TRUE(serial.options) << serial.error;
  EXPECT_EQ(serial.options->transport, TransportKind::Serial);
  EXPECT_EQ(serial.options->baud, 57600u);

  auto udp = parseSimOptions({"--udp"});
  ASSERT_TRUE(udp.options) << udp.error;
  EXPECT_EQ(formatEndpoint(udp.options->listen), "127.0.0.1:55555");
  EXPECT_EQ(formatEndpoint(udp.options->station), "127.0.0.1:9000");
  // A listen port of 0 is accepted here, while a station port of 0 is in the refused list below.
  udp = parseSimOptions({"--udp", "--listen", "127.0.0.1:0", "--station", "10.1.2.3:9001"});
  ASSERT_TRUE(udp.options) << udp.error;
  EXPECT_EQ(udp.options->listen.port, 0);
  EXPECT_EQ(formatEndpoint(udp.options->station), "10.1.2.3:9001");
}

// Passes every option in one list. A flag that fills the wrong field, or that takes or skips the
// argument after it, then shows up as a mismatch further down.
TEST(SimOptions, EveryOption) {
  // Some values are composite: --home is "latitude,longitude", --gps-loss-at is "start:length" in
  // seconds, and --mount-tilt is "roll,pitch" in whole degrees ("1.5,2" is refused in the next
  // test). --nmea, --offer-alignment and --station-sticks take no value.
  auto r = parseSimOptions({"--pty",
                            "/tmp/ap",
                            "--rate",
                            "20",
                            "--nmea",
                            "--ap-version",
                            "120909",
                            "--home",
                            "-33.9,151.2",
                            "--seed",
                            "42",
                            "--duration",
                            "2.5",
                            "--offer-alignment",
                            "--corrupt",
                            "0.01",
                            "--drop-echo",
                            "0.5",
                            "--silence-after",
                            "3",
                            "--log",
                            "/tmp/sim.log",
                            "--wrong-echo",
                            "0.25",
                            "--path",
                            "/tmp/held.skw",
                            "--photo-every",
                            "2.5",
                            "--drop-reply",
                            "0.75",
                            "--lose-writes",
                            "1",
                            "--parameter-table",
                            "/tmp/ParameterSet.txt",
                            "--gps-loss-at",
                            "5:2.5",
                            "--supply-volts",
                            "4.4",
                            "--mount-tilt",
                            "-3,5",
                            "--station-sticks"});
  ASSERT_TRUE(r.options) << r.error;
  const SimOptions& o = *r.options;
  EXPECT_EQ(o.config.rateHz, 20);
  EXPECT_TRUE(o.config.nmea);
  EXPECT_EQ(o.config.apVersion, 120909);
  // The explicit version also switches newFirmware() off.
  EXPECT_FALSE(o.config.newFirmware());
  EXPECT_EQ(o.config.homeLatitude, -33.9);
  EXPECT_EQ(o.config.homeLongitude, 151.2);
  EXPECT_EQ(o.config.seed, 42u);
  EXPECT_EQ(o.durationS, 2.5);
  EXPECT_TRUE(o.config.offerAlignment);
  EXPECT_TRUE(o.config.stationSticks);
  EXPECT_EQ(o.config.corruptProbability, 0.01);
  EXPECT_EQ(o.config.dropEchoProbability, 0.5);
  EXPECT_EQ(o.config.silenceAfterS, 3.0);
  EXPECT_EQ(o.logPath, "/tmp/sim.log");
  EXPECT_EQ(o.config.wrongEchoProbability, 0.25);
  EXPECT_EQ(o.pathFile, "/tmp/held.skw");
  EXPECT_EQ(o.config.photoEveryS, 2.5);
  EXPECT_EQ(o.config.dropReplyProbability, 0.75);
  // The integer text "1" is read as the probability 1.0.
  EXPECT_EQ(o.config.loseWritesProbability, 1.0);
  EXPECT_EQ(o.parameterTableFile, "/tmp/ParameterSet.txt");
  EXPECT_EQ(o.config.gpsLossAtS, 5.0);
  EXPECT_EQ(o.config.gpsLossForS, 2.5);
  EXPECT_EQ(o.config.supplyVolts, 4.4);
  EXPECT_EQ(o.config.mountRollDeg, -3);
  EXPECT_EQ(o.config.mountPitchDeg, 5);
  // A loss start of 0 is accepted and kept. With no ":length" part, the loss lasts 10 s, and the
  // supply voltage defaults to 5.05 V.
  const SimConfig defaults = parseSimOptions({"--pty", "/tmp/a", "--gps-loss-at", "0"}).options->config;
  EXPECT_EQ(defaults.gpsLossAtS, 0.0);
  EXPECT_EQ(defaults.gpsLossForS, 10.0);
  EXPECT_EQ(defaults.supplyVolts, 5.05);
  // Without the matching options, no GPS loss, no timed photos and no wrong echoes are configured.
  EXPECT_FALSE(parseSimOptions({"--pty", "/tmp/a"}).options->config.gpsLossAtS);
  EXPECT_FALSE(parseSimOptions({"--pty", "/tmp/a"}).options->config.photoEveryS);
  EXPECT_EQ(parseSimOptions({"--pty", "/tmp/a"}).options->config.wrongEchoProbability, 0);
  // --help succeeds on its own, with no link, whereas an empty list is refused below.
  EXPECT_TRUE(parseSimOptions({"--help"}).options->help);
}

// Every list here must be refused. The cases cover: no link, a link with no value, two links, and
// an option that belongs to another link. They also cover endpoints given by host name or without
// a port, and numbers out of range. Finally they cover non-numeric, nan or inf text, values
// missing their separator, and an unknown flag.
TEST(SimOptions, MistakesAreRefusedWithAReason) {
  const Args bad[] = {
      {},
      {"--pty"},
      {"--pty", "/tmp/a", "--udp"},
      {"--udp", "--baud", "9600"},
      {"--pty", "/tmp/a", "--listen", "127.0.0.1:1"},
      {"--udp", "--station", "127.0.0.1:0"},
      {"--udp", "--listen", "localhost:55555"},
      {"--udp", "--station", "127.0.0.1"},
      {"--pty", "/tmp/a", "--rate", "0"},
      {"--pty", "/tmp/a", "--rate", "5000"},
      {"--pty", "/tmp/a", "--rate", "ten"},
      {"--pty", "/tmp/a", "--ap-version", "99999"},
      {"--pty", "/tmp/a", "--ap-version", "170000"},
      {"--pty", "/tmp/a", "--home", "91,0"},
      {"--pty", "/tmp/a", "--home", "22.5"},
      {"--pty", "/tmp/a", "--seed", "-1"},
      {"--pty", "/tmp/a", "--duration", "0"},
      {"--pty", "/tmp/a", "--corrupt", "1.5"},
      {"--pty", "/tmp/a", "--drop-echo", "nan"},
      {"--pty", "/tmp/a", "--silence-after", "-1"},
      {"--pty", "/tmp/a", "--log"},
      {"--pty", "/tmp/a", "--wrong-echo", "-0.1"},
      {"--pty", "/tmp/a", "--wrong-echo"},
      {"--pty", "/tmp/a", "--path"},
      {"--pty", "/tmp/a", "--photo-every"},
      {"--pty", "/tmp/a", "--photo-every", "0"},
      {"--pty", "/tmp/a", "--photo-every", "-1"},
      {"--pty", "/tmp/a", "--photo-every", "inf"},
      {"--pty", "/tmp/a", "--gps-loss-at"},
      {"--pty", "/tmp/a", "--gps-loss-at", "-1"},
      {"--pty", "/tmp/a", "--gps-loss-at", "5:0"},
      {"--pty", "/tmp/a", "--gps-loss-at", "5:"},
      {"--pty", "/tmp/a", "--gps-loss-at", "5:x"},
      {"--pty", "/tmp/a", "--supply-volts", "-0.1"},
      {"--pty", "/tmp/a", "--supply-volts", "320"},
      {"--pty", "/tmp/a", "--supply-volts", "five"},
      {"--pty", "/tmp/a", "--frobnicate"},
      {"--pty", "/tmp/a", "--mount-tilt"},
      {"--pty", "/tmp/a", "--mount-tilt", "3"},
      {"--pty", "/tmp/a", "--mount-tilt", "3,91"},
      {"--pty", "/tmp/a", "--mount-tilt", "1.5,2"},
      {"--pty", "/tmp/a", "--drop-reply", "2"},
      {"--pty", "/tmp/a", "--lose-writes"},
      {"--pty", "/tmp/a", "--parameter-table"},
      {"--serial", "/dev/ttyS0", "--baud", "0"},
  };
  // The cases have no names, so each argument list is joined into one line for SCOPED_TRACE. That
  // names the failing list in the report.
  for (const Args& args : bad) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    SCOPED_TRACE(line);
    const auto r = parseSimOptions(args);
    // A refusal needs both parts: no options and a non-empty error.
    EXPECT_FALSE(r.options);
    EXPECT_FALSE(r.error.empty());
  }
}

}  // namespace
}  // namespace tarsel::sim
