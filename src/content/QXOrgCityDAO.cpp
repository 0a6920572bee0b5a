/*
 * Keeps the ORGCITY table through the base DAO's query and a statement runner. Every read goes
 * through select, which appends a WHERE clause with bound values to a fixed column list and builds
 * each row by position. That column list and the QXOrgCity constructor's order must stay aligned.
 */
#include "QXOrgCityDAO.h"
#include "QXIntValue.h"

namespace {
constexpr int kFiveCharacterFloor = 99422; // numbers from here on are matched by 5 characters
}

QXOrgCityDAO::QXOrgCityDAO(QObject* parent) : QXBaseDAO(parent) {}

QString QXOrgCityDAO::lookupKey(const QString& orgNo) {
    if (orgNo.size() < 5) return {};
    // The first five characters are read as an integer. "99430123" uses "99430"; "12345678" reads
    // 12345, has more than five characters, and uses "1234567"; "123456" fits neither and gets
    // null.
    const bool byFive = QXIntValue::of(QStringView(orgNo).left(5)) >= kFiveCharacterFloor || orgNo.size() == 5;
    if (byFive) return orgNo.left(5);
    return orgNo.size() >= 7 ? orgNo.left(7) : QString();
}

std::optional<QXOrgCity> QXOrgCityDAO::GetCityByOrg(const QString& orgNo) {
    const QString key = lookupKey(orgNo);
    if (key.isNull()) return std::nullopt;
    const QList<QXOrgCity> found = select(QStringLiteral(" WHERE ORGNO=? LIMIT 1"), {key});
    if (found.isEmpty()) return std::nullopt;
    return found.first();
}

void QXOrgCityDAO::InsertValue(const QXOrgCity& org) {
    QXStatementRunner sql(*this);
    InsertValue(org, sql);
}

void QXOrgCityDAO::InsertValue(const QXOrgCity& org, QXStatementRunner& sql) {
    // Presence decides first, so a new number is added whatever its USE_STATE. A held number sent
    // with "0" is deleted, and if it is sent again it is added back.
    if (!sql.exists(QStringLiteral("SELECT COUNT(*) FROM ORGCITY WHERE ORGNO=?"), {org.ORGNO()})) {
        sql.exec(QStringLiteral("INSERT INTO ORGCITY(ORGNO,BELONGCITY,ORGNAME,PORGNO) VALUES(?,?,?,?)"),
                 {org.ORGNO(), org.BELONGCITY(), org.ORGNAME(), org.PORGNO()});
    } else if (org.USE_STATE() == QLatin1String("1")) {
        sql.exec(QStringLiteral("UPDATE ORGCITY SET BELONGCITY=?,ORGNAME=?,PORGNO=? WHERE ORGNO=?"),
                 {org.BELONGCITY(), org.ORGNAME(), org.PORGNO(), org.ORGNO()});
    } else {
        sql.exec(QStringLiteral("DELETE FROM ORGCITY WHERE ORGNO=?"), {org.ORGNO()});
    }
}

QList<QXOrgCity> QXOrgCityDAO::GetAllConditionOrg(const QString& porgNo) {
    // The root number lists the whole table rather than the rows whose parent is "00000".
    if (porgNo == QLatin1String(RootOrg)) return select(QString(), {});
    return select(QStringLiteral(" WHERE PORGNO=?"), {porgNo});
}

QList<QXOrgCity> QXOrgCityDAO::GetFirstOrg(const QString& porgNo, const QString& selfNo) {
    if (porgNo == QLatin1String(RootOrg)) return select(QString(), {});
    return select(QStringLiteral(" WHERE PORGNO=? AND ORGNO=?"), {porgNo, selfNo});
}

QList<QXOrgCity> QXOrgCityDAO::select(const QString& where, const QVariantList& binds) {
    QList<QXOrgCity> out;
    for (const auto& row : exeQuery(QStringLiteral("SELECT ORGNO,BELONGCITY,ORGNAME,PORGNO FROM ORGCITY") + where, binds))
        out.append(QXOrgCity(row.text(0), row.text(1), row.text(2), row.text(3)));
    return out;
}
