/*
 * Runs the emoji picker panel in its real view on an EmojiPanelFixture, whose JSON record plays
 * the server's emoji store and whose getDelays hold replies back on the fixture's clock. A typical
 * case sets the record, loads the panel, clicks or presses keys, lets the screen settle, and then
 * compares the model's tabs and codes, the shown cells, the picks handed on and the stored
 * preferences. A record changed after load() needs another load to reach the panel. Picks are
 * noted as the code followed by "|animated" or "|plain".
 */
#include <QtTest>

#include "core/constants/emoji_animations.h"
#include "core/router/app_router.h"
#include "features/chat/services/emoji_store_service.h"
#include "shared/widgets/emoji_picker/emoji_panel_cells.h"
#include "shared/widgets/emoji_picker/emoji_picker_panel_model.h"
#include "support/custom_emoji_cases.h"
#include "support/heap_text.h"
#include "support/log_capture.h"
#include "support/png_bytes.h"
#include "support/task_result.h"
#include "shared/widgets/emoji_panel_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kJoy = QStringLiteral("😂");

// Waits in the event loop for up to five seconds of real time; false means the task had not ended
// by then. The task is moved in because a QCoro task cannot be copied.
bool runToEnd(QCoro::Task<> task)
{
    auto ended = started(std::move(task));
    return QTest::qWaitFor([&] { return ended->has_value(); }, 5000);
}


} // namespace

class TestEmojiPickerPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tabsFollowTheInstalledPacksTheCatalogueKnows_data();
    void tabsFollowTheInstalledPacksTheCatalogueKnows();
    void aWidePanelTakesMoreColumnsNotBiggerCells();
    void progressUntilTheFirstLoadEnds();
    void favouritesShowEachCodeByItsKind();
    void animatedPicksAreHandedOnAndRecorded();
    void customPicksFollowWhereThePictureLives_data();
    void customPicksFollowWhereThePictureLives();
    void backspaceIsHandedOnAndRecordsNothing();
    void holdRightClickAndMenuKeyToggleAFavourite();
    void closingTheStoreReloadsAndKeepsAValidTab_data();
    void closingTheStoreReloadsAndKeepsAValidTab();
    void theStoreOpensOnTheAskedTab();
    void theLastLoadToEndWins();
    void aLoadEndingAfterThePanelHasGoneIsDropped();
    void keyboardAndNames();
    void eachTabKindInBothThemes();
};

void TestEmojiPickerPanel::tabsFollowTheInstalledPacksTheCatalogueKnows_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("no packs") << QByteArray(R"({"installed_pack_ids":[]})") << QStringList{"emoji", "favorites"};
    // The tabs keep the order of the record, nature before faces, and an id the catalogue lacks
    // takes no place among them.
    QTest::newRow("stored order, unknown ids left out")
        << QByteArray(R"({"installed_pack_ids":["animated_nature","no_such_pack","animated_faces"]})")
        << QStringList{"emoji", "favorites", "pack:animated_nature", "pack:animated_faces"};
}

void TestEmojiPickerPanel::tabsFollowTheInstalledPacksTheCatalogueKnows()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, tabs);
    EmojiPanelFixture f;
    f.setRecord(record.toStdString());
    QVERIFY(f.load());
    QCOMPARE(f.tabKeys(), tabs);
    QCOMPARE(f.screen.findAll(QStringLiteral("emojiTabStrip")).size(), 1);
    for (int i = 0; i < tabs.size(); ++i)
        QVERIFY(f.screen.find(QStringLiteral("emojiTab") + QString::number(i)));
    // Asks for one index past the end, so a surplus tab would be noticed too.
    QVERIFY(!f.screen.find(QStringLiteral("emojiTab") + QString::number(tabs.size())));

    // The emoji tab: the whole table in its order, six to a row.
    QAbstractItemModel *cells = f.model()->tabList().constFirst().cells;
    QCOMPARE(cells->rowCount(), 117);
    QCOMPARE(cells->index(0, 0).data(cells->roleNames().key("emoji")).toString(), kJoy);
    auto *grid = f.screen.find(QStringLiteral("emojiPage0"));
    QVERIFY(grid);
    // Cells are rounded down to whole pixels so that six fit: a grid 380 wide gives 63 each, 378
    // in all, where rounding up would push the sixth to the next row.
    QCOMPARE(grid->property("cellWidth").toReal(), std::floor(grid->width() / 6));
}

