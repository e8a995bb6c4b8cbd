#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <QCoroTask>

#include <functional>

class QObject;

namespace lanmere {

// Web links in message texts: finding them, cutting a text into plain and link runs for the
// bubbles, and opening one in the in-app browser.
class LinkUtils
{
public:
    // One run of a text: plain text, or a link that opens only through openLink(). Values,
    // never markup: a bubble shows them as plain text and styled runs.
    struct Span
    {
        QString text;
        bool isLink = false;

        friend bool operator==(const Span &, const Span &) = default;
    };

    // Shows the page for an http(s) URL over the context's window; completes when it closes.
    using Opener = std::function<QCoro::Task<>(QObject *context, QString url)>;

    // "https?://…" or "www.…" up to white space, "<" or ">", in any letter case. Compiled once.
    static const QRegularExpression &urlRegex();

    static bool containsLink(const QString &text);
    // The whole text in order, links between plain runs; no empty runs.
    static QList<Span> buildLinkText(const QString &text);

    // The link with a web scheme: an "http://" or "https://" in any letter case is written in
    // lower case, anything else gets "https://" in front. Nothing else of the text changes.
    static QString withWebScheme(QString link);

    // Opens the link over HTTPS unless it names http(s) itself, while the context still
    // lives (a null or destroyed context opens nothing); completes when the page closes.
    static QCoro::Task<> openLink(QObject *context, QString link);

    // The in-app browser, installed by the UI at start-up; without one nothing opens.
    static void setOpener(Opener opener);
};

} // namespace lanmere
