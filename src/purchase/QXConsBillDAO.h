#pragma once
#include "QXBaseDAO.h"

// The bills screen's own data-access object: it sends nothing (every request of the
// screen goes through the account's data access) and only carries the screen as listener.
class QXConsBillDAO : public QXBaseDAO {
    Q_OBJECT
public:
    explicit QXConsBillDAO(QObject* parent = nullptr) : QXBaseDAO(parent) {}
};
