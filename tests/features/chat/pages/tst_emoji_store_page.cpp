/*
 * Exercises the emoji store page as its user would, by clicking, typing, dragging and pressing
 * keys, and checks both what the page shows and what ends up in the stored collections. Each test
 * function builds its own EmojiStoreScreen with starting packs, favourites and custom emojis,
 * opens it on a tab, acts through the screen or the view model, and lets the page settle before
 * comparing results. Server answers come from a fake backend and timed waits follow the fixture's
 * clock, so a test decides when a delayed load ends. The functions ending in _data fill the rows
 * that the function of the same name without the suffix fetches.
 */
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtTest>

#include "core/utils/client_temp_folder.h"
#include "features/chat/pages/emoji_store_page/emoji_store_view_model.h"
#include "features/chat/pages/emoji_store_screen.h"
#include "shared/utils/snackbar_utils.h"
#include "support/custom_emoji_cases.h"
#include "support/heap_text.h"
#include "support/task_result.h"
#include "support/log_capture.h"
#include "support/recording_haptics.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Three ids the default catalogue knows and one it does not. gone_pack sits second, so the stored
// list has four entries while the page shows rows 0 to 2, and a reorder reveals where the hidden
// id goes.
constexpr const char *kThreeAndOneUnknown = R"(["animated_faces", "gone_pack", "animated_animals", "animated_nature"])";

// Decodes a picture held in memory and, if asked, reports its format. Without a file name to go
// by, the reader works from the bytes. Bytes that cannot be decoded give a null image, whose 0 x 0
// size fails a caller's size check.
QImage imageOf(const QByteArray &bytes, QByteArray *format = nullptr)
{
    QBuffer buffer;
    // Filled while still closed, since QBuffer ignores setData() on an open buffer; the reader
    // opens it by itself.
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    if (format)
        *format = reader.format();
    return reader.read();
}

// The shown texts under `box` that reach past its sides or its foot, as "text (its rect)".
QStringList textsOutside(QQuickItem *box)
{
    // Walks the item tree below the box breadth first and collects a description of each text that
    // sticks out, so a failed check can print the offenders. An empty list means that every
    // visible text fits.
    QStringList outside;
    const QRectF bounds(0, 0, box->width(), box->height());
    QList<QQuickItem *> pending = box->childItems();
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        // A hidden item is dropped with its whole subtree, because its children are not drawn
        // either.
        if (!item->isVisible())
            continue;
        pending.append(item->childItems());
        // The class is matched by name, as QQuickText is not part of Qt's public headers. Empty
        // texts draw nothing and do not count.
        if (!item->inherits("QQuickText") || item->property("text").toString().isEmpty())
            continue;
        // Mapped into the box's coordinates because a text may be nested several items deep: one
        // at x 10 inside a row at x 20 starts at x 30 of the box.
        const QRectF drawn = item->mapRectToItem(box, QRectF(0, 0, item->width(), item->height()));
        // Half a pixel of rounding is allowed on each edge: in a box 300 wide, a text ending at
        // 300.4 passes and one ending at 300.6 is reported.
        if (!bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn))
            outside.append(item->property("text").toString().left(20) + u' '
                           + QString::number(drawn.right()) + u',' + QString::number(drawn.bottom()));
    }
    return outside;
}

} // namespace

// QtTest finds the tests through the private slots. A slot with a _data partner runs once for each
// row of that table, and as the fixture is a local variable, every row starts from a fresh page.
class TestEmojiStorePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensOnItsTabAfterTheFirstLoad_data();
    void opensOnItsTabAfterTheFirstLoad();
    void searchFiltersTheShop_data();
    void searchFiltersTheShop();
    void shopButtonRemovesThenAdds();
    void removingTheLastPackShowsTheHint();
    void draggedPackKeepsUnknownIdsAfterTheShown();
    void detailSheetActsOnTheStateItOpenedWith();
    void customTitlesRenumberAfterADrag();
    void keyboardMovesARowAsADragDoes_data();
    void keyboardMovesARowAsADragDoes();
    void customPicturesFollowThePanelsRule_data();
    void customPicturesFollowThePanelsRule();
    void organiseSelectsAndDeletes();
    void pickedPictureIsScaledBeforeTheStore();
    void cancelledOrUnreadablePickAddsNothing();
    void lastLoadToFinishWins();
    void resultsAfterThePageClosedTouchNothing();
    void keyboardNamesAndGrabs();
    void longTextsStayInsideTheirCards();
};

