#pragma once
#include "MineCell.h"

// A service item of the service page: an icon and a title, like the "mine" rows.
class ServiceCell : public MineCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "ServiceCell";
    ServiceCell() : MineCell(QString::fromLatin1(kReuseIdentifier)) {}
};
