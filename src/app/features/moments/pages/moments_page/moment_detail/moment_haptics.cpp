/*
 * Plays a selection pulse through GlobalHaptics with the container of the context's QML engine, or
 * null without a context.
 */
#include "features/moments/pages/moments_page/moment_detail/moment_haptics.h"

#include <QQmlEngine>

#include "core/services/notification_sound_service/global_haptics.h"
#include "core/ui/engine_container.h"

namespace lanmere {

void MomentHaptics::selection(QObject *context)
{
    GlobalHaptics::selection(context ? containerOf(qmlEngine(context)) : nullptr);
}

} // namespace lanmere
