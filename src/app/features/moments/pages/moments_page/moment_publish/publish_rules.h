#pragma once

#include <QSizeF>
#include <QString>

#include <optional>

namespace lanmere::moment_publish {

// The side of a picked image's tile on a page `pageWidth` wide: one image takes 70 % of the
// width less the margins and three quarters of that in height; two or four share a row in
// halves, any other count in thirds, each square and held to 80…150.
QSizeF imageTileSize(int count, qreal pageWidth);

// A topic typed into the sheet: trimmed and rid of every "#"; nothing when that leaves none.
std::optional<QString> customTopic(const QString &typed);

// A video's length as minutes and two-digit seconds ("1:15").
QString durationText(int seconds);

} // namespace lanmere::moment_publish
