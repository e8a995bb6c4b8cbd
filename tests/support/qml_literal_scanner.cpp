/*
 * Finds written-out colours and sizes by first splitting the QML into bare code and the strings it
 * held. Colour literals are looked for in the strings, the other patterns in the code, where
 * comments and string contents are blank and cannot match. Blanking keeps the length, so an offset
 * in the code is also an offset in the original text, and line numbers are counted there.
 */
#include "support/qml_literal_scanner.h"

#include <QRegularExpression>

#include <algorithm>

namespace lanmere::testing {

namespace {

struct StringLiteral
{
    qsizetype offset = 0; // of its opening quote
    QString text;
};

// The QML with comments and the insides of strings turned into spaces (line breaks and
// offsets stay), and the strings it held.
struct Split
{
    QString code;
    QList<StringLiteral> strings;
};

// Walks the text once, and whichever of a comment or a string opens first hides the other: `//`
// inside a string is text, and a quote inside a comment opens nothing.
Split split(const QString &qml)
{
    Split result{qml, {}};
    QString &code = result.code;
    const auto blank = [&code](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            if (code[i] != QLatin1Char('\n'))
                code[i] = QLatin1Char(' ');
        }
    };
    qsizetype i = 0;
    const qsizetype size = qml.size();
    while (i < size) {
        const QChar c = qml[i];
        if (c == QLatin1Char('/') && i + 1 < size && qml[i + 1] == QLatin1Char('/')) {
            const qsizetype end = qml.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? size : end;
            blank(i, stop);
            i = stop;
        } else if (c == QLatin1Char('/') && i + 1 < size && qml[i + 1] == QLatin1Char('*')) {
            const qsizetype end = qml.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? size : end + 2;
            blank(i, stop);
            i = stop;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            qsizetype j = i + 1;
            QString text;
            // A single or double quoted string also ends at a line break, so an unclosed quote
            // spoils no more than its line. Only a backtick string may span lines.
            while (j < size && qml[j] != c && !(c != QLatin1Char('`') && qml[j] == QLatin1Char('\n'))) {
                // Takes the backslash and the character after it together, so an escaped quote
                // does not end the string. Both stay in the text, unresolved.
                if (qml[j] == QLatin1Char('\\') && j + 1 < size)
                    text.append(qml[j++]);
                text.append(qml[j++]);
            }
            result.strings.append({i, text});
            // Only the inside is blanked; the quotes stay in the code.
            blank(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return result;
}

int lineAt(const QString &text, qsizetype offset)
{
    return int(text.left(offset).count(QLatin1Char('\n'))) + 1;
}

// Gives the nearest character that is not a space, walking by `step`, or a null QChar when the
// text ends first. `from` may lie just outside the text, as it does for a number at either end of
// the expression.
QChar neighbour(const QString &text, qsizetype from, int step)
{
    for (qsizetype i = from; i >= 0 && i < text.size(); i += step) {
        if (!text[i].isSpace())
            return text[i];
    }
    return {};
}

// A number that stands as a size of its own in a font.pixelSize binding: not a factor of a
// product or quotient, and too large to be a bound like `Math.max(1, …)`.
bool givesLiteralSize(const QString &expression)
{
    // The lookarounds skip digits that belong to a name, such as the 2 in `size2`, and make `1.5`
    // match as one number.
    static const QRegularExpression number(QStringLiteral("(?<![\\w.])(\\d+(\\.\\d+)?|\\.\\d+)(?![\\w.])"));
    auto it = number.globalMatch(expression);
    while (it.hasNext()) {
        const auto match = it.next();
        const QChar before = neighbour(expression, match.capturedStart() - 1, -1);
        const QChar after = neighbour(expression, match.capturedEnd(), 1);
        const bool factor = before == QLatin1Char('*') || before == QLatin1Char('/') || after == QLatin1Char('*')
            || after == QLatin1Char('/');
        // In `0.8 * size` the 0.8 is a factor, and in `Math.max(1, size)` the 1 is below 6, so
        // both pass. In `compact ? 12 : 14` the 12 is neither, so the expression is reported.
        if (!factor && match.captured().toDouble() >= 6)
            return true;
    }
    return false;
}

} // namespace

QList<QmlLiteralScanner::Finding> QmlLiteralScanner::scan(const QString &qml)
{
    // Anchored at both ends, so the whole string must be a colour with 3, 4, 6 or 8 digits;
    // `#12345` is not one.
    static const QRegularExpression colour(QStringLiteral("^#([0-9A-Fa-f]{3,4}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    static const QList<std::pair<QRegularExpression, QString>> shapes{
        {QRegularExpression(QStringLiteral("\\bQt\\s*\\.\\s*rgba\\s*\\(")), QStringLiteral("Qt.rgba()")},
        // `?` but not `??` or `?.`
        {QRegularExpression(QStringLiteral("\\bTheme\\s*\\.\\s*dark\\s*\\?(?![?.])")), QStringLiteral("Theme.dark ?")},
    };
    // The binding's expression runs to the end of its line or statement.
    static const QRegularExpression pixelSize(QStringLiteral("\\bfont\\s*\\.\\s*pixelSize\\s*:([^;\\n]*)"));

    const Split parts = split(qml);
    QList<Finding> findings;
    for (const StringLiteral &string : parts.strings) {
        if (colour.match(string.text).hasMatch())
            findings.append({lineAt(qml, string.offset), QStringLiteral("colour literal")});
    }
    for (const auto &[pattern, what] : shapes) {
        auto it = pattern.globalMatch(parts.code);
        while (it.hasNext())
            findings.append({lineAt(qml, it.next().capturedStart()), what});
    }
    auto sizes = pixelSize.globalMatch(parts.code);
    while (sizes.hasNext()) {
        const auto match = sizes.next();
        if (givesLiteralSize(match.captured(1)))
            findings.append({lineAt(qml, match.capturedStart()), QStringLiteral("literal font.pixelSize")});
    }
    // The findings were gathered pattern by pattern, so they are put in line order here. A stable
    // sort keeps those on the same line in the order of the passes: colour literals, then shapes,
    // then sizes.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding &a, const Finding &b) { return a.line < b.line; });
    return findings;
}

} // namespace lanmere::testing
