// The map host on the real pages: every page function with good and hostile
// arguments, read back through the page's model; messages in order; the online
// page with tiles from loopback, and its failure message when they are refused.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QHostAddress>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEngineSettings>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "map/map_host_state.h"
#include "map/map_script.h"
#include "map/ui/html_ctrl.h"
#include "support/map_page_test.h"
#include "support/test_catalogues.h"

namespace tarsel {
namespace {

// A loopback HTTP server: tiles (a PNG), or a geocoder answer, or nothing.
class LoopbackServer : public QObject {
 public:
  // Listens on a free loopback port and answers every request with one body; when no body is given
  // it makes a solid 256 by 256 PNG so a tile layer has something to draw.
  explicit LoopbackServer(QByteArray contentType = "image/png", QByteArray body = {})
      : contentType_(std::move(contentType)), body_(std::move(body)) {
    if (body_.isEmpty()) {
      QImage tile(256, 256, QImage::Format_RGB32);
      tile.fill(QColor(90, 140, 90));
      QBuffer buffer(&body_);
      buffer.open(QIODevice::WriteOnly);
      tile.save(&buffer, "PNG");
    }
    // Each request is answered on its first readyRead: its path is recorded, then a complete
    // response with open CORS and Connection: close is written and the socket is closed.
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          QByteArray request = socket->readAll();
          // The path is the second space-separated word of the request line, e.g. "GET /3/4/5.png
          // HTTP/1.1" records "/3/4/5.png".
          paths.push_back(QString::fromLatin1(request.split(' ').value(1)));
          socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + contentType_ +
                        "\r\nAccess-Control-Allow-Origin: *\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
          socket->disconnectFromHost();
        });
        // Each socket deletes itself once closed, so the server keeps no list of them.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
    // Port 0 lets the system choose a free port, which base() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
  }
  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  // Every request path seen, in arrival order; an empty list means the page never reached this
  // server.
  std::vector<QString> paths;

 private:
  QTcpServer server_;
  QByteArray contentType_;
  QByteArray body_;
};

struct Call {
  std::string function;
  std::vector<std::string> args;
};

// One check on the page's model: a path like "skyway/0/alt" and its value.
struct Expect {
  QString path;
  QJsonValue value;
};

// Walks a slash-separated path through JSON: numeric keys index arrays and other keys select
// object members. A step that fits neither gives Undefined, and QJsonArray::at past the end also
// gives Undefined, so "skyway/2" on a two-point skyway reads as absent.
QJsonValue at(const QJsonValue& root, const QString& path) {
  QJsonValue v = root;
  for (const QString& key : path.split('/', Qt::SkipEmptyParts)) {
    bool isIndex = false;
    int i = key.toInt(&isIndex);
    if (isIndex && v.isArray())
      v = v.toArray().at(i);
    else if (v.isObject())
      v = v.toObject().value(key);
    else
      return QJsonValue(QJsonValue::Undefined);
  }
  return v;
}

