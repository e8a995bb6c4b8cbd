#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The text of the rename dialog while it is open: at most 40 characters as the user sees
// them (an emoji counts once); more is refused.
class MeetingTitleDraft : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the meeting page gives its draft")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    static constexpr int kMaxLength = 40;

    using QObject::QObject;

    const QString &text() const { return m_text; }
    void setText(const QString &text);

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
};

} // namespace lanmere