// Valid tabs are 0 to 2. Both 7 and -1 expect the shop, so an index out of range falls back to 0
// and is not clamped to the nearest tab, which would make 7 open the custom tab.
void TestEmojiStorePage::opensOnItsTabAfterTheFirstLoad_data()
{
    QTest::addColumn<int>("initialTab");
    QTest::addColumn<int>("shown");
    QTest::newRow("shop") << 0 << 0;
    QTest::newRow("my packs") << 1 << 1;
    QTest::newRow("custom") << 2 << 2;
    QTest::newRow("beyond") << 7 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void TestEmojiStorePage::opensOnItsTabAfterTheFirstLoad()
{
    QFETCH(int, initialTab);
    QFETCH(int, shown);
    EmojiStoreScreen f;
    // Set before open(), which starts the load; otherwise the answer would arrive at once and the
    // loading state could not be seen.
    f.getDelay = std::chrono::milliseconds(1000);
    QVERIFY(f.open(initialTab));
    // Until the first load ends only the progress shows.
    QVERIFY(f.shows(QStringLiteral("storeLoading")));
    QVERIFY(!f.shows(QStringLiteral("shopList")) && !f.shows(QStringLiteral("customEmpty")));
    // The tab is already decided while the load runs; the content only follows it later.
    QCOMPARE(f.viewModel()->currentTab(), shown);
    f.screen.clock.advance(std::chrono::milliseconds(1000));
    f.settle();
    QVERIFY(!f.viewModel()->loading());
    QVERIFY(!f.shows(QStringLiteral("storeLoading")));
    QCOMPARE(f.screen.find(QStringLiteral("storeTabs"))->property("currentIndex").toInt(), shown);
    // One item stands for each tab's content, in tab order. The third is the empty hint because
    // the default fixture has no custom emojis. For shown = 1 only myPacksList may be visible.
    const QStringList content{"shopList", "myPacksList", "customEmpty"};
    for (int tab = 0; tab < content.size(); ++tab)
        QCOMPARE(f.shows(content.at(tab)), tab == shown);

    // The tab bar switches tabs.
    QVERIFY(f.screen.click(QStringLiteral("tab%1").arg((shown + 1) % 3)));
    // The modulo wraps from the last tab to the first: from 0 it goes to 1, from 2 to (2 + 1) % 3
    // = 0.
    QCOMPARE(f.viewModel()->currentTab(), (shown + 1) % 3);
    QVERIFY(f.shows(content.at((shown + 1) % 3)));
}

void TestEmojiStorePage::searchFiltersTheShop_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("listed");
    // The default catalogue in its own order. Filtering keeps that order, so the rows can compare
    // whole lists.
    const QStringList all{"animated_faces", "animated_animals", "animated_nature", "animated_gestures", "animated_symbols"};
    QTest::newRow("spaces list every pack") << "   " << all;
    QTest::newRow("by name") << "动物" << QStringList{"animated_animals"};
    QTest::newRow("by description") << "手势表情" << QStringList{"animated_gestures"};
    // Needs the query's surrounding spaces ignored; what is left is found in all five packs.
    QTest::newRow("several") << " 动态 " << all;
    QTest::newRow("nothing") << "没有这个" << QStringList{};
}

void TestEmojiStorePage::searchFiltersTheShop()
{
    QFETCH(QString, query);
    QFETCH(QStringList, listed);
    EmojiStoreScreen f;
    QVERIFY(f.open(0));
    QVERIFY(f.screen.type(QStringLiteral("shopSearchField"), query));
    f.settle();
    // The model and the list view are compared separately: the first shows that the filter chose
    // the right packs, the second that the view took over the same number of rows.
    QCOMPARE(EmojiStoreScreen::column(f.viewModel()->shopPacks(), "packId"), listed);
    QCOMPARE(f.screen.find(QStringLiteral("shopList"))->property("count").toInt(), listed.size());
    // The search field stays, whatever it finds.
    QVERIFY(f.shows(QStringLiteral("shopSearchField")));
}

void TestEmojiStorePage::shopButtonRemovesThenAdds()
{
    // Declared before the screen so that it is destroyed after it and can record for the page's
    // whole life.
    RecordingHaptics haptics;
    EmojiStoreScreen f;
    QVERIFY(f.open(0));
    // The default fixture starts with the first two catalogue packs installed, hence two buttons
    // reading "已添加" and three reading "添加".
    QCOMPARE(EmojiStoreScreen::column(f.viewModel()->shopPacks(), "actionText"),
             (QStringList{"已添加", "已添加", "添加", "添加", "添加"}));

    QVERIFY(f.screen.click(QStringLiteral("shopAction_animated_faces")));
    f.settle();
    QCOMPARE(f.stored("installed_pack_ids"), QStringList{"animated_animals"});
    QCOMPARE(f.screen.find(QStringLiteral("shopAction_animated_faces"))->property("text").toString(), QStringLiteral("添加"));

    QVERIFY(f.screen.click(QStringLiteral("shopAction_animated_faces")));
    f.settle();
    // A pack added again goes to the end and does not return to its old place: faces, animals
    // becomes animals, then animals, faces.
    QCOMPARE(f.stored("installed_pack_ids"), (QStringList{"animated_animals", "animated_faces"}));
    QCOMPARE(f.screen.find(QStringLiteral("shopAction_animated_faces"))->property("text").toString(), QStringLiteral("已添加"));
    // One "selection" for each of the two clicks, the removal as well as the adding.
    QCOMPARE(haptics.calls, (QStringList{"selection", "selection"}));
    // The my-packs tab follows the stored order.
    QCOMPARE(EmojiStoreScreen::column(f.viewModel()->myPacks(), "packId"), (QStringList{"animated_animals", "animated_faces"}));
}

void TestEmojiStorePage::removingTheLastPackShowsTheHint()
{
    // One pack the catalogue knows and one it lacks, so removing the known one empties the page
    // while the stored list still has an entry. The hint therefore has to depend on the shown
    // packs, not on the stored ids.
    EmojiStoreScreen f(R"(["animated_nature", "gone_pack"])");
    QVERIFY(f.open(1));
    QVERIFY(!f.shows(QStringLiteral("myPacksEmpty")));
    QVERIFY(f.screen.click(QStringLiteral("removePack_animated_nature")));
    f.settle();
    // Removed at once, without a question; the unknown id stays stored but shows nothing.
    QCOMPARE(f.stored("installed_pack_ids"), QStringList{"gone_pack"});
    QVERIFY(f.shows(QStringLiteral("myPacksEmpty")));
    QVERIFY(f.screen.findText(QStringLiteral("还没有添加表情包，请到商店添加")));
    QVERIFY(!f.shows(QStringLiteral("myPacksList")));
}

