/*
 * Mirrors the open dialogs of the shared AppDialogs service into a list model for QML and hands
 * the view's answers back. attach() takes the service from the container, registers as a host and
 * copies the whole state into the model on each change. choose(), dismiss() and close() leave the
 * model alone: the service changes its state, and that change updates the rows.
 */
#include "shared/widgets/app_dialog_host.h"

#include "core/state/provider_container.h"

namespace lanmere {

AppDialogHost::AppDialogHost(QObject *parent)
    : ViewModel(parent)
    , m_model([](const AppDialogEntry &entry) { return QString::number(entry.id); },
              {
                  {"dialogId", [](const AppDialogEntry &entry) { return QVariant(entry.id); }},
                  {"dialogTitle", [](const AppDialogEntry &entry) { return QVariant(entry.title); }},
                  {"dialogText", [](const AppDialogEntry &entry) { return QVariant(entry.text); }},
                  {"dialogButtons", [](const AppDialogEntry &entry) { return QVariant(entry.buttons); }},
                  {"dialogDismissible", [](const AppDialogEntry &entry) { return QVariant(entry.dismissible); }},
                  {"dialogComponent", [](const AppDialogEntry &entry) { return QVariant(entry.component); }},
                  {"dialogProperties", [](const AppDialogEntry &entry) { return QVariant(entry.properties); }},
              },
              this)
{
}

AppDialogHost::~AppDialogHost()
{
    // Null when attach() never ran. Disconnecting comes first because removeHost() may dismiss
    // every open dialog, and each of those state changes would call back into an object being
    // destroyed.
    if (m_service) {
        disconnect(m_service.get(), nullptr, this, nullptr);
        m_service->removeHost();
    }
}

void AppDialogHost::attach(ProviderContainer &container)
{
    m_service = container.read(appDialogsProvider);
    m_service->addHost();
    connect(m_service.get(), &NotifierBase::stateChanged, this, [this] { m_model.setItems(m_service->state()); });
    // The signal reports later changes only, so what is open already is copied by hand.
    m_model.setItems(m_service->state());
}

void AppDialogHost::choose(int dialogId, int button)
{
    if (m_service)
        m_service->choose(dialogId, button);
}

void AppDialogHost::dismiss(int dialogId)
{
    if (m_service)
        m_service->dismiss(dialogId);
}

void AppDialogHost::close(int dialogId)
{
    if (m_service)
        m_service->close(dialogId);
}

} // namespace lanmere
