/*
 * Loads one QML screen and switches the language under it, checking after each switch that the
 * same live items show the new texts. Two of the watched texts are qsTrId() bindings and the third
 * is the button text that Qt supplies, so the table's translations and Qt's own both have to
 * follow. The language is changed through the notifier read from the fixture's container, and each
 * change is followed by settle() before the texts are read.
 */
#include <QtTest>

#include "core/i18n/language_notifier.h"
#include "core/i18n/language_provider.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using lanmere::testing::ScreenFixture;

namespace {

// A screen with table texts bound through qsTrId() and an open dialog whose Cancel button
// carries Qt's own text.
const QByteArray kScreen = R"(
import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

Rectangle {
    color: Theme.pageBackground
    Column {
        x: 24; y: 24
        spacing: 12
        Text {
            objectName: "chatsTab"
            text: qsTrId("tab_chat")
            color: Theme.bodyLarge.color
            font: Theme.titleLarge.font
        }
        Text {
            objectName: "contactsTab"
            text: qsTrId("tab_contacts")
            color: Theme.bodyLarge.color
            font: Theme.bodyLarge.font
        }
        Text {
            objectName: "hint"
            width: 400
            wrapMode: Text.Wrap
            text: qsTrId("confirm_clear_cache")
            color: Theme.bodySmall.color
            font: Theme.bodySmall.font
        }
    }
    Dialog {
        id: dialog
        objectName: "dialog"
        x: 240; y: 180
        width: 300
        title: qsTrId("clear_cache")
        standardButtons: Dialog.Cancel
        visible: true
        Component.onCompleted: dialog.standardButton(Dialog.Cancel).objectName = "cancelButton"
    }
}
)";

} // namespace

class TestLanguageScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadedScreenSwitchesLanguageWithoutReload();
};

void TestLanguageScreen::loadedScreenSwitchesLanguageWithoutReload()
{
    ScreenFixture screen(QSize(640, 400));
    QQuickItem *page = screen.loadQml(kScreen);
    QVERIFY(page);
    QObject *chats = screen.findObject(QStringLiteral("chatsTab"));
    QObject *contacts = screen.findObject(QStringLiteral("contactsTab"));
    QObject *cancel = screen.findObject(QStringLiteral("cancelButton"));
    QVERIFY(chats && contacts && cancel);
    // Reads through the property system, so one check serves the Text items and the button alike.
    // The pointers found at the start are used for each language; the items are not looked up
    // again here.
    const auto shows = [&](const char *chatsText, const char *contactsText, const char *cancelText) {
        return chats->property("text").toString() == QString::fromUtf8(chatsText)
            && contacts->property("text").toString() == QString::fromUtf8(contactsText)
            && cancel->property("text").toString() == QString::fromUtf8(cancelText);
    };
    QVERIFY(shows("聊天", "联系人", "取消"));
    screen.grab(QStringLiteral("language_zh_CN"));

    const std::shared_ptr<LanguageNotifier> language = screen.container.read(languageProvider);
    QVERIFY(language->setLanguage(AppLanguage::en));
    screen.settle();
    QVERIFY(shows("Chats", "Contacts", "Cancel"));
    screen.grab(QStringLiteral("language_en"));

    // Both Chinese variants show the same word on chatsTab, so contactsTab is what tells them
    // apart: 联系人 for zhCN, 聯絡人 for zhTW.
    QVERIFY(language->setLanguage(AppLanguage::zhTW));
    screen.settle();
    QVERIFY(shows("聊天", "聯絡人", "取消"));
    screen.grab(QStringLiteral("language_zh_TW"));

    // Back to the language the screen started in, which shows that a switch can also be undone on
    // live items.
    QVERIFY(language->setLanguage(AppLanguage::zhCN));
    screen.settle();
    QVERIFY(shows("聊天", "联系人", "取消"));
    // The same items all along: nothing was reloaded.
    QCOMPARE(screen.page(), page);
    QCOMPARE(screen.findObject(QStringLiteral("chatsTab")), chats);
}

QTEST_MAIN(TestLanguageScreen)
#include "tst_language_screen.moc"
