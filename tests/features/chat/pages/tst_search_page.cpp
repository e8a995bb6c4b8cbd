/*
 * Drives the chat search page through a real loaded screen and checks what it finds, shows and
 * opens. A fixture fills shared providers with chats, contacts and, if wanted, a message store,
 * then loads the page either embedded or routed. Text reaches the view model through the search
 * field or a direct query call; name matching and message reading then run in the background, so
 * checks on final results wait for both to end. Results are read back from the visible rows or
 * from the message model, and opened results from the selection, side panel or router. The store
 * service is a process-wide singleton, so each fixture resets it when built and when destroyed.
 */
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "core/router/app_router.h"
#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "core/services/storage/store_reader.h"
#include "core/services/storage/store_test_support.h"
#include "features/chat/pages/search_page/search_name_index.h"
#include "features/chat/pages/search_page/search_view_model.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/contacts/providers/contact_provider.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "support/heap_text.h"
#include "support/screen_fixture.h"
#include "support/table_only_router.h"
#include "support/zone_scope.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

ChatItem chat(const char *id, const char *name, ChatItemType type = ChatItemType::Private)
{
    ChatItem item;
    item.id = heapText(id);
    item.name = heapText(name);
    item.type = type;
    return item;
}

// A null uuid leaves the field at its default, while "" assigns an empty text. The two are kept
// apart on purpose: contacts "2" (null) and "4" ("") must both open by their id, and each has its
// own data row below.
ContactItem contact(const char *id, const char *uuid, const char *name, const char *username = nullptr,
                    const char *bio = nullptr)
{
    ContactItem item;
    item.id = heapText(id);
    if (uuid)
        item.uuid = heapText(uuid);
    item.name = heapText(name);
    if (username)
        item.username = heapText(username);
    if (bio)
        item.bio = heapText(bio);
    return item;
}

// The search page over scripted chat and contact lists and, unless left out, a temporary
// store holding a few messages. Local time is Shanghai's; "now" is 2026-03-09 12:00 there.
struct SearchScreen
{
    // Members are built in this order, so the time zone is already in force when the screen is
    // created, and it is given back only after the screen is gone.
    ZoneScope zone{"Asia/Shanghai"};
    ScreenFixture screen{QSize(420, 760)};
    TempStore store;

    // With withStore false the temporary store is neither filled nor handed over, so the service
    // stays without one. A test may then install a store of its own before it opens the page.
    explicit SearchScreen(bool withStore = true)
    {
        screen.clock.setNow(at("2026-03-09T12:00:00+08:00").toSchedulerTime());
        useTableOnlyRouter(screen.container);
        // The service outlives a single test, so a store left in it would otherwise leak its
        // messages into this one.
        IsarService::instance().resetForTesting();
        if (withStore) {
            // The three messages cover different cases: one in a listed group, one whose chat
            // "gone" is in no list and has no sender, and one in a channel whose text has an
            // underscore instead of a blank.
            QList<MessageModel> messages{
                message("m-today", "g1", "Hello World, hello world", "2026-03-09T09:05:00+08:00", "Bob"),
                message("m-march", "gone", "world tour", "2025-03-07T10:00:00+08:00", ""),
                message("m-blank", "ch1", "no_blank", "2026-03-01T10:00:00+08:00", "Ann"),
            };
            store.isar->messageModels().putAll(messages);
            // Ownership moves to the service, so store.isar must not be used after this; later
            // writes go through IsarService::instance().tryIsar().
            IsarService::instance().setIsar(std::move(store.isar));
        }
        // The name 张三 appears both as a chat and as a contact, so one query can fill both
        // sections, and the name index has a duplicate to deal with.
        setChats({chat("p1", "Pinned Zed")},
                 {chat("g1", "Team Zeta", ChatItemType::Group), chat("ch1", "News&Zines", ChatItemType::Channel),
                  chat("c1", "张三")});
        setContacts({contact("1", "u-1", "张三", "zhang3"), contact("2", nullptr, "Lee", "lee", "Plays the GUITAR"),
                     contact("3", "u-3", "Max", nullptr, nullptr), contact("4", "", "Kofi")});
    }
    // Runs before the members are destroyed, so the service lets go of its store while the screen
    // and the temporary store still exist.
    ~SearchScreen() { IsarService::instance().resetForTesting(); }

    // The parse result is dereferenced unchecked, so iso has to be a valid ISO 8601 time. The
    // callers give an explicit +08:00 offset, which matches the fixture's zone.
    static Timestamp at(const char *iso) { return *Timestamp::parseIso8601(iso); }
    static MessageModel message(const char *id, const char *chatId, const char *text, const char *time,
                                const char *sender)
    {
        MessageModel model;
        model.id = heapText(id);
        model.chatId = heapText(chatId);
        model.content = heapText(text);
        model.senderName = heapText(sender);
        model.createdAt = at(time);
        return model;
    }

