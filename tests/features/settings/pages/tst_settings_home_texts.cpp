/*
 * Checks the text rules of the settings home as plain functions, with no window, container or
 * backend. Each rule has a table of inputs with the text it must give, and a test that builds the
 * input state from one row. The two helpers supply the package and server settings that the
 * version texts choose between.
 */
#include <QtTest>

#include "core/services/api/system_settings_notifier.h"
#include "features/settings/pages/settings_page/emoji_status_code.h"
#include "features/settings/pages/settings_page/settings_home_texts.h"
#include "support/heap_text.h"

using namespace lanmere;
using namespace lanmere::testing;

// The settings home's rules: the device count text, the version footer and the about sheet's
// version line, and which emoji panel picks may become the status.
class TestSettingsHomeTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deviceCountText_data();
    void deviceCountText();
    void versionFooter_data();
    void versionFooter();
    void aboutVersionLine_data();
    void aboutVersionLine();
    void statusCodes_data();
    void statusCodes();
};

namespace {

PackageInfo package()
{
    // Dereferenced without a check, so the text has to parse. "4.0.3+15" gives the version 4.0.3
    // and the build 15, which the version texts below expect apart from each other.
    return *PackageInfo::fromVersionText(heapText("Lanmere"), heapText("4.0.3+15"));
}

// Sets just the two fields the version texts read; the others keep their defaults.
SystemSettings named(const QString &name, const QString &version)
{
    SystemSettings settings;
    settings.systemName = name;
    settings.systemVersion = version;
    return settings;
}

} // namespace

void TestSettingsHomeTexts::deviceCountText_data()
{
    QTest::addColumn<int>("count"); // -1: still computing
    QTest::addColumn<bool>("failed");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("three, English") << 3 << false << int(AppLanguage::en) << "3 devices";
    // A counted one keeps the plural "1 devices", while a failed count gives the fixed "1 device"
    // further down. In Chinese the two look alike, so only the English rows tell these cases
    // apart.
    QTest::newRow("a counted one, English") << 1 << false << int(AppLanguage::en) << "1 devices";
    QTest::newRow("a counted one, Chinese") << 1 << false << int(AppLanguage::zhCN) << "1 台设备";
    // Traditional Chinese gets the same text as Simplified.
    QTest::newRow("none, Traditional Chinese") << 0 << false << int(AppLanguage::zhTW) << "0 台设备";
    QTest::newRow("failed, English") << -1 << true << int(AppLanguage::en) << "1 device";
    QTest::newRow("failed, Chinese") << -1 << true << int(AppLanguage::zhCN) << "1 台设备";
    QTest::newRow("computing") << -1 << false << int(AppLanguage::en) << "...";
}

void TestSettingsHomeTexts::deviceCountText()
{
    QFETCH(int, count);
    QFETCH(bool, failed);
    QFETCH(int, language);
    QFETCH(QString, text);
    settings_home::DeviceCount state;
    state.failed = failed;
    // For -1 the count stays unset, and the failed flag alone separates a failure from a count
    // still being computed.
    if (count >= 0)
        state.count = count;
    QCOMPARE(settings_home::deviceCountText(state, AppLanguage(AppLanguage::Value(language))), text);
}

void TestSettingsHomeTexts::versionFooter_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("packageKnown");
    QTest::addColumn<QString>("footer");
    // Spaces alone count as blank, so the package's version is used. Server texts are trimmed
    // before that choice and before they are shown.
    QTest::newRow("blank server version") << true << "" << "  " << true << "Lanmere v4.0.3";
    QTest::newRow("server name trimmed") << true << " 星河 " << "" << true << "星河 v4.0.3";
    QTest::newRow("server version trimmed") << true << "" << " 5.1 " << true << "Lanmere v5.1";
    QTest::newRow("settings not loaded") << false << "" << "" << true << "Lanmere v4.0.3";
    // Without the package even a known server version is left out, and the name stands alone.
    QTest::newRow("package unknown") << true << "星河" << "5.1" << false << "星河";
    QTest::newRow("nothing known") << false << "" << "" << false << "Lanmere";
}

void TestSettingsHomeTexts::versionFooter()
{
    QFETCH(bool, loaded);
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(bool, packageKnown);
    QFETCH(QString, footer);
    SystemSettingsState state;
    // Not loaded means that there are no settings at all, which is a different input from loaded
    // ones with blank fields; both have to lead to the package's values.
    if (loaded)
        state.settings = named(name, version);
    QCOMPARE(settings_home::versionFooter(state, packageKnown ? std::optional(package()) : std::nullopt), footer);
}

void TestSettingsHomeTexts::aboutVersionLine_data()
{
    QTest::addColumn<QString>("serverVersion");
    QTest::addColumn<QString>("line");
    // The build number is the package's in both rows, even where the version is the server's: 5.1
    // goes with build 15.
    QTest::newRow("server version trimmed") << " 5.1 " << "v5.1 (Build 15) - 补丁测试 P3 2026-05-11";
    // A space and a tab trim to nothing, so 4.0.3 is used.
    QTest::newRow("blank: the package's") << " \t" << "v4.0.3 (Build 15) - 补丁测试 P3 2026-05-11";
}

void TestSettingsHomeTexts::aboutVersionLine()
{
    QFETCH(QString, serverVersion);
    QFETCH(QString, line);
    QCOMPARE(settings_home::aboutVersionLine(package(), named({}, serverVersion)), line);
}

void TestSettingsHomeTexts::statusCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("isStatus");
    QTest::newRow("an emoji") << "😀" << true;
    // The two custom kinds differ by their prefix: the one with an address may become a status,
    // the one with a local file path may not.
    QTest::newRow("a remote custom emoji") << "__custom_emoji_url__:https://127.0.0.1/e.png" << true;
    // The panel reports its delete key through the same channel as an emoji, so this word has to
    // be told apart.
    QTest::newRow("backspace") << "BACKSPACE" << false;
    QTest::newRow("a local custom emoji") << "__custom_emoji__:/home/ada/.local/share/custom_emojis/e.png" << false;
    QTest::newRow("nothing") << "" << false;
}

void TestSettingsHomeTexts::statusCodes()
{
    QFETCH(QString, code);
    QFETCH(bool, isStatus);
    QCOMPARE(emoji_status::isStatusCode(code), isStatus);
}

QTEST_MAIN(TestSettingsHomeTexts)
#include "tst_settings_home_texts.moc"
