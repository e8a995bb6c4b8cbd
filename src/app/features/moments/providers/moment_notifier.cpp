#include "moment_notifier.h"

#include <memory>

namespace lanmere {

MomentNotifier::MomentNotifier(QObject *parent) : Notifier<MomentState>(MomentState{}, parent) {}

void MomentNotifier::reset()
{
    setState(MomentState{});
    m_page = 1;
    m_likesInFlight.clear();
}

const Provider<MomentNotifier> momentProvider{"moment", [](ProviderContainer &) {
    return std::make_shared<MomentNotifier>();
}};

} // namespace lanmere