    void setChats(QList<ChatItem> pinned, QList<ChatItem> regular)
    {
        const auto list = screen.container.read(chatListProvider);
        // Starts from the current state so that only the two lists change and whatever else the
        // state holds is kept.
        ChatListState state = list->state();
        state.pinnedChats = std::move(pinned);
        state.regularChats = std::move(regular);
        list->setState(state);
    }
    void setContacts(QList<ContactItem> contacts) { screen.container.read(contactListProvider)->setState(contacts); }

    // Returns false when the page fails to load or offers no SearchViewModel. Call it before any
    // helper that goes through viewModel(), since most of them use the pointer without a null
    // check.
    bool open(bool embedded)
    {
        if (!screen.load(QStringLiteral("Lanmere.Chat"), QStringLiteral("SearchPage"), {{QStringLiteral("embedded"), embedded}}))
            return false;
        screen.settle();
        return viewModel() != nullptr;
    }
    SearchViewModel *viewModel() const
    {
        return qobject_cast<SearchViewModel *>(screen.page()->property("viewModel").value<QObject *>());
    }

    // Settles, then waits for the searches under way (names on the name index's worker,
    // messages on the store's reader) to land.
    void settle()
    {
        // This first pass lets pending input reach the view model. Without it both running flags
        // could still be false and the wait below would end before the search had begun.
        screen.settle();
        const SearchViewModel *vm = screen.page() ? viewModel() : nullptr;
        // qWaitFor keeps the event loop turning, which lets answers from other threads be
        // delivered. A search still running after ten seconds aborts the whole run through qFatal
        // instead of failing one check.
        if (vm && !QTest::qWaitFor([vm] { return !vm->messageSearchRunning() && !vm->nameSearchRunning(); }, 10000))
            qFatal("the search did not end");
        // The results have landed in the view model by now; this pass lets the rows catch up
        // before anyone reads them.
        screen.settle();
    }
    bool type(const QString &text)
    {
        const bool typed = screen.type(QStringLiteral("searchField"), text);
        settle();
        return typed;
    }
    void backspace()
    {
        screen.key(Qt::Key_Backspace);
        settle();
    }
    // The ids of the message section's rows.
    QStringList messageIds() const
    {
        QAbstractItemModel *rows = viewModel()->messages();
        // Looks the role up by its name, so the number behind it doesn't matter. QHash::key gives
        // 0 for a name it doesn't hold, so a renamed role would read the display role instead of
        // failing here.
        const int idRole = rows->roleNames().key("rowId");
        QStringList ids;
        for (int row = 0; row < rows->rowCount(); ++row)
            ids.append(rows->index(row, 0).data(idRole).toString());
        return ids;
    }
    QString field() const { return screen.find(QStringLiteral("searchField"))->property("text").toString(); }
    bool shows(const char *objectName) const
    {
        const QQuickItem *item = screen.find(QString::fromLatin1(objectName));
        return item && item->isVisible();
    }

    // The titles of the rows of one section, as shown.
    QStringList titles(const char *section) const
    {
        QStringList shown;
        for (QQuickItem *row : screen.findAll(QString::fromLatin1(section)))
            shown.append(row->property("title").toString());
        return shown;
    }
    // Returns the first row with that title, or null if there is none. Message rows of one chat
    // share a title, so a test that needs a certain hit has to use a query that finds just one.
    QQuickItem *row(const char *section, const QString &title) const
    {
        for (QQuickItem *item : screen.findAll(QString::fromLatin1(section))) {
            if (item->property("title").toString() == title)
                return item;
        }
        return nullptr;
    }
    // Clicks the row of that title in the section.
    bool tap(const char *section, const QString &title)
    {
        QQuickItem *item = row(section, title);
        if (!item)
            return false;
        const QString name = item->objectName();
        const QPointer<QQuickItem> target = item;
        // Clicking goes by object name, and all rows of a section share theirs. The wanted row
        // gets a unique name for the length of the click.
        target->setObjectName(QStringLiteral("tapTarget"));
        const bool tapped = screen.click(QStringLiteral("tapTarget"));
        // The click may open a result and destroy the row, so the old name is put back only if the
        // QPointer still holds it.
        if (target)
            target->setObjectName(name);
        return tapped;
    }
    // What the message row of that message shows: time, then the text pieces.
    QStringList messageRow(int index) const
    {
        const QList<QQuickItem *> rows = screen.findAll(QStringLiteral("messageResult"));
        if (index >= rows.size())
            return {};
        QQuickItem *text = rows.at(index)->findChild<QQuickItem *>(QStringLiteral("resultText"));
        return {rows.at(index)->property("timeLabel").toString(), text->property("prefix").toString(),
                text->property("before").toString(), text->property("match").toString(),
                text->property("after").toString()};
    }

