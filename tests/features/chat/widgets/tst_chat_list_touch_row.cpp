#include <QGuiApplication>
#include <QPointingDevice>
#include <QStyleHints>
#include <QtTest>

#include "../chat_page_fixture.h"
#include "core/router/app_router.h"
#include "features/chat/widgets/chat_row_swipe_state.h"
#include "shared/utils/snackbar_utils.h"
#include "support/recording_haptics.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The routed chat list (touch rows) driven as a finger or a mouse drives it: drags, taps on
// the row and on its strip, press and hold.
struct TouchRows : ChatPageFixture
{
    RecordingHaptics haptics;
    QPointingDevice *finger = touchScreen();

    // One for the process: the window system keeps the devices it was given.
    static QPointingDevice *touchScreen()
    {
        static QPointingDevice *const device = QTest::createTouchDevice();
        return device;
    }

    explicit TouchRows(bool embedded = false)
    {
        ChatItem group = chat("b", ChatItemType::Group, 3);
        group.lastMessage = heapText("明天见");
        setChats({}, {chat("a"), group, chat("c")});
        loaded = load(embedded);
        screen.backend.clearRequests();
        haptics.calls.clear();
    }

    QQuickItem *row(const QString &id) const { return screen.find(QStringLiteral("chatRow_") + id); }
    // The row's content, which slides left over the strip.
    QQuickItem *content(const QString &id) const
    {
        const QList<QQuickItem *> found = screen.findAll(QStringLiteral("chatRowContent"), row(id));
        return found.isEmpty() ? nullptr : found.first();
    }
    qreal offset(const QString &id) const { return -content(id)->x(); }
    // A strip button of that row, when it shows.
    QQuickItem *strip(const QString &id, const QString &button) const
    {
        const QList<QQuickItem *> found = screen.findAll(button, row(id));
        return found.isEmpty() || !found.first()->isVisible() ? nullptr : found.first();
    }
    QPoint at(const QString &id, qreal x) const
    {
        QQuickItem *item = row(id);
        return item->mapToScene(QPointF(x, item->height() / 2)).toPoint();
    }

    // A sideways drag from near the row's far end by `dx`, in small steps, then the release.
    void drag(const QString &id, int dx, bool touch)
    {
        const QPoint from = at(id, dx < 0 ? 300 : 60);
        const int steps = 12;
        if (touch)
            QTest::touchEvent(&screen.window(), finger).press(0, from);
        else
            QTest::mousePress(&screen.window(), Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= steps; ++step) {
            const QPoint point = from + QPoint(dx * step / steps, 0);
            if (touch)
                QTest::touchEvent(&screen.window(), finger).move(0, point);
            else
                QTest::mouseMove(&screen.window(), point);
        }
        const QPoint to = from + QPoint(dx, 0);
        if (touch)
            QTest::touchEvent(&screen.window(), finger).release(0, to);
        else
            QTest::mouseRelease(&screen.window(), Qt::LeftButton, Qt::NoModifier, to);
        screen.settle();
    }

    void tap(const QPoint &point, bool touch = false)
    {
        if (touch) {
            QTest::touchEvent(&screen.window(), finger).press(0, point);
            QTest::touchEvent(&screen.window(), finger).release(0, point);
        } else {
            QTest::mouseClick(&screen.window(), Qt::LeftButton, Qt::NoModifier, point);
        }
        screen.settle();
    }
    // The visible left end of the row's content, whatever the strip shows.
    void tapRow(const QString &id, bool touch = false) { tap(at(id, 40), touch); }
    bool tapStrip(const QString &id, const QString &button)
    {
        QQuickItem *item = strip(id, button);
        if (!item)
            return false;
        tap(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return true;
    }

    QString location() { return screen.container.read(appRouterProvider)->location(); }

    bool loaded = false;
};

// Press and hold in a tenth of a second while it lives, so holding costs a test little. Only
// the tests that hold use it: every other test holds for a minute, as a drag on a loaded machine
// (its press, moves and release handled in real time) could otherwise outlast the hold.
struct ShortHold
{
    ShortHold() { QGuiApplication::styleHints()->setMousePressAndHoldInterval(100); }
    ~ShortHold() { QGuiApplication::styleHints()->setMousePressAndHoldInterval(previous); }
    const int previous = QGuiApplication::styleHints()->mousePressAndHoldInterval();
};

} // namespace

