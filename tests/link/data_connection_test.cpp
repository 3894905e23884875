/*
 * A main link whose port refuses to open is reported through the dialogs, and the connection stays
 * closed. The test wires a real SerialLink, parser and FlightLog to fake ports, dialogs and map.
 * It opens the link twice: once with the default texts, and once inside a tagging catalogue that
 * prefixes each text with its context, so the second message shows that the text goes through
 * translation.
 */
#include "link/data_connection.h"

#include <gtest/gtest.h>

#include "base/profile.h"
#include "link/flight_log.h"
#include "link/frames/downlink_parser.h"
#include "link/serial/serial_link.h"
#include "support/fake_serial_port.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/test_catalogues.h"

namespace tarsel {
namespace {

// The sink drops every frame, since no data is expected before the port opens.
struct NoFrames : DownlinkFrameSink {
  void onFrame(DownlinkTag, std::span<const uint8_t>, uint64_t) override {}
};

// A port that will not open is reported in the edition's words, and the
// connection stays closed in either edition.
TEST(DataConnection, APortThatWillNotOpenIsReportedInTheEditionsWords) {
  test::TempDir home;
  Profile profile(home / "Tarsel.ini");
  NoFrames sink;
  DownlinkParser parser{sink};
  test::ScriptedDialogs dialogs;
  test::FakeSerialPortMaker maker;
  SerialLink serial(maker.factory(), parser, dialogs);
  FlightLog log{100};
  test::RecordingMapPage map;
  DataConnection connection(serial, log, profile, dialogs, map);
  // This is set after the link is built, so every later open attempt fails.
  maker.port->refuseOpen = true;

  EXPECT_FALSE(connection.openMainLink());
  {
    test::TaggingCatalogue catalogue;
    // The scope makes the catalogue active only until the end of this block.
    test::CatalogueScope scope(catalogue);
    EXPECT_FALSE(connection.openMainLink());
  }
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].text, "Failed to Open COM Port");
  EXPECT_EQ(dialogs.messages[1].text, "{tarsel::DataConnection}Failed to Open COM Port");
  EXPECT_EQ(dialogs.messages[1].icon, MessageIcon::Error);
  EXPECT_FALSE(connection.serialOpen());
}

}  // namespace
}  // namespace tarsel
