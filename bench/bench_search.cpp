// Global search: the cost of one keystroke (matching 10,000 chats and 5,000 contacts by name,
// pinyin and initials, then building the two sections) against a plain scan of precomputed
// lower-cased name, pinyin and initials strings with QString::contains; the first keystroke
// (pinyin cache cold) apart from the warm ones. Then the stored-message query over 100,000
// messages.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_search_common.h"
#include "bench_timing.h"
#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "core/state/diff_list_model.h"
#include "core/utils/pinyin_index.h"
#include "features/chat/pages/search_page/message_search.h"
#include "features/chat/pages/search_page/search_matcher.h"
#include "features/chat/pages/search_page/search_result_row.h"

using namespace lanmere;
using namespace lanmere::bench;

namespace {

constexpr int kRounds = 7;

// Our keystroke, as the page runs it: match both lists through the pinyin index, then set the
// two sections' rows.
class OurSearch
{
public:
    explicit OurSearch(const Lists &lists) : m_lists(lists), m_matcher(m_index) {}

    // The lists are taken on the first keystroke after they change, as the page does; a
    // row's reading is kept once a keystroke reached it.
    void keystroke(const QString &query)
    {
        if (!m_read) {
            m_chats = m_matcher.read(m_lists.chats);
            m_contacts = m_matcher.read(m_lists.contacts);
            m_read = true;
        }
        QList<SearchResultRow> chatRows;
        for (const ChatItem &chat : m_matcher.chats(m_chats, query))
            chatRows.append(SearchResultRow::fromChat(chat));
        QList<SearchResultRow> contactRows;
        for (const ContactItem &contact : m_matcher.contacts(m_contacts, query))
            contactRows.append(SearchResultRow::fromContact(contact));
        m_chatSection->setItems(std::move(chatRows));
        m_contactSection->setItems(std::move(contactRows));
    }
    int shown() const { return m_chatSection->rowCount() + m_contactSection->rowCount(); }

private:
    const Lists &m_lists;
    PinyinIndex m_index;
    SearchMatcher m_matcher;
    SearchMatcher::ReadChats m_chats;
    SearchMatcher::ReadContacts m_contacts;
    bool m_read = false;
    std::unique_ptr<PagedListModel<SearchResultRow>> m_chatSection{newSection()};
    std::unique_ptr<PagedListModel<SearchResultRow>> m_contactSection{newSection()};
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Lists lists = makeLists();
    const QStringList queries{QStringLiteral("z"),  QStringLiteral("zh"), QStringLiteral("zha"),
                              QString::fromUtf16(u"张"), QStringLiteral("zs"), QStringLiteral("wang"),
                              QStringLiteral("xq"), QString::fromUtf16(u"陳"), QStringLiteral("chongq"),
                              QStringLiteral("music")};
    std::printf("%d chats, %d contacts; queries:", kChats, kContacts);
    for (const QString &query : queries)
        std::printf(" \"%s\"", qPrintable(query));
    std::printf("\n");

    // Cold: a new index for each round, first keystroke only; once with the first query (five
    // matches end the scan early) and once with one that matches nothing (every name is read).
    std::vector<double> coldOurs;
    std::vector<double> coldPlain;
    std::vector<double> coldScanOurs;
    std::vector<double> coldScanPlain;
    const QString nothing = QStringLiteral("qxq");
    for (int round = 0; round < kRounds; ++round) {
        OurSearch ours(lists);
        coldOurs.push_back(millisecondsOf([&] { ours.keystroke(queries.first()); }));
        PlainSearch plain(lists);
        coldPlain.push_back(millisecondsOf([&] { plain.keystroke(queries.first()); }));
        OurSearch oursScan(lists);
        coldScanOurs.push_back(millisecondsOf([&] { oursScan.keystroke(nothing); }));
        coldScanPlain.push_back(millisecondsOf([&] { plain.keystroke(nothing); }));
    }

    // Warm: every query in turn, rounds interleaved, per keystroke.
    OurSearch ours(lists);
    PlainSearch plain(lists);
    ours.keystroke(queries.first());
    std::vector<double> warmOurs;
    std::vector<double> warmPlain;
    int shownOurs = 0;
    int shownPlain = 0;
    for (int round = 0; round < kRounds; ++round) {
        warmOurs.push_back(millisecondsOf([&] {
                               for (const QString &query : queries) {
                                   ours.keystroke(query);
                                   shownOurs += ours.shown();
                               }
                           })
                           / double(queries.size()));
        warmPlain.push_back(millisecondsOf([&] {
                                for (const QString &query : queries) {
                                    plain.keystroke(query);
                                    shownPlain += plain.shown();
                                }
                            })
                            / double(queries.size()));
    }
    if (shownOurs != shownPlain)
        std::printf("  (rows differ: ours %d, plain %d)\n", shownOurs, shownPlain);

    std::printf("%-44s ours %9.3f ms   plain %9.3f ms   ratio %.2f\n", "first keystroke (pinyin cache cold)",
                median(coldOurs), median(coldPlain), median(coldOurs) / median(coldPlain));
    std::printf("%-44s ours %9.3f ms   plain %9.3f ms   ratio %.2f\n", "first keystroke, no match (every name read)",
                median(coldScanOurs), median(coldScanPlain), median(coldScanOurs) / median(coldScanPlain));
    std::printf("%-44s ours %9.3f ms   plain %9.3f ms   ratio %.2f\n", "warm keystroke (median per keystroke)",
                median(warmOurs), median(warmPlain), median(warmOurs) / median(warmPlain));

    // The stored-message query, through the page's search path.
    QTemporaryDir folder;
    std::unique_ptr<Isar> isar = Isar::open(folder.path());
    if (!isar || !isar->messageModels().putAll(makeMessages())) {
        std::fprintf(stderr, "cannot fill the store\n");
        return 1;
    }
    IsarService::instance().setIsar(std::move(isar));
    const struct
    {
        const char *label;
        QString query;
    } searches[] = {{"store query, common word (50 newest)", QStringLiteral("HELLO")},
                    {"store query, Chinese word (50 newest)", QString::fromUtf16(u"明天")},
                    {"store query, absent word (full scan)", QStringLiteral("nowhere")}};
    std::printf("%d stored messages\n", kMessages);
    for (const auto &search : searches) {
        std::vector<double> times;
        qsizetype hits = 0;
        for (int round = 0; round < kRounds; ++round)
            times.push_back(millisecondsOf([&] { hits = message_search::searchLocalMessages(search.query, lists.chats).size(); }));
        std::printf("%-44s %9.3f ms   (%lld hits)\n", search.label, median(times), qlonglong(hits));
    }
    return 0;
}
