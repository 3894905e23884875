#pragma once
// What the Qt tests on the real map pages share: where the built pages lie, a
// loopback port nobody listens on, the page's model, and a main() that starts
// the browser as the station does.

#include <QApplication>
#include <QByteArray>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTcpServer>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>

#include "map/ui/html_ctrl.h"

namespace tarsel::test {

// The program folder the build laid the pages out in.
inline QString mapBinDir() {
  QByteArray dir = qgetenv("TARSEL_BIN_DIR");
  return dir.isEmpty() ? QString(TARSEL_BIN_DIR) : QString::fromLocal8Bit(dir);
}

// Connections to it are refused: tiles and searches that must fail, on loopback.
inline quint16 refusedLoopbackPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  quint16 port = probe.serverPort();
  probe.close();
  return port;
}

// What the page shows, from its read-only tarselModel().
inline QJsonObject pageModel(CHtmlCtrl* view) {
  QVariant result;
  bool done = false;
  view->page()->runJavaScript("tarselModel()", [&](const QVariant& v) {
    result = v;
    done = true;
  });
  // A page that never answers gives an empty model, which the caller's checks report.
  if (!QTest::qWaitFor([&] { return done; }, 10000)) return {};
  return QJsonDocument::fromJson(result.toString().toUtf8()).object();
}

}  // namespace tarsel::test

// The browser needs its scheme registered before the application object, and
// no GPU where tests run.
#define TARSEL_MAP_PAGE_TEST_MAIN(TestClass)                       \
  int main(int argc, char** argv) {                                \
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) \
      qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");      \
    tarsel::prepareMapBrowser();                                   \
    QApplication app(argc, argv);                                  \
    TestClass test;                                                \
    return QTest::qExec(&test, argc, argv);                        \
  }
