/*
 * Looks through C++ source text for co_await expressions that also build a temporary of interest
 * in the same full-expression: a lambda capturing by value, or a braced aggregate with a member
 * that needs destroying. Both passes first blank comments and literals without moving a character,
 * then walk the text by brackets through Code. learn() collects enums, aliases and struct members
 * into sets that scan() only reads, so the sources declaring the types have to be learned before
 * the sources using them are scanned. Types are keyed by unqualified name, and a member type
 * nobody taught the scanner counts as having a destructor.
 */
#include "coroutine_shape_scanner.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace lanmere::testing {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Types that never have a destructor of their own.
const QSet<QString> &plainTypes()
{
    // Looked up one word at a time with any qualification cut off, so `unsigned long` passes
    // because both words are here, and `std::size_t` passes as `size_t`.
    static const QSet<QString> types{
        "bool", "char", "signed", "unsigned", "short", "int", "long", "float", "double", "auto",
        "wchar_t", "char8_t", "char16_t", "char32_t", "size_t", "ptrdiff_t", "intptr_t", "uintptr_t",
        "int8_t", "int16_t", "int32_t", "int64_t", "uint8_t", "uint16_t", "uint32_t", "uint64_t",
        "qsizetype", "qint8", "qint16", "qint32", "qint64", "quint8", "quint16", "quint32", "quint64",
        "qreal", "uint", "ushort", "ulong", "uchar", "qintptr", "quintptr", "nullptr_t", "QChar",
        "QPoint", "QPointF", "QSize", "QSizeF", "QRect", "QRectF", "QMargins", "QColor", "QDate", "QTime"};
    return types;
}

