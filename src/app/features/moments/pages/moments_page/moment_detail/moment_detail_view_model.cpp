/*
 * Holds the state of a moment's detail page and carries out its actions. setMoment stores the
 * record, and attach then follows the feed and loads comments by that record's id, so the record
 * has to be set first. m_given identifies the moment in requests, while m_shown is replaced by the
 * feed's copy when there is one. Like state and counts are looked up in the feed at each read and
 * fall back to the page's own values. Sending and liking raise a flag that turns away a second
 * call, then start a task whose reply lowers it.
 */
#include "features/moments/pages/moments_page/moment_detail/moment_detail_view_model.h"

#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/router/page_kind.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "features/home/models/desktop_profile_info.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "features/moments/pages/moments_page/moment_card/moment_card_model.h"
#include "features/moments/pages/moments_page/moment_detail/heart_overlay_curve.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/page_transitions.h"

namespace lanmere {

const QString MomentDetailViewModel::kCommentFailed = QStringLiteral("评论失败，请重试");

MomentDetailViewModel::MomentDetailViewModel(QObject *parent) : ViewModel(parent) {}

MomentDetailViewModel::~MomentDetailViewModel() = default;

void MomentDetailViewModel::setMoment(const Moment &moment)
{
    // Setting an equal record again must not reset the page's own like state and count.
    if (m_given == moment)
        return;
    m_given = moment;
    m_shown = moment;
    m_isLiked = moment.isLiked;
    m_likeCount = moment.likeCount;
    // Media is built from the record given, as topics are, and does not change with the feed's
    // copy.
    m_media = moment_detail::Media::of(moment);
    // Swaps m_shown for the feed's copy if one is held; momentChanged still goes out below, since
    // media and topics changed too.
    followFeed();
    Q_EMIT momentChanged();
}

void MomentDetailViewModel::setShowComments(bool showComments)
{
    if (m_showComments == showComments)
        return;
    m_showComments = showComments;
    Q_EMIT inputsChanged();
}

void MomentDetailViewModel::setIsDesktop(bool isDesktop)
{
    if (m_isDesktop == isDesktop)
        return;
    m_isDesktop = isDesktop;
    Q_EMIT inputsChanged();
}

void MomentDetailViewModel::attach(ProviderContainer &container)
{
    m_moments.follow(container, momentProvider, this, [this] {
        // followFeed signals only when this moment differs. changed goes out on every feed update,
        // because the like state and the counts are computed when read.
        followFeed();
        Q_EMIT changed();
    });
    // A moment set before the feed was reachable was not matched then, as followFeed returns early
    // without a notifier.
    followFeed();
    loadComments();
}

void MomentDetailViewModel::onFirstFrameShown()
{
    if (m_showComments)
        Q_EMIT focusRequested();
}

void MomentDetailViewModel::loadComments()
{
    if (!m_moments.get())
        return;
    // The flag and the list share commentsChanged, so the reply updates both before it signals.
    m_loadingComments = true;
    Q_EMIT commentsChanged();
    run(m_moments->getComments(m_given.id), [this](const QList<Comment> &comments) {
        m_comments = comments;
        m_loadingComments = false;
        Q_EMIT commentsChanged();
    });
}

// Finds the feed's entry by id, or null when there is no notifier or no match. The pointer leads
// into the notifier's own list, so callers read it at once and do not keep it.
const Moment *MomentDetailViewModel::feedEntry() const
{
    if (!m_moments.get())
        return nullptr;
    for (const Moment &held : m_moments->state().moments) {
        if (held.id == m_given.id)
            return &held;
    }
    return nullptr;
}

bool MomentDetailViewModel::liked() const
{
    const Moment *entry = feedEntry();
    // The feed wins while it holds the moment; m_isLiked counts only without an entry.
    return entry ? entry->isLiked : m_isLiked;
}

QString MomentDetailViewModel::likeText() const
{
    const Moment *entry = feedEntry();
    return moment_detail::statText(entry ? entry->likeCount : m_likeCount, QStringLiteral("赞"));
}

QString MomentDetailViewModel::commentText() const
{
    const Moment *entry = feedEntry();
    // The page keeps no comment count of its own, so without a feed entry the number stays as in
    // the record given.
    return moment_detail::statText(entry ? entry->commentCount : m_given.commentCount, QStringLiteral("评论"));
}

QString MomentDetailViewModel::shareText() const
{
    const Moment *entry = feedEntry();
    return moment_detail::statText(entry ? entry->shareCount : m_given.shareCount, QStringLiteral("分享"));
}

QStringList MomentDetailViewModel::topics() const
{
    QStringList out;
    for (const QString &topic : m_given.topics)
        out.append(QLatin1Char('#') + topic);
    return out;
}

void MomentDetailViewModel::setLikeRunning(bool running)
{
    if (m_likeRunning == running)
        return;
    m_likeRunning = running;
    Q_EMIT changed();
}

// The feed's copy is newer than the one the page was opened with (a like, a comment count).
void MomentDetailViewModel::followFeed()
{
    if (!m_moments.get())
        return;
    // Starting from the given record means that a moment which leaves the feed falls back to it.
    Moment shown = m_given;
    for (const Moment &held : m_moments->state().moments) {
        if (held.id == m_given.id) {
            shown = held;
            break;
        }
    }
    // Feed updates that touch other moments end here without a signal.
    if (shown == m_shown)
        return;
    m_shown = shown;
    Q_EMIT momentChanged();
}

void MomentDetailViewModel::setShowEmojiPanel(bool shown)
{
    if (m_showEmojiPanel == shown)
        return;
    m_showEmojiPanel = shown;
    Q_EMIT changed();
}

void MomentDetailViewModel::toggleEmojiPanel()
{
    GlobalHaptics::selection(container());
    // Focus is released only on opening; closing the panel leaves the field's focus as it is.
    if (!m_showEmojiPanel)
        Q_EMIT releaseFocus();
    setShowEmojiPanel(!m_showEmojiPanel);
}

void MomentDetailViewModel::fieldTapped()
{
    setShowEmojiPanel(false);
}

void MomentDetailViewModel::bodyTapped()
{
    setShowEmojiPanel(false);
    Q_EMIT releaseFocus();
}

void MomentDetailViewModel::send(const QString &text)
{
    // m_sending turns away a second send until the reply has arrived.
    if (text.isEmpty() || m_sending || !m_moments.get())
        return;
    GlobalHaptics::medium(container());
    m_sending = true;
    Q_EMIT changed();
    Q_EMIT fieldTextRequested(QString());
    // The text is captured by value because the field has already been emptied and a refusal has
    // to put it back.
    run(m_moments->addComment(m_given.id, text), [this, text](const std::optional<Comment> &made) {
        m_sending = false;
        Q_EMIT changed();
        if (!made) {
            Q_EMIT fieldTextRequested(text);
            // The notifier's own error is shown first, kCommentFailed only when it holds none.
            container()->read(appSnackBarProvider)->plain(m_moments->state().error.value_or(kCommentFailed));
            return;
        }
        // A new comment goes on top, which also raises commentBadge by one.
        m_comments.prepend(*made);
        Q_EMIT commentsChanged();
        Q_EMIT releaseFocus();
    });
}

void MomentDetailViewModel::like()
{
    if (m_likeRunning || !m_moments.get() || m_given.id.isEmpty())
        return;
    GlobalHaptics::selection(container());
    // Read before the toggle: the feed flips at once, and afterwards liked() would already give
    // the new value.
    const bool wasLiked = liked();
    setLikeRunning(true);
    if (feedEntry()) {
        // The feed flips at once and undoes a refusal itself; the statistics follow it.
        run(m_moments->toggleLike(m_given.id), [] {});
        if (!wasLiked)
            showHeart();
        // On this path the flag is lowered without waiting for the reply, since the feed handles
        // the outcome.
        setLikeRunning(false);
        return;
    }
    run(m_moments->toggleLikeWithState(m_given.id, m_isLiked), [this, wasLiked](bool now) {
        // Only a changed state moves the count: not liked with 4 likes and an answer of true gives
        // 5, while an answer of false leaves 4.
        if (now != m_isLiked) {
            m_isLiked = now;
            m_likeCount += now ? 1 : -1;
        }
        // The heart plays for a new like, never for taking one back, and here only after the
        // reply.
        if (!wasLiked && now)
            showHeart();
        setLikeRunning(false);
        Q_EMIT changed();
    });
}

void MomentDetailViewModel::openAuthor()
{
    openProfile(m_given.userId, m_given.userName, m_given.userAvatar);
}

void MomentDetailViewModel::openCommenter(int index)
{
    // The index comes from QML and is checked against the list as it is now.
    if (index < 0 || index >= m_comments.size())
        return;
    const Comment &comment = m_comments.at(index);
    openProfile(comment.userId, comment.userName, comment.userAvatar);
}

// Also from the desktop panel the profile goes on the window's stack.
void MomentDetailViewModel::openProfile(const QString &userId, const QString &name, const std::optional<QString> &avatar)
{
    // A blank user id has no profile to open, so nothing is pushed.
    if (!container() || userId.trimmed().isEmpty())
        return;
    run(container()->read(appRouterProvider)->push(AppLocations::userProfile(userId, name, avatar)), [](const QVariant &) {});
}

void MomentDetailViewModel::openPreview(int index)
{
    if (!container() || m_media.previewUrls.isEmpty())
        return;
    // The index is passed on unchecked; it counts in previewUrls, the same order as the media
    // cells.
    const QVariantMap inputs{{QStringLiteral("mediaUrls"), m_media.previewUrls}, {QStringLiteral("initialIndex"), index}};
    SeeThrough seeThrough;
    seeThrough.dim = MomentCardModel::kViewerDim;
    run(container()->read(appRouterProvider)->pushPage(QStringLiteral("MomentImagePreviewPage"), inputs,
                                                       PageKind::SeeThroughFade, {}, seeThrough),
        [](const QVariant &) {});
}

void MomentDetailViewModel::closePage()
{
    // In the desktop layout the panel is emptied through its provider, as there is no route of its
    // own to leave.
    if (m_isDesktop && container()) {
        container()->read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::none));
        return;
    }
    close();
}

FieldEdit MomentDetailViewModel::emojiSelected(const QString &text, int selectionStart, int selectionEnd, int base,
                                               const QString &code) const
{
    // The braces fill FieldSelection by position: start, end, base.
    return emojiFieldEdit(text, {selectionStart, selectionEnd, base}, code);
}

void MomentDetailViewModel::showHeart()
{
    // A like during a running burst does not start it again.
    if (m_heartShown)
        return;
    m_heartShown = true;
    Q_EMIT changed();
}

// Queued: the play may end inside the change that started it (at once, with motion off).
void MomentDetailViewModel::heartFinished()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Of two finishes queued together, the second finds the flag lowered and signals
            // nothing.
            if (!m_heartShown)
                return;
            m_heartShown = false;
            Q_EMIT changed();
        },
        Qt::QueuedConnection);
}

// heartScale and heartOpacity expect the t returned here, not the linear progress.
qreal MomentDetailViewModel::heartEased(qreal progress)
{
    return heart_overlay::eased(progress);
}

qreal MomentDetailViewModel::heartScale(qreal t)
{
    return heart_overlay::scale(t);
}

qreal MomentDetailViewModel::heartOpacity(qreal t)
{
    return heart_overlay::opacity(t);
}

} // namespace lanmere
