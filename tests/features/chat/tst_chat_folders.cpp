/*
 * Checks how FolderNotifier loads, filters and selects chat folders. A notifier built over an
 * in-memory store reads its folder list in the constructor, so the tests prepare the store first
 * and inspect state() straight afterwards. Filtering is tested as a plain function of a folder and
 * a ChatListState, with sampleState() as the common input and the expected rows and unread sums
 * given per case. The last test goes through the provider container and the platform's preferences
 * instead of a store passed by hand.
 */
#include <QtTest>

#include <boost/json/object.hpp>

#include "core/platform/platform.h"
#include "core/state/provider_container.h"
#include "features/chat/providers/folder_notifier.h"
#include "features/chat/providers/folder_provider.h"
#include "support/fake_platform.h"
#include "support/in_memory_preferences.h"
#include "support/manual_scheduler.h"

// Lets ChatFolder be a QtTest data column, which keeps its values by meta type. The macro has to
// stand at global scope, so it comes before the using directives and spells out the namespace.
Q_DECLARE_METATYPE(lanmere::ChatFolder)

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// The exact text expected in the store after a first start. It is compared as a string, so key
// order, the nulls for absent lists and the lack of whitespace all count. The adjacent literals
// join into one, so each piece must carry its own commas.
const QString kDefaultsText = QStringLiteral(
    R"([{"id":"all","name":"全部","includeTypes":null,"includeChatIds":null,"excludeChatIds":null,)"
    R"("showUnreadOnly":false,"isDefault":true,"order":0},)"
    R"({"id":"contacts","name":"联系人","includeTypes":["private"],"includeChatIds":null,"excludeChatIds":null,)"
    R"("showUnreadOnly":false,"isDefault":false,"order":1},)"
    R"({"id":"groups","name":"群组","includeTypes":["group"],"includeChatIds":null,"excludeChatIds":null,)"
    R"("showUnreadOnly":false,"isDefault":false,"order":2},)"
    R"({"id":"channels","name":"频道","includeTypes":["channel"],"includeChatIds":null,"excludeChatIds":null,)"
    R"("showUnreadOnly":false,"isDefault":false,"order":3}])");

// The name repeats the id, so a failed comparison of items is easy to read. Fields that are not
// set here keep the defaults of ChatItem.
ChatItem chat(const char *id, ChatItemType type, std::int64_t unread = 0, bool pinned = false)
{
    ChatItem item;
    item.id = QString::fromUtf8(id);
    item.name = item.id;
    item.type = type;
    item.unreadCount = unread;
    item.isPinned = pinned;
    return item;
}

// Two pinned and four regular rows of every type, with a typing line and the flags set.
ChatListState sampleState()
{
    ChatListState state;
    // The unread counts are 2 + 0 + 7 + 0 + 1 + 4 = 14 in all: 6 in groups, 1 in private chats and
    // 7 in the channel. The sums differ by type, so a wrong total points to the type that slipped
    // in or out.
    state.pinnedChats = {chat("g1", ChatItemType::Group, 2, true), chat("p1", ChatItemType::Private, 0, true)};
    state.regularChats = {chat("c1", ChatItemType::Channel, 7), chat("g2", ChatItemType::Group),
                          chat("p2", ChatItemType::Private, 1), chat("g3", ChatItemType::Group, 4)};
    // The typing line and the flags below are set so that the filter tests can tell a state passed
    // through whole from one rebuilt out of its rows.
    state.typingByChat.insert(QStringLiteral("g1"), QStringLiteral("有人 正在输入..."));
    state.isInitialized = true;
    state.isSilentLoading = true;
    state.error = QStringLiteral("old failure");
    return state;
}

// Keeps the order of the rows, so comparing the result checks the order as well as the selection.
QStringList idsOf(const QList<ChatItem> &chats)
{
    QStringList ids;
    for (const ChatItem &item : chats)
        ids.append(item.id);
    return ids;
}

// Builds a folder from the four rules that filtering looks at. Passing {} gives an absent list,
// while QStringList{} gives a list that is present but empty; the cases below depend on that
// difference.
ChatFolder folderWith(std::optional<QList<ChatItemType>> types, std::optional<QStringList> include,
                      std::optional<QStringList> exclude, bool unreadOnly)
{
    ChatFolder folder;
    folder.id = QStringLiteral("custom");
    folder.name = QStringLiteral("自定义");
    folder.includeTypes = std::move(types);
    folder.includeChatIds = std::move(include);
    folder.excludeChatIds = std::move(exclude);
    folder.showUnreadOnly = unreadOnly;
    return folder;
}

} // namespace

