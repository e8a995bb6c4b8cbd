/*
 * Splits a message text into runs and derives from them what QML shows. build() tries animated
 * emoji first, then web links, then falls back to one plain run, and the mode it picks decides
 * which accessor has content: linkMarkup() in links mode, pieces() in animated mode. The runs
 * always join back to the whole text, which text() relies on. Text that ends up in markup is
 * escaped on the way, with the space state carried from run to run.
 */
#include "bubble_text.h"

#include <QTextBoundaryFinder>

#include <utility>

#include "core/constants/emoji_animations.h"
#include "core/utils/link_utils.h"
#include "features/chat/widgets/message_bubble/bubble_emoji.h"

namespace lanmere {

namespace {

QString kindName(BubbleText::Kind kind)
{
    // Without a default label the compiler can warn when a new kind has no name here.
    switch (kind) {
    case BubbleText::Kind::link:
        return QStringLiteral("link");
    case BubbleText::Kind::animated:
        return QStringLiteral("animated");
    case BubbleText::Kind::plain:
        break;
    }
    return QStringLiteral("plain");
}

QString modeName(BubbleText::Mode mode)
{
    switch (mode) {
    case BubbleText::Mode::links:
        return QStringLiteral("links");
    case BubbleText::Mode::animated:
        return QStringLiteral("animated");
    case BubbleText::Mode::plain:
        break;
    }
    return QStringLiteral("plain");
}

// Styled text folds white space and line breaks the way HTML does; the message keeps its own:
// a space after a space (or at a line's start) becomes a no-break space, a tab four of them.
// `afterBreak` carries over from the run before.
QString escapedKeepingSpaces(const QString &text, bool &afterBreak)
{
    QString out;
    // A quarter extra leaves room for some entities without growing the string again.
    out.reserve(text.size() + text.size() / 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        switch (ch.unicode()) {
        case u'\r':
            // The "\r" of a "\r\n" is dropped and the "\n" writes the break, so the pair gives one
            // line break; a lone "\r" falls through and gives its own.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                continue;
            [[fallthrough]];
        case u'\n':
            out += QLatin1String("<br>");
            afterBreak = true;
            continue;
        case u' ':
            out += afterBreak ? QLatin1String("&nbsp;") : QLatin1String(" ");
            // Alternating keeps the width of a run of spaces and still leaves places to wrap:
            // three spaces after a word become a space, a no-break space and a space.
            afterBreak = !afterBreak;
            continue;
        case u'\t':
            out += QLatin1String("&nbsp;&nbsp;&nbsp;&nbsp;");
            break;
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += ch;
            break;
        }
        // Reached only by characters that end a run of spaces; line breaks and spaces set the flag
        // themselves and continue past this.
        afterBreak = false;
    }
    return out;
}

// A piece ends at the first break at or after this many code units: short enough that a line
// ends close to its edge, long enough to keep the pieces of a long text few.
constexpr qsizetype kPieceLength = 4;

void appendPieces(QList<BubbleText::Run> &pieces, const QString &text)
{
    // Boundaries are places where a line may wrap, counted in UTF-16 code units like the positions
    // of the string.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    while (breaks.toNextBoundary() != -1) {
        const qsizetype end = breaks.position();
        const bool mandatory = breaks.boundaryReasons().testFlag(QTextBoundaryFinder::MandatoryBreak);
        if (end - start >= kPieceLength || mandatory || end == text.size()) {
            if (end > start)
                pieces.append({BubbleText::Kind::plain, text.mid(start, end - start), QString()});
            start = end;
        }
    }
    // Keeps any tail the finder did not reach, so no text is lost.
    if (start < text.size())
        pieces.append({BubbleText::Kind::plain, text.mid(start), QString()});
}

QVariantList toVariantList(const QList<BubbleText::Run> &runs)
{
    QVariantList list;
    list.reserve(runs.size());
    for (const BubbleText::Run &run : runs) {
        list.append(QVariantMap{{QStringLiteral("kind"), kindName(run.kind)},
                                {QStringLiteral("text"), run.text},
                                {QStringLiteral("asset"), run.asset}});
    }
    return list;
}

} // namespace

QList<BubbleText::Run> BubbleText::animatedRuns(const QString &content)
{
    return animatedRuns(BubbleEmoji::graphemeClusters(content));
}

