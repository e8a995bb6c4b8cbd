// A search keystroke as the user meets it: the search page's view model over 10,000 chats,
// 5,000 contacts and 100,000 stored messages, typed letter by letter.
//
// For each keystroke: the UI thread's longest stall (the longest stretch it was busy at once:
// setQuery itself, then every pass of the event loop until the keystroke's results landed;
// target 5 ms), and the time from the keystroke until the chat and contact sections and the
// message hits were all there, against the plain precomputed scan: the sections over
// precomputed lower-cased keys and the hits from an in-memory list of case-folded texts,
// newest first, all at once on one thread (target 2x). Beside them the stall of the path this
// replaces: the stored-message query run on the UI thread. Then the names' readings made in
// the background as the lists load, and a word typed faster than its searches end.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench_search_common.h"
#include "bench_timing.h"
#include "core/services/api/api_config.h"
#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "core/state/provider_container.h"
#include "feature_hooks.h"
#include "features/chat/pages/search_page/message_search.h"
#include "features/chat/pages/search_page/search_name_index.h"
#include "features/chat/pages/search_page/search_view_model.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/contacts/providers/contact_provider.h"

using namespace lanmere;
using namespace lanmere::bench;

namespace {

constexpr int kRounds = 5;
constexpr int kPinned = 3;

double msSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// The longest stretch the event loop was busy at once: from waking up to the next time it
// was about to wait, or to the end of the measure.
class StallMeter
{
public:
    StallMeter()
    {
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        m_connections[0] = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [this] {
            if (!m_busy.isValid())
                m_busy.start();
        });
        m_connections[1] = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { endSpan(); });
    }
    ~StallMeter()
    {
        for (const QMetaObject::Connection &connection : m_connections)
            QObject::disconnect(connection);
    }

    // A stretch timed by the caller (work done outside the event loop's passes).
    void add(double ms) { m_longest = std::max(m_longest, ms); }
    double longest()
    {
        endSpan();
        return m_longest;
    }

private:
    void endSpan()
    {
        if (!m_busy.isValid())
            return;
        m_longest = std::max(m_longest, msSince(m_busy));
        m_busy.invalidate();
    }

    QElapsedTimer m_busy;
    double m_longest = 0;
    QMetaObject::Connection m_connections[2];
};

void runUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The page's view model in a container of its own, over the given lists.
class Page
{
public:
    explicit Page(const Lists &lists)
    {
        ApiConfig::updateServer(QStringLiteral("http://127.0.0.1:9"));
        installFeatureHooks(container);
        ChatListState chats;
        chats.pinnedChats = lists.chats.mid(0, kPinned);
        chats.regularChats = lists.chats.mid(kPinned);
        chats.isInitialized = true;
        chatList = container.read(chatListProvider);
        chatList->setState(chats);
        container.read(contactListProvider)->setState(lists.contacts);
    }
    ~Page() { chatList->dispose(); }

    // Opens the page (a new view model) once the lists are there.
    void open()
    {
        viewModel = std::make_unique<SearchViewModel>();
        viewModel->setContainer(container);
    }

    ProviderContainer container;
    std::shared_ptr<ChatListNotifier> chatList;
    std::unique_ptr<SearchViewModel> viewModel;
};

// The plain baseline of the message hits: every stored text case-folded beforehand, newest
// first, scanned with QString::contains until 50 are found.
class PlainMessages
{
public:
    explicit PlainMessages(QList<MessageModel> messages)
    {
        std::sort(messages.begin(), messages.end(),
                  [](const MessageModel &a, const MessageModel &b) { return a.createdAt > b.createdAt; });
        for (const MessageModel &message : std::as_const(messages))
            m_folded.push_back(message.content.toCaseFolded());
        m_messages = std::move(messages);
    }

