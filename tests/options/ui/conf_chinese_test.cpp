#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <span>

#include "base/profile.h"
#include "base/text_catalogue.h"
#include "config/compass_alignment.h"
#include "config/mixing_codec.h"
#include "config/parameter_codec.h"
#include "config/ui/compass_dialog.h"
#include "config/ui/mixing_dialog.h"
#include "config/ui/parameters_dialog.h"
#include "input/ui/game_gan.h"
#include "input/ui/joystick_correction_window.h"
#include "input/ui/station_joystick.h"
#include "link/data_connection.h"
#include "link/downlink_dispatcher.h"
#include "link/link_health.h"
#include "link/reply_consumers.h"
#include "link/wifi/wifi_link.h"
#include "options/integer_field.h"
#include "options/options_values.h"
#include "options/ui/line_settings_dialog.h"
#include "options/ui/options_sheet.h"
#include "support/fake_port_source.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/ui/chinese_texts.h"

namespace tarsel {
namespace {

// Names of standards the parameter and line settings lists carry as they are
// in a Chinese station too (receiver protocols, the ESC bus, software flow
// control), and the frequencies with their unit, which stays after a number.
const QStringList kStandardNames = {"SBUS", "PPMBUS", "IIC", "Xon", "Xoff", "50HZ", "250HZ", "333HZ", "400HZ"};

QString fromStd(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

class ConfChineseTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(installChineseCatalogue()); }

  void everyWindowOfTheAreaIsInChinese() {
    test::TempDir dir;
    Profile profile(dir / "Tarsel.ini");
    test::FakePortSource ports{{"ttyS0", "ttyUSB0"}};
    test::ScriptedDialogs dialogs;
    ReplyConsumers consumers;
    const ParameterLinks links{consumers, dialogs, [](std::span<const uint8_t>) { return false; }};
    CommConfig stored;
    stored.setStopBits(CommConfig::kOne5StopBits);  // shown as not available here

    OptionsSheet sheet({profile, ports, SerialLineCapabilities{}, &dialogs, {}});
    LineSettingsDialog line("ttyS0", stored, SerialLineCapabilities{}, [](const QString&) {});
    ParametersDialog parameters(links);
    MixingDialog mixing(links);
    CompassDialog compass(links);
    CGameGan gameGan;
    JoystickCorrectionWindow joystick(gameGan, profile, dialogs);

    const std::pair<QWidget*, QString> windows[] = {
        {&sheet, QString::fromUtf8("选项")},         {&line, QString::fromUtf8("ttyS0 属性")},
        {&parameters, QString::fromUtf8("参数")},    {&mixing, QString::fromUtf8("扩展参数")},
        {&compass, QString::fromUtf8("磁罗盘校准")}, {&joystick, QString::fromUtf8("摇杆校正")},
    };
    for (const auto& [window, title] : windows) {
      QCOMPARE(window->windowTitle(), title);
      // Hidden widgets count too: the hidden parameters and the user-defined speed.
      const QStringList found = latinTextsIn(window, kStandardNames);
      QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    // The fields keep their English keys: the form, and so the frame sent, is
    // the English edition's.
    auto* aircraft = qobject_cast<QComboBox*>(parameters.fieldWidget("Aircraft Type"));
    QVERIFY(aircraft);
    QCOMPARE(aircraft->itemText(9), QString::fromUtf8("自定义"));
    aircraft->setCurrentIndex(9);
    QCOMPARE(parameters.form()[*findParameterField("Aircraft Type")].index, 9);
    QCOMPARE(parameterFormText(*findParameterField("Aircraft Type"), {"", 9}), std::string("User define"));
  }

  // Texts core fills in or passes on reach the status bar, status lines and
  // message boxes in Chinese.
  void coreTextsAreInChinese() {
    LinkHealth health;
    const auto t0 = LinkHealth::Clock::time_point{} + std::chrono::seconds(100);
    QStringList texts = {fromStd(health.describe(false, t0)), fromStd(health.describe(true, t0))};
    for (int i = 0; i < 50; ++i) health.frameArrived(t0 + i * std::chrono::milliseconds(100));
    for (int later : {5000, 6500, 12000})
      texts << fromStd(health.describe(true, t0 + std::chrono::milliseconds(later)));
    QCOMPARE(texts[2], QString::fromUtf8("链路良好：10 帧/秒"));

    for (size_t tag = 0; tag < kDownlinkTagCount; ++tag)
      if (auto message = downlinkMessage(DownlinkTag(tag)))
        texts << fromStd(lookUpText("tarsel::DownlinkDispatcher", std::string(*message).c_str()));
    texts << fromStd(lookUpText("tarsel::DataConnection", kOpenPortFailedText.data()));

    ParameterForm form = initialParameterForm();
    const auto refused = parameterSetFromForm(form, std::nullopt);
    QVERIFY(refused.refusal);
    texts << fromStd(refused.refusal->message());
    ParameterSet sent{}, held{};
    held[34 - kParameterReplyFirstByte] = 10;   // "Aircraft Type": user-defined
    held[5 - kParameterReplyFirstByte] = 0x40;  // a bit no field owns
    texts << fromStd(differencesText(parameterDifferences(sent, held)));
    MixingForm cells;
    cells.fill("200");
    texts << fromStd(mixingBytesFromForm(cells).refusal->message());

    CompassAlignment alignment([](std::span<const uint8_t>) {});
    alignment.onFrame(DownlinkTag::Par, DownlinkBytes(45, 0));
    texts << fromStd(alignment.damageNote());

    texts << fromStd(integerRangeText(5, 10000))
          << fromStd(lookUpText("tarsel::IntegerField", kEnterIntegerText.data()))
          << fromStd(lookUpText("tarsel::OptionsValues", kOptionsWriteFailedText.data()))
          << QCoreApplication::translate("tarsel::StationJoystick", kNoJoystickText)
          << QCoreApplication::translate("tarsel::StationJoystick", kJoystickLostText);
    for (const QString& text : texts) QVERIFY2(!hasLatinWord(text, kStandardNames), qPrintable(text));

    // The settings file's names and the system's reason stay as they are.
    const QString wifi = fromStd(wifiPortUnavailableText(5000, "in use"));
    QVERIFY2(wifi.startsWith(QString::fromUtf8("无法打开 WiFi 数据连接")), qPrintable(wifi));
    QVERIFY(!hasLatinWord(wifi, {"UDP", "Settings", "WifiLocalPort", "in", "use"}));
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::ConfChineseTest)
#include "conf_chinese_test.moc"
