#include <QDate>
#include "AppDelegate.h"
#include "HistoryUseEleViewController.h"
#include "PageBench.h"
#include "QXConsBillViewController.h"
#include "QXConsReadHisDAONew.h"
#include "QXNetRequest.h"
#include "QXQxUser.h"
#include "QXQxUserDAO.h"
#include "Strings.h"

namespace {

// A signed-in account with one bound number of a meter without data collection (so the
// page asks nothing) and six stored months, and a REST base nobody listens on.
void signedInWithMonths() {
    pf::Strings::setOverride(QString::fromLatin1(QXNetRequest::kDefaultRestBase), QStringLiteral("http://127.0.0.1:9/"));
    QXQxUserDAO users;
    QXQxUser user;
    user.setUSER_PHONE(QStringLiteral("13800138000"));
    users.insertObject(user);
    users.addConsNo(QStringLiteral("0101234567"), QStringLiteral("王建国"), QStringLiteral("1"), QString(),
                    QStringLiteral("9942101"), QString(), QString(), QStringLiteral("03"), QStringLiteral("00"));
    AppDelegate::App()->RecordConsno(QStringLiteral("0101234567"), QStringLiteral("王建国"), QStringLiteral("9942101"));
    QXConsReadHisDAONew months;
    const QDate now = QDate::currentDate();
    for (int k = 0; k < 6; ++k) {
        QXHisMeterRead m;
        m.setCONS_NO(QStringLiteral("0101234567"));
        m.setTHEDATE(now.addMonths(-k).toString(QStringLiteral("yyyyMM")));
        m.setREAD_TOTAL(QString::number(120 + 40 * k));
        months.insertReadObject(m);
    }
    // After the database exists: creating it ends any session.
    AppDelegate::App()->setSessionKey(QStringLiteral("bench-session"));
}

void BM_HistoryPage(benchmark::State& s) {
    benchPage(s, [] { return new HistoryUseEleViewController; }, signedInWithMonths);
}
BENCHMARK(BM_HistoryPage)->Unit(benchmark::kMillisecond);

void BM_BillsPage(benchmark::State& s) {
    benchPage(s, [] { return new QXConsBillViewController; }, signedInWithMonths);
}
BENCHMARK(BM_BillsPage)->Unit(benchmark::kMillisecond);

} // namespace
