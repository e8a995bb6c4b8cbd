#pragma once

#include <QList>
#include <QString>
#include <QtQmlIntegration>

#include "core/state/diff_list_model.h"
#include "core/utils/timestamp.h"
#include "features/settings/pages/devices_page/device_info.h"

namespace lanmere {

// One other session as its row shows it. The name and address come from the server: plain
// text only.
struct DeviceSessionRow
{
    Q_GADGET
    QML_VALUE_TYPE(deviceSessionRow)
    Q_PROPERTY(QString deviceId MEMBER deviceId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString glyph MEMBER glyph)

public:
    QString deviceId; // as stored: the row's key and the session's request path
    QString title;
    QString subtitle; // the address (or "未知IP"), " · ", the last activity
    QString glyph;

    static DeviceSessionRow of(const DeviceInfo &device, Timestamp now);
    // The one role, "row", carrying the whole row.
    static QList<DiffListModel<DeviceSessionRow>::Role> roles();

    friend bool operator==(const DeviceSessionRow &, const DeviceSessionRow &) = default;
};

} // namespace lanmere
