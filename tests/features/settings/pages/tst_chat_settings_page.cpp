/*
 * Exercises the chat settings page and its two picker sheets, comparing what is on screen with
 * what the notifiers hold and what the preferences store. ChatSettingsScreen loads the page under
 * a dialog host and offers the notifiers from the same container, so a test can act by clicking or
 * by changing the state behind the page. Preferences have to be filled before open(), since the
 * stored values are read as the page comes up. After a click or a state change the screen must
 * settle before it is read.
 */
#include <QtTest>

#include "core/state/provider_container.h"
#include "core/theme/chat_background_notifier.h"
#include "core/theme/theme_provider.h"
#include "features/settings/providers/bubble_color_notifier.h"
#include "features/settings/providers/bubble_color_provider.h"
#include "features/settings/providers/message_settings_notifier.h"
#include "features/settings/providers/message_settings_provider.h"
#include "support/argb_list.h"
#include "support/dialog_host_qml.h"
#include "support/recording_haptics.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The chat settings page (routed, or embedded in the desktop panel) under the dialog host,
// over the real preferences of the fixture, which the test may fill before opening.
struct ChatSettingsScreen
{
    ScreenFixture screen{QSize(560, 1000)};
    RecordingHaptics haptics;
    // A reference into the fixture above, so it has to be declared after it: members are
    // initialised in the order they are written.
    Preferences &preferences = screen.platform.preferences;

    bool open(bool embedded = false)
    {
        // The wrapper has to be told the names of the page's inputs; the value for "embedded" is
        // then passed under the same name when the QML is loaded.
        const QByteArray qml = pageUnderDialogsQml("Lanmere.Settings", "ChatSettingsPage", {"embedded"});
        if (!screen.loadQml(qml, {{QStringLiteral("embedded"), embedded}}))
            return false;
        screen.settle();
        return true;
    }
    std::shared_ptr<BubbleColorNotifier> bubbles() { return screen.container.read(bubbleColorProvider); }
    // The container's own notifier, the one the page listens to, so a change made through it
    // reaches the open page.
    std::shared_ptr<ChatBackgroundNotifier> background() { return screen.container.read(chatBackgroundProvider); }
    MessageSettings settings() { return screen.container.read(messageSettingsProvider)->state(); }

    bool isOn(const char *field) const
    {
        // The field is the suffix of the switch's object name and must belong to a switch on the
        // page, because the result is used without a check.
        return screen.find(QStringLiteral("chatSettingsSwitch_") + QLatin1String(field))->property("isOn").toBool();
    }
    QColor colorOf(const QString &objectName) const { return screen.find(objectName)->property("color").value<QColor>(); }
    bool sheetOpen(const char *objectName) const
    {
        // Sheets are popups and so not items in the visual tree, which is why they are looked up
        // as objects. One that does not exist counts as closed.
        QObject *sheet = screen.findObject(QString::fromLatin1(objectName));
        return sheet && sheet->property("opened").toBool();
    }
    // True only if the tile could be clicked and the sheet is open afterwards.
    bool openSheet(const char *tile, const char *sheet)
    {
        if (!screen.click(QString::fromLatin1(tile)))
            return false;
        screen.settle();
        return sheetOpen(sheet);
    }
    // Both sheets use the same name for their Done button, so only the sheet to be closed should
    // be open.
    bool closeSheet(const char *sheet)
    {
        if (!screen.click(QStringLiteral("pickerDoneButton")))
            return false;
        screen.settle();
        return !sheetOpen(sheet);
    }
    // The preset that wears the mark, or -1 when none or more than one do.
    int marked(const char *prefix, int count, const char *check) const
    {
        // With the mark on cell 3 alone the result is 3; with marks on 3 and 10 the second find
        // returns -1. Getting a real index therefore also proves that the mark is unique.
        int found = -1;
        for (int index = 0; index < count; ++index) {
            QQuickItem *cell = screen.find(QLatin1String(prefix) + QString::number(index));
            const QList<QQuickItem *> marks = cell ? cell->findChildren<QQuickItem *>(QString::fromLatin1(check)) : QList<QQuickItem *>();
            // isVisible() is false as well when a parent is hidden, so a closed sheet gives -1.
            // The sheet must be open for the answer to mean anything.
            if (marks.isEmpty() || !marks.first()->isVisible())
                continue;
            if (found >= 0)
                return -1;
            found = index;
        }
        return found;
    }
    int bubbleMark() const { return marked("bubblePreset_", BubbleColors::kPresetCount, "bubblePresetCheck"); }
    int backgroundMark() const
    {
        return marked("backgroundPreset_", ChatBackground::kPresetCount, "backgroundPresetCheck");
    }
};

} // namespace