void TestEmojiPickerPanel::aWidePanelTakesMoreColumnsNotBiggerCells()
{
    EmojiPanelFixture f;
    QVERIFY(f.load());
    auto *grid = f.screen.find(QStringLiteral("emojiPage0"));
    QVERIFY(grid);

    // The width is changed on the panel's parent and the panel has to follow it.
    QQuickItem *root = f.screen.find(QStringLiteral("panel"))->parentItem();
    root->setWidth(380);
    f.screen.settle();
    QCOMPARE(grid->property("cellWidth").toReal(), std::floor(grid->width() / 6));

    // Six columns over more than 1000 pixels would make cells wider than 166. Staying between 60
    // and 80 means the extra width went into more than twelve columns.
    root->setWidth(1400);
    f.screen.settle();
    QVERIFY(grid->width() > 1000);
    QVERIFY(grid->property("cellWidth").toReal() < 80);
    QVERIFY(grid->property("cellWidth").toReal() > 60);
}

void TestEmojiPickerPanel::progressUntilTheFirstLoadEnds()
{
    EmojiPanelFixture f;
    f.getDelays = {2s};
    // Loaded by hand and not through f.load(), so that the panel can be looked at while its first
    // reply is held back.
    QVERIFY(f.screen.loadQml("import QtQuick\nimport Lanmere.Core\nimport Lanmere.Kit\nEmojiPickerPanel { objectName: \"panel\" }\n"));
    f.screen.settle();
    QVERIFY(f.screen.find(QStringLiteral("emojiPanelProgress"))->isVisible());
    QVERIFY(!f.screen.find(QStringLiteral("emojiPanelContent"))->isVisible());
    f.screen.clock.advance(2s);
    f.screen.settle();
    QVERIFY(!f.screen.find(QStringLiteral("emojiPanelProgress"))->isVisible());
    QVERIFY(f.screen.find(QStringLiteral("emojiPanelContent"))->isVisible());
}

void TestEmojiPickerPanel::favouritesShowEachCodeByItsKind()
{
    EmojiPanelFixture f;
    QVERIFY(f.load());
    // Tab 1 holds the favourites. The pointer is used again after loadData() below, so a reload
    // has to refill this model and not replace it.
    QAbstractItemModel *cells = f.model()->tabList().at(1).cells;
    QCOMPARE(cells->rowCount(), 1); // no favourites: "制作" alone
    f.model()->goPage(1);
    f.screen.settle();
    QVERIFY(f.screen.find(cellName("create")));
    QVERIFY(f.screen.findText(QStringLiteral("制作")));

    // "custom:gone" has no entry among the custom emojis, which is the case behind the "empty"
    // cell expected below. "<server>" stands in for the backend's address, known only at run time.
    f.setRecord(R"({"favorite_codes":["emoji:😂","emoji:🫠","custom:c1","custom:gone"],
                    "custom_emojis":[{"id":"c1","path":"<server>/media/c1.png","created_at":"2024-03-01T10:00:00Z"}]})");
    f.screen.backend.setRoute("GET", "/media/c1.png", FakeReply::raw(pngBytes(Qt::darkCyan, QSize(64, 64)), "image/png"));
    // The record goes through its text form, because the address has to be put in wherever the
    // mark stands.
    f.record = EmojiPanelFixture::parsed(
        QString::fromStdString(boost::json::serialize(f.record)).replace("<server>", f.screen.backend.baseUrl()).toStdString());
    f.model()->loadData();
    f.screen.settle();
    QStringList shown;
    const QHash<int, QByteArray> roles = cells->roleNames();
    for (int row = 0; row < cells->rowCount(); ++row) {
        const QModelIndex at = cells->index(row, 0);
        // Each row becomes kind:emoji or id:picture:heart. For 😂 that is
        // "animated:😂:animation:heart"; a cell without an animation asset reads "text" in the
        // third place.
        shown.append(at.data(roles.key("cellKind")).toString() + u':' + at.data(roles.key("emoji")).toString()
                     + at.data(roles.key("customId")).toString() + u':'
                     + (at.data(roles.key("asset")).toString().isEmpty() ? "text" : "animation") + u':'
                     + (at.data(roles.key("favorite")).toBool() ? "heart" : "-"));
    }
    // The create cell comes first and the codes follow in the record's order. The code with
    // nothing behind it keeps its place but carries no heart.
    QCOMPARE(shown, (QStringList{"create::text:-", "animated:😂:animation:heart", "animated:🫠:text:heart",
                                 "custom:c1:text:heart", "empty::text:-"}));
    // Five to a row; the emoji outside the table shows as its glyph.
    auto *grid = f.screen.find(QStringLiteral("emojiPage1"));
    QCOMPARE(grid->property("cellWidth").toReal(), std::floor(grid->width() / 5));
    QVERIFY(f.screen.findText(QStringLiteral("🫠")));
}

