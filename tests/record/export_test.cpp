/*
 * Exercises recording files end to end. ExportTest writes a recording through CSaveData containing
 * valid, damaged and foreign records plus a cut-off tail. readRecording sorts each record into a
 * RecordingContents count and hands the valid ones to a callback in spans. Those spans feed the
 * CSV, KML and GPX writers, TrackSummary and describeRecording. XML output is checked with
 * Python's minidom through run and parseXml, and the built tarsel-tool is run so its output can be
 * compared with the library's. judgeRecord's verdicts are pinned on single damaged records, and a
 * long file shows that block-wise reading gives the same export as writing all records at once.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "path/great_circle.h"
#include "record/export_csv.h"
#include "record/export_gpx.h"
#include "record/export_kml.h"
#include "record/export_xml.h"
#include "record/record_export.h"
#include "record/recording_file.h"
#include "record/recording_summary.h"
#include "record/sample_records.h"
#include "record/save_data.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

namespace fs = std::filesystem;
using test::bytesOf;
using test::readFile;
using test::sampleState;
using test::TempDir;
using test::writeFile;

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by)) parts.push_back(part);
  return parts;
}

// Runs a command and returns its standard output; status receives the exit status.
std::string run(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  // If the pipe cannot be opened, status keeps the caller's value and the output is empty.
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  int raw = pclose(pipe);
  // A command ended by a signal reports -1 instead of an exit status.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

// Parses the document with Python's XML parser and prints, one per line: the root
// element's namespace, the number of the given elements, the number of coordinate
// tuples, and the text of the first <name>.
std::vector<std::string> parseXml(const fs::path& file, const std::string& element) {
  const std::string script =
      "import sys, xml.dom.minidom as m\n"
      "d = m.parse(sys.argv[1])\n"
      "sys.stdout.reconfigure(encoding='utf-8')\n"
      "print(d.documentElement.namespaceURI)\n"
      "print(len(d.getElementsByTagName(sys.argv[2])))\n"
      "print(sum(len(c.firstChild.data.split()) for c in d.getElementsByTagName('coordinates') if c.firstChild))\n"
      "names = d.getElementsByTagName('name')\n"
      "print(names[0].firstChild.data if names and names[0].firstChild else '')\n";
  // Passed through the environment so no shell quoting touches it.
  setenv("TARSEL_XML_CHECK", script.c_str(), 1);
  int status = -1;
  // The file path is single-quoted for the shell and stderr is merged, so a Python error comes
  // back as the output.
  std::string out = run("python3 -c \"$TARSEL_XML_CHECK\" '" + file.string() + "' " + element + " 2>&1", status);
  // On failure, one entry holds the whole output, which the tests print as parsed[0] when the size
  // check fails.
  return status == 0 ? split(out, '\n') : std::vector<std::string>{"parse failed: " + out};
}

// A recording made as the station makes it: four good status frames among a record
// built from an NMEA sentence, a frame with a bad checksum, one without position and
// one whose latitude is not a number, then an incomplete record at the end.
class ExportTest : public ::testing::Test {
 protected:
  ExportTest() {
    CSaveData recorder("flight.hj");
    // The recorder writes under an Hj folder inside the base folder, which is why path is set to
    // dir/Hj/flight.hj.
    recorder.setBaseFolder(dir.path().string() + "/");
    auto put = [&](const AircraftState& s) { recorder.enqueue(std::make_unique<AircraftState>(s)); };
    put(sampleState(0));
    AircraftState nmea;
    nmea.setF32(4, 22.5f);
    nmea.setF32(8, 113.9f);
    put(nmea);
    put(sampleState(1));
    AircraftState badSum = sampleState(50);
    // Flipping a byte without resealing leaves the checksum wrong. This record and the NMEA one
    // make up the two not-status-frame counts.
    badSum.bytes()[98] ^= 0x5A;
    put(badSum);
    AircraftState noFix = sampleState(51);
    // Bytes 4..19 hold the latitude, longitude, altitude and position-check floats. Zeroing them
    // and then resealing keeps the checksum good, so only the missing position is judged.
    for (size_t k = 4; k < 20; ++k) noFix.bytes()[k] = 0;
    noFix.sealChecksum();
    put(noFix);
    put(sampleState(2));
    AircraftState nan = sampleState(52);
    nan.setF32(4, std::numeric_limits<float>::quiet_NaN());
    nan.sealChecksum();
    put(nan);
    put(sampleState(3));
    // flush must report all eight enqueued records.
    EXPECT_EQ(recorder.flush(), 8u);
    path = dir / "Hj" / "flight.hj";
    // Forty bytes of a fifth record, appended after flush, form the incomplete tail that reading
    // must count and ignore.
    std::ofstream(path, std::ios::binary | std::ios::app) << bytesOf(sampleState(4)).substr(0, 40);
  }

  // What the tools get from the file: the counts, the valid records and the track.
  struct Read {
    RecordingContents contents;
    std::vector<AircraftState> valid;
    TrackSummary track;
  };
  Read read() {
    Read r;
    std::string error;
    // Each span is appended to valid and added to the track, and returning true asks the reader to
    // go on.
    const auto onValid = [&](std::span<const AircraftState> valid) {
      r.valid.insert(r.valid.end(), valid.begin(), valid.end());
      r.track.add(valid);
      return true;
    };
    EXPECT_TRUE(readRecording(path, r.contents, onValid, error)) << error;
    return r;
  }

  TempDir dir;
  fs::path path;
};

TEST_F(ExportTest, ReadingSortsRecordsAndIgnoresTheIncompleteTail) {
  const Read r = read();
  const RecordingContents& c = r.contents;
  // The eight whole records are four valid, two not status frames, one without position and one
  // not finite.
  EXPECT_EQ(c.records, 8u);
  EXPECT_EQ(c.tailBytes, 40u);
  EXPECT_EQ(c.notStatusFrame, 2u);
  EXPECT_EQ(c.noPosition, 1u);
  EXPECT_EQ(c.notFinite, 1u);
  EXPECT_EQ(c.impossibleDate, 0u);
  EXPECT_EQ(c.valid, 4u);
  ASSERT_EQ(r.valid.size(), 4u);
  // Valid records come back byte for byte and in recording order.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bytesOf(r.valid[i]), bytesOf(sampleState(i)));
}

TEST_F(ExportTest, ReadingReportsWhatCannotBeRead) {
  RecordingContents c;
  std::string error;
  const auto onValid = [](std::span<const AircraftState>) { return true; };
  EXPECT_FALSE(readRecording(dir / "absent.hj", c, onValid, error));
  EXPECT_NE(error.find("absent.hj"), std::string::npos);
  // A directory cannot be read as a recording either.
  EXPECT_FALSE(readRecording(dir.path(), c, onValid, error));
}

TEST_F(ExportTest, CsvHoldsEveryRecordsValuesInDisplayUnits) {
  std::ostringstream out;
  writeCsv(out, read().valid);
  std::vector<std::string> lines = split(out.str(), '\n');
  // The output is a header plus four rows. Columns are looked up by name, so their order can
  // change without breaking the test.
  ASSERT_EQ(lines.size(), 5u);
  std::vector<std::string> header = split(lines[0], ',');
  std::map<std::string, size_t> column;
  for (size_t i = 0; i < header.size(); ++i) column[header[i]] = i;
  EXPECT_EQ(column.size(), header.size()) << "column names repeat";

  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const AircraftState s = sampleState(i);
    std::vector<std::string> row = split(lines[i + 1], ',');
    ASSERT_EQ(row.size(), header.size());
    auto field = [&](const std::string& name) { return row.at(column.at(name)); };
    auto value = [&](const std::string& name) { return std::stod(field(name)); };
    EXPECT_NEAR(value("latitude_deg"), 22.5 + 0.001 * i, 1e-6);
    EXPECT_NEAR(value("longitude_deg"), 113.9 + 0.002 * i, 1e-5);
    // Latitude is written with exactly seven decimals.
    EXPECT_EQ(field("latitude_deg").substr(field("latitude_deg").find('.') + 1).size(), 7u);
    EXPECT_NEAR(value("gps_altitude_m"), 120.25 + i, 1e-3);
    EXPECT_NEAR(value("heading_deg"), 90.0, 0.01);
    EXPECT_EQ(field("gps_date_utc"), "2009-10-23");
    EXPECT_EQ(field("gps_time_utc"), "06:30:0" + std::to_string(i));
    EXPECT_NEAR(value("altitude_m"), -12.3 - 0.1 * i, 1e-9);
    // The expected supply_v for sample i is (860 + i) x 5 / 1024, for example 4.199 for i = 0,
    // checked to within 0.005.
    EXPECT_NEAR(value("supply_v"), (860 + i) * 5.0 / 1024, 0.005);
    EXPECT_EQ(value("pitch_deg"), -5 - i);
    EXPECT_EQ(value("satellites"), s.satellites());
    EXPECT_EQ(value("distance_home_m"), s.distanceHomeM());
    EXPECT_EQ(value("xekf_vely"), s.xekfVely());
    EXPECT_EQ(value("compass_m6"), s.compass(6));
    EXPECT_EQ(value("ap_version"), s.apVersion());
  }
}

class XmlExportTest : public ExportTest {
 protected:
  void SetUp() override {
    int status = -1;
    run("python3 -c 'import xml.dom.minidom'", status);
    // Each XML test stops early with a clear message when python3 or minidom is missing, instead
    // of reporting a parse failure.
    ASSERT_EQ(status, 0) << "python3 with xml.dom.minidom checks the documents (scripts/setup installs it)";
  }
  // Markup characters, a control character and a byte that is not UTF-8.
  const std::string awkwardName = "flight <1> & 'a' \"b\"\x01\xff";
  // After escaping, the control character is dropped and the byte \xff becomes U+FFFD, encoded as
  // EF BF BD.
  const std::string awkwardNameRead = "flight <1> & 'a' \"b\"\xEF\xBF\xBD";
};

TEST_F(XmlExportTest, KmlIsALineWithAltitudeThroughEveryValidRecord) {
  fs::path kml = dir / "flight.kml";
  std::ofstream(kml) << [&] {
    std::ostringstream out;
    writeKml(out, read().valid, awkwardName);
    return out.str();
  }();
  // The expected lines are the KML 2.2 namespace, one LineString, four coordinate tuples, and the
  // awkward name read back intact.
  std::vector<std::string> parsed = parseXml(kml, "LineString");
  ASSERT_EQ(parsed.size(), 4u) << parsed[0];
  EXPECT_EQ(parsed[0], "http://www.opengis.net/kml/2.2");
  EXPECT_EQ(parsed[1], "1");
  EXPECT_EQ(parsed[2], "4");
  EXPECT_EQ(parsed[3], awkwardNameRead);
  std::string text = readFile(kml);
  EXPECT_NE(text.find("<altitudeMode>absolute</altitudeMode>"), std::string::npos);
  // Seven decimals show the stored float value of 113.9, not the decimal.
  EXPECT_NE(text.find("113.9000015,22.5000000,120.250\n"), std::string::npos);  // lon,lat,alt
}

TEST_F(XmlExportTest, KmlOfOneRecordIsAPoint) {
  fs::path kml = dir / "one.kml";
  std::vector<AircraftState> one{sampleState(0)};
  std::ofstream(kml) << [&] {
    std::ostringstream out;
    writeKml(out, one, "one");
    return out.str();
  }();
  // A single record makes a Point with one tuple instead of a LineString.
  std::vector<std::string> parsed = parseXml(kml, "Point");
  ASSERT_EQ(parsed.size(), 4u) << parsed[0];
  EXPECT_EQ(parsed[1], "1");
  EXPECT_EQ(parsed[2], "1");
}

TEST_F(XmlExportTest, GpxIsOneTrackWithTimedPoints) {
  fs::path gpx = dir / "flight.gpx";
  std::ofstream(gpx) << [&] {
    std::ostringstream out;
    writeGpx(out, read().valid, awkwardName);
    return out.str();
  }();
  std::vector<std::string> parsed = parseXml(gpx, "trkpt");
  ASSERT_EQ(parsed.size(), 4u) << parsed[0];
  EXPECT_EQ(parsed[0], "http://www.topografix.com/GPX/1/1");
  EXPECT_EQ(parsed[1], "4");
  EXPECT_EQ(parsed[3], awkwardNameRead);
  std::string text = readFile(gpx);
  // This is sample 3: latitude 22.5 + 0.003 and longitude 113.9 + 0.006 as stored floats,
  // elevation 120.25 + 3, and second 3 of the time.
  EXPECT_NE(text.find("<trkpt lat=\"22.5030003\" lon=\"113.9059982\"><ele>123.250</ele>"
                      "<time>2009-10-23T06:30:03Z</time></trkpt>"),
            std::string::npos);
}

TEST_F(XmlExportTest, GpxLeavesOutTimesThatAreNoDate) {
  AircraftState noDate = sampleState(0);
  noDate.bytes()[26] = 0;  // month 0: the receiver had no fix yet
  noDate.sealChecksum();
  std::ostringstream out;
  writeGpx(out, std::vector<AircraftState>{noDate}, "x");
  // Only the time is left out; the elevation is still written.
  EXPECT_EQ(out.str().find("<time>"), std::string::npos);
  EXPECT_NE(out.str().find("<ele>"), std::string::npos);
}

TEST(XmlText, EscapesMarkupAndKeepsOnlyXmlCharacters) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&apos;f"},
      {"tab\tline\nok", "tab\tline\nok"},
      {std::string("nul\0bell\x07", 9), "nulbell"},
      {"东京", "东京"},
      {"bad\xc3", "bad\xEF\xBF\xBD"},                            // cut-off sequence
      {"\xc0\xaf", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong slash
      {"\xed\xa0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
  };
  // Markup characters become entities, tab and newline stay, and other control characters are
  // dropped. Each byte of invalid UTF-8 becomes one U+FFFD, so the overlong pair gives two and the
  // encoded surrogate gives three.
  for (const Case& c : cases) EXPECT_EQ(xmlText(c.in), c.out) << c.in;
}

TEST_F(ExportTest, SummaryCountsTimesAndTrackLength) {
  const Read r = read();
  double km = 0;
  // The reference length is the sum of great-circle distances between consecutive samples 0 to 3.
  for (int i = 1; i < 4; ++i) {
    AircraftState a = sampleState(i - 1), b = sampleState(i);
    km += greatCircleKm(a.latitude(), a.longitude(), b.latitude(), b.longitude());
  }
  EXPECT_GT(km, 0.6);  // three steps of about 0.23 km
  // trackLengthKm over the whole list and the TrackSummary fed span by span must both match it
  // exactly.
  EXPECT_DOUBLE_EQ(trackLengthKm(r.valid), km);
  EXPECT_DOUBLE_EQ(r.track.km, km);

  std::string text = describeRecording(r.contents, r.track);
  // Labels are padded so that values start in one column, and the checks match whole lines
  // including that padding.
  EXPECT_NE(text.find("records:         8\n"), std::string::npos) << text;
  EXPECT_NE(text.find("valid:           4\n"), std::string::npos) << text;
  EXPECT_NE(text.find("skipped:         4 (2 not status frames, 1 without position, 1 with numbers not finite, 0 "
                      "with impossible dates)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("incomplete tail: 40 bytes (ignored)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("first GPS time:  2009-10-23 06:30:00 UTC\n"), std::string::npos) << text;
  EXPECT_NE(text.find("last GPS time:   2009-10-23 06:30:03 UTC\n"), std::string::npos) << text;
  char length[64];
  // The track length is printed with three decimals.
  std::snprintf(length, sizeof length, "track length:    %.3f km\n", km);
  EXPECT_NE(text.find(length), std::string::npos) << text;
}

// The command-line tool end to end, when it has been built beside the tests.
TEST_F(XmlExportTest, ToolExportsAndDescribesARecording) {
  fs::path tool = fs::path(TARSEL_BIN_DIR) / "tarsel-tool";
  // The test is skipped, not failed, when the tool binary is absent from TARSEL_BIN_DIR.
  if (!fs::exists(tool)) GTEST_SKIP() << "tarsel-tool is not built";
  fs::path gpx = dir / "out.gpx";
  int status = -1;
  std::string err =
      run("'" + tool.string() + "' export '" + path.string() + "' --format gpx -o '" + gpx.string() + "' 2>&1", status);
  EXPECT_EQ(status, 0) << err;
  EXPECT_NE(err.find("skipped 4 of 8 records (2 not status frames, 1 without position, 1 with numbers not finite, 0 "
                     "with impossible dates)"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("incomplete record of 40 bytes"), std::string::npos) << err;
  std::vector<std::string> parsed = parseXml(gpx, "trkpt");
  ASSERT_EQ(parsed.size(), 4u) << parsed[0];
  EXPECT_EQ(parsed[1], "4");
  // The exported track is named flight, after flight.hj.
  EXPECT_EQ(parsed[3], "flight");

  // Without -o the CSV goes to stdout, and --format=csv is accepted as well as a separate
  // argument.
  std::string csv = run("'" + tool.string() + "' export '" + path.string() + "' --format=csv 2>/dev/null", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(split(csv, '\n').size(), 5u);

  run("'" + tool.string() + "' export '" + path.string() + "' --format shp 2>/dev/null", status);
  // An unknown format exits with status 2, and an unreadable input exits with status 1.
  EXPECT_EQ(status, 2);
  run("'" + tool.string() + "' export '" + (dir / "absent.hj").string() + "' --format kml 2>/dev/null", status);
  EXPECT_EQ(status, 1);

  std::string info = run("'" + tool.string() + "' info '" + path.string() + "'", status);
  EXPECT_EQ(status, 0);
  const Read r = read();
  // info must print exactly what describeRecording gives for the same file.
  EXPECT_EQ(info, describeRecording(r.contents, r.track));
}

// Damaged records: each is a status frame with a good checksum and a position,
// damaged in one way.
struct Damage {
  const char* what;
  void (*apply)(AircraftState&);
  RecordVerdict verdict;
};
// Each entry changes sampleState(7) in one way. Latitude 91 counts as no position rather than not
// finite. Month 0 with day 0 is accepted as a record with no date yet, but day 32 without a month
// is still impossible.
const Damage kDamages[] = {
    {"latitude NaN", [](AircraftState& s) { s.setF32(4, std::numeric_limits<float>::quiet_NaN()); },
     RecordVerdict::NotFinite},
    {"longitude infinite", [](AircraftState& s) { s.setF32(8, std::numeric_limits<float>::infinity()); },
     RecordVerdict::NotFinite},
    {"altitude -infinite", [](AircraftState& s) { s.setF32(12, -std::numeric_limits<float>::infinity()); },
     RecordVerdict::NotFinite},
    {"position check NaN", [](AircraftState& s) { s.setF32(16, std::numeric_limits<float>::quiet_NaN()); },
     RecordVerdict::NotFinite},
    {"heading infinite", [](AircraftState& s) { s.setF32(20, std::numeric_limits<float>::infinity()); },
     RecordVerdict::NotFinite},
    {"latitude 91", [](AircraftState& s) { s.setF32(4, 91.0f); }, RecordVerdict::NoPosition},
    {"month 13", [](AircraftState& s) { s.bytes()[26] = 13; }, RecordVerdict::ImpossibleDate},
    {"30 February", [](AircraftState& s) { s.bytes()[26] = 2, s.bytes()[27] = 30; }, RecordVerdict::ImpossibleDate},
    {"29 February 2009", [](AircraftState& s) { s.bytes()[26] = 2, s.bytes()[27] = 29; },
     RecordVerdict::ImpossibleDate},
    {"31 April", [](AircraftState& s) { s.bytes()[26] = 4, s.bytes()[27] = 31; }, RecordVerdict::ImpossibleDate},
    {"day 32 without a month", [](AircraftState& s) { s.bytes()[26] = 0, s.bytes()[27] = 32; },
     RecordVerdict::ImpossibleDate},
    {"hour 24", [](AircraftState& s) { s.bytes()[28] = 24; }, RecordVerdict::ImpossibleDate},
    {"minute 60", [](AircraftState& s) { s.bytes()[29] = 60; }, RecordVerdict::ImpossibleDate},
    {"second 60", [](AircraftState& s) { s.bytes()[30] = 60; }, RecordVerdict::ImpossibleDate},
    // Not damage: a leap day, the last second, and a record from before the fix.
    {"29 February 2008", [](AircraftState& s) { s.bytes()[25] = 8, s.bytes()[26] = 2, s.bytes()[27] = 29; },
     RecordVerdict::Valid},
    {"31 December 23:59:59",
     [](AircraftState& s) {
       s.bytes()[26] = 12, s.bytes()[27] = 31, s.bytes()[28] = 23, s.bytes()[29] = 59, s.bytes()[30] = 59;
     },
     RecordVerdict::Valid},
    {"no date yet", [](AircraftState& s) { s.bytes()[26] = 0, s.bytes()[27] = 0; }, RecordVerdict::Valid},
};

AircraftState damaged(const Damage& d) {
  AircraftState s = sampleState(7);
  // Resealing after the damage keeps the checksum good, so the verdict reflects only the damage.
  d.apply(s);
  s.sealChecksum();
  return s;
}

TEST(RecordVerdicts, NumbersNotFiniteAndImpossibleDatesAreDamage) {
  for (const Damage& d : kDamages) EXPECT_EQ(judgeRecord(damaged(d)), d.verdict) << d.what;
}

// Each damaged record between two good ones: every export shows the good ones
// only, byte for byte as if the damaged one had never been there, and info counts it.
TEST(RecordVerdicts, EveryExportSkipsADamagedRecordAndInfoCountsIt) {
  fs::path tool = fs::path(TARSEL_BIN_DIR) / "tarsel-tool";
  if (!fs::exists(tool)) GTEST_SKIP() << "tarsel-tool is not built";
  TempDir dir;
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    const bool valid = d.verdict == RecordVerdict::Valid;
    // The expected documents come from the library given only the records that should survive. The
    // damaged record is included only when its verdict is Valid.
    std::vector<AircraftState> shown{sampleState(0)};
    if (valid) shown.push_back(damaged(d));
    shown.push_back(sampleState(1));
    // The file is the raw concatenation of three records, written without CSaveData.
    writeFile(dir / "flight.hj", bytesOf(sampleState(0)) + bytesOf(damaged(d)) + bytesOf(sampleState(1)));
    for (const char* format : {"csv", "kml", "gpx"}) {
      std::ostringstream expected;
      {
        // The inner scope destroys the export after finish, before expected is compared.
        std::unique_ptr<RecordExport> document = makeRecordExport(format, expected, "flight");
        document->add(shown);
        document->finish();
      }
      int status = -1;
      std::string out = run(
          "'" + tool.string() + "' export '" + (dir / "flight.hj").string() + "' --format " + format + " 2>/dev/null",
          status);
      EXPECT_EQ(status, 0) << format;
      // The tool's stdout must equal the library's document byte for byte.
      EXPECT_EQ(out, expected.str()) << format;
    }
    int status = -1;
    std::string info = run("'" + tool.string() + "' info '" + (dir / "flight.hj").string() + "'", status);
    EXPECT_EQ(status, 0);
    const char* line =
        d.verdict == RecordVerdict::NotFinite
            ? "(0 not status frames, 0 without position, 1 with numbers not finite, 0 with impossible dates)"
        : d.verdict == RecordVerdict::ImpossibleDate
            ? "(0 not status frames, 0 without position, 0 with numbers not finite, 1 with impossible dates)"
        : d.verdict == RecordVerdict::NoPosition
            ? "(0 not status frames, 1 without position, 0 with numbers not finite, 0 with impossible dates)"
            : "(0 not status frames, 0 without position, 0 with numbers not finite, 0 with impossible dates)";
    // There are three valid records when the damage is accepted, and two otherwise.
    EXPECT_NE(info.find(std::string("valid:           ") + (valid ? "3" : "2")), std::string::npos) << info;
    EXPECT_NE(info.find(line), std::string::npos) << info;
  }
}

// A recording longer than the reader's block: the export written a block at a
// time is the document written at once, and the reading can be stopped.
TEST(RecordingReader, ReadsInBlocksAsIfAllAtOnce) {
  TempDir dir;
  std::vector<AircraftState> all;
  std::string file;
  for (int i = 0; i < 10000; ++i) {
    AircraftState s = sampleState(i % 200);
    // Latitude grows by 0.0001 per record so that no two records export alike. After every
    // thousandth record an all-zero record is added, which counts as not a status frame.
    s.setF32(4, 22.0f + 0.0001f * float(i));
    s.sealChecksum();
    file += bytesOf(s);
    all.push_back(s);
    if (i % 1000 == 999) file += std::string(AircraftState::kSize, '\0');  // a record without a tag
  }
  // These three trailing bytes form the incomplete tail.
  file += "$ST";
  writeFile(dir / "long.hj", file);

  for (const char* format : {"csv", "kml", "gpx"}) {
    SCOPED_TRACE(format);
    std::ostringstream whole, blocks;
    {
      auto document = makeRecordExport(format, whole, "long");
      document->add(all);
      document->finish();
    }
    auto document = makeRecordExport(format, blocks, "long");
    RecordingContents c;
    std::string error;
    size_t calls = 0;
    ASSERT_TRUE(readRecording(
        dir / "long.hj", c,
        [&](std::span<const AircraftState> valid) {
          ++calls;
          // The document receives the valid records span by span, as the reader delivers them.
          document->add(valid);
          return true;
        },
        error))
        << error;
    document->finish();
    // More than one call shows that the file was read in several blocks.
    EXPECT_GT(calls, 1u);
    EXPECT_EQ(blocks.str(), whole.str());
    // The count is 10000 valid records plus the 10 all-zero ones.
    EXPECT_EQ(c.records, 10010u);
    EXPECT_EQ(c.valid, 10000u);
    EXPECT_EQ(c.notStatusFrame, 10u);
    EXPECT_EQ(c.tailBytes, 3u);
  }

  RecordingContents c;
  std::string error;
  size_t seen = 0;
  EXPECT_TRUE(readRecording(
      dir / "long.hj", c,
      [&](std::span<const AircraftState> valid) {
        seen += valid.size();
        // Returning false stops reading after the first span. readRecording still succeeds, and
        // c.valid counts only the records delivered so far.
        return false;
      },
      error));
  EXPECT_GT(seen, 0u);
  EXPECT_LT(seen, 10000u);
  EXPECT_EQ(c.valid, seen);
}

}  // namespace
}  // namespace tarsel
