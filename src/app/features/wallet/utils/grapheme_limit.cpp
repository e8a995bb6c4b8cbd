/*
 * Steps through a text's grapheme boundaries with Qt's finder, either to find where to cut it or
 * to count the steps.
 */
#include "features/wallet/utils/grapheme_limit.h"

#include <QTextBoundaryFinder>

namespace lanmere {

QString keepGraphemes(const QString &text, int max)
{
    if (text.size() <= max)
        return text; // never more clusters than UTF-16 units
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int kept = 0; kept < max; ++kept) {
        const qsizetype next = clusters.toNextBoundary();
        if (next < 0)
            return text;
        // An offset in UTF-16 units, so the cut never splits a cluster; with `max` 0 it stays 0
        // and the result is empty.
        end = next;
    }
    return text.left(end);
}

int countGraphemes(const QString &text)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (clusters.toNextBoundary() > 0)
        ++count;
    return count;
}

} // namespace lanmere