// Walks a code-only text (see CoroutineShapeScanner::codeOnly) by brackets and words.
class Code
{
public:
    // lambdaAt() reads only the text, so it can run before the two containers are filled.
    // isBlock() and fullExpression() depend on them, which is why every lambda is located up
    // front.
    explicit Code(const QString &text) : t(text)
    {
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t[i] == QLatin1Char('[')) {
                if (const auto lambda = lambdaAt(i))
                    lambdas.emplace(i, *lambda);
            }
        }
        for (const auto &[introducer, lambda] : lambdas)
            lambdaBodies.insert(lambda.bodyStart);
    }

    struct Lambda
    {
        // Positions of the `]` ending the captures, of the body's `{` and of its matching `}`.
        qsizetype captureEnd;
        qsizetype bodyStart;
        qsizetype bodyEnd;
    };

    // A reference, not a copy: the string must outlive this object and stay unchanged, since all
    // stored positions index into it.
    const QString &t;
    std::map<qsizetype, Lambda> lambdas; // by the position of '['
    // Positions of the `{` of each lambda body, for telling a body from a braced object without
    // searching the map.
    QSet<qsizetype> lambdaBodies;

    // Looks strictly before `i` and gives a negative position when only spaces precede it.
    // nextSignificant() differs: it may return `i` itself, and gives the text's size when nothing
    // follows.
    qsizetype prevSignificant(qsizetype i) const
    {
        --i;
        while (i >= 0 && t[i].isSpace())
            --i;
        return i;
    }

    qsizetype nextSignificant(qsizetype i) const
    {
        while (i < t.size() && t[i].isSpace())
            ++i;
        return i;
    }

    // Accepts the negative result of prevSignificant(): the loop does not run and the word is
    // empty. It is also empty when `end` is on a character that is not part of a word.
    QString wordEndingAt(qsizetype end) const
    {
        qsizetype begin = end;
        while (begin > 0 && isWordChar(t[begin - 1]))
            --begin;
        return end >= 0 && isWordChar(t[end]) ? t.mid(begin, end - begin + 1) : QString();
    }

    QString wordBefore(qsizetype i) const { return wordEndingAt(prevSignificant(i)); }

    QString wordAt(qsizetype i) const
    {
        qsizetype end = i;
        while (end < t.size() && isWordChar(t[end]))
            ++end;
        return t.mid(i, end - i);
    }

    // Counts only the bracket kind found at `open`, ignoring the others, and returns -1 when the
    // text ends first. `open` has to be on a bracket, because anything that is not `(`, `[` or `<`
    // is paired with `}`.
    qsizetype matchClose(qsizetype open) const
    {
        const QChar o = t[open];
        const QChar c = o == QLatin1Char('(') ? QLatin1Char(')')
                      : o == QLatin1Char('[') ? QLatin1Char(']')
                      : o == QLatin1Char('<') ? QLatin1Char('>')
                                              : QLatin1Char('}');
        int depth = 0;
        for (qsizetype i = open; i < t.size(); ++i) {
            if (t[i] == o)
                ++depth;
            else if (t[i] == c && --depth == 0)
                return i;
        }
        return -1;
    }

    // The mirror of matchClose(), without angle brackets: any character other than `)` and `]` is
    // treated as a closing brace.
    qsizetype matchOpen(qsizetype close) const
    {
        const QChar c = t[close];
        const QChar o = c == QLatin1Char(')') ? QLatin1Char('(') : c == QLatin1Char(']') ? QLatin1Char('[') : QLatin1Char('{');
        int depth = 0;
        for (qsizetype i = close; i >= 0; --i) {
            if (t[i] == c)
                ++depth;
            else if (t[i] == o && --depth == 0)
                return i;
        }
        return -1;
    }

    // Decides whether the `[` at `open` introduces a lambda, first by what stands before it and
    // then by whether a body can be reached after it. Any doubt gives nullopt, and the bracket is
    // then treated as an ordinary one.
    std::optional<Lambda> lambdaAt(qsizetype open) const
    {
        if (open + 1 < t.size() && t[open + 1] == QLatin1Char('['))
            return std::nullopt; // an attribute
        const qsizetype before = prevSignificant(open);
        if (before >= 0) {
            const QChar c = t[before];
            static const QSet<QString> leading{"return", "co_return", "co_await", "co_yield", "case"};
            if (c == QLatin1Char('[') || c == QLatin1Char(')') || c == QLatin1Char(']'))
                return std::nullopt; // an attribute or a subscript
            // A name before the bracket makes it a subscript (`items[0]`) or a structured binding
            // (`auto [a, b]`). The keywords above are the words after which an expression, and so
            // a lambda, can start.
            if (isWordChar(c) && !leading.contains(wordEndingAt(before)))
                return std::nullopt;
        }
        const qsizetype close = matchClose(open);
        if (close < 0)
            return std::nullopt;
        qsizetype i = nextSignificant(close + 1);
        if (i < t.size() && t[i] == QLatin1Char('<')) {
            const qsizetype templateEnd = matchClose(i);
            if (templateEnd < 0)
                return std::nullopt;
            i = nextSignificant(templateEnd + 1);
        }
        // The parameter list is optional: `[x] { ... }` goes straight on to the body.
        if (i < t.size() && t[i] == QLatin1Char('(')) {
            const qsizetype paramsEnd = matchClose(i);
            if (paramsEnd < 0)
                return std::nullopt;
            i = nextSignificant(paramsEnd + 1);
        }
        // Specifiers and a trailing return type, up to the body.
        while (i < t.size() && t[i] != QLatin1Char('{')) {
            const QString word = wordAt(i);
            if (word == "mutable" || word == "constexpr" || word == "consteval" || word == "static") {
                i = nextSignificant(i + word.size());
            } else if (word == "noexcept") {
                i = nextSignificant(i + word.size());
                if (i < t.size() && t[i] == QLatin1Char('('))
                    i = nextSignificant(matchClose(i) + 1);
            } else if (t.mid(i, 2) == QLatin1String("->")) {
                // Skips the return type up to a character that cannot belong to it. Commas inside
                // angle brackets are passed over, so `-> std::map<int, QString> {` stops at the
                // brace. Stopping at `;`, `)` or `,` instead sends the outer loop to its last
                // branch, which rejects the lambda.
                int angles = 0;
                for (i += 2; i < t.size(); ++i) {
                    if (t[i] == QLatin1Char('<'))
                        ++angles;
                    else if (t[i] == QLatin1Char('>'))
                        --angles;
                    else if (angles == 0 && (t[i] == QLatin1Char('{') || t[i] == QLatin1Char(';')
                                             || t[i] == QLatin1Char(')') || t[i] == QLatin1Char(',')))
                        break;
                }
            } else {
                return std::nullopt;
            }
        }
        if (i >= t.size())
            return std::nullopt;
        const qsizetype bodyEnd = matchClose(i);
        if (bodyEnd < 0)
            return std::nullopt;
        return Lambda{close, i, bodyEnd};
    }

    // Splits the capture list at its outermost commas, then looks for a part that is neither
    // empty, `this` nor led by `&`. `[this, &a, b = f(x, y)]` gives three parts, and the third
    // makes the answer true; the comma inside `f(x, y)` does not split because depth is 1 there.
    // `=` and `*this` count as by value too.
    bool capturesByValue(qsizetype introducer, const Lambda &lambda) const
    {
        const QString captures = t.mid(introducer + 1, lambda.captureEnd - introducer - 1);
        int depth = 0;
        QString current;
        QStringList parts;
        for (const QChar c : captures) {
            if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[') || c == QLatin1Char('<'))
                ++depth;
            else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']') || c == QLatin1Char('>'))
                --depth;
            if (c == QLatin1Char(',') && depth == 0) {
                parts.append(current.trimmed());
                current.clear();
            } else {
                current.append(c);
            }
        }
        parts.append(current.trimmed());
        return std::any_of(parts.cbegin(), parts.cend(), [](const QString &part) {
            return !part.isEmpty() && part != QLatin1String("this") && !part.startsWith(QLatin1Char('&'));
        });
    }

    // The text from the last statement boundary before `at` (after `;`, `{`, `}`).
    QString statementHead(qsizetype at) const
    {
        qsizetype i = at - 1;
        while (i >= 0 && t[i] != QLatin1Char(';') && t[i] != QLatin1Char('{') && t[i] != QLatin1Char('}'))
            --i;
        // Whitespace is collapsed so that the anchored pattern in isBlock() can match from the
        // first character, even for a head spread over several lines.
        return t.mid(i + 1, at - i - 1).simplified();
    }

    // Walks back over characters that can spell a type until it meets `->`. For `auto f() ->
    // QList<int> {` it starts at the last `>`, passes the type and finds the arrow; for `x =
    // QList<int>{` it stops at `=` and answers false.
    bool followsTrailingReturnType(qsizetype from) const
    {
        for (qsizetype i = from; i > 0; --i) {
            const QChar c = t[i];
            if (c == QLatin1Char('>') && t[i - 1] == QLatin1Char('-'))
                return true;
            if (!(isWordChar(c) || c.isSpace() || c == QLatin1Char(':') || c == QLatin1Char('<') || c == QLatin1Char('>')
                  || c == QLatin1Char(',') || c == QLatin1Char('*') || c == QLatin1Char('&')))
                return false;
        }
        return false;
    }

    // A block (function, control statement, type or namespace body, lambda body) rather
    // than the braces of an object built in place.
    bool isBlock(qsizetype open) const
    {
        // Comes first because the rules below would misjudge some bodies: in `[x] { ... }` the
        // brace follows a `]`, which would end in false.
        if (lambdaBodies.contains(open))
            return true;
        const qsizetype before = prevSignificant(open);
        if (before < 0)
            return true;
        // A lone colon ends a label, such as `case 1:` or `public:`, so a block may follow; the
        // second colon of `::` does not count.
        const QChar c = t[before];
        if (c == QLatin1Char(')') || c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}')
            || (c == QLatin1Char(':') && (before == 0 || t[before - 1] != QLatin1Char(':'))))
            return true;
        if (isWordChar(c)) {
            static const QSet<QString> blockWords{"else", "do", "try", "const", "override", "final", "noexcept", "mutable"};
            static const QSet<QString> valueWords{"return", "co_return", "co_yield", "co_await"};
            const QString word = wordEndingAt(before);
            if (blockWords.contains(word))
                return true;
            if (valueWords.contains(word))
                return false;
        }
        // A name before the brace fits both `struct Foo {` and `Foo{`. The start of the statement
        // tells them apart, or a trailing return type, as in `-> Foo {`.
        if (isWordChar(c) || c == QLatin1Char('>')) {
            static const QRegularExpression typeHead(
                QStringLiteral(R"(^(template\s*<.*>\s*)?((inline\s+)?namespace|struct|class|union|enum|extern)\b)"));
            return typeHead.match(statementHead(open)).hasMatch() || followsTrailingReturnType(before);
        }
        return false;
    }

    // The type named just before the braces of an object built in place, without its
    // template arguments and qualification; empty for a bare braced list.
    QString typeBefore(qsizetype open) const
    {
        // Template arguments are skipped backwards to their opening `<`, and the word before that
        // is the name: `std::vector<int>{` gives `vector`. This matches the unqualified names
        // under which learn() stores types.
        qsizetype i = prevSignificant(open);
        if (i >= 0 && t[i] == QLatin1Char('>')) {
            int angles = 0;
            for (; i >= 0; --i) {
                if (t[i] == QLatin1Char('>'))
                    ++angles;
                else if (t[i] == QLatin1Char('<') && --angles == 0)
                    break;
            }
            i = prevSignificant(i);
        }
        return i >= 0 ? wordEndingAt(i) : QString();
    }

    // The full-expression around the co_await at `at`.
    std::pair<qsizetype, qsizetype> fullExpression(qsizetype at) const
    {
        // Walks back to the start, then forward from the co_await to the end, and returns a
        // half-open range. In `g(co_await f(), T{x});` the backward walk leaves g's parenthesis,
        // so outward is 1. Going forward, that `)` takes depth to -1, which is still allowed, and
        // the `;` at depth -1 ends the range. `T{x}` is therefore inside it, though it comes after
        // the co_await.
        qsizetype start = 0;
        int depth = 0;
        int outward = 0; // enclosing brackets that belong to the expression
        for (qsizetype i = at - 1; i >= 0; --i) {
            const QChar c = t[i];
            if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
                ++depth;
            } else if (c == QLatin1Char('}')) {
                // Within a group already entered from its right end, a brace is just more nesting.
                if (depth > 0) {
                    ++depth;
                    continue;
                }
                // At the outer level, a block that closed here belongs to an earlier statement, so
                // the expression begins after it. A lambda body or a braced object is part of the
                // expression and is jumped over whole, semicolons included.
                const qsizetype open = matchOpen(i);
                if (open < 0 || (isBlock(open) && !lambdaBodies.contains(open))) {
                    start = i + 1;
                    break;
                }
                i = open;
            } else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
                if (depth > 0) {
                    --depth;
                    continue;
                }
                // A condition is a full-expression of its own, and so is a statement at the start
                // of a block. outward is not raised for these, so in `if (co_await x)` the forward
                // walk takes depth to -1 at the `)` and ends there.
                static const QSet<QString> conditions{"if", "while", "for", "switch"};
                if ((c == QLatin1Char('(') && conditions.contains(wordBefore(i))) || (c == QLatin1Char('{') && isBlock(i))) {
                    start = i + 1;
                    break;
                }
                ++outward;
            } else if (c == QLatin1Char(';') && depth == 0) {
                start = i + 1;
                break;
            }
        }
        qsizetype end = t.size();
        depth = 0;
        for (qsizetype i = at; i < t.size(); ++i) {
            const QChar c = t[i];
            if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
                ++depth;
            } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
                if (--depth < -outward) {
                    end = i;
                    break;
                }
            } else if (c == QLatin1Char(';') && depth == -outward) {
                end = i;
                break;
            }
        }
        return {start, end};
    }
};

} // namespace

