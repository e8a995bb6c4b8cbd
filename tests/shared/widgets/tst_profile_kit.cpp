/*
 * Loads a QML gallery page in a named variant and checks the layout, colours, taps and keyboard
 * order of its profile pieces against fixed numbers and the light ProfileKitRoles. The tests build
 * a new Gallery for themselves, so recorded taps and open sheets do not carry over between tests
 * or data rows. Pieces are reached by object name in two steps, first the holding item and then
 * the part inside it, because the part names repeat from cell to cell. The page reports taps
 * through its `taps` list, which is mostly compared whole, so order and duplicates count.
 * Measurements follow a settle, since a change to an item may move others.
 */
#include <QtTest>

#include "core/theme/profile_kit_roles.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The kit's gallery page in one variant: every piece as the profile screens will use it.
struct Gallery
{
    // Clicks are sent to scene positions in this window, so whatever a test clicks has to lie
    // within its 520 by 1100 px.
    ScreenFixture screen{QSize(520, 1100)};
    QQuickItem *page = nullptr;

    // A QVERIFY in here would only leave the constructor, not the test, so checking `page` is left
    // to the caller.
    explicit Gallery(const char *variant)
    {
        page = screen.load(QStringLiteral("Lanmere.TestGalleries"), QStringLiteral("ProfileKitGallery"),
                           {{QStringLiteral("variant"), QString::fromLatin1(variant)}});
        screen.settle();
    }

    // The list grows with the taps, in their order. A missing property would read as an empty list
    // too, so a check for "no taps" means more next to one that expects some.
    QStringList taps() const { return page->property("taps").toStringList(); }
    QQuickItem *item(const char *name) const { return screen.find(QString::fromLatin1(name)); }
    QQuickItem *child(const char *parent, const char *name) const
    {
        // Null when either the holder or the part is missing. findChild searches all levels below
        // the holder, so the part may be nested.
        QQuickItem *holder = item(parent);
        return holder ? holder->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
    }
    // The hairlines an item holds, by their top edge in the item.
    QList<double> dividersOf(QQuickItem *holder) const
    {
        QList<double> tops;
        // A hairline's own y counts from its direct parent, so it is mapped to the holder to make
        // all of them comparable.
        for (QQuickItem *divider : screen.findAll(QStringLiteral("profileDivider"), holder))
            tops.append(divider->mapToItem(holder, QPointF(0, 0)).y());
        // Sorted top to bottom, so hairline i can be compared with row i whatever order findAll
        // gives.
        std::sort(tops.begin(), tops.end());
        return tops;
    }
    // A click at the item's centre, whatever it is (an inert row included).
    void clickAt(QQuickItem *target)
    {
        // The click goes to the window and not to the item, so the scene decides who receives it,
        // as with a real pointer.
        QTest::mouseClick(&screen.window(), Qt::LeftButton, Qt::NoModifier,
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        screen.settle();
    }
    // Looks up a plain object, so the sheet need not be an item itself. It has to exist while
    // closed as well, because its `visible` is read then too.
    bool sheetOpen(const char *name) const { return screen.findObject(QString::fromLatin1(name))->property("visible").toBool(); }
    void openSheet(const char *function)
    {
        // The function is found by name at run time. A wrong name only makes invokeMethod return
        // false, which callers notice through the sheet checks or clicks that follow.
        QMetaObject::invokeMethod(page, function);
        screen.settle();
    }
    // The card a sheet's item sits on (each sheet has one).
    static QQuickItem *cardOf(QQuickItem *item) { return item->parentItem()->parentItem()->parentItem(); }
    // Left edge of `inner` from the left edge of `outer`.
    static double leftIn(QQuickItem *inner, QQuickItem *outer) { return inner->mapToItem(outer, QPointF(0, 0)).x(); }
};

// Replaces the alpha and keeps red, green and blue. It works on a copy, so the caller's colour
// stays as it was.
QColor tinted(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table for the slot of the same name without the ending, which then runs once per row.
class TestProfileKit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sectionsDrawHairlinesOnlyBetweenShownRows_data();
    void sectionsDrawHairlinesOnlyBetweenShownRows();
    void aRowThatComesOrGoesMovesTheHairlines();
    void cellsLayOutIconTitleAndTrailing();
    void leadTextJoinsTheTitleInTheUserVariantOnly_data();
    void leadTextJoinsTheTitleInTheUserVariantOnly();
    void onlyCellsWithAnActionReactToTaps();
    void headerButtonIgnoresTapsWhileLoading();
    void tintedButtonTurnsRedWhenDestructive();
    void sheetHeaderAndHairlinesFollowItsContent();
    void sheetItemsActAndOnlyCancelCloses();
    void galleryIsNamedAndWalkedByTab_data();
    void galleryIsNamedAndWalkedByTab();
};

// `shownRows` counts the rows that should take up space. The hairlines follow from it as one
// fewer, but not below zero: 5 rows give 4, 3 give 2, and both 1 and 0 give none.
void TestProfileKit::sectionsDrawHairlinesOnlyBetweenShownRows_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("shownRows");
    QTest::newRow("a placeholder between rows") << "rowsSection" << 5;
    QTest::newRow("info cells, one with an empty value") << "infoSection" << 3;
    QTest::newRow("one row") << "oneRowSection" << 1;
    // With nothing shown the expected card height is an empty sum, so the card has to shrink to 0.
    QTest::newRow("only placeholders") << "placeholdersSection" << 0;
}

