#include "map/ui/map_host.h"

#include <QEventLoop>
#include <QMainWindow>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "map/map_host_state.h"
#include "map/page_message.h"
#include "map/ui/html_ctrl.h"

namespace tarsel {

MapHost::MapHost(MapHostState& state, std::string pageFolder, QMainWindow& window)
    : QObject(&window), state_(state), pageFolder_(std::move(pageFolder)), window_(window) {}

MapHost::~MapHost() {
  // The station outlives the window; it must not call a page or hooks that are gone.
  MapHostState& state = state_;
  state.clearPage();
  state.hooks() = {};
}

void MapHost::start() {
  if (view_) return;
  view_ = new CHtmlCtrl(&window_);
  // The pages lie beside the program.
  view_->setPageFolder(QString::fromStdString(pageFolder_));
  window_.setCentralWidget(view_);
  // The map keeps the keyboard focus when the window gets it.
  window_.setFocusProxy(view_);

  MapHostState& state = state_;
  MapHostHooks& hooks = state.hooks();
  hooks.startTimer = [this](std::chrono::milliseconds ms, std::function<void()> fn) {
    QTimer::singleShot(ms, this, std::move(fn));
  };
  hooks.loadPage = [this, &state] { view_->loadPage(state.pagePath(), state.pageQuery(), state.offline()); };
  hooks.stopBrowser = [this] { view_->stopBrowser(); };
  hooks.setCaption = [this](std::string_view caption) {
    window_.setWindowTitle(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
  };
  state.setPage(*view_);
  // Only the host's own loads: a refused "app:" navigation also signals a load start.
  view_->setLoadStartedHandler([&state] { state.pageLoadStarted(); });
  view_->setMessageHandler([&state](const std::string& text) { state.onPageMessage(text); });
  connect(view_, &CHtmlCtrl::pageMessage, this, &MapHost::onMessage);
  state.loadPage();
}

void MapHost::setEarthMode(bool earth) {
  state_.setEarthMode(earth);
}

bool MapHost::earthMode() const {
  return state_.earthMode();
}
bool MapHost::ready() const {
  return state_.ready();
}
bool MapHost::offline() const {
  return state_.offline();
}

bool MapHost::waitForView(int milliseconds) {
  if (!view_ || !ready()) return false;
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
  // The state stores the view; the count tells a closing window that it came.
  if (text.startsWith(QLatin1String(kEarthViewCode.data(), qsizetype(kEarthViewCode.size()))) ||
      text.startsWith(QLatin1String(kMapsViewCode.data(), qsizetype(kMapsViewCode.size()))))
    ++viewAnswers_;
}

}  // namespace tarsel