void TestEmojiStorePage::draggedPackKeepsUnknownIdsAfterTheShown()
{
    EmojiStoreScreen f(kThreeAndOneUnknown);
    QVERIFY(f.open(1));
    QCOMPARE(EmojiStoreScreen::column(f.viewModel()->myPacks(), "packId"),
             (QStringList{"animated_faces", "animated_animals", "animated_nature"}));
    // Drags are measured in rows, so the test does not depend on the card's height. Two rows and a
    // quarter, 180 pixels for a row of 80, carry the first card past the last one.
    const int rowHeight = int(f.screen.find(QStringLiteral("myPackCard_animated_faces"))->height());

    // The first of three dragged below the last one.
    QVERIFY(f.drag(QStringLiteral("packHandle_animated_faces"), 2 * rowHeight + rowHeight / 4));
    f.settle();
    QCOMPARE(EmojiStoreScreen::column(f.viewModel()->myPacks(), "packId"),
             (QStringList{"animated_animals", "animated_nature", "animated_faces"}));
    // gone_pack was stored second. Saving writes the three shown packs in their new order and puts
    // the hidden id behind them, so it is neither lost nor left between them.
    QCOMPARE(f.stored("installed_pack_ids"), (QStringList{"animated_animals", "animated_nature", "animated_faces", "gone_pack"}));

    // A drag that ends where it began changes nothing and sends nothing.
    f.screen.backend.clearRequests();
    // A third of a row is too short to change places. The recorded requests are cleared
    // beforehand, or the save of the first drag would be mistaken for one caused by this drag.
    QVERIFY(f.drag(QStringLiteral("packHandle_animated_nature"), rowHeight / 3));
    QVERIFY(f.screen.backend.expectNoRequest(QString::fromLatin1(EmojiStoreScreen::storePath)));

    // The Part's positions: the last one dropped at the top.
    f.viewModel()->reorderInstalled(2, 0);
    f.settle();
    // The rows were animals, nature, faces. Taking row 2 out and dropping it at 0 gives faces,
    // animals, nature, and the hidden id stays last.
    QCOMPARE(f.stored("installed_pack_ids"), (QStringList{"animated_faces", "animated_animals", "animated_nature", "gone_pack"}));
}

void TestEmojiStorePage::detailSheetActsOnTheStateItOpenedWith()
{
    // Only the faces pack is installed, so the test can open the sheet once on a pack to add and
    // once on a pack to remove.
    EmojiStoreScreen f(R"(["animated_faces"])");
    QVERIFY(f.open(0));
    QVERIFY(f.screen.click(QStringLiteral("shopCard_animated_animals")));
    f.settle();
    // Looked up as a plain object, because a QML popup is not an item in the visual tree.
    QObject *sheet = f.screen.findObject(QStringLiteral("packDetailSheet"));
    QVERIFY(sheet && sheet->property("opened").toBool());
    QCOMPARE(sheet->property("height").toReal(), 420.0);
    QVERIFY(f.screen.findText(QStringLiteral("可爱的动物动画")));
    QVERIFY(f.screen.findText(QStringLiteral("22 个表情")));
    // The stated number and the list must agree: the text says 22 and the sticker list really
    // holds 22 rows.
    QCOMPARE(f.screen.find(QStringLiteral("detailStickers"))->property("count").toInt(), 22);
    QCOMPARE(f.screen.find(QStringLiteral("detailAction"))->property("text").toString(), QStringLiteral("添加"));

    // The heart favours the preview emoji and fills.
    QVERIFY(!f.viewModel()->detailFavorite());
    QVERIFY(f.screen.click(QStringLiteral("detailFavorite")));
    f.settle();
    // A pack is not a favourite in itself: what is stored is its preview emoji behind the prefix
    // "emoji:".
    QCOMPARE(f.stored("favorite_codes"), QStringList{"emoji:🐱"});
    QVERIFY(f.viewModel()->detailFavorite());
    // The name read out by a screen reader turns with the state and now tells what the next press
    // does.
    QCOMPARE(ScreenFixture::accessibleName(f.screen.find(QStringLiteral("detailFavorite"))), QStringLiteral("取消收藏"));

    // Added behind the sheet's back, the sheet still offers "添加" and adds nothing twice.
    f.viewModel()->togglePack(QStringLiteral("animated_animals"));
    f.settle();
    // The button's text is fixed when the sheet opens. If it followed the store, it would turn to
    // "移除" here, and a user about to press "添加" would remove the pack.
    QCOMPARE(f.screen.find(QStringLiteral("detailAction"))->property("text").toString(), QStringLiteral("添加"));
    QVERIFY(f.screen.click(QStringLiteral("detailAction")));
    f.settle();
    // Retried because the sheet may still be closing when the page has settled. The next part
    // needs it gone before clicking another card.
    QTRY_VERIFY(!sheet->property("visible").toBool());
    // The pack was already added through the view model, so pressing "添加" leaves one
    // animated_animals entry, not two.
    QCOMPARE(f.stored("installed_pack_ids"), (QStringList{"animated_faces", "animated_animals"}));

    // Opened on an installed pack it removes it.
    QVERIFY(f.screen.click(QStringLiteral("shopCard_animated_faces")));
    f.settle();
    QCOMPARE(f.screen.find(QStringLiteral("detailAction"))->property("text").toString(), QStringLiteral("移除"));
    QVERIFY(f.screen.click(QStringLiteral("detailAction")));
    f.settle();
    QTRY_VERIFY(!sheet->property("visible").toBool());
    QCOMPARE(f.stored("installed_pack_ids"), QStringList{"animated_animals"});
}

