#include <QtTest>

#include "core/constants/emoji_animations.h"
#include "core/ui/motion.h"
#include "shared/widgets/emoji_panel_fixture.h"
#include "support/shown_pictures.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

const QString kJoy = QStringLiteral("😂");

} // namespace

// The emoji panel in motion: swipes between its pages and its playing cells.
class TestEmojiPanelMotion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aSwipeBetweenPagesSelectsTheTab_data();
    void aSwipeBetweenPagesSelectsTheTab();
    void animatedCellsKeepDrawing();
};

void TestEmojiPanelMotion::aSwipeBetweenPagesSelectsTheTab_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<qreal>("dragged"); // in page widths, to the right
    QTest::addColumn<int>("after");
    QTest::newRow("one page on") << 0 << -0.6 << 1;
    QTest::newRow("one page back") << 2 << 0.6 << 1;
    QTest::newRow("nothing past the last page") << 2 << -0.6 << 2;
}

// A drag across the page view settles on a page, and the tab strip follows it.
void TestEmojiPanelMotion::aSwipeBetweenPagesSelectsTheTab()
{
    QFETCH(int, from);
    QFETCH(qreal, dragged);
    QFETCH(int, after);
    EmojiPanelFixture f;
    f.setRecord(R"({"installed_pack_ids":["animated_faces"]})");
    QVERIFY(f.load());
    f.model()->goPage(from);
    f.screen.settle();
    auto *pages = f.screen.find(QStringLiteral("emojiPages"));
    QVERIFY(f.showsPageInFull(from));
    f.screen.backend.clearRequests();

    // Pressed near the foot of the page, moved in steps as a mouse does, and let go.
    const int dx = int(dragged * pages->width());
    const QPoint start = pages->mapToScene(QPointF((pages->width() - dx) / 2, pages->height() - 12)).toPoint();
    QTest::mousePress(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(&f.screen.window(), start + QPoint(dx * step / 12, 0));
    QTest::mouseRelease(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, start + QPoint(dx, 0));
    // The view settles by its own motion, which is waited for.
    QTRY_VERIFY(!pages->property("moving").toBool() && f.showsPageInFull(after));
    f.screen.settle();

    QCOMPARE(f.model()->currentIndex(), after);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.screen.find(QStringLiteral("emojiTab") + QString::number(i))->property("selected").toBool(),
                 i == after);
    QVERIFY(f.picked().isEmpty());
    // Nothing was held on the way: no favourite changed, nothing reloaded.
    QVERIFY(f.screen.backend.expectNoRequest(QString::fromLatin1(EmojiPanelFixture::storePath)));
}

// With motion on, as for a user, the shown cells keep drawing new frames: on the first show,
// after another tab was shown in between, and after the panel was hidden and shown again.
void TestEmojiPanelMotion::animatedCellsKeepDrawing()
{
    EmojiPanelFixture f;
    Motion::setEnabled(f.screen.engine, true);
    QVERIFY(f.load());
    const auto moving = [&f](const QString &key) {
        QQuickItem *cell = f.screen.find(cellName(key));
        return cell && testing::shownPictures(f.screen, cell, 8) == 8;
    };
    const QString second = EmojiAnimations::table().at(1).emoji;
    QVERIFY(moving(kJoy));
    QVERIFY(moving(second));

    f.model()->goPage(1);
    QTRY_VERIFY(f.showsPageInFull(1));
    f.model()->goPage(0);
    QTRY_VERIFY(f.showsPageInFull(0));
    QVERIFY(moving(kJoy));

    QQuickItem *panel = f.screen.find(QStringLiteral("panel"));
    panel->setVisible(false);
    QQuickItem *player = f.screen.findAll(QStringLiteral("lottieAnimation"), f.screen.find(cellName(kJoy))).value(0);
    QVERIFY(player && !player->parentItem()->property("playing").toBool());
    panel->setVisible(true);
    QVERIFY(moving(kJoy));
    QVERIFY(moving(second));
}

QTEST_MAIN(TestEmojiPanelMotion)
#include "tst_emoji_panel_motion.moc"