    std::shared_ptr<AppRouter> router() { return screen.container.read(appRouterProvider); }
    DesktopProfileRef panel() { return screen.container.read(desktopProfileProvider)->state(); }
    SelectedChatInfoRef selected() { return screen.container.read(selectedChatInfoProvider)->state(); }
    // An empty optional means no chat is selected, which the contact cases rely on.
    std::optional<QString> selectedId() { return screen.container.read(selectedChatIdProvider)->state(); }
};

} // namespace

// Qt Test runs the private slots as tests and feeds a test from the slot of the same name ending
// in _data, once per row. Each test builds its own SearchScreen, so no test depends on what
// another left behind.
class TestSearchPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyStateSectionsAndNoResults();
    void sectionsFollowTheWatchedLists();
    void queriesAsTyped_data();
    void queriesAsTyped();
    void messageHitsFollowTheQuery();
    void staleHitsStayHighlightedAgainstTheNewQuery();
    void namesOfAnOvertakenQueryNeverLand();
    void anOvertakenSearchNeverLands();
    void namesAreReadWhenTheListsLoad();
    void clearingForgetsTheSearch();
    void messageRowsShowTimeAndHighlight();
    void systemMessagesAreFoundByTheirShownText_data();
    void systemMessagesAreFoundByTheirShownText();
    void withoutStoreNothingFoundSaysSo();
    void opensEmbedded_data();
    void opensEmbedded();
    void opensRouted_data();
    void opensRouted();
    void cancelClosesThePanelOrLeaves();
    void keyboardReachesEveryResult();
};

void TestSearchPage::emptyStateSectionsAndNoResults()
{
    SearchScreen f;
    QList<ChatItem> zoes;
    for (const char *name : {"Zoe 1", "Zoe 2", "Zoe 3", "Zoe 4", "Zoe 5", "Zoe 6"}) {
        zoes.append(chat(name, name));
        zoes.last().lastMessage = heapText("A last message that is long enough to be cut at the end of its line");
    }
    zoes.first().emojiAvatar = heapText("🔥");
    // Keeps g1 listed so its messages have a title to show. It stands seventh in this list, past
    // the five chat rows, although its name holds an "e" too.
    zoes.append(chat("g1", "Team Zeta", ChatItemType::Group));
    f.setChats({}, zoes);
    // Written through the service because the fixture has already given its store away. Dated the
    // day before m-today, so it comes second among the hits, which are listed newest first.
    QVERIFY(IsarService::instance().tryIsar()->messageModels().put(
        SearchScreen::message("m-long", "g1",
                              "A long message: the search shows at most two lines of it and ends the second with an "
                              "ellipsis, so a row never grows past that however much was written here",
                              "2026-03-08T18:00:00+08:00", "A sender with a long name")));
    QVERIFY(f.open(false));
    QVERIFY(f.shows("emptyState"));
    QVERIFY(f.screen.findText(u"搜索聊天、联系人和消息"_qs));
    QVERIFY(!f.shows("results"));
    QVERIFY(!f.shows("clearButton"));
    QTRY_VERIFY(f.screen.find(QStringLiteral("searchField"))->hasActiveFocus()); // after the first frame
    f.screen.grabBothThemes(QStringLiteral("search_empty"));

    QVERIFY(f.type(heapText("e")));
    QVERIFY(!f.shows("emptyState"));
    QVERIFY(f.shows("results"));
    QVERIFY(f.shows("clearButton"));
    // Six matching chats give five rows; the rest of the list is not offered.
    QCOMPARE(f.titles("chatResult"), (QStringList{"Zoe 1", "Zoe 2", "Zoe 3", "Zoe 4", "Zoe 5"}));
    QCOMPARE(f.titles("contactResult"), QStringList{"Lee"});
    // Two of the four stored texts contain an "e": "Hello World, hello world" and the long
    // message. Both belong to g1, hence the same title twice.
    QCOMPARE(f.titles("messageResult"), (QStringList{"Team Zeta", "Team Zeta"}));
    QVERIFY(f.screen.findText(u"聊天"_qs));
    QVERIFY(f.screen.findText(u"联系人"_qs));
    QVERIFY(f.screen.findText(u"聊天记录"_qs));
    QVERIFY(!f.shows("noResults"));
    f.screen.grabBothThemes(QStringLiteral("search_results"));

    // A section without rows shows no header either.
    QVERIFY(f.type(heapText(" 1")));
    QCOMPARE(f.titles("chatResult"), QStringList{"Zoe 1"});
    QVERIFY(!f.screen.findText(u"联系人"_qs));
    QVERIFY(!f.screen.findText(u"聊天记录"_qs));

    QVERIFY(f.type(heapText("qqq")));
    QVERIFY(f.shows("noResults"));
    QVERIFY(f.screen.findText(u"无搜索结果"_qs));
    QVERIFY(!f.shows("results"));
    f.screen.grabBothThemes(QStringLiteral("search_no_results"));
}