// Takes the list of rows from the section's own `shownRows` property, checks its size against the
// table, then measures the hairlines and the card against those very items.
void TestProfileKit::sectionsDrawHairlinesOnlyBetweenShownRows()
{
    QFETCH(QString, section);
    QFETCH(int, shownRows);
    Gallery g("group");
    QVERIFY(g.page);
    QQuickItem *holder = g.screen.find(section);
    QVERIFY(holder);
    // The rows arrive as variants holding item pointers, hence the qvariant_cast before each use.
    const QVariantList shown = holder->property("shownRows").toList();
    QCOMPARE(shown.size(), shownRows);
    // One hairline under each shown row but the last, exactly at its bottom edge.
    const QList<double> dividers = g.dividersOf(holder);
    QCOMPARE(dividers.size(), std::max(0, shownRows - 1));
    const ProfileKitRoles roles = ProfileKitRoles::light();
    // The two size checks above end the test on a mismatch, which keeps both at(i) calls in range.
    // For 5 rows i runs from 0 to 3, and for 0 or 1 row the loop does not run.
    for (int i = 0; i + 1 < shownRows; ++i) {
        auto *row = qvariant_cast<QQuickItem *>(shown.at(i));
        const double bottom = row->mapToItem(holder, QPointF(0, row->height())).y();
        // The hairline lies inside its row, so its top is one thickness above the row's bottom: a
        // row ending at 56 with a thickness of 1 has it at 55.
        QCOMPARE(dividers.at(i), bottom - roles.dividerThickness);
    }
    // Looked up again because dividersOf keeps only the positions, not the items.
    for (QQuickItem *divider : g.screen.findAll(QStringLiteral("profileDivider"), holder)) {
        QCOMPARE(divider->height(), roles.dividerThickness);
        QCOMPARE(divider->property("color").value<QColor>(), roles.sectionDivider);
    }
    // The card: 16 px in from both sides, radius 10, as tall as its shown rows.
    QQuickItem *card = holder->findChild<QQuickItem *>(QStringLiteral("profileSectionCard"));
    QCOMPARE(Gallery::leftIn(card, holder), 16.0);
    // 16 px on either side: a section 520 px wide holds a card of 488 px.
    QCOMPARE(card->width(), holder->width() - 32);
    QCOMPARE(card->property("radius").toDouble(), roles.sectionRadius);
    // Only row heights are added up, so a hairline that took space of its own would make the card
    // too tall and fail here.
    double rowsHeight = 0;
    for (const QVariant &row : shown)
        rowsHeight += qvariant_cast<QQuickItem *>(row)->height();
    QCOMPARE(card->height(), rowsHeight);
}

