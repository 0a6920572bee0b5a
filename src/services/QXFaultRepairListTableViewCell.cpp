/*
 * Builds a fault-list row from three caption and value label pairs and places them for the current
 * screen width when a record is set. The constructor only creates the six labels under the content
 * view. setFrItem gives each label its frame and text, so a cell is not laid out until setFrItem
 * runs, and a reused cell is laid out again on each call.
 */
#include "QXFaultRepairListTableViewCell.h"
#include "Font.h"
#include "Label.h"
#include "QXFaultRepairInform.h"
#include "Screen.h"
#include "ViewFrame.h"

namespace {
// Captions are grey and right-aligned so they end against their value, which starts at x 85;
// values are black and left-aligned.
pf::Label* makeLabel(QWidget* parent, const char* name, bool caption) {
    auto* label = new pf::Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(pf::systemFont(14));
    label->setTextColor(caption ? QColor(160, 160, 160) : QColor(Qt::black));
    label->setTextAlignment(caption ? Qt::AlignRight : Qt::AlignLeft);
    return label;
}
} // namespace

QXFaultRepairListTableViewCell::QXFaultRepairListTableViewCell(Style style, const QString& reuseIdentifier)
    : pf::TableViewCell(style, reuseIdentifier) {
    QWidget* content = contentView();
    lb_applytime_ = makeLabel(content, "lb_applytime", true);
    lb_reportPerson_ = makeLabel(content, "lb_reportPerson", true);
    lb_contactnumber_ = makeLabel(content, "lb_contactnumber", true);
    lb_applytimeValue_ = makeLabel(content, "lb_applytimeValue", false);
    lb_reportPersonValue_ = makeLabel(content, "lb_reportPersonValue", false);
    lb_contactnumberValue_ = makeLabel(content, "lb_contactnumberValue", false);
}

void QXFaultRepairListTableViewCell::setFrItem(const QXFaultRepairInform& item) {
    const double w = pf::Screen::width();
    // Rows sit 29 points apart (5, 34, 63) and are each 24 high. The value column runs from x 85
    // to 5 points short of the screen edge, so it is 230 wide on a 320-wide screen.
    const struct { pf::Label* caption; const char* text; pf::Label* value; const QString& shown; double y; } rows[] = {
        {lb_applytime_, "申请时间：", lb_applytimeValue_, item.fault_date, 5},
        {lb_reportPerson_, "报修人：", lb_reportPersonValue_, item.contact_person, 34},
        {lb_contactnumber_, "联系电话：", lb_contactnumberValue_, item.accountid, 63},
    };
    for (const auto& r : rows) {
        pf::setFrame(r.caption, 5, r.y, 80, 24);
        r.caption->setText(QString::fromUtf8(r.text));
        pf::setFrame(r.value, 85, r.y, w - 90, 24);
        r.value->setText(r.shown);
    }
    // Fixed at 92: the last row ends at 63 + 24 = 87, leaving 5 below it to match the 5 above the
    // first row.
    cheight_ = 92;
}
