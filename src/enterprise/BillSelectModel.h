#pragma once
#include <QString>

// One row of a drop-down selector: its title and whether it is chosen.
struct BillSelectModel {
    QString title;
    bool isSelected = false;
};
