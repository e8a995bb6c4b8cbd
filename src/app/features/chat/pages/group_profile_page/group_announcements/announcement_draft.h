#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The text of the publish or edit dialog while it is open. Blanks alone cannot be published.
class AnnouncementDraft : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the announcements page gives its draft")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool canPublish READ canPublish NOTIFY textChanged)
public:
    using QObject::QObject;

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool canPublish() const { return !m_text.trimmed().isEmpty(); }

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
};

} // namespace lanmere