// Titles are numbered by row while favourites belong to the id. A drag must therefore leave the
// titles as they read before and move the favourite mark along with its emoji.
void TestEmojiStorePage::customTitlesRenumberAfterADrag()
{
    // No packs, c2 as the only favourite, and three custom emojis in the order c1, c2, c3.
    EmojiStoreScreen f("[]", R"(["custom:c2"])", QStringList{"c1", "c2", "c3"});
    QVERIFY(f.open(2));
    QAbstractItemModel *rows = f.viewModel()->customEmojis();
    QCOMPARE(EmojiStoreScreen::column(rows, "title"), (QStringList{"自定义表情 1", "自定义表情 2", "自定义表情 3"}));
    QCOMPARE(EmojiStoreScreen::column(rows, "favorite"), (QStringList{"false", "true", "false"}));
    const int rowHeight = int(f.screen.find(QStringLiteral("customCard_c3"))->height());

    // A negative distance drags upwards: two rows and a quarter take c3 from the last row above
    // the first.
    QVERIFY(f.drag(QStringLiteral("customHandle_c3"), -2 * rowHeight - rowHeight / 4));
    f.settle();
    QCOMPARE(f.stored("custom_emojis"), (QStringList{"c3", "c1", "c2"}));
    QCOMPARE(EmojiStoreScreen::column(rows, "emojiId"), (QStringList{"c3", "c1", "c2"}));
    QCOMPARE(EmojiStoreScreen::column(rows, "title"), (QStringList{"自定义表情 1", "自定义表情 2", "自定义表情 3"}));
    // c2 went from row 1 to row 2, and its mark with it: false, true, false becomes false, false,
    // true.
    QCOMPARE(EmojiStoreScreen::column(rows, "favorite"), (QStringList{"false", "false", "true"}));

    // The heart toggles the custom favourite; a tap outside organise mode selects nothing.
    QVERIFY(f.screen.click(QStringLiteral("customFavorite_c1")));
    f.settle();
    // The new favourite is appended in the order of choosing, although c1 stands above c2 on the
    // page.
    QCOMPARE(f.stored("favorite_codes"), (QStringList{"custom:c2", "custom:c1"}));
    QVERIFY(f.screen.click(QStringLiteral("customCard_c1")));
    QVERIFY(f.viewModel()->selectedIds().isEmpty());
}

void TestEmojiStorePage::keyboardMovesARowAsADragDoes_data()
{
    QTest::addColumn<QString>("handle");
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<int>("key"); // with Ctrl
    QTest::addColumn<QStringList>("stored"); // empty: nothing is sent
    // Appends the hidden id to an expected order, as a save stores it behind the shown packs
    // whatever place it had before.
    const auto packs = [](QStringList shown) { return shown << QStringLiteral("gone_pack"); };
    QTest::newRow("first pack down") << "packHandle_animated_faces" << "动态笑脸" << int(Qt::Key_Down)
                                     << packs({"animated_animals", "animated_faces", "animated_nature"});
    QTest::newRow("last pack up") << "packHandle_animated_nature" << "动态自然" << int(Qt::Key_Up)
                                  << packs({"animated_faces", "animated_nature", "animated_animals"});
    // At either end of the list the key has nowhere to move the row. The empty list tells the test
    // to expect no request at all, not an empty stored order.
    QTest::newRow("first pack up: nowhere to go") << "packHandle_animated_faces" << "动态笑脸" << int(Qt::Key_Up)
                                                  << QStringList();
    QTest::newRow("last custom up") << "customHandle_c3" << "自定义表情 3" << int(Qt::Key_Up)
                                    << QStringList{"c1", "c3", "c2"};
    QTest::newRow("first custom down") << "customHandle_c1" << "自定义表情 1" << int(Qt::Key_Down)
                                       << QStringList{"c2", "c1", "c3"};
    QTest::newRow("last custom down: nowhere to go") << "customHandle_c3" << "自定义表情 3" << int(Qt::Key_Down)
                                                     << QStringList();
}

// Ctrl+Up / Ctrl+Down on a row's focused handle store the new order as a drag's drop does, and
// the focus stays with the moved row, so the next press moves it on.
void TestEmojiStorePage::keyboardMovesARowAsADragDoes()
{
    QFETCH(QString, handle);
    QFETCH(QString, rowName);
    QFETCH(int, key);
    QFETCH(QStringList, stored);
    // The handle's name decides which of the two lists the row tests, and with it the tab to open
    // and the stored collection to compare.
    const bool pack = handle.startsWith(u"pack");
    EmojiStoreScreen f(kThreeAndOneUnknown, "[]", QStringList{"c1", "c2", "c3"});
    QVERIFY(f.open(pack ? 1 : 2));
    // Custom rows are tested in organise mode so that the end of the test can check that a move by
    // key leaves the mode on.
    if (!pack)
        QVERIFY(f.screen.click(QStringLiteral("organizeButton")));
    // The focus check after the move asks this same item, so the row's delegate has to survive the
    // reorder. Rebuilding the rows would lose the focus, and a second press would go nowhere.
    QQuickItem *moving = f.screen.find(handle);
    QVERIFY(moving);
    // The handle's accessible name carries the row's own name, so that a screen reader can tell
    // the handles apart.
    QCOMPARE(ScreenFixture::accessibleName(moving), QStringLiteral("排序 ") + rowName);
    moving->forceActiveFocus(Qt::TabFocusReason);
    // The requests of the first load go to the store as well; without clearing them the rows that
    // expect none would fail.
    f.screen.backend.clearRequests();
    f.screen.key(key, Qt::ControlModifier);
    f.settle();
    if (stored.isEmpty()) {
        QVERIFY(f.screen.backend.expectNoRequest(QString::fromLatin1(EmojiStoreScreen::storePath)));
        return;
    }
    QCOMPARE(f.stored(pack ? "installed_pack_ids" : "custom_emojis"), stored);
    QVERIFY(moving->hasActiveFocus());
    if (!pack)
        QVERIFY(f.viewModel()->organizing());
}

void TestEmojiStorePage::customPicturesFollowThePanelsRule_data()
{
    // Columns and rows come from the shared cases, so a case added there is tried on this page
    // too.
    CustomEmojiCase::addColumns();
    CustomEmojiCase::addRows();
}