// Changes one section while it is on screen: 5 shown rows with 4 hairlines, then 6 with 5, then 4
// with 3.
void TestProfileKit::aRowThatComesOrGoesMovesTheHairlines()
{
    Gallery g("group");
    QVERIFY(g.page);
    QQuickItem *section = g.item("rowsSection");
    QCOMPARE(g.dividersOf(section).size(), 4);
    // The placeholder grows into a row: one more hairline.
    g.item("placeholderRow")->setHeight(30);
    g.screen.settle();
    QCOMPARE(g.dividersOf(section).size(), 5);
    // The last row hides: the row before it becomes the last and loses its hairline.
    g.item("destructiveCell")->setVisible(false);
    // Two changes are settled together: without the hidden cell and with the placeholder back at
    // height 0, 4 of the 6 rows remain. Height 0 alone is enough to count as not shown, since the
    // placeholder is not hidden.
    g.item("placeholderRow")->setHeight(0);
    g.screen.settle();
    QCOMPARE(g.dividersOf(section).size(), 3);
    QQuickItem *last = g.item("longCell");
    // Even the lowest hairline has to start above the top of the long cell, which rules out one
    // inside the new last row.
    QVERIFY(g.dividersOf(section).constLast() < last->mapToItem(section, QPointF(0, 0)).y());
}

// Positions are taken relative to the cell, so its place in the section does not matter.
void TestProfileKit::cellsLayOutIconTitleAndTrailing()
{
    Gallery g("group");
    QVERIFY(g.page);
    // Padded 16 px at both ends; an icon of 24 px and a 16 px gap before the title.
    QQuickItem *withIcon = g.item("iconCell");
    QCOMPARE(g.child("iconCell", "profileCellIcon")->width(), 24.0);
    QCOMPARE(Gallery::leftIn(g.child("iconCell", "profileCellIcon"), withIcon), 16.0);
    // 16 px of padding, 24 px of icon and a 16 px gap add up to 56.
    QCOMPARE(Gallery::leftIn(g.child("iconCell", "profileCellTitle"), withIcon), 56.0);
    QCOMPARE(g.child("iconCell", "profileCellTitle")->property("font").value<QFont>().pixelSize(), 17);
    // The count's trailing view ends at the right padding, the title before it.
    QQuickItem *trailing = g.child("iconCell", "profileCellTrailing");
    // Left edge plus width is the right edge; in a cell 488 px wide it has to be 472.
    QCOMPARE(Gallery::leftIn(trailing, withIcon) + trailing->width(), withIcon->width() - 16);
    QQuickItem *title = g.child("iconCell", "profileCellTitle");
    // Only an overlap is ruled out; the size of the gap between title and trailing view is left
    // open.
    QVERIFY(Gallery::leftIn(title, withIcon) + title->width() <= Gallery::leftIn(trailing, withIcon));
    QCOMPARE(g.child("iconCell", "profileChevron")->width(), 22.0);
    QCOMPARE(g.child("iconCell", "profileChevron")->property("color").value<QColor>(), QColor(0xFFBDBDBDu));
    QCOMPARE(g.child("iconCell", "profileCountText")->property("text").toString(), QStringLiteral("128"));

    // Without icon the title starts at the padding; without trailing view it runs to the end.
    QQuickItem *plain = g.item("plainCell");
    QQuickItem *plainTitle = g.child("plainCell", "profileCellTitle");
    // The icon item exists in a cell without an icon too, but hidden. The title then starts at 16
    // and not at 56, so the hidden icon may keep neither its width nor its gap.
    QVERIFY(!g.child("plainCell", "profileCellIcon")->isVisible());
    QCOMPARE(Gallery::leftIn(plainTitle, plain), 16.0);
    QCOMPARE(Gallery::leftIn(plainTitle, plain) + plainTitle->width(), plain->width() - 16);

    // A long title is cut before the trailing view, on one line.
    QQuickItem *longTitle = g.child("longCell", "profileCellTitle");
    // Both checks are needed: `truncated` shows that text was cut, and a line count of 1 that it
    // did not wrap first.
    QVERIFY(longTitle->property("truncated").toBool());
    QCOMPARE(longTitle->property("lineCount").toInt(), 1);
}

