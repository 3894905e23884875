/*
 * Writes a KML document through a buffered ExportText, deciding between a line and a point only
 * once a second record shows up. The constructor writes the header, the escaped title and a style.
 * add holds back the first record, then opens a LineString placemark and writes coordinates.
 * finish closes that line, or writes a lone Point from the held record, before closing the
 * document and flushing.
 */
#include "record/export_kml.h"

#include "record/export_xml.h"

namespace tarsel {

KmlExport::KmlExport(std::ostream& out, std::string_view name) : text_(out), title_(xmlText(name)) {
  text_.text(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
      "<Document>\n"
      "<name>");
  text_.text(title_);
  text_.text(
      "</name>\n"
      "<Style id=\"flight\"><LineStyle><color>ff0000ff</color><width>2</width></LineStyle></Style>\n");
}

void KmlExport::openPlacemark(bool line) {
  text_.text("<Placemark>\n<name>");
  text_.text(title_);
  text_.text("</name>\n<styleUrl>#flight</styleUrl>\n");
  text_.text(line ? "<LineString>\n" : "<Point>\n");
  text_.text("<altitudeMode>absolute</altitudeMode>\n<coordinates>\n");
}

void KmlExport::coordinates(const AircraftState& s) {
  text_.fixed(s.longitude(), 7);
  text_.character(',');
  text_.fixed(s.latitude(), 7);
  text_.character(',');
  text_.fixed(s.altitudeM(), 3);
  text_.character('\n');
}

void KmlExport::add(std::span<const AircraftState> records) {
  for (const AircraftState& s : records) {
    if (!lineOpen_ && !first_) {
      first_ = s;
      continue;
    }
    // On the second record the placemark opens, and the held first record becomes the line's first
    // coordinate, ahead of this one.
    if (!lineOpen_) {
      openPlacemark(true);
      coordinates(*first_);
      lineOpen_ = true;
    }
    coordinates(s);
  }
}

void KmlExport::finish() {
  if (lineOpen_) {
    text_.text("</coordinates>\n</LineString>\n</Placemark>\n");
  } else if (first_) {
    openPlacemark(false);
    coordinates(*first_);
    text_.text("</coordinates>\n</Point>\n</Placemark>\n");
  }
  text_.text("</Document>\n</kml>\n");
  text_.flush();
}

void writeKml(std::ostream& out, std::span<const AircraftState> records, std::string_view name) {
  KmlExport kml(out, name);
  kml.add(records);
  kml.finish();
}

}  // namespace tarsel