// Replaces characters with spaces and keeps newlines, so the result has the same length and line
// breaks as the source, and a position or line number in one holds in the other. Decisions are
// read from `source` while only the copy `t` is written, so blanking cannot change how later
// characters are understood.
QString CoroutineShapeScanner::codeOnly(const QString &source)
{
    QString t = source;
    const qsizetype n = t.size();
    auto blank = [&t](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k) {
            if (t[k] != QLatin1Char('\n'))
                t[k] = QLatin1Char(' ');
        }
    };
    bool lineStart = true;
    for (qsizetype i = 0; i < n;) {
        const QChar c = source[i];
        const QChar next = i + 1 < n ? source[i + 1] : QChar();
        if (c == QLatin1Char('\n')) {
            lineStart = true;
            ++i;
            continue;
        }
        // Preprocessor directives go as a whole, including lines continued with a backslash; macro
        // bodies often hold unbalanced brackets that would upset the matching.
        if (lineStart && c == QLatin1Char('#')) {
            qsizetype end = i;
            while (end < n && (source[end] != QLatin1Char('\n') || source[end - 1] == QLatin1Char('\\')))
                ++end;
            blank(i, end);
            i = end;
            continue;
        }
        if (!c.isSpace())
            lineStart = false;
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            qsizetype end = source.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype end = source.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('"') && i > 0 && source[i - 1] == QLatin1Char('R')) {
            // The closing mark is built from the raw string's own delimiter: `R"x(` ends only at
            // `)x"`, so a plain `)"` in the text does not end it.
            const qsizetype paren = source.indexOf(QLatin1Char('('), i);
            const QString closing = QLatin1Char(')') + source.mid(i + 1, paren - i - 1) + QLatin1Char('"');
            qsizetype end = source.indexOf(closing, paren);
            end = end < 0 ? n : end + closing.size();
            blank(i + 1, end - 1);
            // A single quote after a digit is a digit separator, as in `1'000`, and does not open
            // a character literal.
            i = end;
        } else if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && !(i > 0 && source[i - 1].isDigit()))) {
            qsizetype end = i + 1;
            // A backslash takes the next character with it, so `\"` does not end the literal. That
            // step can pass the end of the text, hence the clamp below. A newline also stops the
            // search, which limits an unclosed quote to its line.
            while (end < n && source[end] != c && source[end] != QLatin1Char('\n'))
                end += source[end] == QLatin1Char('\\') ? 2 : 1;
            end = std::min(end, n - 1);
            blank(i + 1, end);
            i = end + 1;
        } else {
            ++i;
        }
    }
    return t;
}

