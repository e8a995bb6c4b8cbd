#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "core/services/rtc/rtc_camera_device.h"
#include "core/ui/view_model.h"

namespace lanmere {

// The camera dialog before a video call: one row per camera and a last "no camera" row, the
// row equal to `_selection` marked. The dialog answers kNextButton ("下一步") with the
// selection, anything else (取消, Esc, closed by its caller) with none.
class DesktopCameraSelectionDialogViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the camera step")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    Q_PROPERTY(bool noCameraFound READ noCameraFound CONSTANT)
    Q_PROPERTY(QVariantList buttons READ buttons CONSTANT)
    // Each row: { title, subtitle, selected }.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY selectionChanged)
public:
    static constexpr int kCancelButton = 0;
    static constexpr int kNextButton = 1;

    explicit DesktopCameraSelectionDialogViewModel(QList<RtcCameraDevice> cameras, QObject *parent = nullptr);
    ~DesktopCameraSelectionDialogViewModel() override;

    QString title() const { return QStringLiteral("选择摄像头"); }
    QString message() const { return QStringLiteral("选择本次视频通话使用的摄像头。"); }
    QString emptyText() const { return QStringLiteral("未检测到可用摄像头"); }
    bool noCameraFound() const { return m_cameras.isEmpty(); }
    QVariantList buttons() const;
    QVariantList rows() const;

    // A row was chosen: its value becomes the selection.
    Q_INVOKABLE void choose(int row);

    const RtcCameraSelection &selection() const { return _selection; }

Q_SIGNALS:
    void selectionChanged();

protected:
    void attach(ProviderContainer &) override {}

private:
    RtcCameraSelection valueOf(int row) const;

    QList<RtcCameraDevice> m_cameras;
    RtcCameraSelection _selection;
};

} // namespace lanmere
