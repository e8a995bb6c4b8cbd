#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "features/chat/chat_list_live_fixture.h"
#include "features/chat/providers/chat_list_model.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

constexpr int kChatIdRole = DiffListModelBase::FirstRole;
constexpr int kPinnedRole = DiffListModelBase::FirstRole + 1;

QStringList modelIds(const ChatListModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.data(model.index(row), kChatIdRole).toString());
    return ids;
}

boost::json::array modelRows()
{
    return {ChatListFixture::row("a", 1, {{"type", 2}, {"is_pinned", true}}), ChatListFixture::row("b", 2, {{"type", 2}}),
            ChatListFixture::row("c", 3, {{"type", 2}}), ChatListFixture::row("d", 4, {{"type", 2}}),
            ChatListFixture::row("e", 5, {{"type", 2}})};
}

} // namespace

class TestChatListModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followsTheListByDifferences();
    void burstOfOnePassIsOneUpdate();
};

void TestChatListModel::followsTheListByDifferences()
{
    ChatListLiveFixture f;
    ChatListModel model(*f.list);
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
    reloaded.push_back(ChatListFixture::row("f", 0, {{"type", 1}}));
    f.loadRows(std::move(reloaded));
    f.api.clock.advance(0ms);
    QCOMPARE(modelIds(model), (QStringList{"a", "f", "b", "c", "d", "e"}));
    f.list->reset();
    f.api.clock.advance(0ms);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(resets.size(), 0);
}

void TestChatListModel::burstOfOnePassIsOneUpdate()
{
    ChatListLiveFixture f;
    f.loadRows(modelRows());
    ChatListModel model(*f.list);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy stateChanges(f.list.get(), &NotifierBase::stateChanged);
    QVERIFY(f.push({f.newMessage("m1", "e"), f.newMessage("m2", "d"), f.newMessage("m3", "c"),
                    f.frame("typing", {{"chat_id", "b"}, {"user_id", "u-bob"}})}));
    QVERIFY(stateChanges.size() >= 4);
    // Nothing reaches the view until the pass ends; then the last state at once.
    QCOMPARE(modelIds(model), (QStringList{"a", "b", "c", "d", "e"}));
    QVERIFY(model.hasScheduledUpdate());
    f.api.clock.advance(0ms);
    QCOMPARE(modelIds(model), (QStringList{"a", "c", "d", "e", "b"}));
    QCOMPARE(model.items(), f.list->state().allChats());
}

QTEST_GUILESS_MAIN(TestChatListModel)
#include "tst_chat_list_model.moc"
