/*
 * Collects the whole contact list from the server and returns it as one list without repeated
 * keys. fetchAllContacts asks getContactList for page after page, readPage turns each reply into
 * rows plus an optional total, and fetchUnpaged takes over when page 1 fails or carries no data.
 * An unreadable reply discards the whole fetch, while a failed GET after page 1 ends it with the
 * rows gathered so far.
 */
#include "contact_list_fetch.h"

#include <QLoggingCategory>
#include <QSet>

#include <boost/json/value.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/services/api/api_client.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

Q_LOGGING_CATEGORY(lcContactFetch, "lanmere.contacts")

namespace {

constexpr int kPageSize = 500;

struct ContactPage
{
    std::vector<ContactItem> rows;
    std::optional<qint64> total;
};

bool hasData(const ApiResponse<> &reply)
{
    return reply.data() && !reply.data()->is_null();
}

// data["list"] (absent: no rows) and data["total"] when it is a number.
std::optional<ContactPage> readPage(const boost::json::value &data)
{
    json::JsonFields fields(data);
    ContactPage page;
    page.rows = fields.recordList("list", &ContactItem::read);
    if (!fields.ok()) {
        qCWarning(lcContactFetch).noquote() << "contact list unreadable:"
                                            << QString::fromStdString(fields.error()->describe());
        return std::nullopt;
    }
    // A total above the signed range is capped at INT64_MAX instead of wrapping negative, which
    // would make the size check in fetchAllContacts true after the first page.
    if (const boost::json::value *total = fields.value("total"); total && total->is_number()) {
        if (total->is_double())
            page.total = qint64(total->get_double());
        else if (total->is_int64())
            page.total = total->get_int64();
        else
            page.total = qint64(std::min<std::uint64_t>(total->get_uint64(), std::uint64_t(INT64_MAX)));
    }
    return page;
}

QCoro::Task<ApiResponse<>> getContactList(std::shared_ptr<ApiClient> client, QueryParameters query,
                                          GetThrottle throttle)
{
    ApiPath path("/contact/list");
    co_return co_await client->get(std::move(path), std::move(query), throttle);
}

QCoro::Task<std::optional<QList<ContactItem>>> fetchUnpaged(std::shared_ptr<ApiClient> client, GetThrottle throttle)
{
    QueryParameters noQuery;
    const ApiResponse<> reply = co_await getContactList(client, std::move(noQuery), throttle);
    // A failed GET gives an empty list here, not nothing; nothing is kept for a reply whose rows
    // cannot be read.
    if (!reply.isSuccess() || !hasData(reply))
        co_return QList<ContactItem>();
    std::optional<ContactPage> page = readPage(*reply.data());
    if (!page)
        co_return std::nullopt;
    co_return QList<ContactItem>(page->rows.begin(), page->rows.end());
}

} // namespace

QCoro::Task<std::optional<QList<ContactItem>>> fetchAllContacts(std::shared_ptr<ApiClient> client,
                                                                 GetThrottle throttle)
{
    QList<ContactItem> result;
    QSet<QString> seen;
    for (int pageNumber = 1;; ++pageNumber) {
        QueryParameters query{{QStringLiteral("page"), QString::number(pageNumber)},
                              {QStringLiteral("page_size"), QString::number(kPageSize)}};
        const ApiResponse<> reply = co_await getContactList(client, std::move(query), throttle);
        if (!reply.isSuccess() || !hasData(reply)) {
            if (pageNumber > 1)
                co_return result;
            co_return co_await fetchUnpaged(client, throttle);
        }
        std::optional<ContactPage> page = readPage(*reply.data());
        if (!page)
            co_return std::nullopt;
        qsizetype added = 0;
        for (ContactItem &row : page->rows) {
            // The key is taken before the row is moved into the result, because a moved-from row
            // can no longer be relied on to give it.
            const QString key = row.key();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            result.append(std::move(row));
            ++added;
        }
        // With a total of 1200 the list grows to 500, 1000 and 1200 rows, and the third page stops
        // the loop; without a total it stops there because 200 is below 500. Moving rows out
        // leaves page->rows at its received length, so duplicates still count towards a full page.
        const bool reachedTotal = page->total && result.size() >= *page->total;
        if (page->rows.empty() || added == 0 || reachedTotal || page->rows.size() < std::size_t(kPageSize))
            co_return result;
    }
}

} // namespace lanmere
