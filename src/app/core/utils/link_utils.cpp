#include "link_utils.h"

#include <QObject>
#include <QPointer>

namespace lanmere {

namespace {

LinkUtils::Opener &installedOpener()
{
    static LinkUtils::Opener opener;
    return opener;
}

const QRegularExpression &schemeRegex()
{
    static const QRegularExpression scheme(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
    return scheme;
}

} // namespace

const QRegularExpression &LinkUtils::urlRegex()
{
    // Unicode properties, so that "\s" ends a link at every kind of white space (the
    // ideographic space U+3000 included) and does not swallow the Chinese text after it.
    static const QRegularExpression regex(QStringLiteral(R"(https?://[^\s<>]+|www\.[^\s<>]+)"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::UseUnicodePropertiesOption);
    return regex;
}

bool LinkUtils::containsLink(const QString &text)
{
    return urlRegex().match(text).hasMatch();
}

QList<LinkUtils::Span> LinkUtils::buildLinkText(const QString &text)
{
    QList<Span> spans;
    qsizetype plainFrom = 0;
    QRegularExpressionMatchIterator matches = urlRegex().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedStart() > plainFrom)
            spans.append({text.mid(plainFrom, match.capturedStart() - plainFrom), false});
        spans.append({match.captured(), true});
        plainFrom = match.capturedEnd();
    }
    if (plainFrom < text.size())
        spans.append({text.mid(plainFrom), false});
    return spans;
}

QString LinkUtils::withWebScheme(QString link)
{
    // The link pattern matches the scheme in any case; "HTTP://a.cn" must become
    // "http://a.cn", not "https://HTTP://a.cn".
    if (const QRegularExpressionMatch scheme = schemeRegex().match(link); scheme.hasMatch())
        link.replace(0, scheme.capturedLength(), scheme.captured().toLower());
    else
        link.prepend(QStringLiteral("https://"));
    return link;
}

QCoro::Task<> LinkUtils::openLink(QObject *context, QString link)
{
    const QPointer<QObject> mounted(context);
    link = withWebScheme(std::move(link));
    // A copy: replacing the opener while a page is open is safe.
    const Opener open = installedOpener();
    if (!mounted || !open)
        co_return;
    co_await open(mounted.data(), link);
}

void LinkUtils::setOpener(Opener opener)
{
    installedOpener() = std::move(opener);
}

} // namespace lanmere