// Adds to what earlier calls collected, so it can be called once for each source.
void CoroutineShapeScanner::learn(const QString &source)
{
    const QString t = codeOnly(source);
    const Code code(t);

    static const QRegularExpression enumPattern(QStringLiteral(R"(\benum\s+(?:class\s+|struct\s+)?(\w+))"));
    for (const auto &match : enumPattern.globalMatch(t))
        m_enums.insert(match.captured(1));
    static const QRegularExpression aliasPattern(QStringLiteral(R"(\busing\s+(\w+)\s*=\s*([^;]+);)"));
    for (const auto &match : aliasPattern.globalMatch(t))
        m_aliases.insert(match.captured(1), match.captured(2).simplified());

    // The optional `enum` is captured so that `enum class X {` can be told from a class and
    // skipped. A match ends at the opening brace, so the search goes on inside the body and nested
    // types are learned on their own.
    static const QRegularExpression typePattern(QStringLiteral(R"((\benum\s+)?\b(struct|class)\s+(\w+)(\s+final)?\s*(:[^;{()]*)?\{)"));
    static const QRegularExpression methodName(QStringLiteral(R"((~?\w+)\s*$)"));
    for (const auto &match : typePattern.globalMatch(t)) {
        if (!match.captured(1).isEmpty())
            continue;
        const QString name = match.captured(3);
        // A `class` is recorded without looking inside; only a `struct` has its members read.
        if (match.captured(2) == QLatin1String("class")) {
            m_withConstructors.insert(name);
            continue;
        }
        const qsizetype open = match.capturedEnd() - 1;
        const qsizetype close = code.matchClose(open);
        if (close < 0)
            continue;
        // Holds until a private or protected label, a virtual member or a constructor turns up.
        bool aggregate = true;
        QStringList members;
        QString statement;
        // Takes one member declaration, without its body, and either notes a member type, clears
        // the aggregate flag or ignores it.
        auto take = [&](QString text) {
            text = text.simplified();
            static const QRegularExpression access(QStringLiteral(R"(^(public|private|protected)\s*:\s*)"));
            // Labels end in no semicolon, so they arrive glued to the next declaration, and
            // several may stand in a row.
            for (auto label = access.match(text); label.hasMatch(); label = access.match(text)) {
                if (label.captured(1) != QLatin1String("public"))
                    aggregate = false;
                text = text.mid(label.capturedEnd());
            }
            static const QRegularExpression skipped(
                QStringLiteral(R"(^(static|using|typedef|friend|enum|struct|class|union|template|Q_\w+)\b)"));
            if (text.isEmpty() || skipped.match(text).hasMatch())
                return;
            if (text.contains(QLatin1String("virtual")))
                aggregate = false;
            // Operators leave early, since the `=`, `<` or `>` in their names would mislead the
            // counting below.
            if (text.contains(QLatin1String("operator")))
                return;
            // Without its initializer: what remains of a data member has no parentheses
            // outside template arguments.
            int angles = 0;
            // Whichever comes first outside angle brackets decides. `std::function<void(int)> f =
            // g(1)` reaches `=` first and is a data member; `Foo(int a = 0)` reaches `(` first and
            // is a function.
            qsizetype cut = text.size();
            qsizetype paren = -1;
            for (qsizetype k = 0; k < text.size(); ++k) {
                if (text[k] == QLatin1Char('<'))
                    ++angles;
                else if (text[k] == QLatin1Char('>'))
                    --angles;
                else if (angles == 0 && text[k] == QLatin1Char('=')) {
                    cut = k;
                    break;
                } else if (angles == 0 && text[k] == QLatin1Char('(') && paren < 0) {
                    paren = k;
                }
            }
            if (paren >= 0 && paren < cut) {
                // The pattern keeps the tilde, so `~Foo` differs from `Foo` and a destructor is
                // not mistaken for a constructor.
                if (methodName.match(text.left(paren)).captured(1) == name)
                    aggregate = false; // a constructor
                return;
            }
            // In `QString a, b` the first declarator is enough to give the type.
            QString declarator = text.left(cut).trimmed();
            angles = 0;
            for (qsizetype k = 0; k < declarator.size(); ++k) {
                if (declarator[k] == QLatin1Char('<'))
                    ++angles;
                else if (declarator[k] == QLatin1Char('>'))
                    --angles;
                else if (angles == 0 && declarator[k] == QLatin1Char(',')) {
                    declarator.truncate(k);
                    break;
                }
            }
            // Cuts off the name with its array bounds or bit-field width: `QString names[4]`
            // leaves `QString`, and `quint32 flags : 3` leaves `quint32`. A match at position 0
            // would leave no type, so it is ignored.
            static const QRegularExpression memberName(QStringLiteral(R"(\s*\b\w+\s*(\[[^\]]*\]\s*)*(:\s*\d+\s*)?$)"));
            const auto nameMatch = memberName.match(declarator);
            if (nameMatch.hasMatch() && nameMatch.capturedStart() > 0)
                members.append(declarator.left(nameMatch.capturedStart()).trimmed());
        };
        for (qsizetype k = open + 1; k < close; ++k) {
            const QChar c = t[k];
            if (c == QLatin1Char('{')) {
                const qsizetype end = code.matchClose(k);
                if (end < 0)
                    break;
                const qsizetype after = code.nextSignificant(end + 1);
                // Braces followed by `;` or `,` are a default value, as in `int a{3};`, and the
                // declaration carries on after them. A nested `struct X { ... };` takes the same
                // path, and take() then drops it by its first word.
                const bool initializer = after < close && (t[after] == QLatin1Char(';') || t[after] == QLatin1Char(','));
                k = end;
                if (!initializer) {
                    take(statement); // a function body ends its declaration
                    statement.clear();
                }
            } else if (c == QLatin1Char(';')) {
                take(statement);
                statement.clear();
            } else {
                statement.append(c);
            }
        }
        // Indexing creates the entry even for a struct without data members, which makes it a
        // known type with nothing to destroy. Structs of the same name in several places pool
        // their members.
        if (aggregate)
            m_aggregates[name].memberTypes.append(members);
        else
            m_withConstructors.insert(name);
    }
}

