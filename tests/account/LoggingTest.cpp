#include <QLoggingCategory>
#include "CustomerNumberTestSupport.h"
#include "QXNewBindingConsViewController.h"
#include "UiHelpers.h"

using sd::AccountService;

namespace {

QStringList& logged() {
    static QStringList lines;
    return lines;
}

// Everything the application logs during a login and a binding, with every one of its
// categories on, and whatever goes to the default category.
class LoggingTest : public CustomerNumberPageTest {
protected:
    void SetUp() override {
        logged().clear();
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            logged() << QString::fromLatin1(context.category ? context.category : "") + ": " + text;
        });
        // Every category of the application on (Qt's own, such as accessibility, are not ours).
        QLoggingCategory::setFilterRules(QStringLiteral("qx.*=true"));
        CustomerNumberPageTest::SetUp(); // signs the demo account in
    }
    void TearDown() override {
        CustomerNumberPageTest::TearDown();
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous_);
    }
    QtMessageHandler previous_ = nullptr;
};

} // namespace

TEST_F(LoggingTest, NoSessionKeyPasswordIdentityOrPhoneNumberOrCheckCodeIsLogged) {
    auto* page = open<QXNewBindingConsViewController>(QXNewBindingConsViewController::kIdentifier);
    ASSERT_TRUE(page);
    fill("tf_consno", AccountService::kFreeConsNo);
    ASSERT_TRUE(ui::tap("validateBtn"));
    ASSERT_TRUE(waitUntil([] { return !ui::alerts().isEmpty(); }));
    const QString code = account->bindCode(AccountService::kFreeConsNo);
    ASSERT_FALSE(code.isEmpty());
    closeAlerts();
    fill("tf_checkcode", code);
    tapAndAwait("btn_binding");
    ASSERT_TRUE(account->boundConsNos(AccountService::kDemoPhone).contains(AccountService::kFreeConsNo));

    const QString all = logged().join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("qx."))) << "the categories were on and said something";
    const QStringList secrets{sessionKey, AccountService::kDemoPassword, AccountService::kDemoCardId, code,
                              AccountService::kDemoPhone, AccountService::kFreeConsNo};
    for (const QString& secret : secrets) {
        ASSERT_FALSE(secret.isEmpty());
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString() << " in:\n" << all.toStdString();
    }
}
