/*
 * Signs the demo account in for the customer-number page tests and gives them helpers that read
 * the bound-number list, report the requests the double received and bind generated customers.
 * SetUp runs the account base setup and stores the demo account. It then hands the session key to
 * both the application and the enterprise user defaults and inserts the three organisations into
 * ORGCITY. It clears the request log last, so each test sees only requests it caused.
 */
#include "CustomerNumberTestSupport.h"
#include "AppDelegate.h"
#include "QXConsBindingViewController.h"
#include "QXOrgCityDAO.h"
#include "QXUserDefault.h"
#include "TableView.h"
#include "Window.h"

void CustomerNumberPageTest::SetUp() {
    AccountPageTest::SetUp();
    // Kept in the fixture so tests can later look for this exact key, for example in logged text.
    sessionKey = demoSessionKey();
    storeDemoAccount();
    AppDelegate::App()->setSessionKey(sessionKey);
    QXUserDefault::sharedQXUserDefault().setSessionKey(sessionKey);
    // The organisations as the content service publishes them.
    const struct { const char* no; const char* city; const char* name; const char* parent; } orgs[] = {
        {"9942101", "中州市", "东城供电营业所", "99421"},
        {"9942002", "中州市", "西城供电营业所", "99420"},
        {"9942103", "中州市", "朝阳供电营业所", "99421"},
    };
    for (const auto& o : orgs) {
        QXOrgCity org(QString::fromUtf8(o.no), QString::fromUtf8(o.city), QString::fromUtf8(o.name),
                      QString::fromUtf8(o.parent));
        org.setUSE_STATE(QStringLiteral("1"));
        QXOrgCityDAO().InsertValue(org);
    }
    // Setup is over, so the requests it made are dropped; requestLines then reports only what the
    // test itself sent.
    service->clearRequests();
}

// Searches only inside the given cell, so a control with the same name in another row cannot
// match.
QWidget* CustomerNumberPageTest::inCell(pf::TableViewCell* cell, const char* name) {
    return pf::viewWithName(cell, QString::fromLatin1(name));
}

QStringList CustomerNumberPageTest::rowTexts() {
    QStringList out;
    auto* page = qobject_cast<QXConsBindingViewController*>(rootPage());
    // When the root page is not the bound-number list, the result is an empty list rather than a
    // crash.
    if (!page) return out;
    // Only visible cells are read, so rows scrolled out of view are not reported.
    for (pf::TableViewCell* cell : page->tbView()->visibleCells())
        out << QStringList{ui::text(inCell(cell, "lb_consno")), ui::text(inCell(cell, "lb_consname")),
                           ui::text(inCell(cell, "lb_orgname")), ui::text(inCell(cell, "lb_support"))}
                   .join(QLatin1Char('|'));
    return out;
}

QStringList CustomerNumberPageTest::requestLines(const QString& pathPrefix) const {
    QStringList out;
    for (const sd::Request& r : service->requestsTo(rest(pathPrefix)))
        out << QString::fromLatin1(r.method) + " " + r.path.mid(rest(QString()).size());
    return out;
}

QStringList CustomerNumberPageTest::bindCustomers(int n) {
    QStringList numbers;
    for (int i = 0; i < n; ++i) {
        // The index is padded to two digits: i = 3 gives "0107770003", while i = 100 would give
        // the longer "01077700100".
        const QString no = QStringLiteral("01077700%1").arg(i, 2, 10, QLatin1Char('0'));
        // Every generated customer belongs to 9942101, one of the organisations SetUp stored.
        account->addCustomer(no, QStringLiteral("客户%1").arg(i), QStringLiteral("9942101"), QStringLiteral("04"),
                             QStringLiteral("00"));
        numbers << no;
    }
    // The double is told about the binding only after every customer exists there.
    bindAtService(numbers);
    return numbers;
}
