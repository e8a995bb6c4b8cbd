#pragma once

#include <QList>
#include <QString>

namespace lanmere {

struct FAQItem
{
    QString question;
    QString answer;

    friend bool operator==(const FAQItem &, const FAQItem &) = default;
};

struct FAQCategory
{
    QString title;
    QString icon; // the client's icon name
    quint32 color = 0;
    QList<FAQItem> items;

    friend bool operator==(const FAQCategory &, const FAQCategory &) = default;
};

// The built-in help: six categories of questions in Simplified Chinese, with the service's
// display name in two answers.
namespace faq_catalog {

QList<FAQCategory> categories(const QString &displayName);
// The questions whose question or answer contains the query, ignoring the case of Latin
// letters; the query is taken as typed (a blank matches blanks). Empty categories drop out;
// an empty query keeps everything.
QList<FAQCategory> filtered(const QList<FAQCategory> &categories, const QString &query);

} // namespace faq_catalog

} // namespace lanmere