void TestSearchPage::sectionsFollowTheWatchedLists()
{
    SearchScreen f;
    QVERIFY(f.open(true));
    QVERIFY(f.type(heapText("zeta")));
    QCOMPARE(f.titles("chatResult"), QStringList{"Team Zeta"});

    // The query stays "zeta" while both lists are replaced, so the new rows can only come from the
    // page watching the providers. "Team Zeta Two" keeps the id g1, which covers a rename as well
    // as an addition.
    f.setChats({}, {chat("g1", "Team Zeta Two", ChatItemType::Group), chat("g2", "Zeta Club")});
    f.setContacts({contact("9", "u-9", "Zeta Fan")});
    f.settle();
    QCOMPARE(f.titles("chatResult"), (QStringList{"Team Zeta Two", "Zeta Club"}));
    QCOMPARE(f.titles("contactResult"), QStringList{"Zeta Fan"});
}

void TestSearchPage::queriesAsTyped_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("chats");
    QTest::addColumn<QStringList>("contacts");
    QTest::addColumn<QStringList>("messages");

    // Latin letters find the Chinese name by its full reading or by the first letter of each
    // syllable. The username "zhang3" can't explain the contact hit, as it contains neither query.
    QTest::newRow("pinyin") << "zhangsan" << QStringList{u"张三"_qs} << QStringList{u"张三"_qs} << QStringList{};
    QTest::newRow("initials") << "zs" << QStringList{u"张三"_qs} << QStringList{u"张三"_qs} << QStringList{};
    // Found through Lee's bio, "Plays the GUITAR"; no chat name or message has the word.
    QTest::newRow("upper case everywhere") << "GUITAR" << QStringList{} << QStringList{"Lee"} << QStringList{};
    // The texts hold "World" and "world", so case is ignored. The second title is empty because
    // the chat "gone" is not listed and has no name to show.
    QTest::newRow("upper-case message text") << "WORLD" << QStringList{} << QStringList{}
                                             << QStringList{"Team Zeta", ""};
    // A blank is a real query. It matches the names and texts that contain one, and Lee by the
    // bio; "News&Zines", 张三 and "no_blank" have none and stay out. Trimming would turn it into an
    // empty query with no results at all.
    QTest::newRow("single blank") << " " << QStringList{"Pinned Zed", "Team Zeta"} << QStringList{"Lee"}
                                  << QStringList{"Team Zeta", ""};
}

void TestSearchPage::queriesAsTyped()
{
    QFETCH(QString, query);
    QFETCH(QStringList, chats);
    QFETCH(QStringList, contacts);
    QFETCH(QStringList, messages);

    SearchScreen f;
    QVERIFY(f.open(true));
    QVERIFY(f.type(query));
    QCOMPARE(f.viewModel()->query(), query); // as typed, not trimmed
    QCOMPARE(f.titles("chatResult"), chats);
    QCOMPARE(f.titles("contactResult"), contacts);
    QCOMPARE(f.titles("messageResult"), messages);
}

void TestSearchPage::messageHitsFollowTheQuery()
{
    SearchScreen f;
    QVERIFY(f.open(true));
    QVERIFY(f.type(heapText("w")));
    const QStringList hits{"Team Zeta", ""};
    QCOMPARE(f.titles("messageResult"), hits);

    // Removing the only letter empties the query, which must drop the hits and the remembered
    // query as well as bring back the empty state.
    f.backspace();
    QVERIFY(f.shows("emptyState"));
    QCOMPARE(f.viewModel()->messageCount(), 0);
    QCOMPARE(f.viewModel()->lastSearchedQuery(), QString());

    // The same letter again must give the same hits, so the emptied search may not be mistaken for
    // one already done.
    QVERIFY(f.type(heapText("w")));
    QCOMPARE(f.titles("messageResult"), hits);
}

void TestSearchPage::staleHitsStayHighlightedAgainstTheNewQuery()
{
    SearchScreen f;
    QVERIFY(f.open(true));
    SearchViewModel *vm = f.viewModel();
    vm->setQuery(heapText("hello"));
    f.settle();
    QCOMPARE(vm->messageCount(), 1);

    // The next search has not run yet: the hits shown are the last ones, marked anew.
    vm->setQuery(heapText("world"));
    QCOMPARE(vm->messageCount(), 1);
    const QModelIndex first = vm->messages()->index(0, 0);
    const auto role = [vm](const char *name) { return vm->messages()->roleNames().key(name); };
    // In "Hello World, hello world" the old query marked the leading "Hello" with nothing before
    // it. For "world" the split moves to "Hello " and "World", which proves the old row is marked
    // with the new query.
    QCOMPARE(first.data(role("textBefore")).toString(), u"Hello "_qs);
    QCOMPARE(first.data(role("textMatch")).toString(), u"World"_qs);

    // A query typed over before its search ran never lands; the current one does.
    vm->setQuery(heapText("tour"));
    vm->setQuery(heapText("zzz"));
    f.settle();
    QCOMPARE(vm->messageCount(), 0);
    QCOMPARE(vm->lastSearchedQuery(), u"zzz"_qs);
}

