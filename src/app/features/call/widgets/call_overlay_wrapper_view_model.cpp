/*
 * Shows the card while the call is active, minimised and has its details; the update in attach
 * covers a call already in that state.
 */
#include "features/call/widgets/call_overlay_wrapper_view_model.h"

namespace lanmere {

void CallOverlayWrapperViewModel::attach(ProviderContainer &container)
{
    m_call.follow(container, callServiceProvider, this, [this] { update(); });
    update();
}

void CallOverlayWrapperViewModel::update()
{
    const CallServiceState &state = m_call->state();
    setCardShown(state.isActive() && state.isMinimized && state.callInfo.has_value());
}

} // namespace lanmere
