// A full redraw of a long path on the real offline page, timed from the first
// call until the frame that shows it: "delskyway" and 1,418 "setskyway" calls
// made in one turn, then three animation frames (the page draws on the first,
// the map's canvas on the next). Prints each run and the median. Run by hand:
//   QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu xvfb-run build/release/bench/map_redraw_bench [RUNS]
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "map/page_number.h"
#include "map/ui/html_ctrl.h"

namespace {

// Runs the event loop until done() or the time is up.
template <typename F>
bool waitFor(F done, int ms) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

void pause(int ms) {
  waitFor([] { return false; }, ms);
}

}  // namespace

int main(int argc, char** argv) {
  constexpr int kPoints = 1418;
  tarsel::prepareMapBrowser();
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

  tarsel::CHtmlCtrl view;
  view.resize(1200, 800);
  view.setPageFolder(qEnvironmentVariableIsEmpty("TARSEL_BIN_DIR") ? QString(TARSEL_BIN_DIR)
                                                                   : qEnvironmentVariable("TARSEL_BIN_DIR"));
  bool ready = false;
  int painted = 0;
  view.setMessageHandler([&](const std::string& m) {
    if (m == "1000;") ready = true;
    if (m == "9999;") ++painted;
  });
  view.show();
  view.loadPage("OffLine/maps.htm", {}, true);
  if (!waitFor([&] { return ready; }, 30000)) {
    std::fputs("map_redraw_bench: the page never said ready\n", stderr);
    return 1;
  }
  view.call("setLookAt", {"22.5", "113.9", "13", "0", "0", "0", "0"});

  std::vector<double> ms;
  for (int run = 0; run < runs; ++run) {
    const int before = painted;
    QElapsedTimer timer;
    timer.start();
    view.call("delskyway", {});
    for (int i = 0; i < kPoints; ++i) {
      // A survey pattern around the view's centre.
      double lat = 22.5 + 0.0004 * (i / 40) + 0.00001 * run;
      double lon = 113.9 + 0.0006 * ((i / 40) % 2 ? 39 - i % 40 : i % 40);
      view.call("setskyway", {tarsel::pageNumber(lat), tarsel::pageNumber(lon), std::to_string(100 + i % 50), "0",
                              std::to_string(i)});
    }
    view.page()->runJavaScript(
        "requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(() => "
        "{ location.href = 'app:9999;'; })))");
    if (!waitFor([&] { return painted > before; }, 30000)) {
      std::fputs("map_redraw_bench: no frame came\n", stderr);
      return 1;
    }
    ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    std::printf("run %2d: %.1f ms\n", run + 1, ms.back());
    pause(200);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("redraw of %d points until painted: median %.1f ms, min %.1f, max %.1f over %d runs\n", kPoints,
              ms[ms.size() / 2], ms.front(), ms.back(), runs);
  return 0;
}
