#pragma once

#include <QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/state/diff_list_model.h"
#include "core/ui/view_model.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

// The root view's side of AppSnackBar (SnackBarLayer.qml): while it lives, bars are shown.
class SnackBarHost : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // Roles: barId, barMessage, barColor (invalid: the theme's bar), barGlyph (empty: none),
    // barLeaving, barRadius (negative: the theme's), barAtEdge.
    Q_PROPERTY(QAbstractItemModel *bars READ bars CONSTANT)
public:
    explicit SnackBarHost(QObject *parent = nullptr);
    ~SnackBarHost() override;

    QAbstractItemModel *bars() { return &m_model; }

protected:
    void attach(ProviderContainer &container) override;

private:
    DiffListModel<SnackBarEntry> m_model;
    std::shared_ptr<AppSnackBar> m_service;
};

} // namespace lanmere
