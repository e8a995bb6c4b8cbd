/*
 * Shows the bars held by the shared AppSnackBar notifier to QML as a list model. attach() fetches
 * the notifier, registers this object as a host and copies the state into the model, again after
 * each stateChanged; the destructor takes the registration back.
 */
#include "shared/widgets/snack_bar_host.h"

#include "core/state/provider_container.h"

namespace lanmere {

SnackBarHost::SnackBarHost(QObject *parent)
    : ViewModel(parent)
    , m_model([](const SnackBarEntry &bar) { return QString::number(bar.id); },
              {
                  {"barId", [](const SnackBarEntry &bar) { return QVariant(bar.id); }},
                  {"barMessage", [](const SnackBarEntry &bar) { return QVariant(bar.message); }},
                  {"barColor",
                   [](const SnackBarEntry &bar) {
                       // A plain bar brings its own colour and, in the next role, no glyph; for
                       // the others both follow from the type.
                       return QVariant(bar.plain ? bar.colour : AppSnackBar::background(bar.type));
                   }},
                  {"barGlyph",
                   [](const SnackBarEntry &bar) { return QVariant(bar.plain ? QString() : AppSnackBar::glyph(bar.type)); }},
                  {"barLeaving", [](const SnackBarEntry &bar) { return QVariant(bar.leaving); }},
                  {"barRadius", [](const SnackBarEntry &bar) { return QVariant(bar.radius); }},
                  {"barAtEdge",
                   [](const SnackBarEntry &bar) { return QVariant(bar.form == SnackBarForm::bottomEdge); }},
              },
              this)
{
}

SnackBarHost::~SnackBarHost()
{
    // Null if attach() never ran, so removeHost() is called only after an addHost(). Disconnecting
    // first keeps a state change raised by removeHost() from refilling the model.
    if (m_service) {
        disconnect(m_service.get(), nullptr, this, nullptr);
        m_service->removeHost();
    }
}

void SnackBarHost::attach(ProviderContainer &container)
{
    m_service = container.read(appSnackBarProvider);
    m_service->addHost();
    connect(m_service.get(), &NotifierBase::stateChanged, this, [this] { m_model.setItems(m_service->state()); });
    // The signal reports later changes only, so bars already in the state are copied once here.
    m_model.setItems(m_service->state());
}

} // namespace lanmere
