#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace lanmere {

// What a text bubble lays out for a message text: the text as it is, the text with its web
// links, or a line mixing text with inline animated emoji (whose links stay plain text).
// Nothing of the text is ever read as markup.
class BubbleText
{
    Q_GADGET
    QML_VALUE_TYPE(bubbleText)
    Q_PROPERTY(QString mode READ modeName)
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(QString markup READ linkMarkup)
    Q_PROPERTY(QStringList links READ links)
    Q_PROPERTY(QVariantList pieces READ pieceList)
public:
    enum class Mode { plain, links, animated };
    enum class Kind { plain, link, animated };

    struct Run
    {
        Kind kind = Kind::plain;
        QString text;
        QString asset; // animated runs: the animation's asset path

        friend bool operator==(const Run &, const Run &) = default;
    };

    static BubbleText build(const QString &content);
    // The text as it is, never read for links or emoji: a stand-in's preview line.
    static BubbleText plain(const QString &text);
    // The text cut at the emoji of the animated table, in order; empty when it holds none.
    static QList<Run> animatedRuns(const QString &content);
    // The same for a text already split into grapheme clusters.
    static QList<Run> animatedRuns(const QStringList &clusters);

    Mode mode() const { return m_mode; }
    // "plain", "links" or "animated".
    QString modeName() const;
    // The whole text.
    QString text() const;
    // The whole text in order; no empty runs.
    const QList<Run> &runs() const { return m_runs; }
    // Links mode: the runs as styled text for a Text item, every plain run HTML-escaped and
    // every link an anchor whose target is the link's index in links(); empty otherwise.
    QString linkMarkup() const;
    // Links mode: the link texts in order.
    QStringList links() const;
    // Animated mode: the runs as the line lays them out, plain runs cut where a line may break
    // into pieces of a few characters, so the text wraps around its animations like text does.
    QList<Run> pieces() const;
    // The pieces as maps of "kind" ("plain", "link", "animated"), "text" and "asset".
    QVariantList pieceList() const;

    friend bool operator==(const BubbleText &, const BubbleText &) = default;

private:
    Mode m_mode = Mode::plain;
    QList<Run> m_runs;
};

} // namespace lanmere