    QStringList find(const QString &query) const
    {
        const QString folded = query.toCaseFolded();
        QStringList ids;
        for (std::size_t i = 0; i < m_folded.size() && ids.size() < message_search::kLimit; ++i) {
            if (m_folded[i].contains(folded))
                ids.append(m_messages.at(qsizetype(i)).id);
        }
        return ids;
    }

private:
    QList<MessageModel> m_messages;
    std::vector<QString> m_folded;
};

QStringList idsOf(const QAbstractItemModel &rows)
{
    const int idRole = rows.roleNames().key("rowId");
    QStringList ids;
    for (int row = 0; row < rows.rowCount(); ++row)
        ids.append(rows.index(row, 0).data(idRole).toString());
    return ids;
}

struct Keystroke
{
    QString query;
    std::vector<double> stall;
    std::vector<double> todayStall;
    std::vector<double> results;
    std::vector<double> plain;
    bool sameHits = true;
};

// The prefixes of each word, as typed.
std::vector<Keystroke> keystrokesOf(const QStringList &words)
{
    std::vector<Keystroke> keys;
    for (const QString &word : words) {
        for (qsizetype length = 1; length <= word.size(); ++length)
            keys.push_back({word.left(length), {}, {}, {}, {}, true});
    }
    return keys;
}

// One keystroke through the view model, waiting for its hits; gives the longest stall.
double typeAndWait(SearchViewModel &vm, const QString &query, double *resultsMs)
{
    StallMeter stalls;
    QElapsedTimer clock;
    clock.start();
    vm.setQuery(query);
    stalls.add(msSince(clock));
    runUntil([&vm] { return !vm.messageSearchRunning() && !vm.nameSearchRunning(); });
    *resultsMs = msSince(clock);
    return stalls.longest();
}

void runKeystrokes(Page &page, const Lists &lists, const PlainMessages &plainMessages, std::vector<Keystroke> &keys)
{
    SearchViewModel &vm = *page.viewModel;
    PlainSearch plainSections(lists);
    // Today's path for the stall it replaces: the same sections, then the stored-message
    // query on this thread.
    PinyinIndex index;
    const SearchMatcher matcher(index);
    SearchMatcher::ReadChats chats = matcher.read(lists.chats);
    SearchMatcher::ReadContacts contacts = matcher.read(lists.contacts);
    matcher.chats(chats, QStringLiteral("qxq"));
    matcher.contacts(contacts, QStringLiteral("qxq"));

    for (int round = 0; round < kRounds; ++round) {
        vm.clear();
        for (Keystroke &key : keys) {
            double results = 0;
            key.stall.push_back(typeAndWait(vm, key.query, &results));
            key.results.push_back(results);

            QStringList plainHits;
            key.plain.push_back(millisecondsOf([&] {
                plainSections.keystroke(key.query);
                plainHits = plainMessages.find(key.query);
            }));
            key.sameHits = key.sameHits && plainHits == idsOf(*vm.messages());

            key.todayStall.push_back(millisecondsOf([&] {
                matcher.chats(chats, key.query);
                matcher.contacts(contacts, key.query);
                message_search::searchLocalMessages(key.query, lists.chats);
            }));
        }
    }
}

void printKeystrokes(const std::vector<Keystroke> &keys)
{
    std::printf("%-12s %11s %11s %15s %13s %12s %7s\n", "keystroke", "UI stall", "(median)", "today's stall",
                "results", "plain scan", "ratio");
    double longest = 0;
    std::vector<double> results;
    std::vector<double> plain;
    for (const Keystroke &key : keys) {
        const double stall = *std::max_element(key.stall.begin(), key.stall.end());
        longest = std::max(longest, stall);
        results.push_back(median(key.results));
        plain.push_back(median(key.plain));
        std::printf("%-12s %8.3f ms %8.3f ms %12.3f ms %10.3f ms %9.3f ms %7.2f%s\n",
                    qPrintable(QStringLiteral("\"%1\"").arg(key.query)), stall, median(key.stall), median(key.todayStall),
                    median(key.results), median(key.plain), median(key.results) / median(key.plain),
                    key.sameHits ? "" : "  (hits differ from the plain scan)");
    }
    std::printf("(UI stall: the longest of %d rounds, then their median; the rest medians)\n", kRounds);
    std::printf("longest UI stall of any keystroke: %.3f ms (target <= 5)\n", longest);
    std::printf("time to results, median over the keystrokes: ours %.3f ms, plain %.3f ms, ratio %.2f (target <= 2)\n",
                median(results), median(plain), median(results) / median(plain));
}

