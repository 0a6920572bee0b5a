/*
 * Lays out five columns weighted 0.8, 0.8, 1.2, 1.2, 1.2 and fills them from a model. isMonth is
 * read inside setModel, so it must be set before the model is given.
 */
#include "DianLiangCell.h"
#include "QXTool.h"

DianLiangCell::DianLiangCell()
    : ColumnsCell(QString::fromLatin1(kReuseIdentifier), {"timeLabel", "typeLabel", "max", "avg", "min"}, {0.8, 0.8, 1.2, 1.2, 1.2}) {}

void DianLiangCell::setModel(const DLTypeModel& model) {
    model_ = model;
    const QString time = isMonth ? QXTool::dateToMonthWithISODateString(model.p_date)
                                 : QXTool::dateToDayWithISODateString(model.p_date);
    showTexts({time, model.elec_type, model.power_max, model.power_avg, model.power_min});
}