QList<BubbleText::Run> BubbleText::animatedRuns(const QStringList &clusters)
{
    QList<Run> runs;
    // The clusters of the text run so far, joined once it ends.
    qsizetype pendingFirst = 0;
    // Turns the clusters from pendingFirst up to but not including `end` into one plain run. Two
    // emoji side by side leave nothing between them, and then no empty run is added.
    const auto endPending = [&](qsizetype end) {
        if (end - pendingFirst == 1) {
            runs.append({Kind::plain, clusters.at(pendingFirst), QString()});
        } else if (end > pendingFirst) {
            // The sizes are summed first so that the join allocates once.
            qsizetype size = 0;
            for (qsizetype i = pendingFirst; i < end; ++i)
                size += clusters.at(i).size();
            QString text;
            text.reserve(size);
            for (qsizetype i = pendingFirst; i < end; ++i)
                text += clusters.at(i);
            runs.append({Kind::plain, std::move(text), QString()});
        }
    };
    bool found = false;
    for (qsizetype i = 0; i < clusters.size(); ++i) {
        // The whole cluster is looked up, so an emoji that is only part of a longer sequence does
        // not match by itself.
        const std::optional<AnimatedEmoji> row = EmojiAnimations::findByEmoji(clusters.at(i));
        if (!row)
            continue;
        found = true;
        // The text before the emoji has to be closed first to keep the order: "Hi", an animated
        // emoji and "!" give a plain, an animated and a plain run.
        endPending(i);
        runs.append({Kind::animated, clusters.at(i), row->path()});
        pendingFirst = i + 1;
    }
    // An empty list, not one plain run, tells build() to go on and look for links.
    if (!found)
        return {};
    endPending(clusters.size());
    return runs;
}

BubbleText BubbleText::build(const QString &content)
{
    BubbleText text;
    // The cheap tests come first, so most texts are never split into clusters. The second one only
    // says that an emoji may be there; animatedRuns() decides.
    if (content.size() >= 2 && BubbleEmoji::mightContainAnimatedEmoji(content)) {
        text.m_runs = animatedRuns(content);
        if (!text.m_runs.isEmpty()) {
            text.m_mode = Mode::animated;
            return text;
        }
    }
    // Reached only without animated emoji, so a text with both stays in animated mode.
    if (LinkUtils::containsLink(content)) {
        text.m_mode = Mode::links;
        for (const LinkUtils::Span &span : LinkUtils::buildLinkText(content))
            text.m_runs.append({span.isLink ? Kind::link : Kind::plain, span.text, QString()});
        return text;
    }
    if (!content.isEmpty())
        text.m_runs.append({Kind::plain, content, QString()});
    return text;
}

QString BubbleText::linkMarkup() const
{
    if (m_mode != Mode::links)
        return {};
    QString markup;
    int index = 0;
    // The start of the text counts as a line's start, so a leading space survives. The flag
    // outlives each run, so a space ending one run and a space opening the next do not fold into
    // one.
    bool afterBreak = true;
    for (const Run &run : m_runs) {
        // The target is a number counted over link runs only, which makes it the position in
        // links(). With two links in a text the anchors are "0" and "1", and the link text itself
        // never enters the attribute.
        if (run.kind == Kind::link)
            markup += QLatin1String("<a href=\"") + QString::number(index++) + QLatin1String("\">")
                + escapedKeepingSpaces(run.text, afterBreak) + QLatin1String("</a>");
        else
            markup += escapedKeepingSpaces(run.text, afterBreak);
    }
    return markup;
}

QStringList BubbleText::links() const
{
    QStringList links;
    for (const Run &run : m_runs) {
        if (run.kind == Kind::link)
            links.append(run.text);
    }
    return links;
}

QList<BubbleText::Run> BubbleText::pieces() const
{
    if (m_mode != Mode::animated)
        return {};
    QList<Run> pieces;
    for (const Run &run : m_runs) {
        if (run.kind == Kind::plain)
            appendPieces(pieces, run.text);
        else
            pieces.append(run);
    }
    return pieces;
}

BubbleText BubbleText::plain(const QString &text)
{
    BubbleText shown;
    if (!text.isEmpty())
        shown.m_runs.append({Kind::plain, text, QString()});
    return shown;
}

QString BubbleText::modeName() const
{
    // Qualified, because the plain name would find this member and not the helper above.
    return lanmere::modeName(m_mode);
}

QString BubbleText::text() const
{
    // A single run can hand out its shared string without building a new one.
    if (m_runs.size() == 1)
        return m_runs.first().text;
    QString whole;
    for (const Run &run : m_runs)
        whole += run.text;
    return whole;
}

QVariantList BubbleText::pieceList() const
{
    return m_mode == Mode::animated ? toVariantList(pieces()) : QVariantList();
}

} // namespace lanmere
