#pragma once

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "core/ui/view_model.h"
#include "shared/widgets/avatar_crop_page.h"
#include "shared/widgets/avatar_crop_view.h"

namespace lanmere {

// The root view's side of the avatar crop dialog (AvatarCropLayer.qml): it shows the open
// request in its crop view, saves the crop once however often "保存" is pressed (`busy` while
// it saves), and keeps the dialog open with "裁剪失败: " and the error (`error`) when the save
// fails.
class AvatarCropHost : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(lanmere::AvatarCropView *view READ view WRITE setView NOTIFY changed)
public:
    explicit AvatarCropHost(QObject *parent = nullptr);
    ~AvatarCropHost() override;

    bool active() const;
    QString title() const;
    AvatarCropView *view() const { return m_view; }
    void setView(AvatarCropView *view);

    Q_INVOKABLE void cancel();
    Q_INVOKABLE void save();

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:
    void onRequestChanged();
    QCoro::Task<> saveCrop(int id, QImage image, QString folder);

    std::shared_ptr<AvatarCropDialogs> m_service;
    QPointer<AvatarCropView> m_view;
    int m_shownId = 0;
};

} // namespace lanmere
