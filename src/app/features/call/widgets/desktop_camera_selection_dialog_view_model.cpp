/*
 * Holds the camera dialog's choice as a value, not as a row number. rows and choose share the
 * mapping in valueOf, and a change of selection signals that the rows, with their mark, must be
 * read again.
 */
#include "features/call/widgets/desktop_camera_selection_dialog_view_model.h"

#include <QVariantMap>

namespace lanmere {

// m_cameras is declared before _selection and so is filled first; reversing the members would read
// the list before it exists.
DesktopCameraSelectionDialogViewModel::DesktopCameraSelectionDialogViewModel(QList<RtcCameraDevice> cameras,
                                                                             QObject *parent)
    : ViewModel(parent),
      m_cameras(std::move(cameras)),
      _selection(m_cameras.isEmpty() ? RtcCameraSelection::noCamera()
                                     : RtcCameraSelection::camera(m_cameras.constFirst().deviceId))
{
}

DesktopCameraSelectionDialogViewModel::~DesktopCameraSelectionDialogViewModel() = default;

QVariantList DesktopCameraSelectionDialogViewModel::buttons() const
{
    const auto button = [](const char *text, const char *role, const char *name) {
        return QVariantMap{{QStringLiteral("text"), QString::fromUtf8(text)},
                           {QStringLiteral("role"), QString::fromLatin1(role)},
                           {QStringLiteral("name"), QString::fromLatin1(name)}};
    };
    // The order must match kCancelButton (0) and kNextButton (1), because the camera step compares
    // the dialog's answer with the latter.
    return {button("取消", "reject", "cameraCancelButton"), button("下一步", "accept", "cameraNextButton")};
}

// With two cameras, rows 0 and 1 are cameras and row 2 is the no-camera choice. The row must not
// be negative; both callers see to that.
RtcCameraSelection DesktopCameraSelectionDialogViewModel::valueOf(int row) const
{
    return row < m_cameras.size() ? RtcCameraSelection::camera(m_cameras.at(row).deviceId)
                                  : RtcCameraSelection::noCamera();
}

QVariantList DesktopCameraSelectionDialogViewModel::rows() const
{
    QVariantList rows;
    // Runs one past the last camera to add the no-camera row, so an empty list still gives one
    // row.
    for (int row = 0; row <= m_cameras.size(); ++row) {
        const bool camera = row < m_cameras.size();
        rows.append(QVariantMap{
            {QStringLiteral("title"), camera ? m_cameras.at(row).name : QStringLiteral("不开启本地摄像头")},
            {QStringLiteral("subtitle"), camera ? QString() : QStringLiteral("仍可接收并观看对方视频")},
            {QStringLiteral("selected"), valueOf(row) == _selection}});
    }
    return rows;
}

void DesktopCameraSelectionDialogViewModel::choose(int row)
{
    // A row equal to the camera count is valid: with two cameras 0 to 2 are accepted and 3 is
    // ignored. Choosing the marked row again emits no signal.
    if (row < 0 || row > m_cameras.size() || valueOf(row) == _selection)
        return;
    _selection = valueOf(row);
    Q_EMIT selectionChanged();
}

} // namespace lanmere
