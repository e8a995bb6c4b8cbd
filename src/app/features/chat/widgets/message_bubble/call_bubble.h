#pragma once

#include <QColor>
#include <QString>
#include <QtQmlIntegration>

namespace lanmere {

// A call record as its card shows it: the line to read, whether the call was missed, and the
// badge's icon and colour (red when missed).
struct CallBubble
{
    Q_GADGET
    QML_VALUE_TYPE(callBubble)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool missed MEMBER missed)
    Q_PROPERTY(bool video MEMBER video)
    Q_PROPERTY(QString glyph MEMBER glyph)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
public:
    static constexpr quint32 kNormalColor = 0xFF6366F1;
    static constexpr quint32 kMissedColor = 0xFFF44336;

    QString text;
    bool missed = false;
    bool video = false;
    QString glyph;
    QColor iconColor;

    struct Parsed
    {
        QString text;
        bool missed = false;
    };
    // The content's status words mark a missed call shown as written; a duration of 0:00 at
    // its end is a call nobody took ("语音通话 未接通" for the caller, " 未接听" for the other).
    static Parsed parseCallContent(const QString &content, bool isOutgoing);
    static CallBubble of(const QString &content, bool isOutgoing);

    friend bool operator==(const CallBubble &, const CallBubble &) = default;
};

} // namespace lanmere
