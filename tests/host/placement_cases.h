#pragma once

// The first window's native geometry at the usual monitor DPIs: the logical (10, 10)
// 1280 x 720 scaled by DPI / 96, each value truncated toward zero. Shared by the native test
// and the Windows layer's probe, so both run one table. No Qt.

struct PlacementCase
{
    unsigned dpi;
    int x, y, width, height;
};

inline constexpr PlacementCase kPlacementCases[] = {
    {96, 10, 10, 1280, 720},
    {120, 12, 12, 1600, 900},
    {144, 15, 15, 1920, 1080},
    {168, 17, 17, 2240, 1260},
};