// The lead cell appears under both variants, so the variant alone explains the different text. The
// icon cell shows that without a lead text the title gets no prefix and no stray space.
void TestProfileKit::leadTextJoinsTheTitleInTheUserVariantOnly_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("shown");
    QTest::newRow("user, lead text") << "user" << "leadCell" << "3 个 共同群组";
    QTest::newRow("user, no lead text") << "user" << "iconCell" << "图片和视频";
    QTest::newRow("group ignores the lead text") << "group" << "leadCell" << "共同群组";
}

void TestProfileKit::leadTextJoinsTheTitleInTheUserVariantOnly()
{
    QFETCH(QString, variant);
    QFETCH(QString, cell);
    QFETCH(QString, shown);
    // The temporary byte array lives until the constructor has returned, and the constructor
    // copies the characters into a QString, so the pointer is not used after that.
    Gallery g(variant.toLatin1().constData());
    QVERIFY(g.page);
    QQuickItem *title = g.screen.find(cell)->findChild<QQuickItem *>(QStringLiteral("profileCellTitle"));
    // One text: the lead and the title share its colour and size, on one line.
    QCOMPARE(title->property("text").toString(), shown);
    QCOMPARE(title->property("lineCount").toInt(), 1);
    // The cell's own `text` has to carry the joined text as well, not just the title item inside
    // it.
    QCOMPARE(g.screen.find(cell)->property("text").toString(), shown);
}

// The taps add up through the whole test, so each expected list extends the one before, and a tap
// reported twice would fail as well.
void TestProfileKit::onlyCellsWithAnActionReactToTaps()
{
    Gallery g("group");
    QVERIFY(g.page);
    // Anywhere on the row, empty space included.
    QQuickItem *row = g.item("iconCell");
    // Not clickAt, which hits the centre: this point is 60 % across and only 4 px below the top
    // edge.
    QTest::mouseClick(&g.screen.window(), Qt::LeftButton, Qt::NoModifier,
                      row->mapToScene(QPointF(row->width() * 0.6, 4)).toPoint());
    g.screen.settle();
    QCOMPARE(g.taps(), QStringList{"media"});
    g.clickAt(g.item("handleInfo"));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(g.taps(), (QStringList{"media", "handle"}));

    // Inert rows: nothing happens and the keyboard passes them by.
    g.clickAt(g.item("plainCell"));
    g.clickAt(g.item("bioInfo"));
    QCOMPARE(g.taps(), (QStringList{"media", "handle"}));
    QVERIFY(!g.item("plainCell")->isEnabled());
    const QStringList order = g.screen.tabOrder(g.item("iconCell"));
    QVERIFY(!order.contains(QStringLiteral("plainCell")));
    QVERIFY(!order.contains(QStringLiteral("bioInfo")));
    // The lead cell has to be in the order, or an empty walk would pass the two checks above.
    QVERIFY2(order.contains(QStringLiteral("leadCell")), qPrintable(order.join(u',')));

    // The keyboard acts like a tap.
    g.item("leadCell")->forceActiveFocus(Qt::TabFocusReason);
    // Return goes to whatever holds the active focus, so the cell has to be focused first.
    g.screen.key(Qt::Key_Return);
    QCOMPARE(g.taps().constLast(), QStringLiteral("groups"));
}

// Goes through loading and back. The click that counts at the end shows that the button is
// connected, so the empty list before it is due to loading.
void TestProfileKit::headerButtonIgnoresTapsWhileLoading()
{
    Gallery g("user");
    QVERIFY(g.page);
    QQuickItem *button = g.item("messageButton");
    const ProfileKitRoles roles = ProfileKitRoles::light();
    QCOMPARE(g.child("messageButton", "profileActionTile")->property("color").value<QColor>(), roles.headerButtonFill);
    QCOMPARE(g.child("messageButton", "profileActionTile")->property("radius").toDouble(), 28.0);
    QCOMPARE(g.child("messageButton", "profileActionCaption")->property("font").value<QFont>().pixelSize(), 12);

    g.page->setProperty("loading", true);
    g.screen.settle();
    QVERIFY(g.child("messageButton", "profileActionRing")->isVisible());
    QVERIFY(!g.child("messageButton", "profileActionIcon")->isVisible());
    QCOMPARE(g.child("messageButton", "profileActionRing")->width(), 24.0);
    g.clickAt(button);
    // The keyboard is tried as well as the pointer, since the two can reach the button by separate
    // ways.
    button->forceActiveFocus(Qt::TabFocusReason);
    g.screen.key(Qt::Key_Space);
    QCOMPARE(g.taps(), QStringList());
    g.screen.grab(QStringLiteral("profile_kit_header_loading"));

    g.page->setProperty("loading", false);
    g.screen.settle();
    QVERIFY(!g.child("messageButton", "profileActionRing")->isVisible());
    QVERIFY(g.child("messageButton", "profileActionIcon")->isVisible());
    g.clickAt(button);
    // Exactly one entry: the taps made while loading were dropped, not kept for later.
    QCOMPARE(g.taps(), QStringList{"message"});
}

