#pragma once

#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "core/ui/view_model.h"

namespace lanmere {

// The downloaded picture file's viewer: the file it shows and the title of its bar (the file's
// name, or "image").
class LocalImagePreviewViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY inputsChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputsChanged)
    Q_PROPERTY(QString shownTitle READ shownTitle NOTIFY inputsChanged)
    Q_PROPERTY(QUrl pictureSource READ pictureSource NOTIFY inputsChanged)
public:
    using ViewModel::ViewModel;

    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString shownTitle() const { return m_title.isEmpty() ? QStringLiteral("image") : m_title; }
    // Only an absolute path is read.
    QUrl pictureSource() const;

Q_SIGNALS:
    void inputsChanged();

protected:
    void attach(ProviderContainer &) override {}

private:
    QString m_filePath;
    QString m_title;
};

} // namespace lanmere