class TestChatListTouchRow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(60000);
    }
    void dragOpensPastHalfTheStrip_data();
    void dragOpensPastHalfTheStrip();
    void tapOnAnOpenRowOnlyClosesIt();
    void stripActions_data();
    void stripActions();
    void deleteAsksFirst();
    void upDragScrollsTheList();
    void longPressOpensThePreview();
    void embeddedRowsDoNotSwipeOrHold();
    void openRowSurvivesRebuilds();
    void swipeAtItsEdges_data();
    void swipeAtItsEdges();
    void grabs_data();
    void grabs();
};

void TestChatListTouchRow::dragOpensPastHalfTheStrip_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<qreal>("offset");
    QTest::newRow("100 left, mouse") << -100 << false << 0.0;
    QTest::newRow("150 left, mouse") << -150 << false << 280.0;
    QTest::newRow("100 left, finger") << -100 << true << 0.0;
    QTest::newRow("150 left, finger") << -150 << true << 280.0;
    QTest::newRow("280 left, finger") << -280 << true << 280.0;
    QTest::newRow("150 right") << 150 << true << 0.0;
}

void TestChatListTouchRow::dragOpensPastHalfTheStrip()
{
    QFETCH(int, dx);
    QFETCH(bool, touch);
    QFETCH(qreal, offset);
    TouchRows f;
    QVERIFY(f.loaded);
    const QString before = f.location();
    f.drag(QStringLiteral("b"), dx, touch);
    QCOMPARE(f.offset(QStringLiteral("b")), offset);
    QCOMPARE(f.strip(QStringLiteral("b"), QStringLiteral("stripPin")) != nullptr, offset > 0);
    // A drag is no tap: nothing opens, nothing buzzes, no other row moves.
    QCOMPARE(f.location(), before);
    QCOMPARE(f.haptics.calls, QStringList());
    QCOMPARE(f.offset(QStringLiteral("a")), 0.0);
    QCOMPARE(f.screen.backend.requests().size(), 0);
}

void TestChatListTouchRow::tapOnAnOpenRowOnlyClosesIt()
{
    TouchRows f;
    QVERIFY(f.loaded);
    const QString before = f.location();
    f.drag(QStringLiteral("b"), -150, true);
    QCOMPARE(f.offset(QStringLiteral("b")), 280.0);
    f.tapRow(QStringLiteral("b"), true);
    QCOMPARE(f.offset(QStringLiteral("b")), 0.0);
    QCOMPARE(f.location(), before);
    QCOMPARE(f.haptics.calls, QStringList());
    // Closed, the next tap opens the chat with a selection click.
    f.tapRow(QStringLiteral("b"), true);
    QCOMPARE(f.location(), QStringLiteral("/chat/b?name=Chat%20b&type=group"));
    QCOMPARE(f.haptics.calls, QStringList{"selection"});
}

void TestChatListTouchRow::stripActions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("request");
    // Row b has 3 unread, is neither muted nor pinned.
    QTest::newRow("read") << "stripRead" << "已读" << "toggle-unread";
    QTest::newRow("mute") << "stripMute" << "静音" << "mute-chat";
    QTest::newRow("pin") << "stripPin" << "置顶" << "pin";
}

void TestChatListTouchRow::stripActions()
{
    QFETCH(QString, button);
    QFETCH(QString, label);
    QFETCH(QString, request);
    TouchRows f;
    QVERIFY(f.loaded);
    const QString before = f.location();
    f.drag(QStringLiteral("b"), -200, false);
    QQuickItem *item = f.strip(QStringLiteral("b"), button);
    QVERIFY(item);
    QVERIFY(f.screen.findText(label));
    QVERIFY(f.tapStrip(QStringLiteral("b"), button));
    QCOMPARE(f.offset(QStringLiteral("b")), 0.0);
    QCOMPARE(f.haptics.calls, QStringList{"medium"});
    QVERIFY(f.screen.backend.waitForRequests(QStringLiteral("/api/v1/chat/b/") + request));
    QCOMPARE(f.screen.backend.requests().size(), 1);
    QCOMPARE(f.location(), before);
}

