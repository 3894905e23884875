/*
 * Checks CLanguageManager and the Chinese catalogue helpers. The English edition installs no
 * station catalogue and leaves texts as built in. The Chinese one translates Qt's standard
 * buttons, widget texts and core texts alike, and a text with no entry falls back to its source.
 * QtTest runs the private slots in declaration order, so the English slot runs before any slot
 * installs the Chinese catalogue.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "base/text_catalogue.h"
#include "options/ui/language_manager.h"
#include "support/ui/chinese_texts.h"

namespace tarsel {

class LanguageManagerTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs first: the English edition changes nothing, whatever texts exist.
  void theEnglishEditionLoadsNothing() {
    CLanguageManager english(Edition::English);
    QVERIFY(english.install());
    QVERIFY(!english.stationCatalogueLoaded());
    QCOMPARE(translatedText("tarsel::CMainFrame", "File(&F)"), std::string("File(&F)"));
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No);
    QCOMPARE(box.button(QDialogButtonBox::Yes)->text(), QString("&Yes"));
  }

  void theChineseEditionTranslatesQtsOwnTexts() {
    QVERIFY(installChineseCatalogue());
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    QVERIFY2(box.button(QDialogButtonBox::Yes)->text().contains(QString::fromUtf8("是")),
             qPrintable(box.button(QDialogButtonBox::Yes)->text()));
    QVERIFY(box.button(QDialogButtonBox::No)->text().contains(QString::fromUtf8("否")));
    QVERIFY(box.button(QDialogButtonBox::Cancel)->text().contains(QString::fromUtf8("取消")));
    QVERIFY(latinTextsIn(&box).isEmpty());
  }

  void theChineseEditionTranslatesWidgetsAndCoreFromItsCatalogue() {
    // Each slot installs the catalogue itself, so it does not rest on an earlier slot having done
    // it.
    QVERIFY(installChineseCatalogue());
    QCOMPARE(QCoreApplication::translate("tarsel::CMainFrame", "Verra GCS for Multi-Rotor"),
             QString::fromUtf8("Verra 多旋翼地面站"));
    // Core's port reads the same catalogue, and a format keeps its conversion.
    QCOMPARE(formatText(translatedText("tarsel::LinkHealth", "Link good: %.0f frames/s"), 10.0),
             formatText(QCoreApplication::translate("tarsel::LinkHealth", "Link good: %.0f frames/s").toStdString(), 10.0));
    QVERIFY(!hasLatinWord(QString::fromStdString(translatedText("tarsel::LinkHealth", "Link good: %.0f frames/s"))));
  }

  void aTextWithoutATranslationKeepsItsBuiltInText() {
    QVERIFY(installChineseCatalogue());
    QCOMPARE(translatedText("tarsel::Nowhere", "Not in any catalogue"), std::string("Not in any catalogue"));
    QCOMPARE(QCoreApplication::translate("tarsel::Nowhere", "Not in any catalogue"), QString("Not in any catalogue"));
  }

  void latinWordsAreFoundOutsideTheAllowListAndData() {
    // The table fixes which text counts as Latin. Acronyms, port names, paths, addresses, numbers
    // with m/s and a lone letter pass, while ordinary words such as Open or Com, km, a word inside
    // tags and &Yes are caught.
    struct Case {
      const char* text;
      bool latin;
    } cases[] = {
        {"文件(&F)", false},
        {"Verra 多旋翼地面站", false},
        {"GPS 卫星数 12", false},
        {"COM 端口 ttyUSB0", false},
        {"WiFi 地址 127.0.0.1:9000", false},
        {"速度 4.6 m/s", false},
        {"LPT1 SPT2", false},
        {"/dev/ttyS0", false},
        {"Open Com", true},
        {"航线长度 3.2 km", true},
        {"<b>Altitude</b> 高度", true},
        {"&Yes", true},
        {"X 轴", false},
    };
    for (const Case& c : cases) QVERIFY2(hasLatinWord(QString::fromUtf8(c.text)) == c.latin, c.text);
    // The second argument adds words to the allow list, so Hz is no longer counted.
    QVERIFY(!hasLatinWord("Hz 50", {"Hz"}));
  }

  void theWalkReadsLabelsButtonsAndTitles() {
    QWidget window;
    window.setWindowTitle(QString::fromUtf8("选项"));
    auto* label = new QLabel("Altitude", &window);
    label->setObjectName("altitudeLabel");
    auto* button = new QPushButton(QString::fromUtf8("确定"), &window);
    button->setToolTip("Send the path");
    // The Chinese title and button text are not reported. The label is reported with its class and
    // object name, and the tool tip on its own.
    const QStringList found = latinTextsIn(&window);
    QCOMPARE(found.size(), 2);
    QVERIFY(found.join('\n').contains("QLabel altitudeLabel: Altitude"));
    QVERIFY(found.join('\n').contains("Send the path"));
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::LanguageManagerTest)
#include "language_manager_test.moc"