// Keys pressed `gapMs` apart while the event loop runs, as a fast typist does; the searches
// overtaken are stopped.
void typeFast(Page &page, const QString &word, double gapMs)
{
    SearchViewModel &vm = *page.viewModel;
    std::vector<double> stalls;
    std::vector<double> lastToResults;
    for (int round = 0; round < kRounds; ++round) {
        vm.clear();
        StallMeter meter;
        QElapsedTimer clock;
        for (qsizetype length = 1; length <= word.size(); ++length) {
            clock.start();
            vm.setQuery(word.left(length));
            meter.add(msSince(clock));
            if (length < word.size()) {
                QEventLoop gap;
                QTimer::singleShot(std::chrono::milliseconds(int(gapMs)), &gap, &QEventLoop::quit);
                gap.exec();
            }
        }
        runUntil([&vm] { return !vm.messageSearchRunning() && !vm.nameSearchRunning(); });
        lastToResults.push_back(msSince(clock));
        stalls.push_back(meter.longest());
    }
    std::printf("\"%s\" typed %.0f ms a key: longest UI stall %.3f ms; its hits %.3f ms after the last key (medians)\n",
                qPrintable(word), gapMs, median(stalls), median(lastToResults));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Lists lists = makeLists();
    const QList<MessageModel> messages = makeMessages();
    QTemporaryDir folder;
    {
        std::unique_ptr<Isar> isar = Isar::open(folder.path());
        if (!isar || !isar->messageModels().putAll(messages)) {
            std::fprintf(stderr, "cannot fill the store\n");
            return 1;
        }
        IsarService::instance().setIsar(std::move(isar));
    }
    const PlainMessages plainMessages(messages);
    std::printf("%d chats, %d contacts, %d stored messages\n", kChats, kContacts, kMessages);

    // The lists load: the names are read in the background from then on.
    {
        std::vector<double> ready;
        std::vector<double> handedOver;
        for (int round = 0; round < kRounds; ++round) {
            Page page(lists);
            QElapsedTimer clock;
            clock.start();
            StallMeter meter;
            const auto readings = page.container.read(searchNameIndexProvider);
            meter.add(msSince(clock));
            runUntil([&] { return !readings->isReading(); });
            ready.push_back(msSince(clock));
            handedOver.push_back(meter.longest());
        }
        std::printf("names read in the background as the lists load: %.3f ms until ready; longest UI stall meanwhile "
                    "%.3f ms\n",
                    median(ready), median(handedOver));
    }

    Page page(lists);
    const auto readings = page.container.read(searchNameIndexProvider);
    runUntil([&] { return !readings->isReading(); });
    page.open();
    // The reader's connection opens on its first search.
    double warmUp = 0;
    typeAndWait(*page.viewModel, QStringLiteral("warm"), &warmUp);
    page.viewModel->clear();

    std::vector<Keystroke> keys =
        keystrokesOf({QStringLiteral("hello"), QString::fromUtf16(u"明天"), QStringLiteral("zhang"),
                      QStringLiteral("nowhere"), QStringLiteral("#12345")});
    runKeystrokes(page, lists, plainMessages, keys);
    printKeystrokes(keys);
    typeFast(page, QStringLiteral("nowhere"), 30);
    IsarService::instance().resetForTesting();
    return 0;
}