void TestSearchPage::namesOfAnOvertakenQueryNeverLand()
{
    SearchScreen f;
    QVERIFY(f.open(true));
    SearchViewModel *vm = f.viewModel();
    // Collects the titles at each change signal, because a wrong result that showed briefly would
    // be gone again by the time the final checks run.
    QStringList everShown;
    connect(vm, &SearchViewModel::resultsChanged, vm,
            [&] { everShown += f.titles("chatResult") + f.titles("contactResult"); });
    vm->setQuery(heapText("zeta"));
    f.settle();
    QCOMPARE(f.titles("chatResult"), QStringList{"Team Zeta"});

    // Until the worker answers, the rows shown are the last query's.
    vm->setQuery(heapText("lee"));
    QVERIFY(vm->nameSearchRunning());
    QCOMPARE(vm->chatCount(), 1);
    QCOMPARE(vm->contactCount(), 0);
    // Typed over before its answer could land: its names never show, the newest query's do.
    vm->setQuery(heapText("kofi"));
    f.settle();
    QVERIFY(!vm->nameSearchRunning());
    QCOMPARE(f.titles("chatResult"), QStringList());
    QCOMPARE(f.titles("contactResult"), QStringList{"Kofi"});
    QVERIFY(!everShown.contains(u"Lee"_qs));
}

void TestSearchPage::anOvertakenSearchNeverLands()
{
    SearchScreen f;
    QVERIFY(f.open(true));
    SearchViewModel *vm = f.viewModel();
    QStringList everShown;
    connect(vm, &SearchViewModel::resultsChanged, vm, [&] { everShown += f.messageIds(); });

    // The search of "tour" has ended and its hits are on their way when typing goes on.
    vm->setQuery(heapText("tour"));
    QVERIFY(vm->messageSearchRunning());
    // Blocks until the reader has finished, with no event loop turn in this function. The hits of
    // "tour" are then ready but not yet delivered when the query changes, which is the moment
    // under test.
    IsarService::instance().tryIsar()->reader().waitForReads();
    vm->setQuery(heapText("hello"));
    f.settle();
    QCOMPARE(f.messageIds(), QStringList{"m-today"});
    // "hello" occurs only in m-today, so m-march at any signal would have come from the overtaken
    // "tour".
    QVERIFY(!everShown.contains(u"m-march"_qs));

    // Stopped while it waits its turn behind a long read. Names and hits may land in separate
    // signals, so what matters is which lists were shown, not how often.
    QList<QStringList> shownLists;
    connect(vm, &SearchViewModel::resultsChanged, vm, [&] { shownLists += f.messageIds(); });
    QSemaphore release;
    const auto busy = std::make_shared<ReadCancellation>();
    // Occupies the store's reader until the semaphore is released, so the searches started next
    // have to queue. The semaphore is a local captured by reference, so this read has to end
    // before the function does.
    IsarService::instance().tryIsar()->reader().read(
        busy,
        [&release](StoreConnection *) {
            release.acquire();
            return 0;
        },
        vm, [](int) {});
    vm->setQuery(heapText("tour"));
    vm->setQuery(heapText("world"));
    // Has to come before settle(), which would otherwise wait for a search stuck behind the
    // blocked read and abort.
    release.release();
    f.settle();
    // "world" also finds m-march, so looking for that id alone would prove nothing here. The
    // one-entry list {m-march} is what sets a landed "tour" apart.
    QCOMPARE(f.messageIds(), (QStringList{"m-today", "m-march"}));
    // "tour" alone finds only m-march; that list never shows, "world"'s does.
    QVERIFY(!shownLists.contains(QStringList{u"m-march"_qs}));
    QVERIFY(shownLists.contains((QStringList{u"m-today"_qs, u"m-march"_qs})));

    // Not overtaken, the same query lands.
    vm->setQuery(heapText("tour"));
    f.settle();
    QCOMPARE(f.messageIds(), QStringList{"m-march"});
}