void TestEmojiPickerPanel::animatedPicksAreHandedOnAndRecorded()
{
    EmojiPanelFixture f;
    QStringList recent;
    // Fills the list with "0" to "29". Two picks go to the front, the latest first, and the length
    // stays 30, so "28" and "29" drop off the end.
    for (int i = 0; i < 30; ++i)
        recent.append(QString::number(i));
    f.screen.platform.preferences.setStringList(QStringLiteral("recent_emojis"), recent);
    f.setRecord(R"({"favorite_codes":["emoji:🫠"]})");
    QVERIFY(f.load());

    QVERIFY(f.screen.click(cellName(kJoy)));
    f.model()->goPage(1);
    f.screen.settle();
    // Cells on the favourites page are named by the whole code, those on the emoji page by the
    // bare emoji.
    QVERIFY(f.screen.click(cellName(QStringLiteral("emoji:🫠"))));
    QCOMPARE(f.picked(), (QStringList{kJoy + "|animated", "🫠|animated"}));
    QCOMPARE(f.haptics.calls, (QStringList{"selection", "selection"}));
    const QStringList now = f.screen.platform.preferences.getStringList(QStringLiteral("recent_emojis")).value();
    QCOMPARE(now.size(), 30);
    QCOMPARE(now.mid(0, 3), (QStringList{"🫠", kJoy, "0"}));
    // Recent emojis stay in the local preferences; picking sends nothing about them to the server.
    QVERIFY(f.screen.backend.expectNoRequest(QString::fromLatin1(EmojiPanelFixture::storePath) + "/recent"));
}

// The rows come from the shared custom emoji cases, and each says where the picture lives, which
// code a pick should give and whether the picture shows.
void TestEmojiPickerPanel::customPicksFollowWhereThePictureLives_data()
{
    CustomEmojiCase::addColumns();
    CustomEmojiCase::addRows();
}

void TestEmojiPickerPanel::customPicksFollowWhereThePictureLives()
{
    QFETCH(QString, path);
    QFETCH(QString, remote);
    QFETCH(QString, code);
    QFETCH(bool, pictureShows);
    EmojiPanelFixture f;
    f.screen.backend.setRoute("GET", "/media/e.png", FakeReply::raw(pngBytes(Qt::darkCyan, QSize(64, 64)), "image/png"));
    const QString server = f.screen.backend.baseUrl();
    const boost::json::object item = CustomEmojiCase{path, remote}.record(server, f.customFolder());
    QVERIFY(!item.empty());
    // The expected code holds marks for the server address and the custom folder, which are known
    // only once the fixture runs.
    code = CustomEmojiCase::resolved(code, server, f.customFolder());
    f.record = boost::json::object{{"favorite_codes", boost::json::array{"custom:c1"}},
                                   {"custom_emojis", boost::json::array{item}}};
    // A picture that fails is the view's warning; it is expected here, and only it.
    std::optional<LogCapture> log;
    // The log is caught only in rows whose picture fails. It has to start before load(), since the
    // warning can come as soon as the tile asks for its picture.
    if (!pictureShows)
        log.emplace();
    QVERIFY(f.load());
    // Its picture: the local copy, the web URL, else the server's media, never a file elsewhere.
    const QUrl image = f.model()->tabList().at(1).cells->index(1, 0).data(
        f.model()->tabList().at(1).cells->roleNames().key("image")).toUrl();
    QVERIFY2(!image.isLocalFile() || image.toLocalFile().startsWith(f.customFolder()), qPrintable(image.toString()));
    f.model()->goPage(1);
    f.screen.settle();
    QQuickItem *cell = f.screen.find(cellName(QStringLiteral("custom:c1")));
    QVERIFY(cell);
    // The picture loads in the background, so the mark is waited for in failing rows.
    QTRY_COMPARE(f.partOfCell("custom:c1", "brokenImage")->isVisible(), !pictureShows);
    if (log) {
        log->stop();
        QVERIFY(CustomEmojiCase::onlyPictureFailures(log->lines(), QStringLiteral("CustomEmojiTile.qml")));
    }

    QVERIFY(f.screen.click(cellName(QStringLiteral("custom:c1"))));
    // An empty expected code means that nothing can be handed on: the click still gives its haptic
    // tick, but no pick follows.
    QCOMPARE(f.picked(), code.isEmpty() ? QStringList() : QStringList{code + "|plain"});
    QCOMPARE(f.haptics.calls, QStringList{"selection"});
}