void TestChatListTouchRow::deleteAsksFirst()
{
    TouchRows f;
    QVERIFY(f.loaded);
    f.screen.backend.setRoute("POST", QStringLiteral("/api/v1/chat/b/hide"), FakeReply::envelope(0, "ok"));
    const auto bar = f.screen.container.read(appSnackBarProvider);
    bar->addHost();
    const QString before = f.location();
    f.drag(QStringLiteral("b"), -150, true);
    QVERIFY(f.tapStrip(QStringLiteral("b"), QStringLiteral("stripDelete")));
    QCOMPARE(f.offset(QStringLiteral("b")), 161.0);
    QVERIFY(f.strip(QStringLiteral("b"), QStringLiteral("stripConfirmDelete")));
    QVERIFY(!f.strip(QStringLiteral("b"), QStringLiteral("stripPin")));
    QCOMPARE(f.haptics.calls, QStringList{"medium"});

    // While it asks, drags either way do nothing.
    f.drag(QStringLiteral("b"), -150, true);
    QCOMPARE(f.offset(QStringLiteral("b")), 161.0);
    f.drag(QStringLiteral("b"), 120, false);
    QCOMPARE(f.offset(QStringLiteral("b")), 161.0);
    QVERIFY(f.strip(QStringLiteral("b"), QStringLiteral("stripConfirmDelete")));

    // A tap on the row takes the question back: nothing deleted, nothing opened.
    f.tapRow(QStringLiteral("b"), true);
    QCOMPARE(f.offset(QStringLiteral("b")), 0.0);
    QCOMPARE(f.rowIds(), (QStringList{"a", "b", "c"}));
    QCOMPARE(f.location(), before);
    QCOMPARE(f.screen.backend.requests().size(), 0);

    // Asked again and confirmed: the chat goes, and the server's acceptance is reported.
    f.drag(QStringLiteral("b"), -150, false);
    QVERIFY(f.tapStrip(QStringLiteral("b"), QStringLiteral("stripDelete")));
    f.haptics.calls.clear();
    QVERIFY(f.tapStrip(QStringLiteral("b"), QStringLiteral("stripConfirmDelete")));
    QCOMPARE(f.haptics.calls, QStringList{"heavy"});
    QCOMPARE(f.rowIds(), (QStringList{"a", "c"}));
    QVERIFY(f.screen.backend.waitForRequests(QStringLiteral("/api/v1/chat/b/hide")));
    QVERIFY(QTest::qWaitFor([&] { return !bar->state().isEmpty(); }));
    QCOMPARE(bar->state().first().message, QStringLiteral("已删除"));
    QCOMPARE(f.location(), before);
    bar->removeHost();
}

void TestChatListTouchRow::upDragScrollsTheList()
{
    TouchRows f;
    QVERIFY(f.loaded);
    QList<ChatItem> many;
    for (int i = 0; i < 20; ++i)
        many.append(ChatPageFixture::chat(QByteArray::number(i).constData()));
    f.setChats({}, many);
    QQuickItem *list = f.screen.find(QStringLiteral("chatList"));
    QVERIFY(list);
    const QString before = f.location();
    QVERIFY(QTest::qWaitFor([&] { return f.row(QStringLiteral("5")) != nullptr; }));
    // Nothing still on its way may lay the list out again under the finger.
    f.screen.settle();
    const QPoint from = f.at(QStringLiteral("5"), 200);
    QTest::touchEvent(&f.screen.window(), f.finger).press(0, from);
    for (int step = 1; step <= 12; ++step)
        QTest::touchEvent(&f.screen.window(), f.finger).move(0, from - QPoint(step, 20 * step));
    QTest::touchEvent(&f.screen.window(), f.finger).release(0, from - QPoint(12, 240));
    f.screen.settle();
    // The list scrolled; how far depends on the step at which the list takes the drag from the
    // row and on the flick speed, both of which a loaded machine moves. Moves that come faster
    // than frames reach the list together at the next frame, or with the release: then the
    // finger's whole way is a flick, which a settled screen has not yet played (its animation
    // runs in real time). No row slid, opened or buzzed.
    QTRY_VERIFY_WITH_TIMEOUT(!list->property("moving").toBool(), 10000);
    QVERIFY2(list->property("contentY").toReal() > 0,
             qPrintable(QStringLiteral("contentY %1 of %2 in %3, location %4").arg(list->property("contentY").toReal()).arg(list->property("contentHeight").toReal()).arg(list->height()).arg(f.location())));
    int shown = 0;
    for (int i = 0; i < 20; ++i) {
        const QString id = QString::number(i);
        if (!f.row(id))
            continue;
        ++shown;
        QCOMPARE(f.offset(id), 0.0);
    }
    QVERIFY(shown >= 6);
    QCOMPARE(f.location(), before);
    QCOMPARE(f.haptics.calls, QStringList());
}

