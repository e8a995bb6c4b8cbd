/*
 * Checks how a LanguageNotifier picks, switches and stores the application's language. Most tests
 * build preferences over an INI file in their own temporary folder, create a notifier on top, and
 * then compare three things: its state, the stored string and the text the application's
 * translators return. Translators belong to the whole application, so appText() needs no reference
 * to the notifier and shows what the most recently applied language left installed. The remaining
 * tests cover QML engines attached to the notifier and preferences that refuse the write.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "core/i18n/app_localizations.h"
#include "core/i18n/language_notifier.h"
#include "core/platform/qsettings_preferences.h"
#include "support/read_only_preferences.h"

using namespace lanmere;

namespace {

// The tests write and read this key directly, so it has to be the one the notifier uses; otherwise
// the stored rows would all load as zhCN.
const QString kKey = QStringLiteral("app_language");

// What the application's translators give now, as views read it.
QString appText(const char *key)
{
    // qtTrId() returns the id itself when no installed translator knows it, so a missing text
    // shows up as its key and not as an empty string.
    return qtTrId(key);
}

} // namespace

class TestLanguageNotifier : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row.
    void loadsTheStoredLanguage_data();
    void loadsTheStoredLanguage();
    void choiceTakesEffectAtOnceAndSurvivesARestart();
    void translatorsFollowTheLanguage_data();
    void translatorsFollowTheLanguage();
    void attachedEnginesRetranslate();
    void unstorableChoiceStillApplies();
};

void TestLanguageNotifier::loadsTheStoredLanguage_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: nothing stored; int: a value of the wrong type
    QTest::addColumn<AppLanguage>("expected");
    QTest::newRow("nothing") << QVariant() << AppLanguage(AppLanguage::zhCN);
    QTest::newRow("zh_TW") << QVariant(QStringLiteral("zh_TW")) << AppLanguage(AppLanguage::zhTW);
    QTest::newRow("en") << QVariant(QStringLiteral("en")) << AppLanguage(AppLanguage::en);
    QTest::newRow("zh_CN") << QVariant(QStringLiteral("zh_CN")) << AppLanguage(AppLanguage::zhCN);
    // Matching is exact: "ZH_TW" is not taken for zh_TW and ends at the zhCN default, like an
    // unknown language.
    QTest::newRow("other case") << QVariant(QStringLiteral("ZH_TW")) << AppLanguage(AppLanguage::zhCN);
    QTest::newRow("empty") << QVariant(QString()) << AppLanguage(AppLanguage::zhCN);
    QTest::newRow("another language") << QVariant(QStringLiteral("fr")) << AppLanguage(AppLanguage::zhCN);
    QTest::newRow("wrong type") << QVariant(2) << AppLanguage(AppLanguage::zhCN);
}

void TestLanguageNotifier::loadsTheStoredLanguage()
{
    QFETCH(QVariant, stored);
    QFETCH(AppLanguage, expected);
    QTemporaryDir folder;
    QSettingsPreferences preferences(folder.filePath(QStringLiteral("p.ini")));
    // The invalid variant of the "nothing" row passes both branches, so the key stays absent. The
    // "empty" row is a valid QString and does get written.
    if (stored.typeId() == QMetaType::QString)
        QVERIFY(preferences.setString(kKey, stored.toString()));
    else if (stored.isValid())
        QVERIFY(preferences.setInt(kKey, stored.toInt()));

    // Read when created, so the first frame already speaks it.
    LanguageNotifier notifier(preferences);
    QCOMPARE(notifier.state(), expected);
    // The expected text comes from AppLocalizations, so this checks that the translators and that
    // class agree for the loaded language.
    QCOMPARE(appText("language"), AppLocalizations(expected).languageText());
    // A value that names no language is left as it is.
    if (stored.typeId() == QMetaType::QString)
        QCOMPARE(preferences.getString(kKey), stored.toString());
}

void TestLanguageNotifier::choiceTakesEffectAtOnceAndSurvivesARestart()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("p.ini"));
    {
        // The inner scope ends both objects before the file is reopened, and the notifier,
        // declared last, goes before the preferences it was built on.
        QSettingsPreferences preferences(file);
        LanguageNotifier notifier(preferences);
        QSignalSpy spy(&notifier, &NotifierBase::stateChanged);
        QVERIFY(notifier.setLanguage(AppLanguage::en));
        QCOMPARE(notifier.state(), AppLanguage(AppLanguage::en));
        // Nothing was stored, so the state began as zhCN and the move to en is one change.
        QCOMPARE(spy.size(), 1);
        // The same language again changes nothing.
        QVERIFY(notifier.setLanguage(AppLanguage::en));
        QCOMPARE(spy.size(), 1);
    }
    QSettingsPreferences reopened(file);
    QCOMPARE(reopened.getString(kKey), QStringLiteral("en"));
    // A new notifier over new preferences can learn of en only from what the first pair stored.
    LanguageNotifier restarted(reopened);
    QCOMPARE(restarted.state(), AppLanguage(AppLanguage::en));
    QCOMPARE(appText("tab_chat"), QStringLiteral("Chats"));
}

void TestLanguageNotifier::translatorsFollowTheLanguage_data()
{
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("chats");
    QTest::addColumn<QString>("contacts");
    QTest::addColumn<QString>("countSuffix");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("zhCN") << AppLanguage(AppLanguage::zhCN) << "聊天" << "联系人" << "个" << "取消";
    QTest::newRow("zhTW") << AppLanguage(AppLanguage::zhTW) << "聊天" << "聯絡人" << "個" << "取消";
    // The English suffix is empty on purpose: it must not fall back to "个".
    QTest::newRow("en") << AppLanguage(AppLanguage::en) << "Chats" << "Contacts" << "" << "Cancel";
}

void TestLanguageNotifier::translatorsFollowTheLanguage()
{
    QFETCH(AppLanguage, language);
    QFETCH(QString, chats);
    QFETCH(QString, contacts);
    QFETCH(QString, countSuffix);
    QFETCH(QString, cancel);
    QTemporaryDir folder;
    QSettingsPreferences preferences(folder.filePath(QStringLiteral("p.ini")));
    LanguageNotifier notifier(preferences);
    // From another language, so every switch is seen.
    QVERIFY(notifier.setLanguage(language == AppLanguage::en ? AppLanguage::zhTW : AppLanguage::en));
    // With nothing stored the notifier starts at zhCN, so the zhCN row goes zhCN, en, zhCN and the
    // en row goes zhCN, zhTW, en. Without the detour the zhCN row would never switch.
    QVERIFY(notifier.setLanguage(language));

    QCOMPARE(appText("tab_chat"), chats);
    QCOMPARE(appText("tab_contacts"), contacts);
    QCOMPARE(appText("count_suffix"), countSuffix);
    QCOMPARE(appText("no_such_key"), QStringLiteral("no_such_key"));
    // translate() falls back to the source text, so the en row gets "Cancel" even without a
    // catalogue; the Chinese rows need Qt's own.
    QVERIFY2(QCoreApplication::translate("QPlatformTheme", "Cancel") == cancel,
             "Qt's own translations (qt6-translations-l10n) must be installed");
}

void TestLanguageNotifier::attachedEnginesRetranslate()
{
    QTemporaryDir folder;
    QSettingsPreferences preferences(folder.filePath(QStringLiteral("p.ini")));
    LanguageNotifier notifier(preferences);
    auto gone = std::make_unique<QQmlEngine>();
    // This engine is destroyed before the switch below, so setLanguage() must cope with an
    // attached engine that no longer exists.
    notifier.attachEngine(*gone);
    QQmlEngine engine;
    notifier.attachEngine(engine);
    // Attaching the same engine twice must be harmless.
    notifier.attachEngine(engine);
    gone.reset();

    QQmlComponent component(&engine);
    component.setData("import QtQml\nQtObject { property string title: qsTrId(\"tab_me\") }\n", QUrl());
    std::unique_ptr<QObject> probe(component.create());
    QVERIFY2(probe, qPrintable(component.errorString()));
    QCOMPARE(probe->property("title").toString(), QStringLiteral("我的"));

    // The object stays; only its binding runs again, once.
    QSignalSpy changes(probe.get(), SIGNAL(titleChanged()));
    QVERIFY(notifier.setLanguage(AppLanguage::en));
    QCOMPARE(probe->property("title").toString(), QStringLiteral("Me"));
    // The signal fires when the value changes, here from "我的" to "Me".
    QCOMPARE(changes.size(), 1);
}

void TestLanguageNotifier::unstorableChoiceStillApplies()
{
    testing::ReadOnlyPreferences preferences;
    LanguageNotifier notifier(preferences);
    // Must be set before the call that warns; the test also fails if no matching warning arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be stored")));
    // False reports only that storing failed: the state and the translators still move to zhTW, as
    // the next checks show.
    QVERIFY(!notifier.setLanguage(AppLanguage::zhTW));
    QCOMPARE(notifier.state(), AppLanguage(AppLanguage::zhTW));
    QCOMPARE(appText("tab_contacts"), QStringLiteral("聯絡人"));
}

// Creates the application object that the translators are installed on, then runs the slots.
QTEST_MAIN(TestLanguageNotifier)
#include "tst_language_notifier.moc"
