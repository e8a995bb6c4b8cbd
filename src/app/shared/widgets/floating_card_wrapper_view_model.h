#pragma once

#include <QtQml/qqmlregistration.h>

#include "core/ui/view_model.h"

namespace lanmere {

// The base of the wrappers that lay a floating card over the screens: whether the card stands
// there now. Each time it starts to, the view makes a new card.
class FloatingCardWrapperViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FloatingCardWrapperViewModel)
    QML_UNCREATABLE("the base of the floating cards' wrappers")
    Q_PROPERTY(bool cardShown READ cardShown NOTIFY cardShownChanged)
public:
    using ViewModel::ViewModel;

    bool cardShown() const { return m_cardShown; }

Q_SIGNALS:
    void cardShownChanged();

protected:
    void setCardShown(bool shown);

private:
    bool m_cardShown = false;
};

} // namespace lanmere