void TestProfileKit::tintedButtonTurnsRedWhenDestructive()
{
    Gallery g("group");
    QVERIFY(g.page);
    const ProfileKitRoles roles = ProfileKitRoles::light();
    const QColor red(0xFFE53935u);
    const QColor accent(0xFF6366F1u);
    // `accent` colours the icon and, at a tenth of full opacity, the tile. The caption has its own
    // field because it follows the accent only in the destructive button.
    struct Expected
    {
        const char *button;
        QColor accent;
        QColor caption;
    };
    for (const Expected &expected : {Expected{"muteButton", red, red}, Expected{"searchButton", accent, roles.tintedCaption}}) {
        QQuickItem *tile = g.child(expected.button, "profileActionTile");
        QCOMPARE(tile->width(), 56.0);
        QCOMPARE(tile->property("radius").toDouble(), 16.0);
        QCOMPARE(tile->property("color").value<QColor>(), tinted(expected.accent, 0.10));
        QCOMPARE(g.child(expected.button, "profileActionIcon")->property("color").value<QColor>(), expected.accent);
        QCOMPARE(g.child(expected.button, "profileActionIcon")->width(), 26.0);
        QCOMPARE(g.child(expected.button, "profileActionCaption")->property("color").value<QColor>(), expected.caption);
        QCOMPARE(g.child(expected.button, "profileActionCaption")->property("font").value<QFont>().pixelSize(), 13);
        // The caption sits 6 px below the tile.
        QQuickItem *caption = g.child(expected.button, "profileActionCaption");
        // Mapped into the tile, the caption's top is the tile's height plus the gap: 62 for a tile
        // 56 px tall.
        QCOMPARE(caption->mapToItem(tile, QPointF(0, 0)).y(), tile->height() + 6);
    }
    g.clickAt(g.item("muteButton"));
    QCOMPARE(g.taps(), QStringList{"mute"});
}

void TestProfileKit::sheetHeaderAndHairlinesFollowItsContent()
{
    // The variant is given when the page loads, so each round needs a new Gallery.
    for (const char *variant : {"group", "user"}) {
        Gallery g(variant);
        QVERIFY(g.page);
        g.openSheet("openFullSheet");
        QVERIFY(g.sheetOpen("fullSheet"));
        QQuickItem *card = Gallery::cardOf(g.item("requestsItem"));
        // cardOf climbs a fixed three parents. The name shows that it ended on the card before
        // anything is measured there.
        QCOMPARE(card->objectName(), QStringLiteral("profileSheetCard"));
        QVERIFY(card->findChild<QQuickItem *>(QStringLiteral("profileSheetHeader"))->isVisible());
        QCOMPARE(card->findChild<QQuickItem *>(QStringLiteral("profileSheetTitle"))->property("text").toString(),
                 QStringLiteral("清空与 张伟 的聊天记录？"));
        QCOMPARE(card->findChild<QQuickItem *>(QStringLiteral("profileSheetMessage"))->property("text").toString(),
                 QStringLiteral("此操作无法撤销"));
        // Under the header, and between the two items.
        QCOMPARE(g.dividersOf(card).size(), 2);
        QCOMPARE(card->property("radius").toDouble(), 14.0);
        // The trailing count shows in the group variant only; the user variant pads only
        // above and below.
        QQuickItem *item = g.item("requestsItem");
        // Wrapped in a QByteArray to compare the characters; `==` on two char pointers would
        // compare addresses.
        const bool user = QByteArray(variant) == "user";
        QCOMPARE(g.child("requestsItem", "profileSheetItemTrailing")->isVisible(), !user);
        QCOMPARE(item->property("leftPadding").toDouble(), user ? 0.0 : 16.0);
        QCOMPARE(item->property("topPadding").toDouble(), 16.0);
        QCOMPARE(g.child("clearItem", "profileSheetItemLabel")->property("color").value<QColor>(), QColor(0xFFE53935u));
        QCOMPARE(g.child("requestsItem", "profileSheetItemLabel")->property("font").value<QFont>().pixelSize(), 20);
        g.screen.grabBothThemes(QStringLiteral("profile_kit_sheet_") + QLatin1String(variant));
    }

    // Without title and message the first item comes first, with no hairline at all.
    Gallery g("group");
    g.openSheet("openPlainSheet");
    QVERIFY(g.sheetOpen("plainSheet"));
    QQuickItem *only = g.item("onlyItem");
    QQuickItem *plainCard = Gallery::cardOf(only);
    QCOMPARE(plainCard->objectName(), QStringLiteral("profileSheetCard"));
    QCOMPARE(only->mapToItem(plainCard, QPointF(0, 0)).y(), 0.0);
    QCOMPARE(g.dividersOf(plainCard).size(), 0);
    // Together with the item's top at 0 this leaves no room for an empty header above it or for
    // anything below.
    QCOMPARE(plainCard->height(), only->height());
}