void TestEmojiPickerPanel::backspaceIsHandedOnAndRecordsNothing()
{
    EmojiPanelFixture f;
    QVERIFY(f.load());
    QVERIFY(f.screen.click(QStringLiteral("emojiBackspaceButton")));
    QCOMPARE(f.picked(), QStringList{"BACKSPACE|plain"});
    // The key must not exist at all; an empty list stored under it would fail here.
    QVERIFY(!f.screen.platform.preferences.getStringList(QStringLiteral("recent_emojis")).has_value());
}

// Goes through the three ways to toggle a favourite. Hold adds the second emoji and takes it away
// again, a right click adds the first, and the menu key removes it, so each step starts from what
// the previous one left.
void TestEmojiPickerPanel::holdRightClickAndMenuKeyToggleAFavourite()
{
    EmojiPanelFixture f;
    QVERIFY(f.load());
    // Press-and-hold (the pointer area's own timer is real time: its signal is given here).
    const QString second = EmojiAnimations::table().at(1).emoji;
    QObject *area = f.partOfCell(second, "holdArea");
    QVERIFY(area);
    // The signal takes a pointer to a mouse event and gets a null one. QGenericArgument wants the
    // address of the argument's value, hence the pointer to this variable.
    void *noEvent = nullptr;
    QVERIFY(QMetaObject::invokeMethod(area, "pressAndHold", QGenericArgument("QQuickMouseEvent*", &noEvent)));
    f.screen.settle();
    QCOMPARE(f.model()->favoriteCodes(), QStringList{"emoji:" + second});
    QVERIFY(f.partOfCell(second, "favoriteBadge")->isVisible());
    QVERIFY(QMetaObject::invokeMethod(area, "pressAndHold", QGenericArgument("QQuickMouseEvent*", &noEvent)));
    f.screen.settle();
    QVERIFY(f.model()->favoriteCodes().isEmpty());

    QVERIFY(f.screen.click(cellName(kJoy), Qt::RightButton));
    f.screen.settle();
    QCOMPARE(f.model()->favoriteCodes(), QStringList{"emoji:" + kJoy});
    QVERIFY(f.partOfCell(kJoy, "favoriteBadge")->isVisible());
    // The create cell and the new favourite.
    QCOMPARE(f.model()->tabList().at(1).cells->rowCount(), 2);
    QVERIFY(f.picked().isEmpty());
    // The change also reached the server's record, not just the panel.
    QCOMPARE(f.record.at("favorite_codes").as_array().size(), 1u);

    // From the keyboard: the grid's current cell, by the menu key.
    auto *grid = f.screen.find(QStringLiteral("emojiPage0"));
    // The grid's current cell is still the first, 😂, which the right click made a favourite, so
    // the menu key takes it off again.
    grid->forceActiveFocus();
    f.screen.key(Qt::Key_Menu);
    f.screen.settle();
    QVERIFY(f.model()->favoriteCodes().isEmpty());
    QVERIFY(!f.partOfCell(kJoy, "favoriteBadge")->isVisible());
}

void TestEmojiPickerPanel::closingTheStoreReloadsAndKeepsAValidTab_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("shownTab");
    // Three tabs remain, so index 3 is out of range and the selection falls back to 0.
    QTest::newRow("fourth tab, its pack removed") << 3 << "animated_nature" << 0 << "emoji";
    // The selected pack is still installed but has moved from index 3 to 2. The selection is kept
    // by index and not by pack, so this falls back to 0 as well.
    QTest::newRow("fourth tab, the other pack removed") << 3 << "animated_faces" << 0 << "emoji";
    // Index 2 is still valid and stays selected; the nature pack has moved up into it.
    QTest::newRow("third tab, its pack removed") << 2 << "animated_faces" << 2 << "pack:animated_nature";
}

