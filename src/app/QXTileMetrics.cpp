/*
 * Works out the tile layout sizes from the current screen. Icons, gaps and caption font shrink on
 * screens under 568 points tall.
 */
#include "QXTileMetrics.h"
#include "Screen.h"

QXTileMetrics QXTileMetrics::current() {
    QXTileMetrics m;
    m.W = pf::Screen::width();
    m.H = pf::Screen::height();
    // For example, H of 667 gives B = (667 - 113) / 4 = 138.5.
    m.B = (m.H - 64 - 49) / 4;
    m.small = m.H < 568;
    m.R = m.small ? 35 : 40;
    m.L = m.small ? 20 : 25;
    m.C = m.small ? 8 : 15;
    m.K = m.small ? 3 : 6;
    m.F = m.small ? 16 : 18;
    return m;
}