// Clicks both choices in one opened sheet, then cancels. The taps list is compared before and
// after, as cancelling must add nothing to it.
void TestProfileKit::sheetItemsActAndOnlyCancelCloses()
{
    Gallery g("group");
    QVERIFY(g.page);
    g.openSheet("openFullSheet");
    QVERIFY(g.screen.click(QStringLiteral("requestsItem")));
    QVERIFY(g.screen.click(QStringLiteral("clearItem")));
    QCOMPARE(g.taps(), (QStringList{"requests", "clear"}));
    QVERIFY(g.sheetOpen("fullSheet"));
    // Searched from the full sheet itself, because the page has more than one sheet and the
    // button's name does not say which it belongs to.
    QQuickItem *cancel = g.screen.findObject(QStringLiteral("fullSheet"))->findChild<QQuickItem *>(QStringLiteral("profileSheetCancel"));
    QCOMPARE(cancel->property("text").toString(), QStringLiteral("取消"));
    // Its own card, 8 px below the choices' card.
    QQuickItem *choices = Gallery::cardOf(g.item("requestsItem"));
    // The two are compared in scene positions, which need no common parent: choices ending at 900
    // put the button's top at 908.
    QCOMPARE(cancel->mapToScene(QPointF(0, 0)).y() - choices->mapToScene(QPointF(0, choices->height())).y(), 8.0);
    g.clickAt(cancel);
    QVERIFY(!g.sheetOpen("fullSheet"));
    QCOMPARE(g.taps(), (QStringList{"requests", "clear"}));
}

void TestProfileKit::galleryIsNamedAndWalkedByTab_data()
{
    QTest::addColumn<QString>("variant");
    QTest::newRow("user") << "user";
    QTest::newRow("group") << "group";
}

void TestProfileKit::galleryIsNamedAndWalkedByTab()
{
    QFETCH(QString, variant);
    Gallery g(variant.toLatin1().constData());
    QVERIFY(g.page);
    QVERIFY2(g.screen.unnamedFocusables().isEmpty(), qPrintable(g.screen.unnamedFocusables().join(u',')));
    // The walk has to start on a button that the variant shows.
    const char *first = variant == u"user" ? "messageButton" : "muteButton";
    const QStringList order = g.screen.tabOrder(g.item(first));
    // Checks only that the walk reaches these cells, not the order in which it does.
    for (const char *name : {"iconCell", "leadCell", "longCell", "destructiveCell", "handleInfo"})
        QVERIFY2(order.contains(QLatin1String(name)), qPrintable(order.join(u',')));
    g.screen.grabBothThemes(QStringLiteral("profile_kit_") + variant);
}

// Supplies main(). The moc file has to be included after it because the Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_MAIN(TestProfileKit)
#include "tst_profile_kit.moc"
