#include "link/ui/pumping_wait.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace tarsel {

class PumpingWaitTest : public QObject {
  Q_OBJECT

 private slots:
  void waitsWhileEventsAreHandledButInputIsDropped() {
    QLineEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus();

    bool timerRan = false;
    QTimer::singleShot(10, [&] {
      timerRan = true;
      QTest::keyClicks(&edit, "abc");
      QTest::mouseDClick(&edit, Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(pumpingWait(100));
    QVERIFY(clock.elapsed() >= 95);
    QVERIFY(timerRan);
    QCOMPARE(edit.text(), QString());

    // Input reaches the widgets again afterwards.
    QTest::keyClicks(&edit, "ok");
    QCOMPARE(edit.text(), QString("ok"));
  }

  // Multi-frame sends rely on the gap: a wait never ends before its time.
  void neverEndsEarly() {
    for (int i = 0; i < 10; ++i) {
      QElapsedTimer clock;
      clock.start();
      QVERIFY(pumpingWait(40));
      QVERIFY2(clock.nsecsElapsed() >= 40'000'000, QByteArray::number(clock.nsecsElapsed()));
    }
  }

  // Last: an application quit ends every event loop of the test run.
  void aQuitEndsTheWaitEarly() {
    QTimer::singleShot(10, [] { QCoreApplication::exit(0); });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!pumpingWait(60000));
    QVERIFY(clock.elapsed() < 30000);
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::PumpingWaitTest)
#include "pumping_wait_test.moc"