void TestSearchPage::namesAreReadWhenTheListsLoad()
{
    SearchScreen f;
    // Reading the provider is enough to get the index at work; no page is open yet. The pointer
    // held here keeps the index alive while the spy watches it.
    const auto names = f.screen.container.read(searchNameIndexProvider);
    // Attached before the event loop runs again, so an announcement delivered through it can't be
    // missed.
    QSignalSpy added(names.get(), &SearchNameIndex::readingsAdded);
    QVERIFY(QTest::qWaitFor([&] { return !names->isReading(); }, 10000));
    // Before any search: every listed name was read off the UI thread, each once.
    QCOMPARE(added.size(), 1);
    // Four chats and four contacts make eight names, but 张三 is in both lists and counts once,
    // which leaves seven.
    QCOMPARE(added.first().first().toInt(), 7); // Pinned Zed, Team Zeta, News&Zines, 张三, Lee, Max, Kofi

    // A renamed contact: only the new name is read.
    added.clear();
    // Only the name of contact 1 differs from the first list. The other three were read before, so
    // the count announced is 1.
    f.setContacts({contact("1", "u-1", "张三丰", "zhang3"), contact("2", nullptr, "Lee", "lee", "Plays the GUITAR"),
                   contact("3", "u-3", "Max"), contact("4", "", "Kofi")});
    QVERIFY(added.wait(10000));
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first().first().toInt(), 1);

    // The page finds it by its pinyin and its initials.
    QVERIFY(f.open(true));
    // The third initial rules out 张三, whose initials are just "zs", so only the renamed contact
    // can match.
    QVERIFY(f.type(heapText("zsf")));
    QCOMPARE(f.titles("contactResult"), QStringList{u"张三丰"_qs});
    // Empties the query first, so that the full reading is searched on its own and not joined to
    // "zsf".
    f.viewModel()->clear();
    QVERIFY(f.type(heapText("zhangsanfeng")));
    QCOMPARE(f.titles("contactResult"), QStringList{u"张三丰"_qs});
}

void TestSearchPage::clearingForgetsTheSearch()
{
    SearchScreen f;
    QVERIFY(f.open(false));
    QVERIFY(f.type(heapText("hello")));
    QCOMPARE(f.titles("messageResult"), QStringList{"Team Zeta"});

    // Clearing by the button must reset as much as deleting the text by hand: the field, the hits
    // and the remembered query. The same word is then searched again to show that nothing blocks a
    // repeat.
    QVERIFY(f.screen.click(QStringLiteral("clearButton")));
    QCOMPARE(f.field(), QString());
    QVERIFY(f.shows("emptyState"));
    QVERIFY(!f.shows("clearButton"));
    QCOMPARE(f.viewModel()->messageCount(), 0);
    QCOMPARE(f.viewModel()->lastSearchedQuery(), QString());

    QVERIFY(f.type(heapText("hello")));
    QCOMPARE(f.titles("messageResult"), QStringList{"Team Zeta"});
}

void TestSearchPage::messageRowsShowTimeAndHighlight()
{
    SearchScreen f;
    QVERIFY(f.open(true));
    QVERIFY(f.type(heapText("world")));
    // Today at 09:05, and 7 March of another year; only the first occurrence is marked.
    QCOMPARE(f.messageRow(0), (QStringList{"09:05", "Bob: ", "Hello ", "World", ", hello world"}));
    // The older message shows month and day without leading zeros. Its sender is empty, so the
    // prefix is empty too and not a lone ": ".
    QCOMPARE(f.messageRow(1), (QStringList{"3/7", "", "", "world", " tour"}));
    QVERIFY(f.screen.findText(u"09:05"_qs));
    QVERIFY(f.screen.findText(u"3/7"_qs));
}

void TestSearchPage::systemMessagesAreFoundByTheirShownText_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QString>("shown"); // the first row's text, highlight and all

    QTest::newRow("by its title") << u"评审"_qs << QStringList{"m-ended"} << u"视频群会议已结束：评审会"_qs;
    // The searched word is nowhere in the stored record; it comes from the sentence built around
    // the two names.
    QTest::newRow("by its wording") << u"通讯录"_qs << QStringList{"m-added"}
                                    << u"Amy刚刚把Bob添加到通讯录，现在可以开始聊天了"_qs;
    // Matches "Amy" in the system message's sentence and "at" in the plain one. The system message
    // is two hours newer, so it comes first.
    QTest::newRow("by both, newest first") << u"a"_qs << QStringList{"m-added", "m-plain"}
                                           << u"Amy刚刚把Bob添加到通讯录，现在可以开始聊天了"_qs;
    // Both system records contain the key "type", yet only the plain message, which has the word
    // in its text, may be found.
    QTest::newRow("not by a key of its record") << u"type"_qs << QStringList{"m-plain"} << u"my type at 8"_qs;
    QTest::newRow("not by its kind") << u"meeting_ended"_qs << QStringList{} << QString();
}

