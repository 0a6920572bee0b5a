#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// One row of a drop-down selector: its title and whether it is chosen.
struct BillSelectModel {
    QString title;
    bool isSelected = false;

    // A row for each title, the first one chosen.
    static QList<BillSelectModel> firstChosen(const QStringList& titles) {
        QList<BillSelectModel> rows;
        for (const QString& title : titles) rows.append({title, rows.isEmpty()});
        return rows;
    }
};