// Each slot opens a fresh CHtmlCtrl on a page, records what the page sends and its console errors,
// and reads the page state back through tarselModel().
class HtmlCtrlTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<CHtmlCtrl> ctrl_;
  std::vector<std::string> messages_;
  // Console messages at level 2 only, with their source appended.
  std::vector<QString> consoleErrors_;
  int loadsStarted_ = 0;

  // Replaces any earlier control, taking its page and queued calls with it, and resets every
  // record before the load so the counts start at zero.
  void open(const std::string& page, const std::string& query, bool offline) {
    ctrl_ = std::make_unique<CHtmlCtrl>();
    ctrl_->resize(800, 600);
    ctrl_->setPageFolder(test::mapBinDir());
    messages_.clear();
    consoleErrors_.clear();
    loadsStarted_ = 0;
    // The handlers are installed before loadPage, so the first load start and the ready message
    // cannot be missed.
    ctrl_->setMessageHandler([this](std::string text) { messages_.push_back(std::move(text)); });
    ctrl_->setLoadStartedHandler([this] { ++loadsStarted_; });
    QObject::connect(ctrl_.get(), &CHtmlCtrl::consoleMessage, this,
                     [this](int level, const QString& message, int, const QString& source) {
                       if (level == 2) consoleErrors_.push_back(message + " @" + source);
                     });
    ctrl_->show();
    ctrl_->loadPage(page, query, offline);
  }

  void openReady(const std::string& page, const std::string& query = {}, bool offline = true) {
    open(page, query, offline);
    // Waits up to 20 s for exactly one ready message "1000;" before any call is made.
    QTRY_VERIFY_WITH_TIMEOUT(count("1000;") == 1, 20000);
  }

  // Counts exact matches only.
  int count(const std::string& message) const {
    return static_cast<int>(std::count(messages_.begin(), messages_.end(), message));
  }

  void run(const std::vector<Call>& calls) {
    // call() returns false for a name the host refuses, and that failure names the function.
    for (const Call& c : calls) QVERIFY2(ctrl_->call(c.function, c.args), c.function.c_str());
  }

  // The script sent so far runs before this one: scripts of one page run in order.
  QVariant evaluate(const QString& script) {
    // An empty QVariant comes back if the queue does not drain within 5 s or the script gives no
    // result within 10 s; model() then reads as empty and fails its checks.
    if (!QTest::qWaitFor([&] { return ctrl_->pendingScript().empty(); }, 5000)) return {};
    QVariant result;
    bool done = false;
    // runJavaScript answers asynchronously, so the callback sets flags that the event-loop wait
    // below polls.
    ctrl_->page()->runJavaScript(script, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000)) return {};
    return result;
  }

  QJsonObject model() {
    QVariant json = evaluate(QStringLiteral("tarselModel()"));
    // tarselModel returns JSON text; a non-string result or bad JSON gives an empty object, which
    // checkModel rejects.
    return QJsonDocument::fromJson(json.toString().toUtf8()).object();
  }

  void checkModel(const std::vector<Expect>& expects, const char* row) {
    QJsonObject m = model();
    QVERIFY2(!m.isEmpty(), row);
    for (const Expect& e : expects) {
      QJsonValue got = at(m, e.path);
      // Each value is wrapped in a one-element array to print it, because a bare scalar cannot
      // form a QJsonDocument.
      QVERIFY2(
          got == e.value,
          qPrintable(QStringLiteral("%1: %2 is %3, expected %4")
                         .arg(row, e.path,
                              QString::fromUtf8(QJsonDocument(QJsonArray{got}).toJson(QJsonDocument::Compact)),
                              QString::fromUtf8(QJsonDocument(QJsonArray{e.value}).toJson(QJsonDocument::Compact)))));
    }
  }

  void noScriptErrors() {
    QJsonObject m = model();
    // The page counts its own script errors; -1 when the field is absent, so a missing count also
    // fails.
    QCOMPARE(m.value("scriptErrors").toInt(-1), 0);
    // Missing offline tiles are no script error; anything else is.
    QStringList errors;
    for (const QString& e : consoleErrors_)
      if (!e.contains("ERR_FILE_NOT_FOUND") && !e.contains("Failed to load resource")) errors << e;
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
  }

 private slots:
  void offlinePagesOfBothModesSayReadyOnceAndKnowTheirMode() {
    for (const char* page : {"OffLine/earth.htm", "OffLine/maps.htm"}) {
      openReady(page);
      QJsonObject m = model();
      QCOMPARE(m.value("mode").toString(), QString(page).contains("earth") ? "earth" : "maps");
      QCOMPARE(m.value("offline").toBool(), true);
      QCOMPARE(loadsStarted_, 1);
      // Leaves time for a second ready message to arrive before counting.
      QTest::qWait(300);
      QCOMPARE(count("1000;"), 1);
      noScriptErrors();
    }
  }

  // Every function of the table, with good arguments and with hostile ones that
  // must change nothing. Rows run in order on one page; each sets up what it checks.
  void everyFunctionWithGoodAndHostileArguments() {
    openReady("OffLine/maps.htm");
    // Holds markup, a backslash, quotes, a line separator, multi-byte text and a newline, so every
    // escape is used on the way in and the page must show it only as text.
    const std::string label = "<img src=x onerror=\"alert(1)\">\\ \"q\" \xE2\x80\xA8 \xE5\x9C\xB0\xE5\x9B\xBE\n";
    struct Row {
      const char* name;
      std::vector<Call> calls;
      std::vector<Expect> expects;
    };
    // Rows build on one another: each hostile row expects exactly what the good rows before it
    // left, e.g. two skyway points after every bad setskyway. Traced for delskywaypt: the points
    // are at 40.1, 41.0 and 40.3; removing index 0 leaves 41.0, with its colour 1, first and 40.3
    // second, while indexes 5 and -0.5 remove nothing.
    const std::vector<Row> rows = {
        {"setskyway two points",
         {{"delskyway", {}},
          {"setskyway", {"40.100000", "116.200000", "120", "3", "0"}},
          {"setskyway", {"40.200000", "116.300000", "9999", "4", "1"}}},
         {{"skyway/0/lat", 40.1},
          {"skyway/0/lon", 116.2},
          {"skyway/0/alt", 120},
          {"skyway/0/tag", 3},
          {"skyway/1/alt", 9999},
          {"skyway/1/tag", 4},
          {"skywayDrawn", 2}}},
        {"setskyway hostile",
         {{"setskyway", {"NaN", "116", "1", "1", "2"}},
          {"setskyway", {"91", "116", "1", "1", "2"}},
          {"setskyway", {"40", "180.5", "1", "1", "2"}},
          {"setskyway", {"40", "116", "1e999", "1", "2"}},
          {"setskyway", {"40", "116", "1", "1", "-1"}},
          {"setskyway", {"40", "116", "1", "1", "1.5"}},
          {"setskyway", {"0x10", "116", "1", "1", "2"}},
          {"setskyway", {"", "116", "1", "1", "2"}},
          {"setskyway", {"40", "116", "1", "1", "2');alert('x"}},
          {"setskyway", {"40", "116", "1", "1"}},
          {"setskyway", {}}},
         {{"skyway/2", QJsonValue(QJsonValue::Undefined)}, {"skywayDrawn", 2}}},
        {"updatewaypoint",
         {{"updatewaypoint", {"41.000000", "117.000000", "80", "5", "1"}},
          {"updatewaypoint", {"41", "117", "80", "5", "7"}},
          {"updatewaypoint", {"Infinity", "117", "80", "5", "0"}}},
         {{"skyway/1/lat", 41.0},
          {"skyway/1/alt", 80},
          {"skyway/1/tag", 5},
          {"skyway/0/lat", 40.1},
          {"skyway/7", QJsonValue(QJsonValue::Undefined)}}},
        {"setSkyWayPTcolor",
         {{"setSkyWayPTcolor", {"1", "1"}}, {"setSkyWayPTcolor", {"0", "7"}}, {"setSkyWayPTcolor", {"9", "1"}}},
         {{"skyway/1/colour", 1}, {"skyway/0/colour", 0}}},
        {"delskywaypt",
         {{"setskyway", {"40.3", "116.4", "30", "6", "2"}},
          {"delskywaypt", {"0"}},
          {"delskywaypt", {"5"}},
          {"delskywaypt", {"-0.5"}}},
         {{"skyway/0/lat", 41.0}, {"skyway/0/colour", 1}, {"skyway/1/lat", 40.3}, {"skywayDrawn", 2}}},
        {"delskyway", {{"delskyway", {}}}, {{"skywayDrawn", 0}, {"skyway/0", QJsonValue(QJsonValue::Undefined)}}},
        {"setplane",
         {{"setplane", {"39.900000", "116.400000", "55.000000", "2", "-90.000000"}}},
         {{"plane/lat", 39.9},
          {"plane/lon", 116.4},
          {"plane/alt", 55},
          {"plane/waypoint", 2},
          {"plane/heading", 270},
          {"track/points", 1}}},
        {"setplane no fix and hostile",
         {{"setplane", {"0.000000", "0.000000", "0.000000", "0", "0.000000"}},
          {"setplane", {"NaN", "116", "1", "0", "0"}},
          {"setplane", {"39.9", "116.4", "1", "-3", "0"}},
          {"setplane", {"39.9", "116.4", "1", "0", "inf"}},
          {"setplane", {"39.9", "216.4", "1", "0", "0"}}},
         {{"plane/lat", 39.9}, {"plane/lon", 116.4}, {"plane/waypoint", 2}, {"track/points", 1}}},
        {"setplane track keeps moves only",
         {{"setplane", {"39.900001", "116.400000", "55", "2", "10"}},
          {"setplane", {"39.901000", "116.400000", "55", "2", "10"}},
          {"setplane", {"39.902000", "116.400000", "55", "3", "370"}}},
         {{"plane/lat", 39.902}, {"plane/waypoint", 3}, {"plane/heading", 10}, {"track/points", 3}}},
        {"clearlineStringplane", {{"clearlineStringplane", {}}}, {{"track/points", 0}, {"plane/lat", 39.902}}},
        {"setplanetomap",
         {{"setLookAt", {"10", "20", "6", "0", "0", "0", "0"}}, {"setplanetomap", {}}},
         {{"view/lat", 39.902}, {"view/lon", 116.4}, {"view/zoom", 6}}},
        {"setLookAt",
         {{"setLookAt", {"31.230000", "121.470000", "12", "0", "0", "0", "0"}}},
         {{"view/lat", 31.23}, {"view/lon", 121.47}, {"view/zoom", 12}}},
        {"setLookAt hostile",
         {{"setLookAt", {"NaN", "121", "3", "0", "0", "0", "0"}},
          {"setLookAt", {"-95", "121", "3", "0", "0", "0", "0"}},
          {"setLookAt", {"30", "121", "400", "0", "0", "0", "0"}}},
         {{"view/lat", 30.0}, {"view/lon", 121.0}, {"view/zoom", 12}}},
        {"setpttomap and gotopoint",
         {{"setpttomap", {"22.500000", "114.000000"}}, {"gotopoint", {"a", "b"}}},
         {{"view/lat", 22.5}, {"view/lon", 114.0}}},
        {"gotopoint",
         {{"gotopoint", {"-33.860000", "151.210000"}}, {"setpttomap", {"1e400", "0"}}},
         {{"view/lat", -33.86}, {"view/lon", 151.21}}},
        {"setfuncode",
         {{"setfuncode", {"6"}}, {"setfuncode", {"8"}}, {"setfuncode", {"2.5"}}, {"setfuncode", {"x"}}},
         {{"funcode", 6}}},
        {"setclickpttomap longitude first",
         {{"setclickpttomap", {"116.500000", "39.500000", "35.000000"}}, {"setclickpttomap", {"39.5", "116.5", "35"}}},
         {{"clickPoint/lat", 39.5}, {"clickPoint/lon", 116.5}, {"clickPoint/height", 35}}},
        {"setPic longitude first, delpic, setPicData",
         {{"setPic", {"116.100000", "39.100000", "1.000000"}},
          {"setPic", {"116.2", "39.2", "2"}},
          {"setPic", {"39.2", "116.2", "3"}},
          {"setPic", {"x", "39.2", "3"}},
          {"setPicData", {"1", "2", "3", "4"}}},
         {{"pics/0/lat", 39.1},
          {"pics/0/lon", 116.1},
          {"pics/1/number", 2},
          {"pics/2", QJsonValue(QJsonValue::Undefined)}}},
        {"delpic", {{"delpic", {}}}, {{"pics/0", QJsonValue(QJsonValue::Undefined)}}},
        {"AddPlaceMaktToMap shows the label as text",
         {{"AddPlaceMaktToMap", {"39.000000", "116.000000", label}},
          {"AddPlaceMaktToMap", {"39", "116", "</script>"}},
          {"AddPlaceMaktToMap", {"NaN", "116", "bad"}}},
         {{"placemarks/0/name", "." + QString::fromUtf8(label.c_str())},
          {"placemarks/0/shown", QString::fromUtf8(label.c_str())},
          {"placemarks/0/lat", 39.0},
          {"placemarks/1/name", ".</script>"},
          {"placemarks/2", QJsonValue(QJsonValue::Undefined)}}},
        {"EditPlaceMaktToMap",
         {{"EditPlaceMaktToMap", {".</script>", "Home & Co"}}, {"EditPlaceMaktToMap", {".none", "x"}}},
         {{"placemarks/1/name", ".Home & Co"}, {"placemarks/1/shown", "Home & Co"}}},
        {"DelPlaceMaktToMap",
         {{"DelPlaceMaktToMap", {"." + label}}, {"DelPlaceMaktToMap", {"nothing"}}},
         {{"placemarks/0/name", ".Home & Co"}, {"placemarks/1", QJsonValue(QJsonValue::Undefined)}}},
        {"gotoaddress does nothing offline",
         {{"gotoaddress", {"Hotels near JFK"}}},
         {{"foundAddress", QJsonValue(QJsonValue::Null)}}},
        {"setpmapoffset draws shifted, reports unshifted",
         {{"setLookAt", {"30", "120", "10", "0", "0", "0", "0"}},
          {"setpmapoffset", {"0.002000", "-0.005000"}},
          {"setpmapoffset", {"5", "0"}},
          {"setpmapoffset", {"NaN", "0"}}},
         {{"offset/lat", 0.002}, {"offset/lon", -0.005}, {"view/lat", 30.0}, {"view/lon", 120.0}}},
    };
    // The model is checked after each row so a failure names its row. Headings come back within
    // 0..360 (-90 as 270, 370 as 10), and a longitude-first call with the pair swapped is refused
    // because 116.5 is out of latitude range.
    for (const Row& row : rows) {
      run(row.calls);
      checkModel(row.expects, row.name);
    }
    // Checked once at the end, covering every row.
    noScriptErrors();
  }

  void togglesAndFitting() {
    openReady("OffLine/earth.htm");
    // The first point's altitude, 9999, is the one that later shows as Default in its label.
    run({{"setskyway", {"10", "10", "9999", "0", "0"}}, {"setskyway", {"11", "12", "50", "0", "1"}}});
    checkModel({{"pointsShown", true}, {"altitudeLabels", false}}, "start");
    // Each call flips one state, points shown or altitude labels, so a second pair restores the
    // start.
    run({{"setplanetrud", {}}, {"setplanetrud3d", {}}});
    checkModel({{"pointsShown", false}, {"altitudeLabels", true}}, "toggled once");
    // The altitude labels say "Default" for the AP's own choice.
    QCOMPARE(evaluate("Array.from(document.querySelectorAll('.tarsel-label.alt')).map(e => e.textContent).join('|')")
                 .toString(),
             QString("Default|50"));
    run({{"setplanetrud", {}}, {"setplanetrud3d", {}}});
    checkModel({{"pointsShown", true}, {"altitudeLabels", false}}, "toggled twice");

    // "View from top" fits the path and the aircraft.
    run({{"setplane", {"12", "14", "0", "0", "0"}},
         {"setLookAt", {"-40", "-60", "15", "0", "0", "0", "0"}},
         {"setV90", {}}});
    // The view was first moved far away, so landing between the path and the plane (latitude 10 to
    // 12, longitude 10 to 14) with a zoom below 15 shows that setV90 fitted them.
    QJsonObject m = model();
    double la = at(m, "view/lat").toDouble(), lo = at(m, "view/lon").toDouble();
    QVERIFY2(la > 10 && la < 12 && lo > 10 && lo < 14, qPrintable(QString("%1 %2").arg(la).arg(lo)));
    QVERIFY(at(m, "view/zoom").toInt() < 15);
    noScriptErrors();
  }

  // The page's own words: its built-in ones are the station's keys, and those
  // the edition words otherwise arrive in the query and are shown as text only.
  void thePageShowsTheWordsTheEditionGivesIt() {
    // Draws one point at the default altitude with labels on, then reads the language, both zoom
    // titles, and the label's text followed by its count of child elements; 0 shows any markup
    // stayed as text.
    const auto shown = [this] {
      run({{"delskyway", {}}, {"setskyway", {"10", "10", "9999", "0", "0"}}, {"setplanetrud3d", {}}});
      QJsonObject texts = model().value("texts").toObject();
      return QStringList{texts.value("lang").toString(), texts.value("zoomIn").toString(),
                         texts.value("zoomOut").toString(),
                         evaluate("Array.from(document.querySelectorAll('.tarsel-label.alt'))"
                                  ".map(e => e.textContent + e.children.length).join('|')")
                             .toString()};
    };
    // Finds a built-in word in kMapPageTexts by name; empty if there is none.
    auto source = [](std::string_view name) {
      for (const MapPageText& t : kMapPageTexts)
        if (t.name == name) return QString::fromUtf8(t.text.data(), qsizetype(t.text.size()));
      return QString();
    };
    openReady("OffLine/earth.htm", mapPageTextsQuery());
    QCOMPARE(shown(), QStringList({source("lang"), source("zoomInTitle"), source("zoomOutTitle"),
                                   source("defaultAltitude") + "0"}));

    struct Case {
      const char* lang;
      const char* zoomOut;
      const char* defaultAltitude;
      QStringList expected;
    };
    // In the second case every word carries markup or quotes: the bad language tag gives en, the
    // other words show exactly as given, and window.hit staying undefined shows no handler ran.
    for (const Case& c : {Case{"zh-CN", "缩小", "默认", {"zh-CN", "放大", "缩小", "默认0"}},
                          Case{"zh CN\"><b>",
                               "<img src=x onerror=\"window.hit=1\">",
                               "默认<b>x</b>",
                               {"en", "放大", "<img src=x onerror=\"window.hit=1\">", "默认<b>x</b>0"}}}) {
      test::ScopedCatalogue zh;
      zh.add("tarsel::MapHostState", "en", c.lang);
      zh.add("tarsel::MapHostState", "Zoom in", "放大");
      zh.add("tarsel::MapHostState", "Zoom out", c.zoomOut);
      zh.add("tarsel::MapHostState", "Default", c.defaultAltitude);
      const std::string query = mapPageTextsQuery();
      // The query starts with '&' so it can follow other parameters; that character is dropped
      // when the query stands alone.
      QVERIFY(query.size() > 1 && query[0] == '&');
      openReady("OffLine/earth.htm", query.substr(1));
      QCOMPARE(shown(), c.expected);
      QCOMPARE(evaluate("window.hit === undefined").toBool(), true);
      noScriptErrors();
    }
  }

  // Hours of flight: the track keeps a bounded number of points, in pieces.
  void theTrackStaysBoundedAfterHoursOfRecords() {
    openReady("OffLine/maps.htm");
    // 500,000 records (over an hour at 116 a second) moving 2 m each.
    QVariant kept = evaluate(
        "for (let i = 0; i < 500000; ++i) setplane(String(22 + i * 0.000018), '113.9', '50', '0', '90');"
        "JSON.parse(tarselModel()).track.points");
    QJsonObject m = model();
    // The plane must sit at the last record, i = 499999, so no record was lost or reordered.
    QVERIFY(std::abs(at(m, "plane/lat").toDouble() - (22 + 499999 * 0.000018)) < 1e-9);
    const int pieces = at(m, "track/pieces").toInt();
    // At most 200 pieces, and more than 100,000 but at most 200 * 1000 points: the track thins its
    // history instead of keeping or losing all of it.
    QVERIFY2(pieces > 1 && pieces <= 200, qPrintable(QString::number(pieces)));
    QVERIFY2(kept.toInt() > 100000 && kept.toInt() <= 200 * 1000, qPrintable(kept.toString()));
    noScriptErrors();
  }

  void getLookAtAnswersWithTheModesCodeAndSevenValues() {
    openReady("OffLine/earth.htm");
    run({{"setLookAt", {"31.5", "121.25", "9", "0", "0", "0", "0"}}, {"getLookAt", {}}});
    // The earth page answers with 2001 and the maps page with 2002; latitude and longitude have
    // six decimals and zoom is an integer, each value ending in a comma.
    QTRY_COMPARE(messages_.back(), std::string("2001;31.500000,121.250000,9,0,0,0,0,"));
    openReady("OffLine/maps.htm");
    // The answer gives the view as set, -20 and 30, even after an offset was set.
    run({{"setpmapoffset", {"0.5", "0.25"}}, {"setLookAt", {"-20", "30", "7", "0", "0", "0", "0"}}, {"getLookAt", {}}});
    QTRY_COMPARE(messages_.back(), std::string("2002;-20.000000,30.000000,7,0,0,0,0,"));
  }

  // One script task that makes the page send 100 messages: all arrive, in order.
  void hundredMessagesInOneTaskArriveInOrder() {
    openReady("OffLine/maps.htm");
    std::vector<Call> calls;
    for (int i = 0; i < 100; ++i) {
      calls.push_back({"setLookAt", {std::to_string(i * 0.5), "10", "5", "0", "0", "0", "0"}});
      calls.push_back({"getLookAt", {}});
    }
    run(calls);
    // 101 messages: the ready message plus one answer per getLookAt.
    QTRY_VERIFY_WITH_TIMEOUT(messages_.size() >= 101, 20000);
    // The extra wait catches any message beyond the expected count.
    QTest::qWait(200);
    QCOMPARE(messages_.size(), size_t(101));
    for (int i = 0; i < 100; ++i) {
      char expected[64];
      // Each answer carries the latitude of the setLookAt just before it, e.g. i = 3 gives
      // "2002;1.500000,...", which proves order is kept.
      std::snprintf(expected, sizeof expected, "2002;%.6f,10.000000,5,0,0,0,0,", i * 0.5);
      // i + 1 skips the ready message at index 0.
      QCOMPARE(messages_[i + 1], std::string(expected));
    }
  }

  // Calls of one turn leave as one script; a failing call stops none after it,
  // and its error reaches the console (and so stderr).
  void callsOfOneTurnGoAsOneScriptAndAFailingOneStopsNothing() {
    openReady("OffLine/maps.htm");
    // Names outside the function table are refused by call() and queue nothing.
    QVERIFY(!ctrl_->call("alert", {"x"}));
    QVERIFY(!ctrl_->call("eval", {"1"}));
    run({{"delskyway", {}}, {"setskyway", {"1", "2", "3", "4", "0"}}});
    // Calls made in one turn are joined into one pending script, in call order, each followed by
    // ';' and a newline.
    QCOMPARE(ctrl_->pendingScript(),
             mapCallScript("delskyway", {}) + ";\n" + mapCallScript("setskyway", {"1", "2", "3", "4", "0"}) + ";\n");
    QTRY_VERIFY(ctrl_->pendingScript().empty());
    // A function the page lacks, called the way every call is made.
    const std::string missing = R"(try{noSuchFunction("a")}catch(e){console.error("noSuchFunction: "+e)})";
    // Sent straight to the page, so the failing call and a later setskyway share one script; the
    // new point still lands at index 1 because each call catches its own error.
    ctrl_->page()->runJavaScript(
        QString::fromStdString(missing + mapCallScript("setskyway", {"5", "6", "7", "8", "1"})));
    QTRY_VERIFY(!consoleErrors_.empty());
    QVERIFY2(consoleErrors_.front().contains("noSuchFunction"), qPrintable(consoleErrors_.front()));
    checkModel({{"skyway/0/lat", 1.0}, {"skyway/1/lat", 5.0}}, "after the failing call");
  }

  // Whatever an offline page asks of the network never leaves it.
  void offlinePageReachesNoNetwork() {
    LoopbackServer server;
    openReady("OffLine/maps.htm");
    // Even with the page's own bar lifted, the host lets nothing out.
    ctrl_->page()->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    // Tries both a fetch and an image load against the server; the trailing 1 gives the script a
    // result so evaluate returns.
    evaluate(
        QStringLiteral("fetch('%1/probe').catch(() => 0); (new Image()).src = '%1/img.png'; 1").arg(server.base()));
    // Gives any request time to reach the server before its paths are checked.
    QTest::qWait(1500);
    QVERIFY2(server.paths.empty(), qPrintable(server.paths.empty() ? QString() : server.paths.front()));
  }

  void onlinePageShowsLoopbackTilesAndStaysOnline() {
    LoopbackServer tiles;
    // The tile address is percent-encoded into the street parameter; the page fills in {z}, {x}
    // and {y}.
    std::string query = "street=" + QUrl::toPercentEncoding(tiles.base() + "/{z}/{x}/{y}.png").toStdString();
    openReady("html/maps.htm", query, false);
    QTRY_VERIFY_WITH_TIMEOUT(!tiles.paths.empty(), 10000);
    QVERIFY2(tiles.paths.front().endsWith(".png"), qPrintable(tiles.paths.front()));
    QCOMPARE(model().value("tileLayer").toString(), tiles.base() + "/{z}/{x}/{y}.png");
    // Six seconds with no 7001, the message sent when tiles fail, shows the tiles kept loading.
    QTest::qWait(6000);
    QCOMPARE(count("7001;"), 0);
    noScriptErrors();
  }

  void onlinePageWithRefusedTilesSaysSoOnce() {
    // A loopback port that refuses connections, so every tile request fails.
    std::string base = "http://127.0.0.1:" + std::to_string(test::refusedLoopbackPort());
    std::string query =
        "satellite=" + QUrl::toPercentEncoding(QString::fromStdString(base + "/{z}/{y}/{x}.jpg")).toStdString();
    openReady("html/earth.htm", query, false);
    // One failure message, not one per failed tile; the extra second checks that no second one
    // follows.
    QTRY_COMPARE_WITH_TIMEOUT(count("7001;"), 1, 12000);
    QTest::qWait(1000);
    QCOMPARE(count("7001;"), 1);
  }

  void onlinePageRefusesATileAddressThatIsNotOne() {
    // None of these is a usable tile address: a non-web scheme, a missing {y}, an unknown
    // placeholder.
    for (const char* bad : {"file:///etc/{z}/{x}/{y}", "javascript:alert(1)//{z}{x}{y}",
                            "https://a.example/{z}/{x}.png", "https://a.example/{z}/{x}/{y}/{foo}.png"}) {
      std::string query = "street=" + QUrl::toPercentEncoding(bad).toStdString() + "&satellite=x";
      open("html/maps.htm", query, false);
      QTRY_VERIFY_WITH_TIMEOUT(count("1000;") == 1, 20000);
      ctrl_->stopBrowser();
      // The rejected address gives way to the page's default street layer.
      QCOMPARE(model().value("tileLayer").toString(), QString("https://tile.openstreetmap.org/{z}/{x}/{y}.png"));
      // Dropped before the next address so each one gets a fresh control.
      ctrl_.reset();
    }
  }

  // The geocoder on loopback: the address comes back as "8001;" with the text
  // as it was given, and the map moves there.
  void gotoaddressAsksTheGeocoderAndReportsTheTextAsGiven() {
    LoopbackServer tiles;
    // One place whose display name carries markup.
    LoopbackServer geocoder("application/json", R"([{"lat":"48.858370","lon":"2.294481","display_name":"<b>x</b>"}])");
    std::string query = "street=" + QUrl::toPercentEncoding(tiles.base() + "/{z}/{x}/{y}.png").toStdString() +
                        "&geocoder=" + QUrl::toPercentEncoding(geocoder.base() + "/search?q={q}").toStdString();
    openReady("html/maps.htm", query, false);
    // A comma, an ampersand, quotes, markup and multi-byte text, so both the request and the reply
    // must carry it encoded.
    const std::string address = "Tour Eiffel, 5 Av. & \"<b>\" \xE5\x9C\xB0";
    run({{"gotoaddress", {address}}});
    QTRY_VERIFY_WITH_TIMEOUT(!messages_.empty() && messages_.back().rfind("8001;", 0) == 0, 10000);
    // Exactly one request is made, and its decoded query is the address as given.
    QCOMPARE(geocoder.paths.size(), size_t(1));
    QCOMPARE(QUrl::fromPercentEncoding(geocoder.paths[0].mid(QString("/search?q=").size()).toUtf8()),
             QString::fromUtf8(address.c_str()));
    // Skips the five-character code "8001;"; the address's own comma is encoded, so splitting
    // gives four pieces, the first three being the address, latitude and longitude.
    QStringList values = QString::fromStdString(messages_.back().substr(5)).split(',');
    QCOMPARE(values.size(), 4);
    QCOMPARE(QUrl::fromPercentEncoding(values[0].toUtf8()), QString::fromUtf8(address.c_str()));
    QCOMPARE(values[1], QString("48.858370"));
    QCOMPARE(values[2], QString("2.294481"));
    checkModel({{"view/lat", 48.85837}, {"view/lon", 2.294481}}, "moved");
  }

  // Calls queued for a page that is being left never reach the next one.
  void aNewPageDropsTheCallsMeantForTheOldOne() {
    openReady("OffLine/maps.htm");
    run({{"setskyway", {"1", "2", "3", "4", "0"}}});
    // Loading the next page empties the queue at once and counts a second load start.
    ctrl_->loadPage("OffLine/earth.htm", {}, true);
    QVERIFY(ctrl_->pendingScript().empty());
    QCOMPARE(loadsStarted_, 2);
    // The second ready message marks the new page as loaded; having no skyway shows the dropped
    // call never ran there.
    QTRY_VERIFY_WITH_TIMEOUT(count("1000;") == 2, 20000);
    checkModel({{"mode", "earth"}, {"skyway/0", QJsonValue(QJsonValue::Undefined)}}, "the new page");
  }

  // Messages reach the host's handler only; the page stays where it is.
  void appNavigationsAreRefusedAndLeaveThePage() {
    openReady("OffLine/maps.htm");
    run({{"setskyway", {"1", "2", "3", "4", "0"}}, {"getLookAt", {}}});
    // The ready message and the getLookAt answer.
    QTRY_COMPARE(messages_.size(), size_t(2));
    // No new load start and the same URL, so the page's messages did not navigate it.
    QCOMPARE(loadsStarted_, 1);
    QVERIFY(ctrl_->url().toLocalFile().endsWith("OffLine/maps.htm"));
    // The skyway set earlier is still there, which a reload would have cleared.
    checkModel({{"skyway/0/lat", 1.0}}, "still the same page");
  }
};

}  // namespace
}  // namespace tarsel

TARSEL_MAP_PAGE_TEST_MAIN(tarsel::HtmlCtrlTest)

#include "html_ctrl_test.moc"
