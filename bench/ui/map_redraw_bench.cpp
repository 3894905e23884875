// A full redraw of a long path on the real offline page, as Make of the survey
// pattern leaves it: the longest pattern (1,418 points) redrawn with
// "delskyway" and 1,418 "setskyway" calls made in one turn. Timed from the
// first call until the page has answered the last (a script queued behind
// them returns), and until the frame that shows it (three animation frames: the
// page draws on the first, the map's canvas on the next); meanwhile a 10 ms
// timer on the GUI thread measures the longest the thread was kept from it.
// Goals: under 200 ms to the answer, no gap over 100 ms. Prints each run and
// the medians. Run by hand:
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

#include <QTimer>

#include "map/skyway_drawing.h"
#include "map/ui/html_ctrl.h"
#include "path/flight_pattern.h"
#include "path/pattern_replace.h"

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

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The 1,418-point pattern (legs 1 m apart, stopped by the pair limit) over a
// path of four corners in view, moved north by run x 1e-5 degrees so that
// every run draws something new.
tarsel::SkywayPath patternPath(int run) {
  tarsel::SkywayPath path;
  const double north = 0.00001 * run;
  const double corners[4][2] = {{113.90, 22.51}, {113.90, 22.49}, {113.95, 22.49}, {113.95, 22.51}};
  for (const auto& c : corners) {
    tarsel::SkywayPoint p;
    p.longitude = c[0];
    p.latitude = c[1] + north;
    path.append(p);
  }
  tarsel::PatternPlan plan;
  plan.corners = {{0, corners[0][0], corners[0][1] + north},
                  {1, corners[1][0], corners[1][1] + north},
                  {2, corners[2][0], corners[2][1] + north},
                  {3, corners[3][0], corners[3][1] + north}};
  plan.settings.interval = 1;
  tarsel::applyPatternPlan(path, plan, 0);
  return path;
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

  // The GUI thread's ticks: the longest gap between two of them while a run goes.
  QElapsedTimer clock;
  clock.start();
  qint64 lastTick = 0;
  double longestGap = 0;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longestGap = std::max(longestGap, double(now - lastTick) / 1e6);
    lastTick = now;
  });
  ticker.start(10);

  std::vector<double> answeredMs, paintedMs, gapMs;
  for (int run = 0; run < runs; ++run) {
    const tarsel::SkywayPath path = patternPath(run);
    if (path.size() != size_t(kPoints)) {
      std::fprintf(stderr, "map_redraw_bench: the pattern has %zu points\n", path.size());
      return 1;
    }
    const int before = painted;
    bool answered = false;
    double answeredAt = 0;
    QElapsedTimer timer;
    lastTick = clock.nsecsElapsed();
    longestGap = 0;
    timer.start();
    tarsel::redrawSkyway(view, path);
    const double queuedAt = double(timer.nsecsElapsed()) / 1e6;
    // Queued behind the flush of this turn's calls, so the page runs it after them.
    QMetaObject::invokeMethod(
        &view,
        [&] {
          view.page()->runJavaScript("0", [&](const QVariant&) {
            answered = true;
            answeredAt = double(timer.nsecsElapsed()) / 1e6;
          });
          view.page()->runJavaScript(
              "requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(() => "
              "{ location.href = 'app:9999;'; })))");
        },
        Qt::QueuedConnection);
    if (!waitFor([&] { return answered && painted > before; }, 30000)) {
      std::fputs("map_redraw_bench: no answer or no frame came\n", stderr);
      return 1;
    }
    answeredMs.push_back(answeredAt);
    paintedMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    gapMs.push_back(longestGap);
    std::printf("run %2d: calls made %.1f ms, answered %.1f ms, painted %.1f ms, longest GUI gap %.1f ms\n", run + 1,
                queuedAt, answeredMs.back(), paintedMs.back(), gapMs.back());
    pause(200);
  }
  // A pattern as an operator would fly it (legs 50 m apart), to look at.
  if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOTS")) {
    tarsel::SkywayPath survey;
    const double corners[4][2] = {{113.905, 22.51}, {113.905, 22.49}, {113.925, 22.49}, {113.925, 22.51}};
    for (const auto& c : corners) {
      tarsel::SkywayPoint p;
      p.longitude = c[0];
      p.latitude = c[1];
      survey.append(p);
    }
    tarsel::PatternPlan plan;
    plan.corners = {{0, 113.905, 22.51}, {1, 113.905, 22.49}, {2, 113.925, 22.49}, {3, 113.925, 22.51}};
    plan.settings.interval = 50;
    tarsel::applyPatternPlan(survey, plan, 0);
    tarsel::redrawSkyway(view, survey);
    view.call("setLookAt", {"22.5", "113.915", "15", "0", "0", "0", "0"});
    pause(2000);
    view.grab().save(qEnvironmentVariable("TARSEL_SCREENSHOTS") + "/pattern_on_map.png");
  }
  std::printf(
      "redraw of %d points (1 delskyway + %d setskyway): answered median %.1f ms (max %.1f), painted median %.1f ms "
      "(max %.1f), longest GUI gap median %.1f ms (max %.1f) over %d runs\n",
      kPoints, kPoints, median(answeredMs), *std::max_element(answeredMs.begin(), answeredMs.end()), median(paintedMs),
      *std::max_element(paintedMs.begin(), paintedMs.end()), median(gapMs),
      *std::max_element(gapMs.begin(), gapMs.end()), runs);
  return 0;
}
