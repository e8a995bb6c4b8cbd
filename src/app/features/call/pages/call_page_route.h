#pragma once

#include <QString>

#include <optional>

#include "core/utils/scheduler.h"

namespace lanmere {

class AppRouter;
class ProviderContainer;

// The call page's place on the root stack: the route name by which the root view and the
// floating card find an open call page, and the two ways it is brought forward.
namespace call_page_route {

inline const QString kName = QStringLiteral("/call");
inline const QString kPage = QStringLiteral("CallPage");
// A hidden window draws no frame: what a call screen leaves until after the next frame runs
// after this at the latest.
inline constexpr Scheduler::Duration kFrameLimit{200};

// Pops down to a page named kName, or to the first page, then pushes the call page when
// none was met.
void bringForward(AppRouter &router);
// The top page (a ringing call's page that was answered) gives its place to the call page,
// with no motion either way.
void replaceTop(AppRouter &router);
// Whether the router's page `entry` is still on the stack; a page without one (not routed)
// counts as shown.
bool isOnStack(const AppRouter &router, std::optional<quint64> entry);
// The same for a screen's view model: false before it has a container.
bool isShown(ProviderContainer *container, std::optional<quint64> entry);

} // namespace call_page_route

} // namespace lanmere