void TestEmojiPickerPanel::closingTheStoreReloadsAndKeepsAValidTab()
{
    QFETCH(int, selected);
    QFETCH(QString, removed);
    QFETCH(int, after);
    QFETCH(QString, shownTab);
    EmojiPanelFixture f;
    f.setRecord(R"({"installed_pack_ids":["animated_faces","animated_nature"]})");
    QVERIFY(f.load());
    QVERIFY(f.screen.click(QStringLiteral("emojiTab") + QString::number(selected)));
    f.screen.settle();
    QCOMPARE(f.model()->currentIndex(), selected);

    QVERIFY(f.screen.click(QStringLiteral("myPacksEntry")));
    auto router = f.screen.container.read(appRouterProvider);
    QCOMPARE(router->pages().constLast().route.page, QStringLiteral("EmojiStorePage"));
    // The pack is removed through the service while the store page is on top, so the panel has no
    // hand in the change.
    QVERIFY(runToEnd(EmojiStoreService::removePack(removed)));
    f.screen.settle();
    QCOMPARE(f.model()->tabList().size(), 4); // nothing reloads while the store is open
    // Closing the store page is what sets off the reload.
    router->pop();
    f.screen.settle();

    QCOMPARE(f.model()->tabList().size(), 3);
    QCOMPARE(f.model()->currentIndex(), after);
    QCOMPARE(f.tabKeys().at(after), shownTab);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.screen.find(QStringLiteral("emojiTab") + QString::number(i))->property("selected").toBool(),
                 i == after);
    // The page view shows that tab's page in full.
    QVERIFY(f.showsPageInFull(after));
}

void TestEmojiPickerPanel::theStoreOpensOnTheAskedTab()
{
    EmojiPanelFixture f;
    QVERIFY(f.load());
    auto router = f.screen.container.read(appRouterProvider);
    // Each way into the store with the tab it has to ask for as "initialTab".
    const struct
    {
        const char *button;
        int tab;
    } entries[] = {{"emojiStoreButton", 0}, {"storeSearchEntry", 0}, {"myPacksEntry", 1}, {"emojiCell_create", 2}};
    for (const auto &entry : entries) {
        // The create cell lives on the favourites page, which has to be shown before it can be
        // clicked.
        if (entry.tab == 2) {
            f.model()->goPage(1);
            f.screen.settle();
        }
        QVERIFY(f.screen.click(QString::fromLatin1(entry.button)));
        // The page under the panel plus the store. The pop below restores that, so the next entry
        // starts from the same stack.
        QCOMPARE(router->pages().size(), 2);
        QCOMPARE(router->pages().constLast().route.inputs.value("initialTab").toInt(), entry.tab);
        router->pop();
        f.screen.settle();
    }
}

// Pins down which of two overlapping loads counts: the one that ends last, even if it was asked
// first. The first is asked with one favourite and takes 2 s, the second with two favourites and
// takes 1 s, so the panel shows two and then goes back to one.
void TestEmojiPickerPanel::theLastLoadToEndWins()
{
    EmojiPanelFixture f;
    QVERIFY(f.load());
    // Two loads overlap: the first is answered later, with the record as it was when asked.
    f.setRecord(R"({"favorite_codes":["emoji:😂"]})");
    f.getDelays = {2s};
    f.model()->loadData();
    // The second request counted from the start, as load() made the first. It has to arrive before
    // the record changes, so that its reply carries the single favourite.
    QVERIFY(f.screen.backend.waitForRequests(QString::fromLatin1(EmojiPanelFixture::storePath), 2));
    f.setRecord(R"({"favorite_codes":["emoji:😂","emoji:😭"]})");
    f.getDelays = {1s};
    f.model()->loadData();
    QVERIFY(f.screen.backend.waitForRequests(QString::fromLatin1(EmojiPanelFixture::storePath), 3));
    f.screen.clock.advance(1s);
    f.screen.settle();
    QCOMPARE(f.model()->favoriteCodes().size(), 2);
    f.screen.clock.advance(1s);
    f.screen.settle();
    QCOMPARE(f.model()->favoriteCodes(), QStringList{"emoji:😂"});
    // The create cell and the one favourite of the load that ended last.
    QCOMPARE(f.model()->tabList().at(1).cells->rowCount(), 2);
}

