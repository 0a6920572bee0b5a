/*
 * Builds the fixed 245-by-85 content of the outlet call-out: four stacked labels on the left, each
 * made by the local helper line, and a 40-point button on the right.
 */
#include "BusPointCell.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "ViewFrame.h"

namespace {
pf::Label* line(QWidget* parent, const char* name, double y, double size, bool bold, const QColor& colour) {
    auto* label = new pf::Label(QRectF(6, y, 190, 18), parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(bold ? pf::boldSystemFont(size) : pf::systemFont(size));
    label->setTextColor(colour);
    return label;
}
} // namespace

BusPointCell::BusPointCell(QWidget* parent) : pf::View(QRectF(0, 0, 245, 85), parent) {
    setObjectName(QStringLiteral("BusPointCell"));
    aliasLabel_ = line(this, "aliasLabel", 4, 14, true, QColor(0x22, 0x22, 0x22));
    speedLabel_ = line(this, "speedLabel", 24, 11, false, QColor(0x55, 0x55, 0x55));
    // This label may wrap onto two lines, so it is made 28 high instead of 18, and the next label
    // starts at 52 to clear it.
    speedLabel_->setNumberOfLines(2);
    pf::setHeight(speedLabel_, 28);
    degreeLabel_ = line(this, "degreeLabel", 52, 11, false, QColor(0x1f, 0x7f, 0xd1));
    nameLabel_ = line(this, "nameLabel", 67, 11, false, QColor(0x55, 0x55, 0x55));
    btnNav_ = new pf::Button(QRectF(201, 20, 40, 40), this);
    btnNav_->setObjectName(QStringLiteral("btnNav"));
}
