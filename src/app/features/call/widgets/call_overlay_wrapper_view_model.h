#pragma once

#include <QtQml/qqmlregistration.h>

#include "core/services/call_service.h"
#include "core/ui/view_model.h"

namespace lanmere {

// Whether the floating call card stands over the screens: while a call is active and
// minimised. Each time it starts to, the view makes a new card.
class CallOverlayWrapperViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool cardShown READ cardShown NOTIFY cardShownChanged)
public:
    explicit CallOverlayWrapperViewModel(QObject *parent = nullptr) : ViewModel(parent) {}

    bool cardShown() const { return m_cardShown; }

Q_SIGNALS:
    void cardShownChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    void update();

    StateFeed<CallService> m_call;
    bool m_cardShown = false;
};

} // namespace lanmere