// The store's card shows the picture the panel's tile shows, from the same cases.
void TestEmojiStorePage::customPicturesFollowThePanelsRule()
{
    QFETCH(QString, path);
    QFETCH(QString, remote);
    QFETCH(bool, pictureShows);
    EmojiStoreScreen f("[]");
    // The one picture the fake server can deliver. A remote address that leads anywhere else finds
    // no picture there.
    f.screen.backend.setRoute("GET", "/media/e.png", FakeReply::raw(pngBytes(Qt::darkCyan, QSize(64, 64)), "image/png"));
    // Built only now because the record needs the server's address and this fixture's custom
    // folder, both of which exist once the screen is made. It must be in place before open() loads
    // the collections.
    const boost::json::object item = CustomEmojiCase{path, remote}.record(f.screen.backend.baseUrl(), f.customFolder());
    QVERIFY(!item.empty());
    f.record["custom_emojis"] = boost::json::array{item};
    // A picture that fails is the view's warning; it is expected here, and only it.
    std::optional<LogCapture> log;
    // Capturing starts before open(), since a picture can fail as soon as its card is created.
    // When the picture should show, nothing is captured and a warning stays visible in the test's
    // output.
    if (!pictureShows)
        log.emplace();
    QVERIFY(f.open(2));
    QQuickItem *picture = f.screen.find(QStringLiteral("customPicture_c1"));
    QVERIFY(picture);
    const QUrl source(picture->property("source").toString());
    // A local source is accepted only inside the custom emoji folder; a source that is not a local
    // file passes this check. The address is printed on failure.
    QVERIFY2(!source.isLocalFile() || source.toLocalFile().startsWith(f.customFolder()), qPrintable(source.toString()));
    if (pictureShows) {
        QQuickItem *image = f.screen.findAll(QStringLiteral("customPictureImage"), picture).value(0);
        QTRY_COMPARE(image->property("status").toInt(), 1); // Ready
    }
    // Retried because pictures load asynchronously. The broken mark must be the exact opposite of
    // the picture showing.
    QTRY_COMPARE(picture->property("broken").toBool(), !pictureShows);
    if (log) {
        // Stopped before the lines are read, so that messages from the page's teardown are not
        // counted among them.
        log->stop();
        QVERIFY(CustomEmojiCase::onlyPictureFailures(log->lines(), QStringLiteral("CustomEmojiPicture.qml")));
    }
}

void TestEmojiStorePage::organiseSelectsAndDeletes()
{
    // One favourite belongs to a custom emoji that will be deleted and the other to an ordinary
    // emoji. That shows whether a deletion clears just the favourites that lose their picture.
    EmojiStoreScreen f("[]", R"(["custom:c2", "emoji:😂"])", QStringList{"c1", "c2", "c3"});
    QVERIFY(f.open(2));
    QVERIFY(!f.shows(QStringLiteral("deleteSelectedButton")));
    QVERIFY(f.screen.click(QStringLiteral("organizeButton")));
    QCOMPARE(f.screen.find(QStringLiteral("organizeButton"))->property("text").toString(), QStringLiteral("完成"));
    QVERIFY(f.shows(QStringLiteral("deleteSelectedButton")));
    // The button is shown as soon as organise mode starts, but it stays disabled until something
    // is ticked.
    QVERIFY(!f.screen.find(QStringLiteral("deleteSelectedButton"))->isEnabled());
    // The hearts are hidden while organising.
    QVERIFY(!f.shows(QStringLiteral("customFavorite_c1")));

    // The check box and the card's tap both tick; a second tap unticks.
    QVERIFY(f.screen.click(QStringLiteral("customCheck_c2")));
    QVERIFY(f.screen.find(QStringLiteral("deleteSelectedButton"))->isEnabled());
    QVERIFY(f.screen.click(QStringLiteral("customCard_c3")));
    QVERIFY(f.screen.click(QStringLiteral("customCard_c1")));
    QVERIFY(f.screen.click(QStringLiteral("customCard_c1")));
    // c2 was ticked by its check box and c3 by a tap on its card; c1 was tapped twice and is out
    // again.
    QCOMPARE(f.viewModel()->selectedIds(), (QSet<QString>{"c2", "c3"}));
    QVERIFY(f.screen.find(QStringLiteral("customCheck_c3"))->property("checked").toBool());

    QVERIFY(f.screen.click(QStringLiteral("deleteSelectedButton")));
    f.settle();
    QCOMPARE(f.stored("custom_emojis"), QStringList{"c1"});
    // "custom:c2" went together with its emoji, while the ordinary favourite stays.
    QCOMPARE(f.stored("favorite_codes"), QStringList{"emoji:😂"});
    QCOMPARE(EmojiStoreScreen::column(f.viewModel()->customEmojis(), "title"), QStringList{"自定义表情 1"});
    QVERIFY(f.viewModel()->selectedIds().isEmpty());
    // Deleting empties the selection but does not end organise mode, so the user can go on
    // ticking; the button is disabled again for lack of a selection.
    QVERIFY(f.viewModel()->organizing());
    QVERIFY(!f.screen.find(QStringLiteral("deleteSelectedButton"))->isEnabled());

    // Leaving organise mode empties the selection too.
    QVERIFY(f.screen.click(QStringLiteral("customCheck_c1")));
    QVERIFY(f.screen.click(QStringLiteral("organizeButton")));
    QVERIFY(f.viewModel()->selectedIds().isEmpty());
    QCOMPARE(f.screen.find(QStringLiteral("organizeButton"))->property("text").toString(), QStringLiteral("整理"));

    // The last one gone, the hint shows.
    QVERIFY(f.screen.click(QStringLiteral("organizeButton")));
    QVERIFY(f.screen.click(QStringLiteral("customCard_c1")));
    QVERIFY(f.screen.click(QStringLiteral("deleteSelectedButton")));
    f.settle();
    QVERIFY(f.shows(QStringLiteral("customEmpty")));
    QVERIFY(f.screen.findText(QStringLiteral("暂无自定义表情")));
}

