#pragma once

#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include "core/ui/view_model.h"

namespace lanmere {

class AppSnackBar;

// The image message's viewer: the picture it shows (the file of a picture this device sends,
// else the original from the web) and saving it to the Pictures folder. A save copies the
// local file, or downloads the web picture straight into Pictures (a ".part" file renamed
// once complete); either way under a name that overwrites nothing, so two saves give two
// files. The outcome shows on the plain bar, unless the viewer has closed meanwhile.
class ImagePreviewViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString imageUrl READ imageUrl WRITE setImageUrl NOTIFY inputsChanged)
    Q_PROPERTY(bool isLocal READ isLocal WRITE setIsLocal NOTIFY inputsChanged)
    Q_PROPERTY(QUrl pictureSource READ pictureSource NOTIFY inputsChanged)
public:
    explicit ImagePreviewViewModel(QObject *parent = nullptr);

    QString imageUrl() const { return m_imageUrl; }
    void setImageUrl(const QString &url);
    bool isLocal() const { return m_isLocal; }
    void setIsLocal(bool isLocal);
    QUrl pictureSource() const;

    Q_INVOKABLE void save();

    // Where saved pictures go.
    static QString picturesFolder();
    // The name a saved picture is offered under: the reference's own file name made safe,
    // with ".jpg" when it has no extension.
    static QString savedName(const QString &reference);

Q_SIGNALS:
    void inputsChanged();

protected:
    void attach(ProviderContainer &container) override;
    void onClosing() override { m_closed = true; }

private:
    AppSnackBar *snackBar() const;

    QString m_imageUrl;
    bool m_isLocal = false;
    bool m_closed = false;
};

} // namespace lanmere
