#pragma once
#include <QPointer>
#include "TableViewCell.h"

struct QXFaultRepairInform;
namespace pf { class Label; }

// A row of the fault list: application time, reporter and contact telephone, each a
// grey right-aligned caption beside a black value. The cell does not keep the record.
class QXFaultRepairListTableViewCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "faultrepairCellidentifier";

    QXFaultRepairListTableViewCell(Style style, const QString& reuseIdentifier);

    // Lays the cell out for the screen width and shows the record.
    void setFrItem(const QXFaultRepairInform& item);
    double cheight() const { return cheight_; }

private:
    QPointer<pf::Label> lb_applytime_, lb_reportPerson_, lb_contactnumber_;
    QPointer<pf::Label> lb_applytimeValue_, lb_reportPersonValue_, lb_contactnumberValue_;
    double cheight_ = 0;
};
