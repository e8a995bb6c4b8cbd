/*
 * Drives a paged list of a conversation's shared items and the actions on its rows. attach()
 * collects the services and builds the voice player; it must run before onInputsReady(), whose
 * loader captures the chat service and fetches the first page. Further pages are asked for by
 * scrolled() and laidOut() when the view nears its end. The loading, empty and hasMore states are
 * not stored but read from the model's row count and footer.
 */
#include "features/chat/pages/media_list_page/media_list_view_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include <algorithm>

#include "core/platform/audio_player.h"
#include "core/router/app_router.h"
#include "core/services/api/chat_service.h"
#include "core/services/api/chat_service_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/media_list_page/media_list_rules.h"
#include "features/chat/pages/media_list_page/media_voice_player.h"
#include "features/chat/pages/profile_viewers/profile_viewer_route.h"
#include "features/chat/services/media_players.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

MediaListViewModel::MediaListViewModel(QObject *parent)
    : ViewModel(parent), m_pages([](const MediaListRow &row) { return row.key; }, MediaListRow::roles())
{
    // loading(), empty() and hasMore() depend on the footer and the row count, so signals that can
    // change either are passed on; without them the views would keep stale values.
    connect(&m_pages, &PagedListModelBase::footerChanged, this, &MediaListViewModel::pagingChanged);
    connect(&m_pages, &QAbstractItemModel::rowsInserted, this, &MediaListViewModel::pagingChanged);
    connect(&m_pages, &QAbstractItemModel::rowsRemoved, this, &MediaListViewModel::pagingChanged);
    connect(&m_pages, &QAbstractItemModel::modelReset, this, &MediaListViewModel::pagingChanged);
}

// Defined here, where MediaVoicePlayer is a complete type, as a unique_ptr needs in order to
// delete it.
MediaListViewModel::~MediaListViewModel() = default;

void MediaListViewModel::setChatId(const QString &chatId)
{
    if (m_chatId == chatId)
        return;
    m_chatId = chatId;
    Q_EMIT inputsChanged();
}

void MediaListViewModel::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    Q_EMIT inputsChanged();
}

void MediaListViewModel::setType(const QString &type)
{
    if (m_type == type)
        return;
    m_type = type;
    Q_EMIT inputsChanged();
}

QString MediaListViewModel::form() const
{
    switch (media_list::formOf(m_type)) {
    case media_list::Form::Links:
        return QStringLiteral("links");
    case media_list::Form::Files:
        return QStringLiteral("files");
    case media_list::Form::Voice:
        return QStringLiteral("voice");
    case media_list::Form::Grid:
        break;
    }
    return QStringLiteral("grid");
}

QString MediaListViewModel::emptyIcon() const
{
    return media_list::emptyIcon(m_type);
}

bool MediaListViewModel::loading() const
{
    // Once rows exist, a loading footer belongs to a further page and no longer counts here.
    return m_pages.rowCount() == 0 && m_pages.footer() == PagedListModelBase::Footer::Loading;
}

bool MediaListViewModel::empty() const
{
    // No rows and nothing loading: a first page that failed counts as empty too.
    return m_pages.rowCount() == 0 && !loading();
}

bool MediaListViewModel::hasMore() const
{
    // Stays true while a page is loading or has failed; only the End footer turns it off.
    return m_pages.footer() != PagedListModelBase::Footer::End;
}

QString MediaListViewModel::playingId() const
{
    // There is no player before attach() or after onClosing(); both read as nothing playing.
    return m_voice ? m_voice->playingId() : QString();
}

void MediaListViewModel::attach(ProviderContainer &container)
{
    m_chats = container.read(chatServiceProvider);
    m_router = container.read(appRouterProvider);
    m_bars = container.read(appSnackBarProvider);
    m_voice = std::make_unique<MediaVoicePlayer>(container.read(mediaPlayersProvider)->audio(), m_bars);
    connect(m_voice.get(), &MediaVoicePlayer::playingChanged, this, &MediaListViewModel::playingChanged);
}

void MediaListViewModel::onInputsReady()
{
    // The loader copies the chat id and type, so changing either input later does not redirect its
    // requests.
    m_pages.setLoader(loader());
    m_pages.refresh();
}

void MediaListViewModel::onClosing()
{
    // The sound ends with the page, not when the stack gets round to destroying it.
    m_voice.reset();
    // The player is gone, so the page itself tells the views to read playingId() again, now empty.
    Q_EMIT playingChanged();
}

