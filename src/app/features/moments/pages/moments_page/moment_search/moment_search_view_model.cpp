/*
 * Runs the keyword search for moments: typed text waits in a debounce timer, while a chosen or
 * submitted keyword goes straight to search(). Each search takes a new number from m_latest, and
 * its reply is applied only while that number is still the latest, so clear() can discard a
 * running search just by advancing it. attach() supplies the client and the timer; before that,
 * text is kept but no request starts. What the page shows follows from two state flags and the row
 * count.
 */
#include "features/moments/pages/moments_page/moment_search/moment_search_view_model.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/moments/pages/moments_page/moment_panel_back.h"
#include "features/moments/providers/moment_notifier.h"

namespace lanmere {

const QStringList MomentSearchViewModel::kHotKeywords = {QStringLiteral("科技"), QStringLiteral("生活"),
                                                         QStringLiteral("音乐"), QStringLiteral("旅行"),
                                                         QStringLiteral("美食"), QStringLiteral("摄影")};

namespace {

// The reply's entries: the data itself when it is a list, else its "list", else none.
const boost::json::array *entriesOf(const boost::json::value &data)
{
    if (const boost::json::array *list = data.if_array())
        return list;
    if (const boost::json::object *object = data.if_object()) {
        // A "list" that is not an array gives null as well, which fetch() treats as no entries and
        // not as a failure.
        if (const boost::json::value *list = object->if_contains("list"))
            return list->if_array();
    }
    return nullptr;
}

} // namespace

MomentSearchViewModel::MomentSearchViewModel(QObject *parent)
    : ViewModel(parent),
      m_results([](const Moment &moment) { return moment.id; },
                {{"momentId", [](const Moment &moment) { return QVariant(moment.id); }},
                 {"record", [](const Moment &moment) { return QVariant::fromValue(moment); }}})
{
}

MomentSearchViewModel::~MomentSearchViewModel() = default;

void MomentSearchViewModel::setIsDesktop(bool isDesktop)
{
    if (m_isDesktop == isDesktop)
        return;
    m_isDesktop = isDesktop;
    Q_EMIT isDesktopChanged();
}

void MomentSearchViewModel::attach(ProviderContainer &container)
{
    m_client = container.read(apiClientProvider);
    m_debounce = std::make_unique<SingleTimer>(container.scheduler());
}

void MomentSearchViewModel::onFirstFrameShown()
{
    Q_EMIT focusRequested();
}

QString MomentSearchViewModel::body() const
{
    // Loading is tested first, so rows of an earlier search stay hidden until the new reply lands.
    if (m_isLoading)
        return QStringLiteral("loading");
    if (!m_hasSearched)
        return QStringLiteral("keywords");
    return m_results.rowCount() == 0 ? QStringLiteral("empty") : QStringLiteral("results");
}

void MomentSearchViewModel::setText(const QString &text)
{
    // Writing back the same text leaves a running timer alone, so an echo from the bound field
    // does not postpone the search.
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    if (!m_debounce)
        return;
    // Cancelled before the blank test, so emptying the field also stops the search that was
    // waiting.
    m_debounce->cancel();
    if (!text.trimmed().isEmpty())
        m_debounce->start(kDebounce, [this] { search(m_text); });
}

void MomentSearchViewModel::search(const QString &keyword)
{
    if (keyword.trimmed().isEmpty() || !m_client)
        return;
    // If "a" takes number 1 and "b" takes 2, the late reply to "a" finds m_latest at 2 and
    // returns, leaving the loading state to "b".
    const quint64 number = ++m_latest;
    setState(true, true);
    run(fetch(m_client, keyword), [this, number](std::optional<QList<Moment>> found) {
        if (number != m_latest)
            return;
        if (found)
            m_results.setItems(std::move(*found));
        // Reached after a failure too, so loading ends and the rows held before can show again.
        setState(false, m_hasSearched);
    });
}

// Static, with both arguments by value: the coroutine frame owns the client and the keyword across
// the wait and uses nothing of the view model.
QCoro::Task<std::optional<QList<Moment>>> MomentSearchViewModel::fetch(std::shared_ptr<ApiClient> client,
                                                                       QString keyword)
{
    // A repeat of the same search (typed, then submitted) waits out the client's repeat window
    // rather than being refused.
    QCoro::Task<ApiResponse<>> asking = client->get(
        ApiPath("/moment/search"), {{QStringLiteral("keyword"), std::move(keyword)}}, GetThrottle::WaitOut);
    const ApiResponse<> reply = co_await std::move(asking);
    // Null data counts as a failure and keeps the old rows, whereas an empty list is a success and
    // replaces them.
    if (!reply.isSuccess() || !reply.data() || reply.data()->is_null())
        co_return std::nullopt;
    QList<Moment> moments;
    if (const boost::json::array *entries = entriesOf(*reply.data())) {
        for (const boost::json::value &entry : *entries) {
            // An unreadable entry fails the reply as a whole, as a feed page does.
            std::optional<Moment> moment = Moment::fromJson(entry);
            if (!moment)
                co_return std::nullopt;
            moments.append(std::move(*moment));
        }
    }
    co_return moments;
}

void MomentSearchViewModel::chooseKeyword(const QString &keyword)
{
    setText(keyword);
    // setText() has just started the timer, or left an older one running when the text was the
    // same; without this cancel the keyword would be searched a second time.
    if (m_debounce)
        m_debounce->cancel();
    search(keyword);
}

void MomentSearchViewModel::clear()
{
    if (m_debounce)
        m_debounce->cancel();
    // A search on its way is no longer wanted either.
    ++m_latest;
    // Emptied directly and not through setText(), so textChanged goes out even when the field was
    // already empty.
    m_text.clear();
    Q_EMIT textChanged();
    m_results.setItems({});
    setState(false, false);
}

void MomentSearchViewModel::toggleLike(const QString &momentId)
{
    if (container())
        startDetached(container()->read(momentProvider)->toggleLike(momentId));
}

void MomentSearchViewModel::back()
{
    momentPanelBack(*this, m_isDesktop);
}

void MomentSearchViewModel::setState(bool isLoading, bool hasSearched)
{
    m_isLoading = isLoading;
    m_hasSearched = hasSearched;
    Q_EMIT stateChanged();
}

} // namespace lanmere
