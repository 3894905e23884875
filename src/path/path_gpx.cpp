/*
 * Converts paths to and from GPX. pathGpxText builds a single-route document by string
 * concatenation. parsePathGpx drives expat with callbacks into a Reader, which keeps a stack of
 * open elements and sorts points into three lists: the first route's points, top-level waypoints
 * and the first track's points. After a clean parse the first non-empty list becomes the path.
 * Reader::fail records only the first error and stops the parser, and every callback returns at
 * once once an error is set.
 */
#include "path/path_gpx.h"

#include <expat.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "map/page_number.h"
#include "path/point_fields.h"
#include "record/export_xml.h"

namespace tarsel {
namespace {

constexpr std::string_view kGpxKind = "gpx";
// An <ele> is a number; anything this long is not one and is not kept.
constexpr size_t kLongestElevation = 64;

enum class Element { Gpx, Rte, Rtept, Wpt, Trk, Trkseg, Trkpt, Ele, Other };

// Matches on the part after the last colon, so "gpx:rtept" counts as rtept; names outside the list
// become Other.
Element elementOf(const char* name) {
  // Without namespace processing a prefixed name keeps its prefix.
  const char* colon = std::strrchr(name, ':');
  std::string_view local = colon ? colon + 1 : name;
  if (local == "gpx") return Element::Gpx;
  if (local == "rte") return Element::Rte;
  if (local == "rtept") return Element::Rtept;
  if (local == "wpt") return Element::Wpt;
  if (local == "trk") return Element::Trk;
  if (local == "trkseg") return Element::Trkseg;
  if (local == "trkpt") return Element::Trkpt;
  if (local == "ele") return Element::Ele;
  return Element::Other;
}

struct Reader {
  XML_Parser parser = nullptr;
  // Elements open around the current one, outermost first; parent() and grandparent() read its
  // top.
  std::vector<Element> open;
  // Counts of top-level rte and trk opened so far; only while a count is 1 do their points go into
  // a list, so later routes and tracks are skipped.
  int routes = 0;
  int tracks = 0;
  std::vector<SkywayPoint> route, waypoints, track;
  std::vector<SkywayPoint>* into = nullptr;  // the list the open point goes to
  SkywayPoint point;
  bool inPoint = false;
  // open.size() when the point element started, which is the index the point element takes in
  // open; its direct children start when open.size() equals pointDepth + 1.
  size_t pointDepth = 0;  // elements open around the open point
  bool inEle = false;
  std::string ele;
  std::string error;

  void fail(const std::string& why) {
    // Only the first error is kept; XML_StopParser with XML_FALSE stops for good, so the pending
    // XML_Parse call returns an error status.
    if (error.empty()) error = "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " + why;
    XML_StopParser(parser, XML_FALSE);
  }

  Element parent() const { return open.empty() ? Element::Other : open.back(); }
  Element grandparent() const { return open.size() < 2 ? Element::Other : open[open.size() - 2]; }

  void start(const char* name, const char** attributes) {
    if (!error.empty()) return;
    Element element = elementOf(name);
    // True for a direct child of the root gpx, e.g. the rte in <gpx><rte>.
    const bool topLevel = open.size() == 1 && parent() == Element::Gpx;
    if (element == Element::Rte && topLevel) ++routes;
    if (element == Element::Trk && topLevel) ++tracks;
    std::vector<SkywayPoint>* list = nullptr;
    // open.size() == 2 restricts this to gpx > rte > rtept.
    if (element == Element::Rtept && parent() == Element::Rte && open.size() == 2 && routes == 1)
      list = &route;
    else if (element == Element::Wpt && topLevel)
      list = &waypoints;
    else if (element == Element::Trkpt && parent() == Element::Trkseg && grandparent() == Element::Trk && tracks == 1 &&
             open.size() == 3)
      list = &track;
    if (list) {
      pointDepth = open.size();
      startPoint(*list, attributes);
    }
    // Only an ele directly inside the current point is read; an ele deeper down is ignored.
    if (element == Element::Ele && inPoint && open.size() == pointDepth + 1) {
      inEle = true;
      ele.clear();
    }
    // Pushed after the checks above, so parent() there is the enclosing element.
    open.push_back(element);
  }

  void startPoint(std::vector<SkywayPoint>& list, const char** attributes) {
    // A list already holding kMostSkywayPoints fails as the next point opens.
    if (list.size() == kMostSkywayPoints) return fail("more than " + std::to_string(kMostSkywayPoints) + " points");
    point = SkywayPoint();
    point.altitude = kDefaultAltitude;
    point.note = std::string(kGpxKind);
    bool lat = false, lon = false;
    // expat passes attributes as name/value pairs ending in a null name; attributes other than lat
    // and lon are ignored.
    for (size_t i = 0; attributes[i]; i += 2) {
      std::string_view name = attributes[i];
      PointField field;
      if (name == "lat")
        field = PointField::Latitude, lat = true;
      else if (name == "lon")
        field = PointField::Longitude, lon = true;
      else
        continue;
      std::string why;
      if (!readPointField(attributes[i + 1], field, point, why)) return fail(why);
    }
    // With both missing the message names lat.
    if (!lat || !lon) return fail(std::string("a point without ") + (lat ? "lon" : "lat"));
    // Set only after both coordinates read, so a failed point never reaches a list.
    into = &list;
    inPoint = true;
  }