MediaPages::Loader MediaListViewModel::loader()
{
    using Page = MediaPages::Page;
    return [self = QPointer<MediaListViewModel>(this), chats = m_chats, chatId = m_chatId, type = m_type,
            scheduler = &container()->scheduler()](MediaPages::PageRequest request) -> QCoro::Task<Page> {
        QCoro::Task<ApiResponse<ChatMediaResult>> asking = chats->getChatMedia(chatId, type, request.page);
        const ApiResponse<ChatMediaResult> reply = co_await std::move(asking);
        if (!self)
            co_return Page::failed(QString());
        // A refused reply, and one the strict reader turned down, count as a failed page.
        if (!reply.isSuccess() || !reply.data())
            co_return Page::failed(reply.message());
        const ChatMediaResult &result = *reply.data();
        // Page 1 starts the list afresh, so rows still held from before a refresh must not count
        // towards the total.
        const qsizetype held = request.page == 1 ? 0 : self->m_pages.rowCount();
        // One instant serves the whole page, so its rows' dates are worded against the same
        // moment.
        const Timestamp now = Timestamp::fromSchedulerTime(scheduler->now());
        Page page;
        // With 20 rows held, a page of 20 and a total of 45, 40 falls short and more is left; a
        // next page of 5 reaches 45 and ends the list. An empty page ends it whatever the total
        // says, so too high a total cannot keep the requests going.
        page.isLast = result.list.isEmpty() || held + result.list.size() >= result.total;
        for (qsizetype i = 0; i < result.list.size(); ++i) {
            // The third item of page 2 gets "2/2"; the page number keeps equal positions on
            // different pages apart.
            const QString key = QString::number(request.page) + u'/' + QString::number(i);
            page.items.append(MediaListRow::of(result.list.at(i), key, now));
        }
        co_return page;
    };
}

bool MediaListViewModel::isNearEnd(double offset, double contentHeight, double viewHeight)
{
    // The furthest scroll offset: content 2000 high in a view of 800 gives 1200. Content shorter
    // than the view gives 0 instead of a negative extent.
    const double maxExtent = std::max(0.0, contentHeight - viewHeight);
    return offset >= maxExtent - kLoadAhead;
}

void MediaListViewModel::scrolled(double offset, double contentHeight, double viewHeight)
{
    if (!isNearEnd(offset, contentHeight, viewHeight) || m_pages.rowCount() == 0)
        return;
    // A scroll near the end doubles as the retry of a failed page.
    if (m_pages.footer() == PagedListModelBase::Footer::Failed)
        m_pages.retry();
    else
        m_pages.loadNext();
}

void MediaListViewModel::laidOut(double offset, double contentHeight, double viewHeight)
{
    // Covers rows too few to fill the view, where no scrolling would ask for more. Retrying is
    // left to scrolled(), so a layout pass does not call retry() by itself.
    if (m_pages.rowCount() > 0 && isNearEnd(offset, contentHeight, viewHeight))
        m_pages.loadNext();
}

const MediaListRow *MediaListViewModel::rowAt(int row) const
{
    const QList<MediaListRow> &rows = m_pages.items();
    // Null for an index outside the list, which callers take as nothing to do. The pointer leads
    // into the model's own list, so use it at once and do not keep it across a change of rows.
    return row >= 0 && row < rows.size() ? &rows.at(row) : nullptr;
}

void MediaListViewModel::openPreview(int row)
{
    const MediaListRow *item = rowAt(row);
    if (!item || item->mediaUrl.isEmpty() || !m_router)
        return;
    startDetached(item->isVideo ? openProfileVideoPlayer(*m_router, item->mediaUrl)
                                : openProfileImagePreview(*m_router, item->mediaUrl));
}

void MediaListViewModel::playVoice(int row)
{
    // An empty voice address is passed on too, unlike in the preview and copy actions; what it
    // means is left to the player.
    if (const MediaListRow *item = rowAt(row); item && m_voice)
        m_voice->toggle(item->id, item->voiceUrl);
}

void MediaListViewModel::copyFileLink(int row)
{
    // An item without an address leaves the clipboard as it was and shows no confirmation.
    if (const MediaListRow *item = rowAt(row); item && !item->fileUrl.isEmpty())
        copy(item->fileUrl, QStringLiteral("文件链接已复制"));
}

void MediaListViewModel::copyLink(const QString &url)
{
    if (!url.isEmpty())
        copy(url, QStringLiteral("链接已复制"));
}

void MediaListViewModel::copy(const QString &text, const QString &confirmation)
{
    QGuiApplication::clipboard()->setText(text);
    // The text is already copied by now; without a snack bar only the confirmation is skipped.
    if (m_bars)
        m_bars->plain(confirmation, AppSnackBar::kCopiedShownFor);
}

} // namespace lanmere