void TestEmojiPickerPanel::aLoadEndingAfterThePanelHasGoneIsDropped()
{
    EmojiPanelFixture f;
    QVERIFY(f.load());
    f.setRecord(R"({"installed_pack_ids":["animated_faces"]})");
    f.getDelays = {1s};
    // Starts saving a favourite, and the panel is unloaded while the delayed reply is still to
    // come. The late end must not touch the panel that has gone.
    QVERIFY(f.screen.click(cellName(kJoy), Qt::RightButton));
    f.screen.unload();
    f.screen.clock.advance(1s);
    f.screen.settle();
    // The store's own work went on: the favourite is saved and the server's copy kept.
    QCOMPARE(f.screen.platform.preferences.getStringList(QStringLiteral("favorite_emoji_codes")).value(),
             QStringList{"emoji:" + kJoy});
}

void TestEmojiPickerPanel::keyboardAndNames()
{
    EmojiPanelFixture f;
    f.setRecord(R"({"installed_pack_ids":["animated_faces"]})");
    QVERIFY(f.load());
    // Joined into one text so that a failure prints the names concerned.
    QCOMPARE(f.screen.unnamedFocusables().join(','), QString());
    const QStringList order = f.screen.tabOrder(f.screen.find(QStringLiteral("emojiStoreButton")));
    // The grid is a single stop in the tab order, reached at its current cell; the arrow keys move
    // on from there.
    QCOMPARE(order.join(','), QStringList({"emojiStoreButton", "emojiTab0", "emojiTab1", "emojiTab2", "emojiBackspaceButton",
                                 "storeSearchEntry", "myPacksEntry", cellName(kJoy)}).join(','));
    // The grid hands the focus to its current cell; Enter picks it.
    f.screen.find(QStringLiteral("emojiPage0"))->forceActiveFocus();
    // One step right from the first cell makes the table's second emoji the current one.
    f.screen.key(Qt::Key_Right);
    f.screen.key(Qt::Key_Return);
    QCOMPARE(f.picked().size(), 1);
    QCOMPARE(f.picked().constFirst(), EmojiAnimations::table().at(1).emoji + "|animated");
}

void TestEmojiPickerPanel::eachTabKindInBothThemes()
{
    EmojiPanelFixture f;
    f.setRecord(R"({"installed_pack_ids":["animated_animals"],"favorite_codes":["emoji:😂","emoji:🫠","custom:c1","custom:c2"],
                    "custom_emojis":[{"id":"c1","path":"/nowhere/c1.png","created_at":"2024-03-01T10:00:00Z"},
                                     {"id":"c2","path":"<server>/media/c2.png","created_at":"2024-03-01T10:00:00Z"}]})");
    f.screen.backend.setRoute("GET", "/media/c2.png", FakeReply::raw(pngBytes(Qt::darkCyan, QSize(64, 64)), "image/png"));
    f.record = EmojiPanelFixture::parsed(
        QString::fromStdString(boost::json::serialize(f.record)).replace("<server>", f.screen.backend.baseUrl()).toStdString());
    // The picture of c1 is nowhere: its tile shows the broken-image mark (and the view warns).
    LogCapture log;
    QVERIFY(f.load());
    const char *names[] = {"emoji_picker_panel_emoji", "emoji_picker_panel_favorites", "emoji_picker_panel_pack"};
    for (int tab = 0; tab < 3; ++tab) {
        QVERIFY(f.screen.click(QStringLiteral("emojiTab") + QString::number(tab)));
        f.screen.settle();
        // Both pictures have to be settled, one broken and one shown, before the log is closed and
        // read; otherwise a late warning would escape the check and the grab could catch a
        // half-loaded tile.
        if (tab == 1) {
            QTRY_VERIFY(f.partOfCell("custom:c1", "brokenImage")->isVisible());
            QTRY_VERIFY(f.partOfCell("custom:c2", "customEmojiImage")->isVisible());
            log.stop();
            QVERIFY(CustomEmojiCase::onlyPictureFailures(log.lines(), QStringLiteral("CustomEmojiTile.qml")));
        }
        QCOMPARE(f.model()->currentIndex(), tab);
        // Tabs 0, 1 and 2 match the three names in order: the emoji table, the favourites and the
        // one installed pack.
        f.screen.grabBothThemes(QString::fromLatin1(names[tab]));
    }
}

QTEST_MAIN(TestEmojiPickerPanel)
#include "tst_emoji_picker_panel.moc"