// The chat settings page: its switches and font size, the wallpaper and bubble colour tiles,
// and the two picker sheets with the plain colour dialog.
class TestChatSettingsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstStartShowsTheDefaults_data();
    void firstStartShowsTheDefaults();
    void eachSwitchStoresItsField_data();
    void eachSwitchStoresItsField();
    void fontSizeOpensAtTheStoredSizeAndStoresEachStep();
    void backgroundSwatchFollowsTheWallpaper();
    void bubbleSheetMarksAndAppliesAPreset();
    void bubbleSheetOverAPlainWallpaper();
    void backgroundSheetAppliesGradientsAndPlainColours();
    void storedIndexBeyondTheTableMarksTheDefault();
};

void TestChatSettingsPage::firstStartShowsTheDefaults_data()
{
    QTest::addColumn<bool>("embedded");
    QTest::newRow("routed") << false;
    QTest::newRow("embedded") << true;
}

void TestChatSettingsPage::firstStartShowsTheDefaults()
{
    QFETCH(bool, embedded);
    // Nothing is stored here, so all that is shown comes from the defaults.
    ChatSettingsScreen s;
    s.screen.window().resize(560, embedded ? 760 : 820);
    QVERIFY(s.open(embedded));
    for (const char *field : {"showPreview", "showLinkPreview", "autoDownloadImages", "autoPlayGif"})
        QVERIFY2(s.isOn(field), field);
    // The one switch that starts off; the four above start on.
    QVERIFY(!s.isOn("autoDownloadVideos"));
    QCOMPARE(s.screen.find(QStringLiteral("fontSizeSlider"))->property("value").toDouble(), 16.0);
    for (const char *text : {"消息", "消息预览", "在通知中显示消息内容", "链接预览", "在消息中显示网页预览", "外观", "聊天背景",
                             "自定义聊天背景", "气泡颜色", "默认", "字体大小", "小", "大", "媒体", "自动下载图片", "自动下载视频",
                             "自动播放GIF"})
        QVERIFY2(s.screen.findText(QString::fromUtf8(text)), text);
    // The default pair, the same two colours that the bubble sheet previews with preset 10 marked.
    QCOMPARE(s.colorOf(QStringLiteral("bubbleIncomingCircle")), QColor(0xFFF5F3FFu));
    QCOMPARE(s.colorOf(QStringLiteral("bubbleOutgoingCircle")), QColor(0xFFDDD6FEu));
    // The title bar only as a page of its own.
    const auto *topBar = qobject_cast<QQuickItem *>(s.screen.find(QStringLiteral("page"))->property("topBar").value<QObject *>());
    QVERIFY(topBar);
    QCOMPARE(topBar->isVisible(), !embedded);
    QCOMPARE(s.screen.findText(QStringLiteral("聊天设置")) != nullptr, !embedded);
    s.screen.movePointerAway();
    s.screen.grabBothThemes(embedded ? QStringLiteral("chat_settings_embedded") : QStringLiteral("chat_settings"));
    QVERIFY2(s.screen.unnamedFocusables().isEmpty(), qPrintable(s.screen.unnamedFocusables().join(u' ')));
    // Starts at the first switch, so the stops before it, which differ between routed and
    // embedded, do not matter.
    const QStringList order = s.screen.tabOrder(s.screen.find(QStringLiteral("chatSettingsSwitch_showPreview")));
    // Top to bottom, every row on the way.
    QStringList expected{QStringLiteral("chatSettingsSwitch_showPreview"), QStringLiteral("chatSettingsSwitch_showLinkPreview"),
                         QStringLiteral("chatBackgroundTile"), QStringLiteral("bubbleColorTile"), QStringLiteral("fontSizeSlider"),
                         QStringLiteral("chatSettingsSwitch_autoDownloadImages"),
                         QStringLiteral("chatSettingsSwitch_autoDownloadVideos"), QStringLiteral("chatSettingsSwitch_autoPlayGif")};
    // Only the first eight stops are compared, as the order may go on to other controls after the
    // last switch.
    QCOMPARE(order.mid(0, expected.size()), expected);
}

