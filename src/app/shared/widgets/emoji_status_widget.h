#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// How a person's emoji status shows: nothing for none, the emoji's animation when the
// animated table has that exact emoji, else the emoji as text.
class EmojiStatusWidgetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString emoji READ emoji WRITE setEmoji NOTIFY emojiChanged)
    // "nothing", "animation" or "text".
    Q_PROPERTY(QString shown READ shown NOTIFY emojiChanged)
    Q_PROPERTY(QString asset READ asset NOTIFY emojiChanged)
public:
    using QObject::QObject;

    QString emoji() const { return m_emoji; }
    void setEmoji(const QString &emoji);
    QString shown() const;
    QString asset() const { return m_asset; }

signals:
    void emojiChanged();

private:
    QString m_emoji;
    QString m_asset;
};

} // namespace lanmere
