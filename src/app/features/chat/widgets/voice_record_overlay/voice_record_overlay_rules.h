#pragma once

#include <QList>
#include <QString>

namespace lanmere::voice_overlay {

// Elapsed whole seconds as "mm:ss"; the minutes are not limited to 59 ("65:00").
QString durationText(int seconds);

// One line of the level meter: where it stands and how long it is, centred vertically.
struct MeterLine
{
    double x = 0;
    double top = 0;
    double length = 0;
};

constexpr int kMeterLineCount = 5;
constexpr double kMeterLineWidth = 3;

// The meter's five lines on a canvas of `width` by `height` for a level of 0 to 1: the middle
// lines swing most, the outer ones half as much, each at least a fifth of the height.
QList<MeterLine> meterLines(double width, double height, double amplitude);

} // namespace lanmere::voice_overlay