void TestChatSettingsPage::eachSwitchStoresItsField_data()
{
    QTest::addColumn<QString>("field");
    // The preference key under which the field is stored. It is spelled out, since a changed key
    // would lose what users have saved.
    QTest::addColumn<QString>("key");
    QTest::newRow("preview") << "showPreview" << "msg_show_preview";
    QTest::newRow("link preview") << "showLinkPreview" << "msg_show_link_preview";
    QTest::newRow("images") << "autoDownloadImages" << "msg_auto_download_images";
    QTest::newRow("videos") << "autoDownloadVideos" << "msg_auto_download_videos";
    QTest::newRow("gif") << "autoPlayGif" << "msg_auto_play_gif";
}

void TestChatSettingsPage::eachSwitchStoresItsField()
{
    QFETCH(QString, field);
    QFETCH(QString, key);
    ChatSettingsScreen s;
    QVERIFY(s.open());
    // Read from the screen instead of assumed, because the defaults differ: the video switch goes
    // from off to on, the others from on to off.
    const bool before = s.isOn(field.toLatin1().constData());
    QVERIFY(s.screen.click(QStringLiteral("chatSettingsSwitch_") + field));
    s.screen.settle();
    QCOMPARE(s.isOn(field.toLatin1().constData()), !before);
    QCOMPARE(s.preferences.getBool(key), std::optional<bool>(!before));
    // Only that one key was written.
    QCOMPARE(s.preferences.keys(), QStringList{key});
}

void TestChatSettingsPage::fontSizeOpensAtTheStoredSizeAndStoresEachStep()
{
    ChatSettingsScreen s;
    // Stored before the page opens, and away from the default of 16, so that 22 can only have come
    // from the preferences.
    s.preferences.setDouble(QStringLiteral("msg_font_size"), 22.0);
    QVERIFY(s.open());
    QQuickItem *slider = s.screen.find(QStringLiteral("fontSizeSlider"));
    QCOMPARE(slider->property("value").toDouble(), 22.0);
    // Key presses go to the item with focus.
    slider->forceActiveFocus(Qt::TabFocusReason);
    // Every step on the way down is stored as it passes.
    for (const double size : {20.0, 18.0, 16.0, 14.0, 12.0, 12.0}) {
        s.screen.key(Qt::Key_Left);
        s.screen.settle();
        QCOMPARE(s.preferences.getDouble(QStringLiteral("msg_font_size")), std::optional<double>(size));
        QCOMPARE(slider->property("value").toDouble(), size);
    }
    // The shared state has to agree with the store, since other readers take the size from there.
    QCOMPARE(s.settings().fontSize, 12.0);
}

void TestChatSettingsPage::backgroundSwatchFollowsTheWallpaper()
{
    ChatSettingsScreen s;
    QVERIFY(s.open());
    // Looks the swatch up on each call, so every comparison reads the current colours.
    const auto swatch = [&s] { return argbOf(s.screen.find(QStringLiteral("chatBackgroundSwatch"))->property("colors")); };
    // With nothing stored, the wallpaper is preset 10.
    QCOMPARE(swatch(), (ChatBackground::presetColors(10)));
    s.background()->setGradient(ChatBackground::presetColors(3), 3);
    s.screen.settle();
    QCOMPARE(swatch(), (ChatBackground::presetColors(3)));
    s.background()->setSolidColor(0xFFCCE5D6);
    s.screen.settle();
    // A plain colour shows up as a list of one.
    QCOMPARE(swatch(), QList<quint32>{0xFFCCE5D6});
    // A picture has neither: the fixed swatch colour.
    s.background()->setState(ChatBackground::image(QStringLiteral("/tmp/wallpaper.png")));
    s.screen.settle();
    QCOMPARE(swatch(), QList<quint32>{0xFFE8D5E0});
}

