#include "map/ui/map_host.h"

#include <QEventLoop>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>
#include <string>
#include <string_view>
#include <vector>

#include "app/station.h"
#include "map/map_page.h"
#include "map/skyway_drawing.h"
#include "map/ui/html_ctrl.h"
#include "ui/main_frame.h"

namespace tarsel {

// ---------------------------------------------------------------------------
// STAND-IN (helper mappages) for the core half's MapHostState: the ready flag,
// the mode, the switch to offline once, the path redrawn on "1000;". Delete at
// merge and hold a MapHostState here instead (its hooks: startTimer ->
// QTimer::singleShot, loadPage -> view_->loadPage(pagePath(), query, offline()),
// stopBrowser -> view_->stopBrowser(), setCaption -> window title).
struct MapHost::State : MapPage {
  MapPage* page = nullptr;
  bool ready = false;
  bool earth = true;
  bool offline = false;
  bool offlineSwitchStarted = false;

  bool call(std::string_view function, const std::vector<std::string>& args) override {
    return ready && page && page->call(function, args);
  }
  // The page's tile and geocoder addresses; the page checks them and falls back
  // to its defaults.
  static std::string pageQuery(Station& station) {
    std::string query;
    for (auto [key, name] : {std::pair{"MapStreetTiles", "street"}, std::pair{"MapSatelliteTiles", "satellite"},
                             std::pair{"MapGeocoder", "geocoder"}}) {
      std::string value = station.profile().getString("Options", key, "");
      if (value.empty()) continue;
      if (!query.empty()) query += '&';
      query += std::string(name) + "=" + QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString();
    }
    return query;
  }
  std::string pagePath() const {
    return std::string(offline ? "OffLine/" : "html/") + (earth ? "earth.htm" : "maps.htm");
  }
};
// ---------------------------------------------------------------------------

namespace {

// "7001;": the online map failed; the offline pages follow after this pause.
constexpr int kOfflineSwitchDelayMs = 1000;

bool startsWith(const QString& text, const char* code) {
  return text.startsWith(QLatin1String(code));
}

}  // namespace

MapHost::MapHost(Station& station, QMainWindow& window)
    : QObject(&window), station_(station), window_(window), state_(std::make_unique<State>()) {}

MapHost::~MapHost() {
  // The station outlives the window; it must not call a page that is gone.
  static NoMapPage none;
  if (view_) station_.setMapPage(none);
}

void MapHost::start() {
  if (view_) return;
  view_ = new CHtmlCtrl(&window_);
  // The pages lie beside the program.
  view_->setPageFolder(QString::fromStdString(station_.paths().programFolder));
  window_.setCentralWidget(view_);
  // The map keeps the keyboard focus when the window gets it.
  window_.setFocusProxy(view_);
  state_->page = view_;
  view_->setLoadStartedHandler([this] { state_->ready = false; });
  connect(view_, &CHtmlCtrl::pageMessage, this, &MapHost::onMessage);
  station_.setMapPage(*state_);
  view_->loadPage(state_->pagePath(), State::pageQuery(station_), state_->offline);
}

void MapHost::setEarthMode(bool earth) {
  state_->earth = earth;
  if (view_) view_->loadPage(state_->pagePath(), State::pageQuery(station_), state_->offline);
}

bool MapHost::earthMode() const {
  return state_->earth;
}
bool MapHost::ready() const {
  return state_->ready;
}
bool MapHost::offline() const {
  return state_->offline;
}

bool MapHost::waitForView(int milliseconds) {
  if (!view_ || !state_->ready) return false;
  const int before = viewAnswers_;
  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  auto answered = connect(view_, &CHtmlCtrl::pageMessage, &loop, [&] {
    if (viewAnswers_ != before) loop.quit();
  });
  timeout.start(milliseconds);
  if (viewAnswers_ == before) loop.exec();
  disconnect(answered);
  return viewAnswers_ != before;
}

void MapHost::onMessage(const QString& text) {
  if (startsWith(text, "1000;")) {
    state_->ready = true;
    redrawSkyway(*state_, station_.currentPath().path());
  } else if (startsWith(text, "2001;") || startsWith(text, "2002;")) {
    ++viewAnswers_;
  } else if (startsWith(text, "7001;") && !state_->offline && !state_->offlineSwitchStarted) {
    state_->offlineSwitchStarted = true;
    QTimer::singleShot(kOfflineSwitchDelayMs, this, [this] {
      window_.setWindowTitle(QString::fromUtf8(kMainWindowTitle) + "[OffLine] ");
      state_->offline = true;
      view_->stopBrowser();
      view_->loadPage(state_->pagePath(), State::pageQuery(station_), true);
    });
  }
}

}  // namespace tarsel