void TestEmojiStorePage::pickedPictureIsScaledBeforeTheStore()
{
    EmojiStoreScreen f("[]");
    const std::shared_ptr<AppSnackBar> bar = f.screen.container.read(appSnackBarProvider);
    // Paired with removeHost() at the end of the test.
    bar->addHost();
    QVERIFY(f.open(2));
    const QString picked = f.home.filePath(heapText("big.png"));
    // Twice as wide as high, so the test also sees that the proportions are kept. The longer side
    // is reduced to 1024, a factor of 0.512, which turns 1000 into 512.
    QVERIFY(EmojiStoreScreen::picture(QSize(2000, 1000)).save(picked, "png"));
    // The temporary folder has to lie in the fixture's own home, or the later check that it is
    // empty could trip over files of another program.
    QVERIFY(clientTempFolder().startsWith(f.home.path()));

    // Through the page's file dialog, as the user picks.
    QObject *dialog = f.screen.findObject(QStringLiteral("customEmojiFileDialog"));
    QVERIFY(dialog);
    // Sets the choice and raises the dialog's signal directly, so the page's own handler runs
    // without a system dialog having to open.
    QVERIFY(dialog->setProperty("selectedFile", QUrl::fromLocalFile(picked)));
    QVERIFY(QMetaObject::invokeMethod(dialog, "accepted"));
    // The pick is scaled, uploaded and stored in the background, so the checks below must wait
    // until the new emoji is there.
    QVERIFY(f.waitForCustomEmojis(1));

    const QList<RecordedRequest> uploads = f.screen.backend.requestsTo(QString::fromLatin1(EmojiStoreScreen::uploadPath));
    QCOMPARE(uploads.size(), 1);
    QByteArray format;
    // The size is taken from the uploaded bytes themselves, which proves that the scaling came
    // before the upload and not only before the local copy.
    QCOMPARE(imageOf(uploads.first().parts.value(0).data, &format).size(), QSize(1024, 512));
    QCOMPARE(format, QByteArray("png"));
    const QStringList kept = QDir(f.customFolder()).entryList(QDir::Files);
    QCOMPARE(kept.size(), 1);
    QVERIFY(kept.first().endsWith(QStringLiteral(".png")));
    // The copy kept on this device has the reduced size too.
    QCOMPARE(QImage(QDir(f.customFolder()).filePath(kept.first())).size(), QSize(1024, 512));
    // The picked file is untouched, and the scaled copy on its way is gone again.
    QCOMPARE(QImage(picked).size(), QSize(2000, 1000));
    // Checked first because a missing folder also lists no files: only with the folder present
    // does the empty list show that a copy was made there and removed.
    QVERIFY(QDir(clientTempFolder()).exists());
    QCOMPARE(QDir(clientTempFolder()).entryList(QDir::Files), QStringList());

    QCOMPARE(EmojiStoreScreen::column(f.viewModel()->customEmojis(), "title"), QStringList{"自定义表情 1"});
    QCOMPARE(bar->state().size(), 1);
    QCOMPARE(bar->state().first().message, QStringLiteral("自定义表情已保存"));
    QCOMPARE(bar->state().first().type, SnackBarType::success);
    // The two steps pin the exact moment: one millisecond before its time is up the message still
    // stands, and with the last millisecond it goes.
    f.screen.clock.advance(EmojiStoreViewModel::kSavedBarTime - std::chrono::milliseconds(1));
    QVERIFY(!bar->state().first().leaving);
    f.screen.clock.advance(std::chrono::milliseconds(1));
    // Either state will do, as the message may be removed at once or first be marked as leaving.
    QVERIFY(bar->state().isEmpty() || bar->state().first().leaving);
    bar->removeHost();
}

