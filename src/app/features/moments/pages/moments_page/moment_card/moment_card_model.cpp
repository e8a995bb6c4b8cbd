/*
 * Derives a card's labels, topic chips and media layout from one moment and opens the pages it
 * leads to. setMoment() is the single place where the moment and its media block change, so the
 * two stay in step and one signal covers every property. The navigation methods look the router up
 * at each call and do nothing without one.
 */
#include "features/moments/pages/moments_page/moment_card/moment_card_model.h"

#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/router/page_kind.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "features/moments/pages/moments_page/moment_card/moment_count_text.h"
#include "features/moments/pages/moments_page/moment_detail/visibility_option.h"
#include "shared/widgets/page_transitions.h"

namespace lanmere {

MomentCardModel::MomentCardModel(QObject *parent) : ViewModel(parent) {}

MomentCardModel::~MomentCardModel() = default;

void MomentCardModel::setMoment(const Moment &moment)
{
    // An equal moment emits nothing, so a list that hands over the same data again does not make
    // the card's bindings run anew.
    if (m_moment == moment)
        return;
    m_moment = moment;
    // The media block is worked out once per moment, and the form, columns, cells and thumbnail
    // are all read from it.
    m_media = MomentMediaBlock::of(moment);
    Q_EMIT momentChanged();
}

QString MomentCardModel::visibilityGlyph() const
{
    return VisibilityOption::of(m_moment.visibility).glyph;
}

QString MomentCardModel::likeLabel() const
{
    return formatMomentCount(m_moment.likeCount);
}

QString MomentCardModel::commentLabel() const
{
    return formatMomentCount(m_moment.commentCount);
}

QString MomentCardModel::shareLabel() const
{
    return formatMomentCount(m_moment.shareCount);
}

QStringList MomentCardModel::topics() const
{
    QStringList chips;
    // The "#" is added for display only; the moment keeps its topics as they came.
    for (const QString &topic : m_moment.topics)
        chips.append(QStringLiteral("#") + topic);
    return chips;
}

QString MomentCardModel::mediaForm() const
{
    // QML compares these strings, so they must match the names listed at the property. There is no
    // default branch, which lets the compiler point out a form added later without a name.
    switch (m_media.form) {
    case MomentMediaBlock::Form::single:
        return QStringLiteral("single");
    case MomentMediaBlock::Form::grid:
        return QStringLiteral("grid");
    case MomentMediaBlock::Form::video:
        return QStringLiteral("video");
    case MomentMediaBlock::Form::none:
        break;
    }
    return QStringLiteral("none");
}

AppRouter *MomentCardModel::router() const
{
    // Null until the model has a container, which is why each caller checks before using it.
    return container() ? container()->read(appRouterProvider).get() : nullptr;
}

void MomentCardModel::actionTapped()
{
    GlobalHaptics::light(container());
}

void MomentCardModel::share()
{
    GlobalHaptics::medium(container());
}

// Also inside the desktop shell the detail goes on the window's stack, not into a panel.
void MomentCardModel::openDetail(bool showComments)
{
    AppRouter *shown = router();
    if (!shown)
        return;
    // The pulse comes after the router check, so it is felt only when a page is about to open.
    GlobalHaptics::selection(container());
    // The variant holds its own copy of the moment, so the page's input stays as it was at the tap
    // even if the card is given another moment later.
    const QVariantMap inputs{{QStringLiteral("moment"), QVariant::fromValue(m_moment)},
                             {QStringLiteral("showComments"), showComments},
                             {QStringLiteral("isDesktop"), false}};
    run(createPageRoute(*shown, QStringLiteral("MomentDetailPage"), inputs), [](const QVariant &) {});
}

void MomentCardModel::openProfile()
{
    AppRouter *shown = router();
    if (!shown)
        return;
    GlobalHaptics::selection(container());
    // The name and picture travel with the id in the location. The page's result is not used,
    // hence the empty callback.
    run(shown->push(AppLocations::userProfile(m_moment.userId, m_moment.userName, m_moment.userAvatar)),
        [](const QVariant &) {});
}

void MomentCardModel::openImageViewer(int index)
{
    AppRouter *shown = router();
    // Without media there is nothing to page through, so the viewer is not opened.
    if (!shown || m_media.viewerUrls.isEmpty())
        return;
    GlobalHaptics::selection(container());
    const QVariantMap inputs{{QStringLiteral("imageUrls"), m_media.viewerUrls},
                             {QStringLiteral("initialIndex"), index},
                             {QStringLiteral("momentId"), m_moment.id}};
    // The fade leaves the page below visible, darkened by kViewerDim.
    SeeThrough seeThrough;
    seeThrough.dim = kViewerDim;
    run(shown->pushPage(QStringLiteral("MomentImageViewerPage"), inputs, PageKind::SeeThroughFade, {}, seeThrough),
        [](const QVariant &) {});
}

} // namespace lanmere