// Each test builds its own preferences and notifier, so no stored list leaks from one test into
// the next.
class TestChatFolders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstStartStoresTheDefaults();
    // QtTest calls a slot ending in _data to fill the table for the slot of the same name, then
    // runs that slot once per row. The two names must stay in step.
    void unreadableStoreFallsBackToTheDefaults_data();
    void unreadableStoreFallsBackToTheDefaults();
    void storedFoldersAreReadAsStored();
    void filtersByTheAdmissionRules_data();
    void filtersByTheAdmissionRules();
    void allFolderGivesTheStateItself();
    void selectionStaysInsideTheFolders();
    void providerLoadsFromThePlatformPreferences();
};

// Covers an empty store: the defaults are shown at once and also written back, so the next start
// finds a stored list.
void TestChatFolders::firstStartStoresTheDefaults()
{
    InMemoryPreferences preferences;
    FolderNotifier notifier(preferences);
    QCOMPARE(notifier.state().folders, ChatFolder::defaultFolders());
    // Spelled out by hand, because the comparison above would still pass if defaultFolders()
    // itself changed.
    QCOMPARE(notifier.state().folders.at(2).includeTypes, std::optional<QList<ChatItemType>>({ChatItemType::Group}));
    QVERIFY(notifier.state().folders.at(0).isDefault);
    QVERIFY(!notifier.state().isLoading);
    QCOMPARE(notifier.state().selectedIndex, 0);
    // A missing key becomes an empty string here, which fails the comparison instead of reading an
    // empty optional.
    QCOMPARE(preferences.getString(FolderNotifier::kStorageKey).value_or(QString()), kDefaultsText);

    // A store that refuses the write still shows the defaults.
    InMemoryPreferences full;
    // Must be set before the notifier is built, since the write of the defaults happens during
    // construction.
    full.failWrites = true;
    FolderNotifier unsaved(full);
    QCOMPARE(unsaved.state().folders, ChatFolder::defaultFolders());
    QVERIFY(!full.contains(FolderNotifier::kStorageKey));
}

// One fault anywhere rejects the whole stored list; elements that would read on their own are not
// kept.
void TestChatFolders::unreadableStoreFallsBackToTheDefaults_data()
{
    QTest::addColumn<QString>("stored");
    // The object is left open on purpose: each row that uses it adds one more key and then closes
    // both the object and the list.
    const QString good = QStringLiteral(R"({"id":"x","name":"X")");
    QTest::newRow("not JSON") << QStringLiteral("[{\"id\":");
    QTest::newRow("not a list") << QStringLiteral(R"({"id":"all","name":"全部"})");
    QTest::newRow("element not an object") << QStringLiteral(R"([{"id":"x","name":"X"},"y"])");
    // The first type, group, is valid; the unknown second one is enough to refuse the list.
    QTest::newRow("unknown type name") << QStringLiteral("[%1,\"includeTypes\":[\"group\",\"bot\"]}]").arg(good);
    QTest::newRow("type name of wrong case") << QStringLiteral("[%1,\"includeTypes\":[\"Group\"]}]").arg(good);
    QTest::newRow("types not a list") << QStringLiteral("[%1,\"includeTypes\":\"group\"}]").arg(good);
    QTest::newRow("id not a text") << QStringLiteral(R"([{"id":5,"name":"X"}])");
    QTest::newRow("name missing") << QStringLiteral(R"([{"id":"x"}])");
    QTest::newRow("chat id not a text") << QStringLiteral("[%1,\"includeChatIds\":[\"a\",7]}]").arg(good);
    QTest::newRow("excluded id not a text") << QStringLiteral("[%1,\"excludeChatIds\":[null]}]").arg(good);
    QTest::newRow("unread switch a text") << QStringLiteral("[%1,\"showUnreadOnly\":\"true\"}]").arg(good);
    // A real is refused even when its value is whole: 1.0 does not count as the integer 1.
    QTest::newRow("order a real") << QStringLiteral("[%1,\"order\":1.0}]").arg(good);
}

void TestChatFolders::unreadableStoreFallsBackToTheDefaults()
{
    QFETCH(QString, stored);
    InMemoryPreferences preferences;
    QVERIFY(preferences.setString(FolderNotifier::kStorageKey, stored));
    FolderNotifier notifier(preferences);
    QCOMPARE(notifier.state().folders, ChatFolder::defaultFolders());
    QVERIFY(!notifier.state().isLoading);
    // The unreadable text is replaced in the store, not only ignored in memory.
    QCOMPARE(preferences.getString(FolderNotifier::kStorageKey).value_or(QString()), kDefaultsText);
}

