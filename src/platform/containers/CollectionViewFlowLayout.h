#pragma once
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

namespace pf {

// A vertical flow of equally sized items, row by row, each section under its header.
// Items of a row are spread over the width between the section's insets, at least
// minimumInteritemSpacing apart; rows are minimumLineSpacing apart.
class CollectionViewFlowLayout {
public:
    QSizeF itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    QMarginsF sectionInset;
    QSizeF headerReferenceSize{0, 0}; // only the height counts: headers span the width

    struct Frames {
        QList<QRectF> headers;        // one per section (empty rectangles without a header height)
        QList<QList<QRectF>> items;   // per section
        QSizeF contentSize;
    };
    // The frames for a view `width` points wide holding itemCounts[s] items in section s.
    Frames layout(double width, const QList<int>& itemCounts) const;
    // Items that fit in one row.
    int itemsPerRow(double width) const;
};

} // namespace pf
