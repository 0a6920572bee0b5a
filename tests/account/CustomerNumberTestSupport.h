#pragma once
#include <QStringList>
#include "AccountPagesTestSupport.h"

namespace pf {
class TableViewCell;
}

// The customer-number pages against the account double with the demo account signed
// in: its session key in the application and the enterprise session, its account row
// stored, and the supply organisations of the demo customers in ORGCITY.
class CustomerNumberPageTest : public AccountPageTest {
protected:
    void SetUp() override;

    // Binds these numbers to the demo account at the double.
    void bindAtService(const QStringList& consNos) { account->setBound(sd::AccountService::kDemoPhone, consNos); }
    // What the bound-number list's visible rows show: "number-label|name-label|org-label|state".
    static QStringList rowTexts();
    static QWidget* inCell(pf::TableViewCell* cell, const char* name);
    // Requests the double received on a path of the REST service, as "METHOD path".
    QStringList requestLines(const QString& pathPrefix) const;
    // Sets the account's bound numbers and their customers at the double: n numbers.
    QStringList bindCustomers(int n);

    QString sessionKey;
};