// Resolves a type step by step through qualifiers, arrays, aliases and aggregate members. The
// depth limit ends chains that lead back to themselves, such as an alias with its own name; giving
// up counts as having a destructor.
bool CoroutineShapeScanner::hasDestructor(const QString &type, int depth) const
{
    static const QRegularExpression qualifiers(QStringLiteral(R"(\b(const|volatile|mutable|constexpr|inline|static|typename)\b)"));
    QString plain = QString(type).remove(qualifiers).simplified();
    if (plain.isEmpty() || depth > 8)
        return true;
    int angles = 0;
    // Only marks outside angle brackets count: `Foo *` needs no destructor, while `QList<Foo *>`
    // is still a container.
    for (const QChar c : std::as_const(plain)) {
        if (c == QLatin1Char('<'))
            ++angles;
        else if (c == QLatin1Char('>'))
            --angles;
        else if (angles == 0 && (c == QLatin1Char('*') || c == QLatin1Char('&')))
            return false; // a pointer or a reference
    }
    if (plain.startsWith(QLatin1String("std::chrono::")) || plain.startsWith(QLatin1String("std::atomic")))
        return false;
    // An array is judged by its element. The greedy group runs to the last comma, so
    // `std::array<std::pair<int, int>, 4>` gives `std::pair<int, int>`.
    static const QRegularExpression arrayPattern(QStringLiteral(R"(^std::array\s*<(.*),[^,]*>$)"));
    if (const auto array = arrayPattern.match(plain); array.hasMatch())
        return hasDestructor(array.captured(1), depth + 1);
    const qsizetype templateStart = plain.indexOf(QLatin1Char('<'));
    const QString base = templateStart < 0 ? plain : plain.left(templateStart).trimmed();
    const QString last = base.mid(base.lastIndexOf(QLatin1String("::")) + (base.contains(QLatin1String("::")) ? 2 : 0));
    const QStringList words = base.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (std::all_of(words.cbegin(), words.cend(), [](const QString &word) {
            return plainTypes().contains(word.mid(word.lastIndexOf(QLatin1String("::")) + (word.contains(QLatin1String("::")) ? 2 : 0)));
        }))
        return false;
    if (m_enums.contains(last))
        return false;
    if (const auto alias = m_aliases.constFind(last); alias != m_aliases.cend())
        return hasDestructor(*alias, depth + 1);
    // A name also recorded as having constructors is ambiguous, so its member list is not relied
    // on and the cautious answer below applies.
    if (const auto aggregate = m_aggregates.constFind(last); aggregate != m_aggregates.cend() && !m_withConstructors.contains(last)) {
        return std::any_of(aggregate->memberTypes.cbegin(), aggregate->memberTypes.cend(),
                           [&](const QString &member) { return hasDestructor(member, depth + 1); });
    }
    return true; // unknown: counted as having one
}

