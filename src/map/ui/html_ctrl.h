#pragma once

#include <QWebEngineView>
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "map/map_page.h"

class QWebEngineProfile;

namespace tarsel {

// Things the embedded browser needs before the application object exists: the
// "app" scheme the map pages send their messages through, and, when the station
// runs as root, the browser's sandbox turned off (it refuses to start otherwise),
// said once on stderr. Call it first thing in main().
void prepareMapBrowser();

// The map host: the browser control showing the map page in the centre of the
// main window. It only carries text both ways; what the calls and the messages
// mean is core's business (the map host state wraps it).
//
// Calls made within one turn of the event loop leave as one script, in order;
// each is wrapped so that a failing one never stops the ones after it. What
// the page prints to its console, its script errors included, goes to stderr.
class CHtmlCtrl : public QWebEngineView, public MapPage {
  Q_OBJECT
 public:
  // The text after "app:" of one page message, as the page sent it.
  using MessageHandler = std::function<void(std::string)>;

  explicit CHtmlCtrl(QWidget* parent = nullptr);
  ~CHtmlCtrl() override;

  // The folder the page paths are relative to: the program folder unless set.
  void setPageFolder(const QString& folder) { pageFolder_ = folder; }
  QString pageFolder() const { return pageFolder_; }

  // Page messages are handed over after the browser's navigation callback has
  // returned, one by one, in the order the page sent them.
  void setMessageHandler(MessageHandler handler) { onMessage_ = std::move(handler); }
  // Called whenever the host starts loading a page of its own.
  void setLoadStartedHandler(std::function<void()> handler) { onLoadStarted_ = std::move(handler); }

  // Loads relativePath (below the page folder) with query (without "?"). An
  // offline page may reach nothing but local files; an online one may also
  // load its tiles from the network.
  void loadPage(const std::string& relativePath, const std::string& query, bool offline);
  // Stops whatever the browser is loading.
  void stopBrowser() { stop(); }
  bool offline() const { return offline_; }

  // Queues the call for this turn's script. False for a name that is not a
  // page function (nothing is sent).
  bool call(std::string_view function, const std::vector<std::string>& args) override;

  // Script text queued for this turn and not yet sent (for tests).
  const std::string& pendingScript() const { return pendingScript_; }

 signals:
  // Every line the page wrote to its console (level as QWebEnginePage's).
  void consoleMessage(int level, const QString& message, int line, const QString& source);
  // A page message arrived (after the handler ran).
  void pageMessage(const QString& text);

 private:
  class Page;
  class Interceptor;
  class AppSchemeHandler;
  friend class Page;

  void forwardMessage(std::string text);
  void flushCalls();

  QWebEngineProfile* profile_ = nullptr;
  Page* page_ = nullptr;
  Interceptor* interceptor_ = nullptr;
  AppSchemeHandler* schemeHandler_ = nullptr;
  QString pageFolder_;
  MessageHandler onMessage_;
  std::function<void()> onLoadStarted_;
  std::string pendingScript_;
  bool flushQueued_ = false;
  std::atomic<bool> offline_{false};
};

}  // namespace tarsel
