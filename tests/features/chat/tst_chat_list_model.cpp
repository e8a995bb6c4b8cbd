/*
 * Checks that the item model over the chat list turns new states into fine row signals instead of
 * resets. Three tests change the list through loads, pushed frames or setState and then advance
 * the clock by 0 ms, because the model takes over the latest state only when the current pass
 * ends. Signal spies count what a view would receive, while QAbstractItemModelTester watches the
 * model's consistency. The last test needs no model and looks at how the state joins its two
 * sections.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "features/chat/chat_list_live_fixture.h"
#include "features/chat/providers/chat_list_model.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// These two numbers depend on the order of the roles; the first test checks them against the role
// names. Other roles are looked up by name.
constexpr int kChatIdRole = DiffListModelBase::FirstRole;
constexpr int kPinnedRole = DiffListModelBase::FirstRole + 1;

// Reads through data() and not through items(), so the result is what a view would get.
QStringList modelIds(const ChatListModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.data(model.index(row), kChatIdRole).toString());
    return ids;
}

// Ages of 1 to 5 minutes with "a" pinned give the starting order a, b, c, d, e that the
// expectations build on.
boost::json::array modelRows()
{
    return {ChatListFixture::row("a", 1, {{"type", 2}, {"is_pinned", true}}), ChatListFixture::row("b", 2, {{"type", 2}}),
            ChatListFixture::row("c", 3, {{"type", 2}}), ChatListFixture::row("d", 4, {{"type", 2}}),
            ChatListFixture::row("e", 5, {{"type", 2}})};
}

// Every row role as the model gives it against the role computed from the state's chat: kept
// values must follow moves and changes.
void expectRowsMatch(const ChatListModel &model, const QList<ChatItem> &chats)
{
    // A failed check returns from this helper only: the test is marked as failed, but the caller
    // goes on.
    QCOMPARE(model.rowCount(), chats.size());
    const QHash<int, QByteArray> names = model.roleNames();
    for (const auto &role : ChatListModel::rowRoles()) {
        const int id = names.key(role.name);
        for (int row = 0; row < chats.size(); ++row)
            QVERIFY2(model.data(model.index(row), id) == role.value(chats.at(row)),
                     qPrintable(QStringLiteral("%1 of row %2").arg(QString::fromLatin1(role.name)).arg(row)));
    }
}

} // namespace

class TestChatListModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followsTheListByDifferences();
    void burstOfOnePassIsOneUpdate();
    void aMovedChatIsOneMoveAndItsOwnChange();
    void allChatsCopiesNoRowsWithoutPinnedChats();
};

void TestChatListModel::followsTheListByDifferences()
{
    ChatListLiveFixture f;
    ChatListModel model(*f.list);
    // The tester reacts to the model's signals, so a wrong intermediate step is reported even if
    // the final rows are right.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QCOMPARE(model.roleNames().value(kChatIdRole), QByteArray("chatId"));
    QCOMPARE(model.roleNames().value(kPinnedRole), QByteArray("isPinned"));

    f.loadRows(modelRows());
    f.api.clock.advance(0ms);
    QCOMPARE(modelIds(model), (QStringList{"a", "b", "c", "d", "e"}));
    QVERIFY(model.data(model.index(0), kPinnedRole).toBool());
    QVERIFY(!model.data(model.index(1), kPinnedRole).toBool());

    // The new message makes "e" the newest, but it rises only to the top of the regular section,
    // below the pinned "a".
    QVERIFY(f.push(f.newMessage("m1", "e")));
    f.api.clock.advance(0ms);
    QCOMPARE(modelIds(model), (QStringList{"a", "e", "b", "c", "d"}));
    QCOMPARE(moves.size(), 1);

    QVERIFY(f.push(f.frame("chat_deleted", {{"chat_id", "c"}})));
    f.api.clock.advance(0ms);
    QCOMPARE(modelIds(model), (QStringList{"a", "e", "b", "d"}));
    QCOMPARE(removals.size(), 1);

    // A full load that brings a different list, then a reset of the list.
    boost::json::array reloaded = modelRows();
    // With age 0, "f" leads the regular section. The reload also brings "c" back and returns "e"
    // to its old place, since the server rows have their first ages again.
    reloaded.push_back(ChatListFixture::row("f", 0, {{"type", 1}}));
    f.loadRows(std::move(reloaded));
    f.api.clock.advance(0ms);
    QCOMPARE(modelIds(model), (QStringList{"a", "f", "b", "c", "d", "e"}));
    // Emptying the list must arrive as removed rows too; the count of resets below covers the
    // whole test.
    f.list->reset();
    f.api.clock.advance(0ms);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(resets.size(), 0);
}

void TestChatListModel::burstOfOnePassIsOneUpdate()
{
    ChatListLiveFixture f;
    f.loadRows(modelRows());
    // Built after the load, the model has the rows at once, without waiting for a pass to end.
    ChatListModel model(*f.list);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy stateChanges(f.list.get(), &NotifierBase::stateChanged);
    // Four frames in one push change the state at least four times, the typing notice included.
    QVERIFY(f.push({f.newMessage("m1", "e"), f.newMessage("m2", "d"), f.newMessage("m3", "c"),
                    f.frame("typing", {{"chat_id", "b"}, {"user_id", "u-bob"}})}));
    QVERIFY(stateChanges.size() >= 4);
    // Nothing reaches the view until the pass ends; then the last state at once.
    QCOMPARE(modelIds(model), (QStringList{"a", "b", "c", "d", "e"}));
    QVERIFY(model.hasScheduledUpdate());
    f.api.clock.advance(0ms);
    // The last message went to "c", the one before to "d" and the first to "e", so they line up c,
    // d, e, and the untouched "b" comes last.
    QCOMPARE(modelIds(model), (QStringList{"a", "c", "d", "e", "b"}));
    QCOMPARE(model.items(), f.list->state().allChats());
}

void TestChatListModel::aMovedChatIsOneMoveAndItsOwnChange()
{
    ChatListLiveFixture f;
    f.loadRows(modelRows());
    ChatListModel model(*f.list);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const int previewRole = model.roleNames().key("previewText");

    // A pushed message: the chat goes up to the top of its section, and only its row changes.
    QVERIFY(f.push(f.newMessage("m1", "d", {{"content", boost::json::object{{"text", "hello \U0001F602"}}}})));
    f.api.clock.advance(0ms);
    QCOMPARE(modelIds(model), (QStringList{"a", "d", "b", "c", "e"}));
    QCOMPARE(moves.size(), 1);
    QCOMPARE(changes.size(), 1);
    // Arguments 0 and 1 are the first and last changed index. Both are row 1, the chat's place
    // after the move, so the change covers that row alone.
    QCOMPARE(changes.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(changes.first().at(1).toModelIndex().row(), 1);
    QCOMPARE(model.data(model.index(1), previewRole).toString(), QStringLiteral("hello \U0001F602"));
    expectRowsMatch(model, f.list->state().allChats());

    // In one pass: a chat goes down past two others while another one is renamed.
    ChatListState next = f.list->state();
    // The regular rows go from d, b, c, e to b, c, d, e, so index 1 in the next lines is "c" after
    // the move.
    next.regularChats.move(0, 2);
    next.regularChats[1].name = QStringLiteral("renamed c");
    next.regularChats[1].unreadCount = 1200;
    f.list->setState(next);
    f.api.clock.advance(0ms);
    QCOMPARE(modelIds(model), (QStringList{"a", "b", "c", "d", "e"}));
    // The spies keep counting from the first part, so 2 means one more move and one more change.
    QCOMPARE(moves.size(), 2);
    QCOMPARE(changes.size(), 2);
    // Regular index 1 is model row 2, because the pinned "a" takes row 0.
    QCOMPARE(changes.last().at(0).toModelIndex().row(), 2);
    QCOMPARE(model.data(model.index(2), model.roleNames().key("badgeText")).toString(), QStringLiteral("1.2K"));
    expectRowsMatch(model, f.list->state().allChats());

    // Two chats changing places is more than one moved row: the general difference does it.
    next = f.list->state();
    next.regularChats.swapItemsAt(0, 3);
    f.list->setState(next);
    f.api.clock.advance(0ms);
    QCOMPARE(modelIds(model), (QStringList{"a", "e", "c", "d", "b"}));
    expectRowsMatch(model, f.list->state().allChats());
    // Even the swap needs no insertion: chats present before and after are moved, not taken out
    // and added again.
    QCOMPARE(inserts.size(), 0);
    QCOMPARE(resets.size(), 0);
}

void TestChatListModel::allChatsCopiesNoRowsWithoutPinnedChats()
{
    const auto rowsOf = [](const QStringList &ids) {
        QList<ChatItem> rows;
        for (const QString &id : ids) {
            ChatItem row;
            row.id = id;
            rows.append(row);
        }
        return rows;
    };
    ChatListState state;
    state.regularChats = rowsOf({"b", "c"});
    // QList shares its data between copies, so this holds only if allChats hands back the regular
    // list itself and does not build a new one.
    QVERIFY(state.allChats().isSharedWith(state.regularChats));

    // With a pinned chat a joined list is needed, pinned rows first.
    state.pinnedChats = rowsOf({"a"});
    const QList<ChatItem> all = state.allChats();
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.at(0).id, QStringLiteral("a"));
    QCOMPARE(all.at(2).id, QStringLiteral("c"));
}

QTEST_GUILESS_MAIN(TestChatListModel)
#include "tst_chat_list_model.moc"
