/*
 * Packs a person's name, avatar, id and start rectangle into the inputs of the AvatarFullScreen
 * page and pushes it as a see-through page. The task returned is the router's own.
 */
#include "shared/widgets/avatar_full_screen.h"

#include "core/router/app_router.h"

namespace lanmere {

namespace {

constexpr qreal kDim = 0.87;

} // namespace

QCoro::Task<QVariant> openAvatarFullScreen(AppRouter &router, QString name, QString avatar, QString userId,
                                           QRectF origin)
{
    // Inputs travel under string keys, so the compiler will not notice a key that differs from the
    // name the page uses.
    QVariantMap inputs{{QStringLiteral("name"), std::move(name)},
                       {QStringLiteral("avatar"), std::move(avatar)},
                       {QStringLiteral("userId"), std::move(userId)},
                       {QStringLiteral("origin"), origin}};
    return router.pushPage(QStringLiteral("AvatarFullScreen"), std::move(inputs), PageKind::SeeThroughFade, {},
                           SeeThrough{kDim, false, Qt::BottomEdge});
}

} // namespace lanmere
