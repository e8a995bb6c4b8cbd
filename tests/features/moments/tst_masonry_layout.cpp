/*
 * Checks where a two-column waterfall layout puts cards of given heights. The fixture feeds the
 * layout from both sides, ids as model rows and items by registration, then forces a pass, so the
 * tests read positions at once without an event loop turn. With a width of 208 and a spacing of 8
 * the columns start at x 0 and 108, and the expected positions follow from that.
 */
#include <QQuickItem>
#include <QtTest>

#include <map>
#include <memory>

#include "core/state/diff_list_model.h"
#include "features/moments/pages/moments_page/masonry_layout.h"

using namespace lanmere;

namespace {

using Rows = BasicDiffListModel<QString>;

// A layout over rows of ids with a plain item per row, as a view's delegates would register.
struct Waterfall
{
    Rows rows{[](const QString &id) { return id; }, {{"momentId", [](const QString &id) { return QVariant(id); }}}};
    MasonryLayout layout;
    // Declared last and so destroyed first, while the layout that was given these items still
    // exists; the rows in turn outlive the layout.
    std::map<QString, std::unique_ptr<QQuickItem>> cards;

    Waterfall()
    {
        layout.setModel(&rows);
        layout.setIdRole(QStringLiteral("momentId"));
        layout.setSpacing(8);
        layout.setWidth(208); // columns of 100
    }

    // Rows appended, each with a card of that height.
    void append(const QList<std::pair<QString, qreal>> &page)
    {
        QList<QString> ids = rows.items();
        for (const auto &[id, height] : page) {
            ids.append(id);
            auto card = std::make_unique<QQuickItem>();
            card->setHeight(height);
            layout.add(id, card.get());
            cards[id] = std::move(card);
        }
        rows.setItems(ids);
        layout.layoutNow();
    }

    void remove(const QString &id)
    {
        QList<QString> ids = rows.items();
        ids.removeAll(id);
        rows.setItems(ids);
        cards.erase(id); // the layout forgets a card that goes
        layout.layoutNow();
    }

    // Throws std::out_of_range for an id that was not appended or has been removed.
    QPointF at(const QString &id) const { return cards.at(id)->position(); }
};

} // namespace

class TestMasonryLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachCardGoesToTheShorterColumn();
    void anAppendedPageMovesNothingPlaced();
    void aRemovalMovesOnlyTheCardsBelowIt();
    void aCardGrowingPushesOnlyItsColumn();
};

void TestMasonryLayout::eachCardGoesToTheShorterColumn()
{
    Waterfall w;
    w.append({{"a", 100}, {"b", 50}, {"c", 30}, {"d", 80}});
    QCOMPARE(w.layout.columnWidth(), 100.0);
    QCOMPARE(w.at("a"), QPointF(0, 0));
    QCOMPARE(w.at("b"), QPointF(108, 0));
    QCOMPARE(w.at("c"), QPointF(108, 58));   // 50 < 100
    QCOMPARE(w.at("d"), QPointF(108, 96));   // 88 < 100
    // The longer column ends with d: 96 + 80, with no spacing added below the last card.
    QCOMPARE(w.layout.contentHeight(), 176.0);
}

void TestMasonryLayout::anAppendedPageMovesNothingPlaced()
{
    Waterfall w;
    w.append({{"a", 100}, {"b", 50}, {"c", 30}});
    const QList<QPointF> before{w.at("a"), w.at("b"), w.at("c")};
    w.append({{"d", 10}, {"e", 300}, {"f", 20}});
    QCOMPARE((QList<QPointF>{w.at("a"), w.at("b"), w.at("c")}), before);
    QCOMPARE(w.at("d"), QPointF(108, 96)); // 88 < 100
    QCOMPARE(w.at("e"), QPointF(0, 108));  // 100 < 106
    QCOMPARE(w.at("f"), QPointF(108, 114));
    // One registration per card over both pages: the second page does not register the first three
    // again.
    QCOMPARE(w.layout.registrations(), 6);
}

void TestMasonryLayout::aRemovalMovesOnlyTheCardsBelowIt()
{
    Waterfall w;
    w.append({{"a", 100}, {"b", 50}, {"c", 30}, {"d", 80}});
    w.remove("b");
    QCOMPARE(w.at("a"), QPointF(0, 0));
    QCOMPARE(w.layout.columnOf("c"), 1);
    QCOMPARE(w.at("c"), QPointF(108, 0));
    // c now ends at 30, and the spacing of 8 puts d at 38.
    QCOMPARE(w.at("d"), QPointF(108, 38));
}

void TestMasonryLayout::aCardGrowingPushesOnlyItsColumn()
{
    Waterfall w;
    w.append({{"a", 100}, {"b", 50}, {"c", 30}});
    w.cards["b"]->setHeight(200); // its picture arrived
    w.layout.layoutNow();
    QCOMPARE(w.at("a"), QPointF(0, 0));
    // 200 + 8. Placed afresh, c would go under a, as 100 < 200; it keeps its column instead.
    QCOMPARE(w.at("c"), QPointF(108, 208));
    QCOMPARE(w.layout.columnOf("c"), 1);
    QCOMPARE(w.layout.contentHeight(), 238.0);
}

QTEST_MAIN(TestMasonryLayout)
#include "tst_masonry_layout.moc"
