// The table editor's refill after a pattern: a 1,418-point path into the table,
// its first row selected, until the table has painted. Prints each run and the
// median. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/release/bench/editor_refill_bench [RUNS]
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "map/map_page.h"
#include "path/current_path.h"
#include "path/ui/waypoint_table_editor.h"

namespace {

class NoDialogs : public tarsel::Dialogs {
 public:
  void showMessage(std::string_view, tarsel::MessageIcon) override {}
  bool askYesNo(std::string_view) override { return false; }
  void reportFatal(std::string_view) override {}
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  NoDialogs dialogs;
  tarsel::NoMapPage map;
  tarsel::CurrentPath current(dialogs, map);
  tarsel::WaypointTableEditorLinks links;
  links.apVersion = 121005;
  tarsel::WaypointTableEditor editor(current, map, links);
  editor.resize(1000, 700);
  editor.show();
  QCoreApplication::processEvents();
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    std::vector<tarsel::SkywayPoint> points(1418);
    for (size_t i = 0; i < points.size(); ++i) {
      points[i].longitude = 113.9 + double(i) * 1e-4 + run * 1e-6;
      points[i].latitude = 22.5;
      points[i].speedCode = uint8_t(90 + run);
    }
    current.path().replacePoints(std::move(points));
    QElapsedTimer clock;
    clock.start();
    editor.refill();
    editor.table()->viewport()->repaint();
    times.push_back(double(clock.nsecsElapsed()) / 1e6);
    std::printf("run %2d: %.2f ms\n", run + 1, times.back());
  }
  std::sort(times.begin(), times.end());
  std::printf("median %.2f ms over %d runs (goal 100 ms)\n", times[times.size() / 2], runs);
  return 0;
}