void TestChatFolders::storedFoldersAreReadAsStored()
{
    InMemoryPreferences preferences;
    const QString stored = QStringLiteral(
        R"([{"id":"work","name":"工作","includeTypes":["group","channel"],"includeChatIds":[],)"
        R"("excludeChatIds":["c9"],"showUnreadOnly":true,"isDefault":false,"order":7},)"
        R"({"id":"few","name":"少量","includeTypes":null,"includeChatIds":["a","b"]}])");
    QVERIFY(preferences.setString(FolderNotifier::kStorageKey, stored));
    // Forgets the write made by the setup above, so that the check for writtenKeys further down
    // sees only what the notifier writes.
    preferences.writtenKeys.clear();
    FolderNotifier notifier(preferences);

    const QList<ChatFolder> &folders = notifier.state().folders;
    QCOMPARE(folders.size(), 2);
    QCOMPARE(folders[0].id, QStringLiteral("work"));
    QCOMPARE(folders[0].includeTypes, std::optional<QList<ChatItemType>>({ChatItemType::Group, ChatItemType::Channel}));
    QCOMPARE(folders[0].includeChatIds, std::optional<QStringList>(QStringList{})); // present, not absent
    QCOMPARE(folders[0].excludeChatIds, std::optional<QStringList>(QStringList{QStringLiteral("c9")}));
    QVERIFY(folders[0].showUnreadOnly);
    QCOMPARE(folders[0].order, 7);
    // The second folder leaves out several keys. Both null (includeTypes) and a missing key
    // (excludeChatIds) read as an absent list, a missing order as 0 and a missing isDefault as
    // false.
    QVERIFY(!folders[1].includeTypes);
    QVERIFY(!folders[1].excludeChatIds);
    QCOMPARE(folders[1].order, 0);
    QVERIFY(!folders[1].isDefault);
    // Reading a valid list must not write it back, even where keys were missing and took their
    // default values.
    QVERIFY(preferences.writtenKeys.isEmpty());

    // Written back, a folder keeps every key in order and its lists as they were.
    const boost::json::object written = folders[0].toJson();
    // Eight keys are the full set, so absent values are written too and the key count does not
    // depend on the content.
    QCOMPARE(written.size(), std::size_t(8));
    QCOMPARE(ChatFolder::fromJson(written), std::optional<ChatFolder>(folders[0]));
    QCOMPARE(ChatFolder::fromJson(folders[1].toJson()), std::optional<ChatFolder>(folders[1]));

    // An empty stored list is a list of no folders, not a first start.
    InMemoryPreferences empty;
    QVERIFY(empty.setString(FolderNotifier::kStorageKey, QStringLiteral("[]")));
    FolderNotifier none(empty);
    QVERIFY(none.state().folders.isEmpty());
    QVERIFY(!none.state().isLoading);
    QCOMPARE(empty.getString(FolderNotifier::kStorageKey).value_or(QString()), QStringLiteral("[]"));
}

void TestChatFolders::filtersByTheAdmissionRules_data()
{
    using Types = QList<ChatItemType>;
    QTest::addColumn<ChatFolder>("folder");
    QTest::addColumn<QStringList>("pinned");
    QTest::addColumn<QStringList>("regular");
    QTest::addColumn<qint64>("unread");

    const QList<ChatFolder> defaults = ChatFolder::defaultFolders();
    // Expected ids follow the order of the state, pinned and regular rows apart. The last column
    // is the unread sum of the admitted rows, here 2 + 0 + 7 + 0 + 1 + 4 = 14.
    QTest::newRow("all") << defaults[0] << QStringList{"g1", "p1"} << QStringList{"c1", "g2", "p2", "g3"}
                         << qint64(14);
    QTest::newRow("contacts") << defaults[1] << QStringList{"p1"} << QStringList{"p2"} << qint64(1);
    QTest::newRow("groups") << defaults[2] << QStringList{"g1"} << QStringList{"g2", "g3"} << qint64(6);
    QTest::newRow("channels") << defaults[3] << QStringList{} << QStringList{"c1"} << qint64(7);
    // A non-empty id list replaces the type rule: p2 and c1 pass although only groups are named,
    // and no group does. The result runs c1, p2 as in the state, not in the order of the id list;
    // unread is 7 + 1 = 8.
    QTest::newRow("ids over types") << folderWith(Types{ChatItemType::Group}, QStringList{"p2", "c1"}, {}, false)
                                    << QStringList{} << QStringList{"c1", "p2"} << qint64(8);
    QTest::newRow("empty id list falls to types")
        << folderWith(Types{ChatItemType::Channel}, QStringList{}, {}, false) << QStringList{} << QStringList{"c1"}
        << qint64(7);
    // p2 is on both lists and is left out, so only g1 remains with its 2 unread.
    QTest::newRow("exclusion over inclusion")
        << folderWith({}, QStringList{"g1", "p2"}, QStringList{"p2"}, false) << QStringList{"g1"} << QStringList{}
        << qint64(2);
    // Drops p1 and g2, which have nothing unread, so the sum stays 14 while the rows become fewer.
    QTest::newRow("unread only") << folderWith({}, {}, {}, true) << QStringList{"g1"} << QStringList{"c1", "p2", "g3"}
                                 << qint64(14);
    QTest::newRow("unread groups") << folderWith(Types{ChatItemType::Group}, {}, {}, true) << QStringList{"g1"}
                                   << QStringList{"g3"} << qint64(6);
    QTest::newRow("no rules") << folderWith({}, {}, {}, false) << QStringList{"g1", "p1"}
                              << QStringList{"c1", "g2", "p2", "g3"} << qint64(14);
    // Keeps the id of the default folder but clears isDefault, to show that the id alone does not
    // switch filtering off. Without c1 the sum is 14 - 7 = 7.
    ChatFolder notDefaultAll = defaults[0];
    notDefaultAll.isDefault = false;
    notDefaultAll.excludeChatIds = QStringList{"c1"};
    QTest::newRow("an \"all\" that is not the default one filters")
        << notDefaultAll << QStringList{"g1", "p1"} << QStringList{"g2", "p2", "g3"} << qint64(7);
}

