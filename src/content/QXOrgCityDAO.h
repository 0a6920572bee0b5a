#pragma once
#include <QList>
#include <QString>
#include <optional>
#include "QXBaseDAO.h"
#include "QXOrgCity.h"
#include "QXStatementRunner.h"

// Data access of the local supply-organisation table ORGCITY. Made for each use.
//
//   if (auto org = QXOrgCityDAO().GetCityByOrg(cons.ORGNO())) {
//       cons.setORGNAME(org->ORGNAME());
//       cons.setBLONGCITY(org->BELONGCITY());
//   }
class QXOrgCityDAO : public QXBaseDAO {
    Q_OBJECT
public:
    explicit QXOrgCityDAO(QObject* parent = nullptr);

    // The organisation an organisation number belongs to. The key is the number's first
    // 5 characters when they read as 99422 or more or the number has exactly 5; else its
    // first 7. Nothing when no row matches or the number is too short for its key.
    std::optional<QXOrgCity> GetCityByOrg(const QString& orgNo);
    // The lookup key of a number as above; null when there is none.
    static QString lookupKey(const QString& orgNo);

    // Applies one organisation of the content service: a held number is updated when its
    // USE_STATE is "1" and removed otherwise; a new number is added.
    void InsertValue(const QXOrgCity& org);
    // The same on a given statement runner (inside the content download's transaction).
    static void InsertValue(const QXOrgCity& org, QXStatementRunner& sql);

    // All organisations for parent "00000", else those under the parent; table order.
    QList<QXOrgCity> GetAllConditionOrg(const QString& porgNo);
    // All organisations for parent "00000", else the one of that parent and number.
    QList<QXOrgCity> GetFirstOrg(const QString& porgNo, const QString& selfNo);

    static constexpr const char* RootOrg = "00000";

private:
    QList<QXOrgCity> select(const QString& where, const QVariantList& binds);
};