void TestChatSettingsPage::bubbleSheetMarksAndAppliesAPreset()
{
    ChatSettingsScreen s;
    QVERIFY(s.open());
    QVERIFY(s.openSheet("bubbleColorTile", "bubbleColorPicker"));
    // Preset 10 is marked although no index is stored yet.
    QCOMPARE(s.bubbleMark(), 10);
    QCOMPARE(s.colorOf(QStringLiteral("previewOutgoing")), QColor(0xFFDDD6FEu));
    QCOMPARE(s.colorOf(QStringLiteral("previewIncoming")), QColor(0xFFF5F3FFu));
    QVERIFY(s.screen.findText(QStringLiteral("气泡颜色")));
    QVERIFY(s.screen.findText(QStringLiteral("预设配色")));
    QVERIFY2(s.screen.unnamedFocusables().isEmpty(), qPrintable(s.screen.unnamedFocusables().join(u' ')));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("bubble_color_picker"));

    QVERIFY(s.screen.click(QStringLiteral("bubblePreset_3")));
    s.screen.settle();
    // One light haptic for the pick; opening the sheet gave none.
    QCOMPARE(s.haptics.calls, QStringList{"light"});
    QCOMPARE(s.bubbleMark(), 3);
    QVERIFY(s.sheetOpen("bubbleColorPicker"));
    // The colours are read as 64-bit numbers because an opaque one does not fit a signed 32-bit
    // integer: 0xFFD5F5E3 is 4292212195.
    QCOMPARE(s.preferences.getInt(QStringLiteral("bubble_outgoing_color")), std::optional<qint64>(0xFFD5F5E3));
    QCOMPARE(s.preferences.getInt(QStringLiteral("bubble_incoming_color")), std::optional<qint64>(0xFFF0FFF0));
    // The index is stored beside the two colours; the sheet needs it to know which preset to mark.
    QCOMPARE(s.preferences.getInt(QStringLiteral("bubble_preset_index")), std::optional<qint64>(3));
    // The preview and the page's tile follow at once; the tile still reads "默认".
    QCOMPARE(s.colorOf(QStringLiteral("previewOutgoing")), QColor(0xFFD5F5E3u));
    QCOMPARE(s.colorOf(QStringLiteral("bubbleOutgoingCircle")), QColor(0xFFD5F5E3u));
    QCOMPARE(s.colorOf(QStringLiteral("bubbleIncomingCircle")), QColor(0xFFF0FFF0u));
    QVERIFY(s.screen.findText(QStringLiteral("默认")));

    // Closed and opened again to show that the mark follows the chosen preset and is not merely
    // left over from the click.
    QVERIFY(s.closeSheet("bubbleColorPicker"));
    QVERIFY(s.openSheet("bubbleColorTile", "bubbleColorPicker"));
    QCOMPARE(s.bubbleMark(), 3);
}

void TestChatSettingsPage::bubbleSheetOverAPlainWallpaper()
{
    ChatSettingsScreen s;
    QVERIFY(s.open());
    // Found anew on each call, as the sheet is closed and reopened between the reads.
    const auto preview = [&s] { return s.screen.find(QStringLiteral("bubblePreview")); };
    QVERIFY(s.openSheet("bubbleColorTile", "bubbleColorPicker"));
    // Over a gradient wallpaper the preview borrows its colours and runs from top to bottom.
    QCOMPARE(argbOf(preview()->property("colors")), (ChatBackground::presetColors(10)));
    QVERIFY(!preview()->property("horizontal").toBool());
    QVERIFY(s.closeSheet("bubbleColorPicker"));

    s.background()->setSolidColor(0xFFD8D0E5);
    QVERIFY(s.openSheet("bubbleColorTile", "bubbleColorPicker"));
    // A plain wallpaper is not previewed as such: three fixed colours, none of them the one just
    // set, run from left to right.
    QCOMPARE(argbOf(preview()->property("colors")), (QList<quint32>{0xFFE8D5E0, 0xFFD4C5E0, 0xFFC5D0E8}));
    QVERIFY(preview()->property("horizontal").toBool());
    QVERIFY(s.closeSheet("bubbleColorPicker"));

    // The background sheet shows its marked gradient whatever is in force.
    QVERIFY(s.openSheet("chatBackgroundTile", "backgroundPicker"));
    // Setting a plain colour does not touch the gradient's index, so preset 10 keeps its mark
    // although it is not in force.
    QCOMPARE(s.backgroundMark(), 10);
    QCOMPARE(argbOf(s.screen.find(QStringLiteral("backgroundPreview"))->property("colors")),
             (ChatBackground::presetColors(10)));
}