void TestChatListTouchRow::longPressOpensThePreview()
{
    const ShortHold hold;
    TouchRows f;
    QVERIFY(f.loaded);
    f.screen.backend.setRoute("GET", QStringLiteral("/api/v1/message/list"),
                              FakeReply::envelope(0, "ok", boost::json::array{}));
    const QString before = f.location();
    QSignalSpy preview(f.screen.page(), SIGNAL(previewRequested(QString)));
    QTest::touchEvent(&f.screen.window(), f.finger).press(0, f.at(QStringLiteral("c"), 120));
    QVERIFY(preview.wait(2000));
    QTest::touchEvent(&f.screen.window(), f.finger).release(0, f.at(QStringLiteral("c"), 120));
    f.screen.settle();
    QCOMPARE(preview.size(), 1);
    QCOMPARE(f.haptics.calls, QStringList{"heavy"});
    QObject *shown = f.screen.findObject(QStringLiteral("chatPreviewViewModel"));
    QVERIFY(shown);
    QCOMPARE(shown->property("chatId").toString(), QStringLiteral("c"));
    // The hold is no tap: the chat itself stays closed.
    QCOMPARE(f.location(), before);
    QCOMPARE(f.offset(QStringLiteral("c")), 0.0);
}

void TestChatListTouchRow::embeddedRowsDoNotSwipeOrHold()
{
    const ShortHold hold;
    TouchRows f(true);
    QVERIFY(f.loaded);
    QVERIFY(!f.screen.find(QStringLiteral("editButton"))->isVisible());
    QSignalSpy preview(f.screen.page(), SIGNAL(previewRequested(QString)));
    f.drag(QStringLiteral("b"), -200, false);
    QCOMPARE(f.offset(QStringLiteral("b")), 0.0);
    QVERIFY(!f.strip(QStringLiteral("b"), QStringLiteral("stripPin")));
    QTest::mousePress(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, f.at(QStringLiteral("c"), 120));
    QTest::qWait(300); // real time: press-and-hold is Qt Quick's own timer; three of its intervals
    QTest::mouseRelease(&f.screen.window(), Qt::LeftButton, Qt::NoModifier, f.at(QStringLiteral("c"), 120));
    f.screen.settle();
    QCOMPARE(preview.size(), 0);
    QVERIFY(!f.screen.findObject(QStringLiteral("chatPreviewViewModel")));
    // The desktop's own haptics do nothing, and its rows send none.
    QCOMPARE(f.haptics.calls, QStringList());
}

void TestChatListTouchRow::openRowSurvivesRebuilds()
{
    TouchRows f;
    QVERIFY(f.loaded);
    f.drag(QStringLiteral("a"), -150, true);
    f.drag(QStringLiteral("b"), -150, true);
    QVERIFY(f.tapStrip(QStringLiteral("b"), QStringLiteral("stripDelete")));
    // New data for the rows and a trip through edit mode (which rebuilds every row).
    ChatItem changed = ChatPageFixture::chat("b", ChatItemType::Group, 7);
    f.setChats({}, {ChatPageFixture::chat("a"), changed, ChatPageFixture::chat("c")});
    QCOMPARE(f.offset(QStringLiteral("b")), 161.0);
    QVERIFY(f.screen.click(QStringLiteral("editButton")));
    QVERIFY(!f.strip(QStringLiteral("b"), QStringLiteral("stripConfirmDelete")));
    QVERIFY(f.screen.click(QStringLiteral("editButton")));
    QCOMPARE(f.offset(QStringLiteral("a")), 280.0);
    QCOMPARE(f.offset(QStringLiteral("b")), 161.0);
    QCOMPARE(f.offset(QStringLiteral("c")), 0.0);
    QVERIFY(f.strip(QStringLiteral("b"), QStringLiteral("stripConfirmDelete")));
    // Still asking: a drag does nothing, a tap only closes.
    f.drag(QStringLiteral("b"), -100, true);
    QCOMPARE(f.offset(QStringLiteral("b")), 161.0);
    const QString before = f.location();
    f.tapRow(QStringLiteral("b"));
    QCOMPARE(f.offset(QStringLiteral("b")), 0.0);
    QCOMPARE(f.location(), before);
}

