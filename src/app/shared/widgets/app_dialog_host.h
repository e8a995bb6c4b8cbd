#pragma once

#include <QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/state/diff_list_model.h"
#include "core/ui/view_model.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

// The root view's side of AppDialogs (DialogLayer.qml): while it lives, dialogs are shown and
// their answers go back to whoever asked.
class AppDialogHost : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // Roles: dialogId, dialogTitle, dialogText, dialogButtons, dialogDismissible,
    // dialogComponent (empty for the kit's own dialog), dialogProperties.
    Q_PROPERTY(QAbstractItemModel *dialogs READ dialogs CONSTANT)
public:
    explicit AppDialogHost(QObject *parent = nullptr);
    ~AppDialogHost() override;

    QAbstractItemModel *dialogs() { return &m_model; }

    Q_INVOKABLE void choose(int dialogId, int button);
    Q_INVOKABLE void dismiss(int dialogId);
    // A dialog that could not be shown: its caller hears kDismissed, dismissible or not.
    Q_INVOKABLE void close(int dialogId);

protected:
    void attach(ProviderContainer &container) override;

private:
    DiffListModel<AppDialogEntry> m_model;
    std::shared_ptr<AppDialogs> m_service;
};

} // namespace lanmere