// A system message is stored as a record no user can read: search shows and matches the text
// the conversation shows for it.
void TestSearchPage::systemMessagesAreFoundByTheirShownText()
{
    QFETCH(QString, query);
    QFETCH(QStringList, found);
    QFETCH(QString, shown);
    // Built without the usual messages so that the hits come only from the three stored here. The
    // store is installed before the page opens.
    SearchScreen f(false);
    TempStore store;
    const auto system = [](const char *id, const char *record, const char *time) {
        MessageModel model = SearchScreen::message(id, "g1", record, time, "Bob Chen");
        model.type = MsgType::System;
        return model;
    };
    QVERIFY(store.isar->messageModels().putAll({
        SearchScreen::message("m-plain", "g1", "my type at 8", "2026-03-09T08:00:00+08:00", "Ann"),
        system("m-ended", R"({"type":"meeting_ended","meeting_id":"mt-1","title":"评审会"})", "2026-03-09T09:00:00+08:00"),
        system("m-added", R"({"type":"contact_added_system_message","adder_name":"Amy","target_name":"Bob"})",
               "2026-03-09T10:00:00+08:00"),
    }));
    IsarService::instance().setIsar(std::move(store.isar));
    QVERIFY(f.open(true));
    QVERIFY(f.type(query));
    QCOMPARE(f.messageIds(), found);
    // A query that should find nothing has no first row to look at, so the id comparison above is
    // the whole check for it.
    if (!found.isEmpty()) {
        const QStringList row = f.messageRow(0);
        // Dropping time and sender and joining the three text parts gives back the full text,
        // wherever the match split it.
        QCOMPARE(row.mid(2).join(QString()), shown);
        // A brace anywhere in the row, time and prefix included, would mean the raw record had
        // leaked through.
        QVERIFY(!row.join(QString()).contains(u"{"_qs));
    }
}

void TestSearchPage::withoutStoreNothingFoundSaysSo()
{
    SearchScreen f(false);
    QVERIFY(f.open(true));
    // "world" matches messages only when a store is present, and no chat or contact name. Having
    // no store must lead to the "no results" text and not to a search that never ends.
    QVERIFY(f.type(heapText("world")));
    QVERIFY(f.shows("noResults"));
    QVERIFY(f.screen.findText(u"无搜索结果"_qs));

    // Chats and contacts are still found.
    QVERIFY(f.screen.click(QStringLiteral("clearButton")));
    QVERIFY(f.type(heapText("zed")));
    QCOMPARE(f.titles("chatResult"), QStringList{"Pinned Zed"});
    QCOMPARE(f.titles("messageResult"), QStringList{});
}

void TestSearchPage::opensEmbedded_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("chatId"); // "" for a contact
    QTest::addColumn<int>("chatType");
    QTest::addColumn<QString>("userId");

    QTest::newRow("group row") << "zeta" << "chatResult" << "Team Zeta" << "g1" << int(ChatType::Group) << "";
    QTest::newRow("channel row") << "zines" << "chatResult" << "News&Zines" << "ch1" << int(ChatType::Channel) << "";
    QTest::newRow("group message") << "hello" << "messageResult" << "Team Zeta" << "g1" << int(ChatType::Group)
                                   << "";
    QTest::newRow("channel message") << "blank" << "messageResult" << "News&Zines" << "ch1"
                                     << int(ChatType::Channel) << "";
    // The chat can't be looked up, so the hit opens with an empty name and the private type. The
    // empty title also serves to find the row to click.
    QTest::newRow("message of a chat not listed") << "tour" << "messageResult" << "" << "gone"
                                                  << int(ChatType::Private) << "";
    // The type 0 in the contact rows is a filler, as the contact branch returns before it is
    // compared.
    QTest::newRow("contact with uuid") << "zs" << "contactResult" << u"张三"_qs << "" << 0 << "u-1";
    QTest::newRow("contact without uuid") << "lee" << "contactResult" << "Lee" << "" << 0 << "2";
    QTest::newRow("contact with an empty uuid") << "kofi" << "contactResult" << "Kofi" << "" << 0 << "4";
}

void TestSearchPage::opensEmbedded()
{
    QFETCH(QString, query);
    QFETCH(QString, section);
    QFETCH(QString, title);
    QFETCH(QString, chatId);
    QFETCH(int, chatType);
    QFETCH(QString, userId);

    SearchScreen f;
    // The panel starts out open on search, so finding it closed or turned to a user afterwards is
    // a real change made by the click.
    f.screen.container.read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::search));
    QVERIFY(f.open(true));
    QVERIFY(f.type(query));
    QVERIFY(f.tap(section.toLatin1().constData(), title));

    // A contact keeps the panel open but turns it to that user, and leaves the chat selection
    // empty. A chat or message does the reverse: it closes the panel and selects the chat.
    if (chatId.isEmpty()) {
        QCOMPARE(f.panel()->desktopPanelType, DesktopPanelType::user);
        QCOMPARE(f.panel()->id, userId);
        QCOMPARE(f.panel()->name, std::optional<QString>(title));
        QVERIFY(!f.selectedId());
        return;
    }
    QVERIFY(!f.panel()->isOpen());
    QCOMPARE(f.selectedId(), std::optional<QString>(chatId));
    QVERIFY(f.selected());
    QCOMPARE(f.selected()->id, chatId);
    QCOMPARE(f.selected()->chatName, title);
    QCOMPARE(int(f.selected()->chatType), chatType);
}

