#include "map/ui/html_ctrl.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <cstdio>

#include "map/map_script.h"

namespace tarsel {

namespace {

// The scheme of the page messages ("app:1000;").
constexpr char kAppScheme[] = "app";

}  // namespace

void prepareMapBrowser() {
  // Chromium will not start its sandbox as root and ends the whole program
  // instead; an operator's own setting wins.
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    std::fputs("tarsel: running as root, so the map browser runs without its sandbox\n", stderr);
  }
  // Without the scheme known before the browser starts, and a handler for it on
  // the profile, no "app:" navigation ever reaches the page's navigation check.
  QWebEngineUrlScheme scheme(kAppScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
  // The browser draws through contexts shared with the widgets.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// Nothing is ever served under "app:": a request that gets this far (a
// message sent from a frame other than the main one) is refused.
class CHtmlCtrl::AppSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

// An offline page stays on this machine: only files and page messages pass.
class CHtmlCtrl::Interceptor : public QWebEngineUrlRequestInterceptor {
 public:
  explicit Interceptor(const std::atomic<bool>& offline, QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), offline_(offline) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (!offline_) return;
    const QString scheme = info.requestUrl().scheme().toLower();
    if (scheme != QLatin1String("file") && scheme != QLatin1String(kAppScheme)) info.block(true);
  }

 private:
  const std::atomic<bool>& offline_;
};

class CHtmlCtrl::Page : public QWebEnginePage {
 public:
  Page(QWebEngineProfile* profile, CHtmlCtrl* host) : QWebEnginePage(profile, host), host_(host) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    const QByteArray address = url.toEncoded();
    if (address.size() >= 4 && address.left(4).toLower() == "app:") {
      // Handled once this callback has returned, so that whatever the message
      // leads to (a dialog, a new page) never runs inside the browser's call.
      std::string text(address.constData() + 4, static_cast<size_t>(address.size() - 4));
      QMetaObject::invokeMethod(
          host_, [host = host_, text = std::move(text)]() mutable { host->forwardMessage(std::move(text)); },
          Qt::QueuedConnection);
      return false;
    }
    // Our pages link nowhere; a click on a tile attribution must not carry the
    // map away.
    if (type == NavigationTypeLinkClicked) return false;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  }

  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override {
    std::fprintf(stderr, "js: %s (%s:%d)\n", message.toUtf8().constData(), source.toUtf8().constData(), line);
    emit host_->consoleMessage(static_cast<int>(level), message, line, source);
  }

 private:
  CHtmlCtrl* host_;
};

CHtmlCtrl::CHtmlCtrl(QWidget* parent) : QWebEngineView(parent), pageFolder_(QCoreApplication::applicationDirPath()) {
  // Off the record: no cache, cookies or storage of the pages survive the run.
  profile_ = new QWebEngineProfile(this);
  schemeHandler_ = new AppSchemeHandler(this);
  profile_->installUrlSchemeHandler(kAppScheme, schemeHandler_);
  interceptor_ = new Interceptor(offline_, this);
  profile_->setUrlRequestInterceptor(interceptor_);
  page_ = new Page(profile_, this);
  setPage(page_);
  setContextMenuPolicy(Qt::NoContextMenu);
}

CHtmlCtrl::~CHtmlCtrl() {
  // The page must go before the profile it was made with.
  delete page_;
  page_ = nullptr;
}

void CHtmlCtrl::loadPage(const std::string& relativePath, const std::string& query, bool offline) {
  // Calls meant for the page being left must not land on the next one.
  pendingScript_.clear();
  offline_ = offline;
  // A file page reaches the network only with this; the tiles of the online
  // pages come from there.
  page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, !offline);
  QUrl url = QUrl::fromLocalFile(QDir(pageFolder_).filePath(QString::fromStdString(relativePath)));
  if (!query.empty()) url.setQuery(QString::fromStdString(query), QUrl::StrictMode);
  if (onLoadStarted_) onLoadStarted_();
  page_->load(url);
}

bool CHtmlCtrl::call(std::string_view function, const std::vector<std::string>& args) {
  if (!isMapFunction(function)) return false;
  pendingScript_ += mapCallScript(function, args);
  pendingScript_ += ";\n";
  if (!flushQueued_) {
    flushQueued_ = true;
    QMetaObject::invokeMethod(this, &CHtmlCtrl::flushCalls, Qt::QueuedConnection);
  }
  return true;
}

void CHtmlCtrl::flushCalls() {
  flushQueued_ = false;
  if (pendingScript_.empty()) return;
  std::string script;
  script.swap(pendingScript_);
  page_->runJavaScript(QString::fromStdString(script));
}

void CHtmlCtrl::forwardMessage(std::string text) {
  if (onMessage_) onMessage_(text);
  emit pageMessage(QString::fromStdString(text));
}

}  // namespace tarsel
