/*
 * Keeps the switch as a dynamic engine property, stored inverted so that an engine never told
 * anything has motion on.
 */
#include "core/ui/motion.h"

#include <QQmlEngine>

namespace lanmere {

namespace {
constexpr char kMotionOff[] = "lanmere.motionOff";
} // namespace

Motion *Motion::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return new Motion(!(qmlEngine && qmlEngine->property(kMotionOff).toBool()));
}

void Motion::setEnabled(QQmlEngine &engine, bool enabled)
{
    engine.setProperty(kMotionOff, !enabled);
}

} // namespace lanmere