bool CoroutineShapeScanner::isAggregateWithDestructor(const QString &name) const
{
    // The first test keeps out unknown types and bare braced lists, whose type name is empty;
    // hasDestructor() alone would answer true for them.
    return m_aggregates.contains(name) && hasDestructor(name);
}

QList<CoroutineShapeScanner::Finding> CoroutineShapeScanner::scan(const QString &source) const
{
    const QString t = codeOnly(source);
    const Code code(t);
    auto lineOf = [&t](qsizetype at) { return int(QStringView(t).left(at).count(QLatin1Char('\n'))) + 1; };

    std::map<qsizetype, QString> found; // by position, so each object is named once
    static const QRegularExpression awaitPattern(QStringLiteral(R"(\bco_await\b)"));
    for (const auto &match : awaitPattern.globalMatch(t)) {
        const qsizetype at = match.capturedStart();
        // `operator co_await` declares an operator and awaits nothing.
        if (code.wordBefore(at) == QLatin1String("operator"))
            continue;
        const auto [start, end] = code.fullExpression(at);
        for (qsizetype i = start; i < end; ++i) {
            if (t[i] == QLatin1Char('[')) {
                const auto lambda = code.lambdas.find(i);
                if (lambda == code.lambdas.end())
                    continue;
                if (code.capturesByValue(i, lambda->second))
                    found.emplace(i, QStringLiteral("a lambda capturing by value"));
                // A co_await inside that body is not lost: it has a match of its own, whose range
                // starts within the body.
                i = lambda->second.bodyEnd; // what the body builds is not part of this expression
            } else if (t[i] == QLatin1Char('{') && !code.isBlock(i)) {
                const QString type = code.typeBefore(i);
                const qsizetype first = code.nextSignificant(i + 1);
                // A list that begins with `.name` must initialize an aggregate, so it is reported
                // even when its type was never learned. If the type is known, the branches below
                // leave the decision to what learn() found.
                const bool designated = first + 1 < t.size() && t[first] == QLatin1Char('.') && isWordChar(t[first + 1]);
                if (isAggregateWithDestructor(type))
                    found.emplace(i, QStringLiteral("%1{...} built in place").arg(type));
                else if (designated && !m_aggregates.contains(type) && !m_withConstructors.contains(type))
                    found.emplace(i, QStringLiteral("a designated initializer"));
            }
        }
    }
    // The map is ordered by position, so findings come out in source order.
    QList<Finding> findings;
    for (const auto &[at, what] : found)
        findings.append({lineOf(at), what});
    return findings;
}

} // namespace lanmere::testing
