#include <QTest>

#include "app/station.h"
#include "support/temp_dir.h"
#include "ui/main_frame.h"

namespace tarsel {

// Answers every question No and keeps quiet; the shell asks nothing.
class SilentDialogs : public Dialogs {
 public:
  void showMessage(std::string_view, MessageIcon) override {}
  bool askYesNo(std::string_view) override { return false; }
  void reportFatal(std::string_view) override {}
};

class MainFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void titleIsTheStationsName() {
    test::TempDir dir;
    SilentDialogs dialogs;
    Station station(programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs);
    CMainFrame frame(station);
    QCOMPARE(frame.windowTitle(), QString("Verra GCS for Multi-Rotor"));
  }

  void placementFromTheStoredPosition() {
    test::TempDir dir;
    SilentDialogs dialogs;
    Station station(programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs);

    CMainFrame placed(station);
    placed.showPlaced(placementFrom(encodePlacement(10, 20, 410, 320)));
    QCOMPARE(placed.pos(), QPoint(10, 20));
    QCOMPARE(placed.size(), QSize(400, 300));
    QVERIFY(!placed.isMaximized());

    CMainFrame maximised(station);
    maximised.showPlaced(placementFrom(maximisedPlacement()));
    QVERIFY(maximised.isMaximized());

    CMainFrame normal(station);
    normal.showPlaced(placementFrom(std::nullopt));
    QVERIFY(normal.isVisible());
    QVERIFY(!normal.isMaximized());
  }

  void destroyingTheWindowMakesTheNextStartMaximised() {
    test::TempDir dir;
    SilentDialogs dialogs;
    Station station(programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs);
    station.profile().writeBinary("Options", "Position", encodePlacement(10, 20, 410, 320));
    {
      CMainFrame frame(station);
      frame.showPlaced(placementFrom(station.profile().getBinary("Options", "Position")));
    }
    QCOMPARE(placementFrom(station.profile().getBinary("Options", "Position")).kind,
             WindowPlacement::Kind::Maximised);
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::MainFrameTest)
#include "main_frame_test.moc"