void TestChatSettingsPage::backgroundSheetAppliesGradientsAndPlainColours()
{
    ChatSettingsScreen s;
    QVERIFY(s.open());
    QVERIFY(s.openSheet("chatBackgroundTile", "backgroundPicker"));
    QCOMPARE(s.backgroundMark(), 10);
    QVERIFY(s.screen.findText(QStringLiteral("聊天背景")));
    QVERIFY(s.screen.findText(QStringLiteral("你好！今天怎么样？")));
    QVERIFY2(s.screen.unnamedFocusables().isEmpty(), qPrintable(s.screen.unnamedFocusables().join(u' ')));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("background_picker"));

    QVERIFY(s.screen.click(QStringLiteral("backgroundPreset_5")));
    s.screen.settle();
    QCOMPARE(s.haptics.calls, QStringList{"light"});
    QCOMPARE(s.backgroundMark(), 5);
    QCOMPARE(s.background()->state(), ChatBackground::linear(ChatBackground::presetColors(5)));
    // The index is kept next to the colours, since the state compared above is built from the
    // colours alone.
    QCOMPARE(s.background()->gradientIndex(), qint64(5));
    // The swatch lies on the page behind the sheet and changes while the sheet is still open.
    QCOMPARE(argbOf(s.screen.find(QStringLiteral("chatBackgroundSwatch"))->property("colors")),
             (ChatBackground::presetColors(5)));

    // Down to the two buttons under the grid, as the wheel takes the user there.
    QQuickItem *list = s.screen.find(QStringLiteral("backgroundPickerList"));
    // The furthest scroll position is the content's height less the visible height: 900 in a view
    // of 600 would give 300.
    list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
    s.screen.settle();
    s.screen.grab(QStringLiteral("background_picker_buttons_light"));
    // The album button has nothing behind it.
    QVERIFY(s.screen.click(QStringLiteral("albumButton")));
    s.screen.settle();
    // Pressing it neither closes the sheet nor changes the wallpaper.
    QVERIFY(s.sheetOpen("backgroundPicker"));
    QCOMPARE(s.background()->state(), ChatBackground::linear(ChatBackground::presetColors(5)));

    QVERIFY(s.screen.click(QStringLiteral("solidColorButton")));
    s.screen.settle();
    // The pointer is kept and read again after the pick, when the dialog has closed but still
    // exists.
    QObject *dialog = s.screen.findObject(QStringLiteral("solidColorDialog"));
    QVERIFY(dialog && dialog->property("opened").toBool());
    QVERIFY(s.screen.findText(QStringLiteral("选择纯色背景")));
    QVERIFY2(s.screen.unnamedFocusables().isEmpty(), qPrintable(s.screen.unnamedFocusables().join(u' ')));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("solid_color_dialog"));
    QVERIFY(s.screen.click(QStringLiteral("solidColor_1")));
    s.screen.settle();
    // A pick closes the dialog at once, without a separate confirmation, unlike the sheets, which
    // stay open until Done.
    QVERIFY(!dialog->property("opened").toBool());
    QCOMPARE(s.background()->state(), ChatBackground::solid(0xFFCCE5D6));
    // The stored type decides which kind of wallpaper is in force; the gradient's index remains
    // alongside it.
    QCOMPARE(s.preferences.getString(QStringLiteral("chat_bg_type")), std::optional<QString>(QStringLiteral("solid")));
    // The sheet stays, its mark and preview on the last gradient.
    QVERIFY(s.sheetOpen("backgroundPicker"));
    QCOMPARE(s.backgroundMark(), 5);
    QCOMPARE(argbOf(s.screen.find(QStringLiteral("backgroundPreview"))->property("colors")),
             (ChatBackground::presetColors(5)));
    // The page's swatch shows the plain colour now in force, while the sheet's own preview still
    // shows gradient 5.
    QCOMPARE(argbOf(s.screen.find(QStringLiteral("chatBackgroundSwatch"))->property("colors")),
             QList<quint32>{0xFFCCE5D6});
}

void TestChatSettingsPage::storedIndexBeyondTheTableMarksTheDefault()
{
    ChatSettingsScreen s;
    // Written before open(), as values left in the store by an earlier run would be.
    s.preferences.setString(QStringLiteral("chat_bg_type"), QStringLiteral("gradient"));
    s.preferences.setInt(QStringLiteral("chat_bg_gradient_index"), 30);
    // The two indexes miss on opposite sides, 30 above the table and -2 below it, so both ends of
    // the range check are covered.
    s.preferences.setInt(QStringLiteral("bubble_preset_index"), -2);
    QVERIFY(s.open());
    QVERIFY(s.openSheet("chatBackgroundTile", "backgroundPicker"));
    // The notifier keeps the 30 as it was stored; only the sheet falls back, marking preset 10
    // instead of none.
    QCOMPARE(s.background()->gradientIndex(), qint64(30));
    QCOMPARE(s.backgroundMark(), 10);
    // The first sheet has to go before the other tile can be clicked.
    QVERIFY(s.closeSheet("backgroundPicker"));
    QVERIFY(s.openSheet("bubbleColorTile", "bubbleColorPicker"));
    QCOMPARE(s.bubbleMark(), 10);
}

QTEST_MAIN(TestChatSettingsPage)
#include "tst_chat_settings_page.moc"
