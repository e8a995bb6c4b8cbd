/*
 * Forwards taps in a bubble to the link, haptic and routing helpers, keeping no state of its own.
 */
#include "bubble_actions.h"

#include <QQmlEngine>

#include <optional>

#include "core/router/app_locations.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/ui/engine_container.h"
#include "core/utils/detached_task.h"
#include "core/utils/link_utils.h"

namespace lanmere {

namespace {

std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

void BubbleActions::openLink(QObject *context, const QString &link)
{
    // The task runs detached, so the call returns to QML without a result.
    startDetached(LinkUtils::openLink(context, link));
}

void BubbleActions::mediumHaptic(QObject *context)
{
    // A null context is passed on as a null container instead of being asked for its engine.
    GlobalHaptics::medium(context ? containerOf(qmlEngine(context)) : nullptr);
}

QString BubbleActions::senderProfileLocation(const QString &senderId, const QString &senderName,
                                             const QString &senderAvatar)
{
    // Empty strings become nullopt here, which is how the route tells a missing name or avatar
    // from a given one.
    return AppLocations::userProfile(senderId, unlessEmpty(senderName), unlessEmpty(senderAvatar));
}

} // namespace lanmere
