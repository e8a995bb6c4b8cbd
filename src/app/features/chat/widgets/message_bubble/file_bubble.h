#pragma once

#include <QColor>
#include <QString>
#include <QtQmlIntegration>

#include "features/chat/providers/message_item.h"

namespace lanmere {

// A file message as its bubble shows it: the name (or "文件"), the icon and accent of its
// extension, the size, and what a tap downloads and later opens.
struct FileBubble
{
    Q_GADGET
    QML_VALUE_TYPE(fileBubble)
    Q_PROPERTY(QString messageId MEMBER messageId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString glyph MEMBER glyph)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QString sizeText MEMBER sizeText)
    // The file name as the message gives it (empty without one) and the server reference.
    Q_PROPERTY(QString fileName MEMBER fileName)
    Q_PROPERTY(QString mediaUrl MEMBER mediaUrl)
    // The file an own message still sending was made from: it opens that file, downloading
    // nothing. Empty otherwise.
    Q_PROPERTY(QString localPath MEMBER localPath)
public:
    QString messageId;
    QString title;
    QString glyph;
    QColor accent;
    QString sizeText;
    QString fileName;
    QString mediaUrl;
    QString localPath;

    static FileBubble of(const MessageItem &message);

    // The extension of a file name: what follows its last "." (the whole name without one),
    // lower-cased; empty for an empty name.
    static QString extension(const QString &fileName);
    struct Icon
    {
        QString glyph;
        QColor accent;
    };
    static Icon iconOf(const QString &extension);
    // Pictures open in the client's own viewer; every other file with the system's application.
    static bool opensInViewer(const QString &fileName);

    friend bool operator==(const FileBubble &, const FileBubble &) = default;
};

} // namespace lanmere