void TestSearchPage::opensRouted_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("location");

    QTest::newRow("group row") << "zeta" << "chatResult" << "Team Zeta" << "/chat/g1?name=Team%20Zeta&type=group";
    // The "&" in the name has to be written as %26, or the router would take what follows it as
    // another parameter.
    QTest::newRow("channel row") << "zines" << "chatResult" << "News&Zines"
                                 << "/chat/ch1?name=News%26Zines&type=channel";
    // Only message hits carry jump_to, with the id of the message found; a chat row opens the same
    // chat without it.
    QTest::newRow("group message") << "hello" << "messageResult" << "Team Zeta"
                                   << "/chat/g1?name=Team%20Zeta&type=group&jump_to=m-today";
    QTest::newRow("message of a chat not listed") << "tour" << "messageResult" << ""
                                                  << "/chat/gone?name=&type=private&jump_to=m-march";
    QTest::newRow("contact with uuid") << "zs" << "contactResult" << u"张三"_qs << "/user/u-1";
    QTest::newRow("contact without uuid") << "lee" << "contactResult" << "Lee" << "/user/2";
    QTest::newRow("contact with an empty uuid") << "kofi" << "contactResult" << "Kofi" << "/user/4";
}

void TestSearchPage::opensRouted()
{
    QFETCH(QString, query);
    QFETCH(QString, section);
    QFETCH(QString, title);
    QFETCH(QString, location);

    SearchScreen f;
    const auto router = f.router();
    // Builds a stack of two, home below search, to tell replacing from pushing: opening a result
    // on top of the search page would leave three pages.
    router->go(QStringLiteral("/home"));
    router->push(QStringLiteral("/search"));
    QCOMPARE(router->pages().size(), 2);
    QVERIFY(f.open(false));
    QVERIFY(f.type(query));
    QVERIFY(f.tap(section.toLatin1().constData(), title));

    // This page left and the result's page took its place.
    QCOMPARE(router->location(), location);
    QCOMPARE(router->pages().size(), 2);
    QCOMPARE(router->pages().first().location, QStringLiteral("/home"));
    QVERIFY(f.panel() && !f.panel()->isOpen());
}

void TestSearchPage::cancelClosesThePanelOrLeaves()
{
    {
        // The inner scope destroys this fixture before the next is built. Both work on the same
        // store service, and each resets it at both ends of its life.
        SearchScreen f;
        f.screen.container.read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::search));
        QVERIFY(f.open(true));
        QVERIFY(f.screen.click(QStringLiteral("cancelButton")));
        QVERIFY(!f.panel()->isOpen());
    }
    SearchScreen f;
    const auto router = f.router();
    router->go(QStringLiteral("/home"));
    router->push(QStringLiteral("/search"));
    QVERIFY(f.open(false));
    // With no panel to close, cancel takes the search page off the stack, which leaves /home
    // alone.
    QVERIFY(f.screen.click(QStringLiteral("cancelButton")));
    QCOMPARE(router->location(), QStringLiteral("/home"));
    QCOMPARE(router->pages().size(), 1);
}

void TestSearchPage::keyboardReachesEveryResult()
{
    SearchScreen f;
    QVERIFY(f.open(true));
    QVERIFY(f.type(heapText("Z")));
    const QList<QQuickItem *> rows = f.screen.findAll(QStringLiteral("chatResult"));
    QVERIFY(rows.size() >= 2);
    // Tab: the field, its cancel, then every row, top down; Shift+Tab leaves them at once.
    const QStringList order = f.screen.tabOrder(f.screen.find(QStringLiteral("searchField")));
    QCOMPARE(order.mid(0, 2 + rows.size()),
             QStringList({QStringLiteral("searchField"), QStringLiteral("cancelButton")}) + QStringList(rows.size(), QStringLiteral("chatResult")));
    QVERIFY2(f.screen.unnamedFocusables().isEmpty(), qPrintable(f.screen.unnamedFocusables().join(u' ')));
    // The row is announced by its title, the same text the eye sees.
    QCOMPARE(ScreenFixture::accessibleName(rows.at(1)), rows.at(1)->property("title").toString());
    // Shift+Tab from a row leaves the results for the field's cancel button.
    rows.at(1)->forceActiveFocus(Qt::TabFocusReason);
    f.screen.key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(f.screen.window().activeFocusItem()->objectName(), QStringLiteral("cancelButton"));
    // The arrows walk the rows; Enter opens the one reached.
    rows.at(0)->forceActiveFocus(Qt::TabFocusReason);
    f.screen.key(Qt::Key_Down);
    QVERIFY(rows.at(1)->hasActiveFocus());
    const QString title = rows.at(1)->property("title").toString();
    f.screen.key(Qt::Key_Return);
    // The page is embedded, so Enter shows its effect as a selected chat, just like a click on the
    // row.
    QVERIFY(f.selected());
    QCOMPARE(f.selected()->chatName, title);
}

// Supplies main() with the application object the windows need. The class carries Q_OBJECT and is
// declared in a .cpp, so its generated .moc has to be included after it.
QTEST_MAIN(TestSearchPage)
#include "tst_search_page.moc"
