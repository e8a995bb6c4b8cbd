#pragma once

#include <QtQml/qqmlregistration.h>

#include "core/services/call_service.h"
#include "shared/widgets/floating_card_wrapper_view_model.h"

namespace lanmere {

// Whether the floating call card stands over the screens: while a call is active and
// minimised.
class CallOverlayWrapperViewModel : public lanmere::FloatingCardWrapperViewModel
{
    Q_OBJECT
    QML_ELEMENT
public:
    using FloatingCardWrapperViewModel::FloatingCardWrapperViewModel;

protected:
    void attach(ProviderContainer &container) override;

private:
    void update();

    StateFeed<CallService> m_call;
};

} // namespace lanmere