void TestChatListTouchRow::swipeAtItsEdges_data()
{
    QTest::addColumn<qreal>("dragged");
    QTest::addColumn<bool>("released");
    QTest::addColumn<qreal>("offset"); // after the release, or where the row was left
    QTest::addColumn<bool>("open");
    QTest::addColumn<qreal>("rebuiltAt"); // a new row for the chat, the old one gone
    QTest::newRow("exactly half") << 140.0 << true << 0.0 << false << 0.0;
    QTest::newRow("just past half") << 140.5 << true << 280.0 << true << 280.0;
    QTest::newRow("past the strip") << 400.0 << true << 280.0 << true << 280.0;
    QTest::newRow("gone mid-drag") << 200.0 << false << 200.0 << false << 0.0;
}

void TestChatListTouchRow::swipeAtItsEdges()
{
    QFETCH(qreal, dragged);
    QFETCH(bool, released);
    QFETCH(qreal, offset);
    QFETCH(bool, open);
    QFETCH(qreal, rebuiltAt);
    RecordingHaptics haptics;
    ChatRowSwipeStates store;
    const QString id = heapText("chat-1");
    auto row = std::make_unique<ChatRowSwipeState>();
    row->setStore(&store);
    row->setChatId(id);
    row->componentComplete();
    QSignalSpy slides(row.get(), &ChatRowSwipeState::slideRequested);
    row->dragBy(-dragged / 2);
    row->dragBy(-dragged / 2);
    if (released) {
        row->endDrag();
        QCOMPARE(slides.size(), 1);
        row->setOffset(slides.first().first().toReal()); // the view's slide, ended
    }
    QCOMPARE(row->offset(), offset);
    QCOMPARE(row->isOpen(), open);
    row.reset();
    // Only rows left open are remembered; a new row starts where the old one rested.
    QCOMPARE(store.keptCount(), open ? 1 : 0);
    ChatRowSwipeState rebuilt;
    rebuilt.setStore(&store);
    rebuilt.setChatId(id);
    rebuilt.componentComplete();
    QCOMPARE(rebuilt.offset(), rebuiltAt);
    QCOMPARE(rebuilt.isOpen(), open);
    QCOMPARE(store.keptCount(), 0);
    QCOMPARE(haptics.calls, QStringList());
}

void TestChatListTouchRow::grabs_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestChatListTouchRow::grabs()
{
    QFETCH(bool, dark);
    TouchRows f;
    QVERIFY(f.loaded);
    ChatItem muted = ChatPageFixture::chat("c", ChatItemType::Channel, 1200);
    muted.isMuted = true;
    muted.isPinned = true;
    muted.lastMessage = heapText("一条很长很长的频道消息，长到一行放不下，要在行尾省略");
    ChatItem group = ChatPageFixture::chat("b", ChatItemType::Group, 3);
    group.lastMessage = heapText("明天见");
    f.setChats({muted}, {ChatPageFixture::chat("a"), group});
    f.screen.setDarkTheme(dark);
    const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
    f.drag(QStringLiteral("c"), -150, true);
    f.drag(QStringLiteral("a"), -150, true);
    QCOMPARE(f.offset(QStringLiteral("c")), 280.0);
    QVERIFY(f.screen.findText(QStringLiteral("取消静音")));
    QVERIFY(f.screen.findText(QStringLiteral("取消置顶")));
    QVERIFY(f.screen.findText(QStringLiteral("未读")));
    f.screen.grab(QStringLiteral("chat_touch_row_strip_") + theme);
    QVERIFY(f.tapStrip(QStringLiteral("a"), QStringLiteral("stripDelete")));
    f.screen.grab(QStringLiteral("chat_touch_row_delete_confirm_") + theme);
    QVERIFY(f.screen.click(QStringLiteral("editButton")));
    f.screen.grab(QStringLiteral("chat_touch_edit_mode_") + theme);
}

QTEST_MAIN(TestChatListTouchRow)
#include "tst_chat_list_touch_row.moc"
