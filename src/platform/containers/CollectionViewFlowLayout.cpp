/*
 * Computes item frames for a vertical flow. itemsPerRow finds how many fixed-size items fit
 * between the insets. layout stacks each section as a header strip, the top inset, rows of items
 * and the bottom inset, adding each height to y, which ends as the content height.
 */
#include "CollectionViewFlowLayout.h"
#include <algorithm>
#include <cmath>

namespace pf {

namespace {
constexpr double kEpsilon = 1e-9; // W/4 items must still fit four to a row
}

int CollectionViewFlowLayout::itemsPerRow(double width) const {
    const double available = width - sectionInset.left() - sectionInset.right();
    const double step = itemSize.width() + minimumInteritemSpacing;
    if (step <= 0) return 1;
    // Adding one spacing to the width accounts for the last item, which has no gap after it.
    // Example: width 320, no insets, 50-point items, spacing 10 gives (320 + 10) / 60 = 5.5,
    // floored to 5. The result is never below 1, even when an item is wider than the view.
    return std::max(1, int(std::floor((available + minimumInteritemSpacing) / step + kEpsilon)));
}

CollectionViewFlowLayout::Frames CollectionViewFlowLayout::layout(double width, const QList<int>& itemCounts) const {
    Frames out;
    const int perRow = itemsPerRow(width);
    const double available = width - sectionInset.left() - sectionInset.right();
    // Leftover width is shared out between the gaps. With 5 per row in 320 points that is (320 -
    // 250) / 4 = 17.5 per gap, and never less than the minimum. A single item per row has no gap.
    const double spacing =
        perRow > 1 ? std::max(minimumInteritemSpacing, (available - perRow * itemSize.width()) / (perRow - 1)) : 0;
    const double headerHeight = std::max(0.0, headerReferenceSize.height()); // an unset size has none
    double y = 0;
    for (int count : itemCounts) {
        out.headers.append(QRectF(0, y, width, headerHeight));
        y += headerHeight + sectionInset.top();
        QList<QRectF> items;
        // Ceiling division: 7 items at 5 per row make 2 rows.
        const int rows = count > 0 ? (count + perRow - 1) / perRow : 0;
        for (int i = 0; i < count; ++i) {
            const int row = i / perRow, column = i % perRow;
            items.append(QRectF(sectionInset.left() + column * (itemSize.width() + spacing),
                                y + row * (itemSize.height() + minimumLineSpacing), itemSize.width(),
                                itemSize.height()));
        }
        // Line spacing falls only between rows, so an empty section adds just its header and
        // insets.
        if (rows > 0) y += rows * itemSize.height() + (rows - 1) * minimumLineSpacing;
        y += sectionInset.bottom();
        out.items.append(items);
    }
    out.contentSize = QSizeF(width, y);
    return out;
}

} // namespace pf