void TestEmojiStorePage::cancelledOrUnreadablePickAddsNothing()
{
    EmojiStoreScreen f("[]");
    const std::shared_ptr<AppSnackBar> bar = f.screen.container.read(appSnackBarProvider);
    bar->addHost();
    QVERIFY(f.open(2));
    // The first load has used the store's address already, so only requests made after this point
    // count.
    f.screen.backend.clearRequests();
    QObject *dialog = f.screen.findObject(QStringLiteral("customEmojiFileDialog"));
    QVERIFY(dialog);
    // The cancelled dialog, raised by its signal just as an accepted one would be.
    QVERIFY(QMetaObject::invokeMethod(dialog, "rejected"));

    const QString broken = f.home.filePath(heapText("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // Three picks that must end quietly: a file that holds no picture, a file that does not exist,
    // and an address that is not a local file.
    f.viewModel()->pickCustomEmoji(QUrl::fromLocalFile(broken));
    f.viewModel()->pickCustomEmoji(QUrl::fromLocalFile(f.home.filePath(heapText("gone.png"))));
    f.viewModel()->pickCustomEmoji(QUrl(QStringLiteral("https://example.com/a.png")));
    // Reading a picture may still be running on a worker thread. Without this wait, seeing no
    // request would only mean that it was too early for one.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    f.settle();
    QVERIFY(f.screen.backend.expectNoRequest(QString::fromLatin1(EmojiStoreScreen::uploadPath)));
    QVERIFY(f.screen.backend.expectNoRequest(QString::fromLatin1(EmojiStoreScreen::storePath)));
    // The folder need not have been created; if it was, nothing may be left in it.
    QVERIFY(!QDir(f.customFolder()).exists() || QDir(f.customFolder()).isEmpty());
    QVERIFY(bar->state().isEmpty());
    bar->removeHost();
}

void TestEmojiStorePage::lastLoadToFinishWins()
{
    EmojiStoreScreen f;
    // A single delay, used up by the first load. The reload after the change finds none left and
    // is answered at once, which lets it overtake the first.
    f.getDelays = {std::chrono::milliseconds(1000)};
    QVERIFY(f.open(1));
    QVERIFY(f.viewModel()->loading());

    // A change and its reload end while the first load still waits for the server.
    f.viewModel()->removePack(QStringLiteral("animated_faces"));
    f.settle();
    // The reload alone ends the loading state, although the first load is still on its way.
    QVERIFY(!f.viewModel()->loading());
    QCOMPARE(EmojiStoreScreen::column(f.viewModel()->myPacks(), "packId"), QStringList{"animated_animals"});

    // The first load ends last: its collections replace the copies as a whole.
    f.screen.clock.advance(std::chrono::milliseconds(1000));
    f.settle();
    // The first load carries the collections as they were before the removal, so faces is back in
    // the page's copy. The page does not compare ages: whichever answer arrives last is shown.
    QCOMPARE(EmojiStoreScreen::column(f.viewModel()->myPacks(), "packId"),
             (QStringList{"animated_faces", "animated_animals"}));
    // The shop's marks are derived from the same collections and change along with them.
    QCOMPARE(EmojiStoreScreen::column(f.viewModel()->shopPacks(), "installed"),
             (QStringList{"true", "true", "false", "false", "false"}));
}

void TestEmojiStorePage::resultsAfterThePageClosedTouchNothing()
{
    EmojiStoreScreen f(R"(["animated_faces"])");
    const std::shared_ptr<AppSnackBar> bar = f.screen.container.read(appSnackBarProvider);
    bar->addHost();
    QVERIFY(f.open(2));
    const QString picked = f.home.filePath(heapText("small.png"));
    QVERIFY(EmojiStoreScreen::picture(QSize(64, 64)).save(picked, "png"));

    // Every kind of change under way while the server holds its answers, then the page goes.
    f.screen.backend.setHangAll(true);
    EmojiStoreViewModel *vm = f.viewModel();
    // The pack is installed, so this toggle removes it. Together with the detail action, which
    // adds the nature pack, it makes the two store requests awaited below.
    vm->togglePack(QStringLiteral("animated_faces"));
    vm->pickCustomEmoji(QUrl::fromLocalFile(picked));
    vm->openPackDetail(QStringLiteral("animated_nature"));
    vm->runDetailAction();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    // Both changes must have reached the server before the page goes, or the test would close a
    // page with nothing pending.
    QVERIFY(f.screen.backend.waitForRequests(QString::fromLatin1(EmojiStoreScreen::storePath), 2));
    // The answers are released only after the unload, so they arrive when the page is gone. From
    // here on vm must not be used.
    f.screen.unload();
    f.screen.backend.setHangAll(false);
    f.screen.backend.releaseHung();
    // The service's own work still ends (the pick is the user's), but no page hears of it. The
    // picture is scaled and uploaded first, which on a loaded machine has taken over 5 s.
    QTRY_COMPARE_WITH_TIMEOUT(f.stored("custom_emojis").size(), 1, kTaskHangMs);
    f.settle();
    // The message that a picture was saved comes from the page, so with the page closed none may
    // appear even though the save succeeded.
    QVERIFY(bar->state().isEmpty());
    bar->removeHost();
}

void TestEmojiStorePage::keyboardNamesAndGrabs()
{
    EmojiStoreScreen f(R"(["animated_faces", "animated_symbols"])", R"(["custom:c2"])",
                       QStringList{"c1", "c2", "foreign3"});
    // The server has no picture at the foreign path: its card's image warns once.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("CustomEmojiPicture\\.qml.*Not Found")));
    // The expected warning is registered before the page opens, since QtTest only swallows
    // messages announced beforehand. It also fails the test if the message never comes.
    QVERIFY(f.open(0));
    // The order in which the Tab key visits the controls, starting at the first tab: the three
    // tabs come before the search field.
    const QStringList shopOrder = f.screen.tabOrder(f.screen.find(QStringLiteral("tab0")));
    QVERIFY2(shopOrder.mid(0, 4) == (QStringList{"tab0", "tab1", "tab2", "shopSearchField"}), qPrintable(shopOrder.join(u' ')));
    // Every control that can take the focus needs a name for screen readers. The check is repeated
    // for each tab, the sheet and organise mode, as each brings other controls, and a failure
    // prints the nameless ones.
    QVERIFY2(f.screen.unnamedFocusables().isEmpty(), qPrintable(f.screen.unnamedFocusables().join(u' ')));
    f.screen.grabBothThemes(QStringLiteral("emoji_store_shop"));

    QVERIFY(f.screen.click(QStringLiteral("shopCard_animated_faces")));
    f.settle();
    QVERIFY2(f.screen.unnamedFocusables().isEmpty(), qPrintable(f.screen.unnamedFocusables().join(u' ')));
    f.screen.grabBothThemes(QStringLiteral("emoji_store_detail"));
    // Escape must close the sheet, and it has to be gone before the tabs behind it can be clicked.
    f.screen.key(Qt::Key_Escape);
    f.settle();
    QTRY_VERIFY(!f.screen.findObject(QStringLiteral("packDetailSheet"))->property("visible").toBool());

    QVERIFY(f.screen.click(QStringLiteral("tab1")));
    QVERIFY2(f.screen.unnamedFocusables().isEmpty(), qPrintable(f.screen.unnamedFocusables().join(u' ')));
    // The name includes the pack's, since otherwise all remove buttons would sound the same.
    QCOMPARE(ScreenFixture::accessibleName(f.screen.find(QStringLiteral("removePack_animated_faces"))),
             QStringLiteral("移除 动态笑脸"));
    f.screen.grabBothThemes(QStringLiteral("emoji_store_my_packs"));

    QVERIFY(f.screen.click(QStringLiteral("tab2")));
    // A synced path outside this device's custom emoji folder is never read: asked of the
    // server, which has no such picture, it shows the broken square.
    QTRY_VERIFY(!f.screen.find(QStringLiteral("customPicture_c1"))->property("broken").toBool());
    // Shown beside c1, whose picture loads, so the broken mark belongs to this one path and not to
    // the whole tab.
    QTRY_VERIFY(f.screen.find(QStringLiteral("customPicture_foreign3"))->property("broken").toBool());
    const QStringList customOrder = f.screen.tabOrder(f.screen.find(QStringLiteral("pickCustomButton")));
    QVERIFY2(customOrder.mid(0, 2) == (QStringList{"pickCustomButton", "organizeButton"}), qPrintable(customOrder.join(u' ')));
    QVERIFY2(f.screen.unnamedFocusables().isEmpty(), qPrintable(f.screen.unnamedFocusables().join(u' ')));
    f.screen.grabBothThemes(QStringLiteral("emoji_store_custom"));
    QVERIFY(f.screen.click(QStringLiteral("organizeButton")));
    // One box is ticked so that the pictures taken below show a selected card and an enabled
    // delete button.
    QVERIFY(f.screen.click(QStringLiteral("customCheck_c1")));
    QVERIFY2(f.screen.unnamedFocusables().isEmpty(), qPrintable(f.screen.unnamedFocusables().join(u' ')));
    QCOMPARE(ScreenFixture::accessibleName(f.screen.find(QStringLiteral("customCheck_c1"))), QStringLiteral("选择 自定义表情 1"));
    f.screen.grabBothThemes(QStringLiteral("emoji_store_custom_organizing"));
}

// A catalogue pack with the longest name and description the service keeps, and one with no
// description: every text stays inside its card or sheet, in both themes.
void TestEmojiStorePage::longTextsStayInsideTheirCards()
{
    // Mixes characters that may wrap anywhere with a run of Latin letters that offers no break. It
    // comes to 8 + 40 + 21 + 40 = 109 characters and is cut to 100 below, still ending in the
    // unbroken run.
    const QString longName = QStringLiteral("超长名字的表情包") + QString(40, u'长') + QStringLiteral(" Supercalifragilistic")
                             + QString(40, u'x');
    const QString longDescription = (QStringLiteral("一段很长很长的介绍，") + QString(60, u'字')
                                     + QStringLiteral(" and an unbroken ") + QString(80, u'w')).left(255);
    // Both packs are installed from the start, so the same texts can be checked on the shop's
    // cards and on the my-packs cards.
    EmojiStoreScreen f(R"(["long", "bare"])");
    boost::json::object longPack{{"id", "long"},
                                 {"name", longName.left(100).toStdString()},
                                 {"description", longDescription.toStdString()},
                                 {"preview_emoji", "😂"},
                                 {"preview_file", "joy.json"},
                                 {"sticker_files", boost::json::array{"joy.json", "fire.json"}}};
    boost::json::object barePack{{"id", "bare"}, {"name", "无介绍"}, {"description", ""},
                                 {"sticker_files", boost::json::array{"heart.json"}}};
    // Replaces the default catalogue and has to be set before open(), which loads it.
    f.screen.backend.setRoute("GET", QString::fromLatin1(EmojiStoreScreen::catalogPath),
                              FakeReply::envelope(0, "ok", boost::json::object{{"list", boost::json::array{longPack, barePack}}}));
    QVERIFY(f.open(0));
    QCOMPARE(EmojiStoreScreen::column(f.viewModel()->shopPacks(), "packId"), (QStringList{"long", "bare"}));

    for (const char *card : {"shopCard_long", "shopCard_bare"})
        QVERIFY2(textsOutside(f.screen.find(QString::fromLatin1(card))).isEmpty(),
                 qPrintable(textsOutside(f.screen.find(QString::fromLatin1(card))).join(u'\n')));
    f.screen.grabBothThemes(QStringLiteral("emoji_store_shop_long_texts"));

    QVERIFY(f.screen.click(QStringLiteral("shopCard_long")));
    f.settle();
    // The sheet is a popup and no item itself; its content item is the one whose children and size
    // textsOutside() can walk.
    QQuickItem *sheet = qobject_cast<QQuickItem *>(f.screen.findObject(QStringLiteral("packDetailSheet"))->property("contentItem").value<QObject *>());
    QVERIFY(sheet);
    // Staying inside is not enough: the text must be shortened by the label, which marks it as
    // truncated, and not fit because it was lost or shrunk.
    QVERIFY(f.screen.find(QStringLiteral("detailName"))->property("truncated").toBool());
    QQuickItem *description = f.screen.find(QStringLiteral("detailDescription"));
    QVERIFY(description->isVisible());
    QVERIFY(description->property("truncated").toBool());
    QVERIFY2(textsOutside(sheet).isEmpty(), qPrintable(textsOutside(sheet).join(u'\n')));
    f.screen.grabBothThemes(QStringLiteral("emoji_store_detail_long_texts"));
    f.screen.key(Qt::Key_Escape);
    f.settle();

    // No description: no empty line above the stickers.
    QVERIFY(f.screen.click(QStringLiteral("shopCard_bare")));
    f.settle();
    // The label must be hidden, not just empty, because an empty but visible one would still take
    // up a line in the layout.
    QVERIFY(!f.screen.find(QStringLiteral("detailDescription"))->isVisible());
    f.screen.grabBothThemes(QStringLiteral("emoji_store_detail_no_description"));
    f.screen.key(Qt::Key_Escape);
    f.settle();

    QVERIFY(f.screen.click(QStringLiteral("tab1")));
    for (const char *card : {"myPackCard_long", "myPackCard_bare"})
        QVERIFY2(textsOutside(f.screen.find(QString::fromLatin1(card))).isEmpty(),
                 qPrintable(textsOutside(f.screen.find(QString::fromLatin1(card))).join(u'\n')));
    f.screen.grabBothThemes(QStringLiteral("emoji_store_my_packs_long_texts"));
}

// Supplies main(). The .moc file is included below because the class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_MAIN(TestEmojiStorePage)
#include "tst_emoji_store_page.moc"
