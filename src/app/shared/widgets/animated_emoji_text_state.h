#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// What a text with animated emoji lays out: its runs (plain text, an animation with its
// asset, an emoji drawn as text) and whether they wrap freely or fill one elided line.
class AnimatedEmojiTextState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // 0: absent.
    Q_PROPERTY(int maxLines READ maxLines WRITE setMaxLines NOTIFY layoutChanged)
    Q_PROPERTY(bool overflowGiven READ overflowGiven WRITE setOverflowGiven NOTIFY layoutChanged)
    // Each run a map of "kind" ("plain", "animated" or "emojiText"), "text" and "asset".
    Q_PROPERTY(QVariantList runs READ runs NOTIFY textChanged)
    // "plain" (nothing to split), "flow" (wrapping pieces) or "line" (one elided line).
    Q_PROPERTY(QString layout READ layout NOTIFY layoutChanged)
public:
    using QObject::QObject;

    QString text() const { return m_text; }
    void setText(const QString &text);
    int maxLines() const { return m_maxLines; }
    void setMaxLines(int maxLines);
    bool overflowGiven() const { return m_overflowGiven; }
    void setOverflowGiven(bool given);
    QVariantList runs() const { return m_runs; }
    QString layout() const;

signals:
    void textChanged();
    void layoutChanged();

private:
    QString m_text;
    QVariantList m_runs;
    int m_maxLines = 0;
    bool m_overflowGiven = false;
};

} // namespace lanmere