  void end() {
    if (!error.empty() || open.empty()) return;
    Element element = open.back();
    open.pop_back();
    // After the pop, open.size() == pointDepth + 1 means the closed ele sat directly in the point,
    // and open.size() == pointDepth means the point element itself closed.
    if (inEle && element == Element::Ele && open.size() == pointDepth + 1) {
      inEle = false;
      endElevation();
    } else if (inPoint && open.size() == pointDepth) {
      into->push_back(point);
      inPoint = false;
    }
  }

  void endElevation() {
    std::string_view text = ele;
    while (!text.empty() && std::strchr(" \t\r\n", text.front())) text.remove_prefix(1);
    while (!text.empty() && std::strchr(" \t\r\n", text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double metres = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), metres, std::chars_format::general);
    // The whole trimmed text must be consumed and finite; errors quote at most the first 20
    // characters as received.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(metres))
      return fail("<ele> \"" + ele.substr(0, 20) + "\" is not a number");
    double rounded = std::round(metres);
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
      return fail("<ele> \"" + ele.substr(0, 20) + "\" is out of range");
    point.altitude = int32_t(rounded);
  }

  void text(const char* s, int length) {
    if (!inEle || !error.empty()) return;
    // expat may deliver one text in several calls, so pieces are appended, with kLongestElevation
    // as the cap on the total.
    if (ele.size() + size_t(length) > kLongestElevation) return fail("<ele> is too long to be a number");
    ele.append(s, size_t(length));
  }
};

}  // namespace

std::string pathGpxText(const SkywayPath& path, std::string_view routeName) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"tarsel-tool " TARSEL_VERSION
      "\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "<rte>\n";
  // xmlText escapes the name for use as element content.
  text += "<name>" + xmlText(routeName) + "</name>\n";
  char name[24];
  for (size_t i = 0; i < path.size(); ++i) {
    const SkywayPoint& p = path[i];
    text += "<rtept lat=\"" + pageNumber(p.latitude) + "\" lon=\"" + pageNumber(p.longitude) + "\">";
    if (p.altitude != kDefaultAltitude) text += "<ele>" + std::to_string(p.altitude) + "</ele>";
    // At least two digits: point 1 is "#01", point 100 "#100".
    std::snprintf(name, sizeof name, "#%02zu", i + 1);
    text += "<name>" + std::string(name) + "</name></rtept>\n";
  }
  text += "</rte>\n</gpx>\n";
  return text;
}

bool parsePathGpx(std::string_view text, SkywayPath& path, std::string& error) {
  Reader reader;
  std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr), XML_ParserFree);
  if (!parser) {
    error = "out of memory";
    return false;
  }
  reader.parser = parser.get();
  XML_SetUserData(parser.get(), &reader);
  // The lambdas capture nothing, so they convert to the plain function pointers expat takes; user
  // data carries the Reader.
  XML_SetElementHandler(
      parser.get(),
      [](void* r, const XML_Char* name, const XML_Char** attributes) {
        static_cast<Reader*>(r)->start(name, attributes);
      },
      [](void* r, const XML_Char*) { static_cast<Reader*>(r)->end(); });
  XML_SetCharacterDataHandler(parser.get(),
                              [](void* r, const XML_Char* s, int length) { static_cast<Reader*>(r)->text(s, length); });

  // Fed in pieces: expat takes an int length.
  constexpr size_t kPiece = 1 << 20;
  bool ok = true;
  do {
    // An empty text still makes one call, flagged final, so expat reports a document without a
    // root.
    size_t n = std::min(kPiece, text.size());
    bool last = n == text.size();
    ok = XML_Parse(parser.get(), text.data(), int(n), last) == XML_STATUS_OK;
    text.remove_prefix(n);
    if (last) break;
  } while (ok);
  // A Reader error is preferred, since it names the actual problem while XML_Parse then only
  // reports being stopped.
  if (!ok || !reader.error.empty()) {
    error = !reader.error.empty() ? reader.error
                                  : "line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                                        XML_ErrorString(XML_GetErrorCode(parser.get()));
    return false;
  }
  SkywayPath read;
  read.setKind(std::string(kGpxKind));
  // A document with no usable points gives an empty path and true.
  const std::vector<SkywayPoint>& chosen = !reader.route.empty()       ? reader.route
                                           : !reader.waypoints.empty() ? reader.waypoints
                                                                       : reader.track;
  for (const SkywayPoint& p : chosen) read.append(p);
  path = std::move(read);
  return true;
}

}  // namespace tarsel
