#include "record/export_kml.h"

#include <cstdio>

#include "record/export_xml.h"

namespace tarsel {
namespace {

void writeCoordinates(std::ostream& out, std::span<const AircraftState> records) {
  char text[96];
  for (const AircraftState& s : records) {
    std::snprintf(text, sizeof text, "%.7f,%.7f,%.3f\n", s.longitude(), s.latitude(), s.altitudeM());
    out << text;
  }
}

}  // namespace

void writeKml(std::ostream& out, std::span<const AircraftState> records, std::string_view name) {
  const std::string title = xmlText(name);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
         "<Document>\n"
      << "<name>" << title << "</name>\n"
      << "<Style id=\"flight\"><LineStyle><color>ff0000ff</color><width>2</width></LineStyle></Style>\n";
  if (!records.empty()) {
    out << "<Placemark>\n<name>" << title << "</name>\n<styleUrl>#flight</styleUrl>\n";
    out << (records.size() == 1 ? "<Point>\n" : "<LineString>\n")
        << "<altitudeMode>absolute</altitudeMode>\n<coordinates>\n";
    writeCoordinates(out, records);
    out << "</coordinates>\n" << (records.size() == 1 ? "</Point>\n" : "</LineString>\n") << "</Placemark>\n";
  }
  out << "</Document>\n</kml>\n";
}

}  // namespace tarsel
