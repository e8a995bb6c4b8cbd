/*
 * Runs the notifications page: reload starts one load, rowsOf turns the server's objects into
 * keyed rows, and applyLoaded replaces the lists that load brought. User actions start coroutines
 * through run, and a successful change on the server is followed by a reload rather than by
 * editing rows in place. The own-moment sheet needs an order: prepareMomentActions sets m_sheet,
 * which toggleVisibility and confirmDelete then read. Clearing stays local, as a time mark in the
 * preferences that the next load filters by.
 */
#include "features/moments/pages/moments_page/notifications/moment_notifications_view_model.h"

#include <boost/json/object.hpp>

#include <QHash>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/router/app_router.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/api_response.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "core/theme/app_colors.h"
#include "features/chat/utils/group_failure_text.h"
#include "features/moments/models/moment.h"
#include "features/moments/pages/moments_page/moment_panel_back.h"
#include "features/moments/providers/moment_notifier.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/page_transitions.h"

namespace lanmere {

namespace {

const QString kClearedAtKey = QString::fromLatin1(MomentNotificationsViewModel::kClearedAtKey);
// Delete's place in confirmDelete's button list, counted from 0 after cancel; the two must change
// together.
constexpr int kDeleteButton = 1;
constexpr int kClearButton = 1;
// The "visibility" values sent by setVisibility and compared as text in prepareMomentActions. The
// tile's reader spells the same values out as "1" and "4", so a change here is needed there too.
constexpr int kPublic = 1;
constexpr int kPrivate = 4;

// Gives null both for a missing key and for an item that is no object, so callers need a single
// check.
const boost::json::value *field(const boost::json::value &item, std::string_view key)
{
    return item.is_object() ? item.get_object().if_contains(key) : nullptr;
}

// A key's text form ("id", "moment_id"): numbers as they are written; nothing for lists,
// objects, null or an empty text.
std::optional<QString> textOf(const boost::json::value &item, std::string_view key)
{
    const boost::json::value *value = field(item, key);
    if (!value || value->is_null() || value->is_array() || value->is_object())
        return std::nullopt;
    QString text = api_detail::jsonText(*value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Every row needs a key of its own; the server's ids may repeat across the received kinds.
QString rowKey(const boost::json::value &item, NotificationTile::Kind kind, QHash<QString, int> &seen)
{
    // Falls back from "id" to "uuid", then to nothing, and puts the kind's number in front so that
    // a like and a comment with the same id differ.
    QString key = QString::number(int(kind)) + QLatin1Char(':')
        + textOf(item, "id").value_or(textOf(item, "uuid").value_or(QString()));
    // Counts earlier uses of the key: with kind number k, two items of id 7 become "k:7" and
    // "k:7#1". The suffix follows list order, so it can move to another item when the order
    // changes.
    const int repeat = seen[key]++;
    if (repeat > 0)
        key += QLatin1Char('#') + QString::number(repeat);
    return key;
}

QVariant tileOf(const NotificationRow &row)
{
    return QVariant::fromValue(row.tile);
}

QVariant kindOf(const NotificationRow &row)
{
    return row.tile.kind;
}

} // namespace

const QUrl MomentNotificationsViewModel::kClearDialog(
    QStringLiteral("qrc:/Lanmere/Moments/pages/moments_page/notifications/ClearNotificationsDialog.qml"));

// The three lists identify a row by its key alone, which is why rowKey must not hand out the same
// key twice within one list.
MomentNotificationsViewModel::MomentNotificationsViewModel(QObject *parent)
    : ViewModel(parent),
      m_myMoments([](const NotificationRow &row) { return row.key; }, {{"tile", tileOf}, {"kind", kindOf}}, {}, this),
      m_likedMoments([](const NotificationRow &row) { return row.key; }, {{"tile", tileOf}, {"kind", kindOf}}, {}, this),
      m_notifications([](const NotificationRow &row) { return row.key; }, {{"tile", tileOf}, {"kind", kindOf}}, {}, this)
{
}

MomentNotificationsViewModel::~MomentNotificationsViewModel() = default;

void MomentNotificationsViewModel::setIsDesktop(bool isDesktop)
{
    if (m_isDesktop == isDesktop)
        return;
    m_isDesktop = isDesktop;
    Q_EMIT isDesktopChanged();
}

QStringList MomentNotificationsViewModel::tabTitles() const
{
    // The order follows the Tab enum: mine 0, liked 1, received 2.
    return {QStringLiteral("我的动态"), QStringLiteral("我的点赞"), QStringLiteral("收到的")};
}

void MomentNotificationsViewModel::attach(ProviderContainer &)
{
    reload();
}

void MomentNotificationsViewModel::onFirstFrameShown()
{
    container()->read(momentProvider)->clearUnreadCount();
}

std::shared_ptr<ApiClient> MomentNotificationsViewModel::client() const
{
    return container()->read(apiClientProvider);
}

std::optional<qint64> MomentNotificationsViewModel::clearedAt() const
{
    // Absent until clearAll has stored a time; the load then leaves no received item out.
    return Platform::preferences().getInt(kClearedAtKey);
}

void MomentNotificationsViewModel::reload()
{
    // The view can call this at any time, so without a container it does nothing and leaves
    // m_isLoading as it was.
    if (!container())
        return;
    m_isLoading = true;
    Q_EMIT changed();
    run(loadMomentNotifications(client(), clearedAt()), [this](const MomentNotificationsData &data) {
        // The lists are filled before the signal because the counts and showClear are announced by
        // changed(), not by the models. One signal then covers the new rows and the end of
        // loading.
        applyLoaded(data);
        m_isLoading = false;
        Q_EMIT changed();
    });
}

QList<NotificationRow> MomentNotificationsViewModel::rowsOf(const QList<boost::json::value> &items,
                                                            NotificationTile::Kind kind) const
{
    // One "now" for the whole list, so equal times get equal age texts.
    const Timestamp now = Timestamp::now();
    const QColor accent = QColor::fromRgba(AppColors::accent);
    QHash<QString, int> seen;
    QList<NotificationRow> rows;
    rows.reserve(items.size());
    for (const boost::json::value &item : items) {
        NotificationTile::Kind shown = kind;
        if (kind != NotificationTile::Kind::moment) {
            // For received items the kind passed in is only a default: "like" gives a like tile,
            // and every other type, or none, a comment tile. "received_reply", for example,
            // becomes a comment tile and gets its own tag there.
            const std::optional<QString> type = textOf(item, "type");
            shown = type == QStringLiteral("like") ? NotificationTile::Kind::like : NotificationTile::Kind::comment;
        }
        rows.append({rowKey(item, shown, seen), item, NotificationTile::read(item, shown, now, accent)});
    }
    return rows;
}

void MomentNotificationsViewModel::applyLoaded(const MomentNotificationsData &data)
{
    // An absent list leaves its tab as it was, while a present but empty one clears it.
    if (data.myMoments)
        m_myMoments.setItems(rowsOf(*data.myMoments, NotificationTile::Kind::moment));
    if (data.likedMoments)
        m_likedMoments.setItems(rowsOf(*data.likedMoments, NotificationTile::Kind::moment));
    if (data.notifications)
        m_notifications.setItems(rowsOf(*data.notifications, NotificationTile::Kind::comment));
}

void MomentNotificationsViewModel::back()
{
    momentPanelBack(*this, m_isDesktop);
}

void MomentNotificationsViewModel::openMoment(int tab, int row)
{
    // Only the liked tab's number picks the liked list; any other reads the user's own moments, so
    // received rows have to go through openReceived.
    const Rows &rows = tab == int(Tab::liked) ? m_likedMoments : m_myMoments;
    if (!container() || row < 0 || row >= rows.rowCount())
        return;
    GlobalHaptics::selection(container());
    // The coroutine takes its own copy of the item, so the list may be replaced while the detail
    // page is open. The reload afterwards picks up what changed there.
    run(openDetail(rows.items().at(row).item, false), [this] { reload(); });
}

void MomentNotificationsViewModel::openReceived(int row)
{
    if (!container() || row < 0 || row >= m_notifications.rowCount())
        return;
    GlobalHaptics::selection(container());
    run(openReceivedItem(m_notifications.items().at(row).item), [this] { reload(); });
}

// A moment that does not read as one opens nothing.
QCoro::Task<> MomentNotificationsViewModel::openDetail(std::optional<boost::json::value> momentJson, bool showComments)
{
    if (!momentJson)
        co_return;
    const std::optional<Moment> moment = Moment::fromJson(*momentJson);
    if (!moment)
        co_return;
    // "isDesktop" is false even when this page sits in the desktop panel, since the detail page is
    // opened as a route.
    const QVariantMap inputs{{QStringLiteral("moment"), QVariant::fromValue(*moment)},
                             {QStringLiteral("showComments"), showComments},
                             {QStringLiteral("isDesktop"), false}};
    // No hold on the router while the page is open: it holds this wait until the page goes.
    QCoro::Task<QVariant> opening =
        createPageRoute(*container()->read(appRouterProvider), QStringLiteral("MomentDetailPage"), inputs);
    co_await std::move(opening);
}

QCoro::Task<> MomentNotificationsViewModel::openReceivedItem(boost::json::value item)
{
    // A received item carries only the id of its moment, so the moment itself is fetched before a
    // page can open. Without an id nothing is asked for.
    const std::optional<QString> momentId = textOf(item, "moment_id");
    if (!momentId)
        co_return;
    QPointer<MomentNotificationsViewModel> self(this);
    ApiPath path{QStringLiteral("moment"), *momentId, QStringLiteral("detail")};
    QCoro::Task<ApiResponse<>> asking = client()->get(std::move(path));
    const ApiResponse<> reply = co_await std::move(asking);
    // The view model may be gone once the reply arrives, so self is tested first; openDetail below
    // is a member and needs the container.
    if (!self || !reply.isSuccess() || !reply.data() || reply.data()->is_null())
        co_return;
    QCoro::Task<> opening = openDetail(reply.data(), true);
    co_await std::move(opening);
}

void MomentNotificationsViewModel::prepareMomentActions(int row)
{
    if (row < 0 || row >= m_myMoments.rowCount())
        return;
    const boost::json::value &item = m_myMoments.items().at(row).item;
    // Same fallback from "id" to "uuid" as in rowKey.
    m_sheet.id = textOf(item, "id").value_or(textOf(item, "uuid").value_or(QString()));
    const std::optional<QString> visibility = textOf(item, "visibility");
    // A missing visibility counts as public, and only 4 is private. Both sides are text, so the
    // number 4 and the string "4" match alike.
    m_sheet.isPrivate = visibility.value_or(QString::number(kPublic)) == QString::number(kPrivate);
    Q_EMIT changed();
}

void MomentNotificationsViewModel::toggleVisibility()
{
    // The current isPrivate is passed as makePublic, which is what makes this a toggle: a private
    // moment is sent 1, any other 4. Both values are copied now, so a sheet prepared later does
    // not alter this request.
    if (container())
        run(setVisibility(m_sheet.id, m_sheet.isPrivate), [] {});
}

QCoro::Task<> MomentNotificationsViewModel::setVisibility(QString id, bool makePublic)
{
    QPointer<MomentNotificationsViewModel> self(this);
    ApiPath path{QStringLiteral("moment"), id};
    boost::json::value body = boost::json::object{{"visibility", makePublic ? kPublic : kPrivate}};
    QCoro::Task<ApiResponse<>> asking = client()->put(std::move(path), std::move(body));
    const ApiResponse<> reply = co_await std::move(asking);
    // Nothing of this object may be touched after the wait until self has been checked; bar and
    // reload both use its container.
    if (!self)
        co_return;
    if (!reply.isSuccess()) {
        bar(groupFailureText(reply, QStringLiteral("操作失败: ")));
        co_return;
    }
    bar(makePublic ? QStringLiteral("已设为公开") : QStringLiteral("已设为私密"));
    reload();
}

void MomentNotificationsViewModel::confirmDelete()
{
    if (!container())
        return;
    // Copied before the dialog opens, so the answer applies to the moment the question was about
    // even if m_sheet changes meanwhile.
    const QString id = m_sheet.id;
    std::shared_ptr<AppDialogs> dialogs = container()->read(appDialogsProvider);
    const int dialog = dialogs->open(
        kAppDialogComponent,
        {{QStringLiteral("title"), QStringLiteral("确认删除")},
         {QStringLiteral("message"), QStringLiteral("删除后无法恢复，确定要删除吗？")},
         {QStringLiteral("buttons"), QVariantList{appDialogButton(QStringLiteral("取消"), "reject", "momentDeleteCancel"),
                                                  appDialogButton(QStringLiteral("删除"), "destructive", "momentDeleteConfirm")}}});
    // A zero handle means there is no dialog to wait for, so nothing is deleted.
    if (dialog == 0)
        return;
    run(dialogs->result(dialog), [this, id](int answer) {
        if (answer == kDeleteButton)
            run(deleteMoment(id), [] {});
    });
}

QCoro::Task<> MomentNotificationsViewModel::deleteMoment(QString id)
{
    QPointer<MomentNotificationsViewModel> self(this);
    ApiPath path{QStringLiteral("moment"), id};
    QCoro::Task<ApiResponse<>> asking = client()->deleteRequest(std::move(path));
    const ApiResponse<> reply = co_await std::move(asking);
    if (!self)
        co_return;
    if (!reply.isSuccess()) {
        bar(groupFailureText(reply, QStringLiteral("删除失败: ")));
        co_return;
    }
    bar(QStringLiteral("删除成功"));
    // Starts this page's own load without waiting for it; the feed's refresh below runs alongside.
    reload();
    // The feed drops the moment too.
    std::shared_ptr<MomentNotifier> moments = container()->read(momentProvider);
    // The local shared pointer keeps the notifier alive through the wait, and no member is used
    // after it, so self needs no second check.
    QCoro::Task<> refreshing = moments->refresh();
    co_await std::move(refreshing);
}

void MomentNotificationsViewModel::confirmClear()
{
    if (!container())
        return;
    std::shared_ptr<AppDialogs> dialogs = container()->read(appDialogsProvider);
    const int dialog = dialogs->open(kClearDialog, {});
    if (dialog == 0)
        return;
    run(dialogs->result(dialog), [this](int answer) {
        if (answer == kClearButton)
            clearAll();
    });
}

// The server keeps the items: the newest one cleared marks what later loads leave out.
void MomentNotificationsViewModel::clearAll()
{
    // Starting from the stored mark means it can only move forward: with 500 stored, rows at 300
    // and 900 give 900, and a single row at 300 leaves 500.
    std::optional<qint64> newest = clearedAt();
    for (const NotificationRow &row : m_notifications.items()) {
        const std::optional<qint64> at = notificationTimeMs(row.item);
        if (at && (!newest || *at > *newest))
            newest = at;
    }
    if (newest)
        Platform::preferences().setInt(kClearedAtKey, *newest);
    // The tab empties at once without a request; changed() then updates the count and hides the
    // clear entry.
    m_notifications.setItems({});
    Q_EMIT changed();
    GlobalHaptics::medium(container());
}

void MomentNotificationsViewModel::bar(const QString &text)
{
    container()->read(appSnackBarProvider)->plain(text);
}

} // namespace lanmere
