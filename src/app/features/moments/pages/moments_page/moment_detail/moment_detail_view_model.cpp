#include "features/moments/pages/moments_page/moment_detail/moment_detail_view_model.h"

#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "features/moments/pages/moments_page/moment_detail/heart_overlay_curve.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

const QString MomentDetailViewModel::kUnavailableText = QStringLiteral("此功能暂未开放");

MomentDetailViewModel::MomentDetailViewModel(QObject *parent) : ViewModel(parent) {}

MomentDetailViewModel::~MomentDetailViewModel() = default;

void MomentDetailViewModel::setMoment(const Moment &moment)
{
    if (m_given == moment)
        return;
    m_given = moment;
    m_shown = moment;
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
    m_moments.follow(container, momentProvider, this, [this] { followFeed(); });
    followFeed();
}

// The feed's copy is newer than the one the page was opened with (a like, a comment count).
void MomentDetailViewModel::followFeed()
{
    if (!m_moments.get())
        return;
    Moment shown = m_given;
    for (const Moment &held : m_moments->state().moments) {
        if (held.id == m_given.id) {
            shown = held;
            break;
        }
    }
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

void MomentDetailViewModel::send(const QString &)
{
    if (container())
        container()->read(appSnackBarProvider)->plain(kUnavailableText);
}

void MomentDetailViewModel::like()
{
    if (m_moments.get() && !m_shown.id.isEmpty())
        run(m_moments->toggleLike(m_shown.id), [] {});
}

FieldEdit MomentDetailViewModel::emojiSelected(const QString &text, int selectionStart, int selectionEnd, int base,
                                               const QString &code) const
{
    const ComposerEdit edit = applyEmojiCode(text, {selectionStart, selectionEnd, base}, code);
    FieldEdit result;
    result.text = edit.text;
    result.cursor = edit.cursor;
    return result;
}

void MomentDetailViewModel::showHeart()
{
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
            if (!m_heartShown)
                return;
            m_heartShown = false;
            Q_EMIT changed();
        },
        Qt::QueuedConnection);
}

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