void TestChatFolders::filtersByTheAdmissionRules()
{
    QFETCH(ChatFolder, folder);
    QFETCH(QStringList, pinned);
    QFETCH(QStringList, regular);
    QFETCH(qint64, unread);
    const ChatListState state = sampleState();
    const ChatListState filtered = FolderNotifier::filterChats(folder, state);
    QCOMPARE(idsOf(filtered.pinnedChats), pinned);
    QCOMPARE(idsOf(filtered.regularChats), regular);
    QCOMPARE(FolderNotifier::getUnreadCount(folder, state), unread);
    // The default folder hands back the state unchanged, with the typing line and flags of
    // sampleState(), so the checks below would fail for it.
    if (filtered == state)
        return;
    // A filtered list carries nothing of the list but the rows.
    QVERIFY(filtered.typingByChat.isEmpty());
    QVERIFY(!filtered.isInitialized);
    QVERIFY(!filtered.isSilentLoading);
    QVERIFY(!filtered.error);
}

void TestChatFolders::allFolderGivesTheStateItself()
{
    const ChatListState state = sampleState();
    QCOMPARE(FolderNotifier::filterChats(ChatFolder::defaultFolders().at(0), state), state);
    // The typing line belongs to g1, which the groups folder does admit, and is still dropped.
    QCOMPARE(FolderNotifier::filterChats(ChatFolder::defaultFolders().at(2), state).typingByChat.size(), 0);
}

void TestChatFolders::selectionStaysInsideTheFolders()
{
    InMemoryPreferences preferences;
    FolderNotifier notifier(preferences);
    QSignalSpy changes(&notifier, &NotifierBase::stateChanged);
    // With the four default folders the valid indexes are 0 to 3, so this is the last one and 4
    // below is the first outside.
    notifier.selectFolder(3);
    QCOMPARE(notifier.state().selectedIndex, 3);
    for (int outside : {4, -1, 100}) {
        notifier.selectFolder(outside);
        QCOMPARE(notifier.state().selectedIndex, 3);
    }
    // One signal for the one accepted selection; the three refused ones announce nothing.
    QCOMPARE(changes.count(), 1);
    // Never stored: a new start begins on the first tab.
    FolderNotifier restarted(preferences);
    QCOMPARE(restarted.state().selectedIndex, 0);
}

void TestChatFolders::providerLoadsFromThePlatformPreferences()
{
    FakePlatform platform;
    // Stored before the container is read, because the notifier takes its list from the store when
    // it is built.
    QVERIFY(Platform::preferences().setString(FolderNotifier::kStorageKey,
                                              QStringLiteral(R"([{"id":"only","name":"唯一"}])")));
    ManualScheduler scheduler;
    ProviderContainer container(scheduler);
    const std::shared_ptr<FolderNotifier> notifier = container.read(folderProvider);
    QCOMPARE(notifier->state().folders.size(), 1);
    QCOMPARE(notifier->state().folders.at(0).name, QStringLiteral("唯一"));
    // A second read gives the same shared object, so all readers of one container share one
    // selection and one list.
    QCOMPARE(container.read(folderProvider), notifier);
}

QTEST_GUILESS_MAIN(TestChatFolders)
#include "tst_chat_folders.moc"
