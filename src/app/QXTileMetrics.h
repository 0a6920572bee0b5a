#pragma once

// The sizes of the tile pages, from the main screen: rows between the 64-point header
// and the 49-point tab bar, and icon sizes that shrink on a small screen (lower than 568).
struct QXTileMetrics {
    double W = 0;  // screen width
    double H = 0;  // screen height
    double B = 0;  // row height: (H - 64 - 49) / 4
    double R = 0;  // half a large icon
    double L = 0;  // half a small icon
    double C = 0;  // how far an icon sits above its cell's centre
    double K = 0;  // gap between an icon and its caption
    double F = 0;  // caption font size
    bool small = false;

    static QXTileMetrics current();
};
