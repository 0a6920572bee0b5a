/*
 * Drives the account data-access object against the account service double and checks three things
 * per test: the answer the listener hands the page ("success:" or "failed:" plus text), the
 * request the double recorded (method, path, header order, enciphered values) and the rows left in
 * the local tables. Each test gets a fresh DAO delegating to the fixture's one listener, so
 * successive await(listener) calls read that test's answers in order. The helpers wrap login, the
 * two-step bind (fetch a check code through a plain network request, then send the signed bind)
 * and reading back the stored numbers, distinguishing "no list" from an empty one.
 */
#include "AccountTestSupport.h"
#include "AlertView.h"
#include "QXBindingSign.h"
#include "QXNetRequest.h"
#include "QXQxUserDAO.h"
#include "Strings.h"

using sd::AccountService;

namespace {

// Every header login or bind may carry, in the service's order; headerOrder checks a request
// against these names, so the login expectations below leave out session_key and show that login
// never sends it.
const QStringList kLoginHeaders = {"pwd", "id", "verifycode", "token", "phonetype", "session_key"};
const QStringList kBindHeaders = {"consno", "consname", "tel", "certno", "querypwd", "session_key", "checkcode", "sign"};

class AccountDAOTest : public AccountServiceTest {
protected:
    void SetUp() override {
        AccountServiceTest::SetUp();
        // A new DAO per test wired to the fixture's listener, so no answer of an earlier test can
        // be awaited here.
        dao = std::make_unique<QXQxUserDAO>();
        dao->setDelegate(&listener);
    }
    void TearDown() override {
        dao.reset();
        AccountServiceTest::TearDown();
    }
    // The check code rides in USER_NAME and the device token in USER_DIVICETOKEN; code defaults to
    // empty text, which still sends an empty verifycode header, while token defaults to a null
    // string, which drops the token header altogether.
    QString login(const QString& phone, const QString& password, const QString& code = QStringLiteral(""),
                  const QString& token = QString()) {
        QXQxUser u;
        u.setUSER_PHONE(phone);
        u.setUSER_PASSWORD(password);
        u.setUSER_NAME(code);
        u.setUSER_DIVICETOKEN(token);
        dao->RequestQXUserN(u);
        return await(listener);
    }
    // A fresh SMS check code for binding, asked for as the binding page does.
    QString bindCode(const QString& consNo, const QString& key) {
        QXNetRequest request;
        RecordingListener l;
        request.setDelegate(&l);
        // The path is restBase + "b/" + number + "/" + the check-code signature, sent with the
        // session key; the reply only confirms the request, and the code itself is read from the
        // double with account->bindCode.
        request.RequestDataWithSessionKey(QXNetRequest::restBase() + "b/" + consNo + "/" + QXBindingSign::checkCodeSign(consNo), key);
        EXPECT_TRUE(await(l).startsWith("success:<?xml")) << l.answer().toStdString();
        return account->bindCode(consNo);
    }
    QString bind(const QString& consNo, const QString& code, const QString& key, const QString& sign = QString()) {
        // All unused fields are blank; without an explicit sign the helper signs number, code and
        // key correctly, so passing a sign lets a test send a wrong one.
        dao->BindingCons_V2(consNo, "", AccountService::kDemoPhone, "", "", key, code,
                            sign.isNull() ? QXBindingSign::bindSign(consNo, code, key) : sign, "");
        return await(listener);
    }
    QStringList storedConsNos() {
        // "<no list>" marks the DAO having no list at all, which an empty QStringList could not
        // tell apart from a list with no numbers.
        const auto conses = dao->resultConsSet();
        if (!conses) return {"<no list>"};
        QStringList out;
        for (const auto& c : *conses) out << c.CONSNO();
        return out;
    }

    RecordingListener listener;
    std::unique_ptr<QXQxUserDAO> dao;
};

} // namespace

TEST_F(AccountDAOTest, LoginSendsEncipheredNumberAndPasswordAndDeciphersTheReply) {
    // Fixing the next session key makes the answer predictable: the double replies expiry,
    // password and key, and the second value equals the enciphered pwd header exactly as it was
    // sent.
    account->setNextSessionKey("k-1");
    const QString answer = login(AccountService::kDemoPhone, AccountService::kDemoPassword, "", "<0a1b 2c3d>");
    ASSERT_EQ(service->requests().size(), 1);
    const sd::Request& r = *service->lastRequest();
    EXPECT_EQ(answer, "success:|20301231|" + r.header("pwd") + "|k-1");
    // The listener records "begin" before the answer, so the page is told a request started.
    EXPECT_EQ(listener.calls.first(), "begin");
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, rest("ulogin"));
    EXPECT_EQ(headerOrder(r, kLoginHeaders), QStringList({"pwd", "id", "verifycode", "token", "phonetype"}));
    // Deciphering both headers proves the password and the phone number travel enciphered, not in
    // plain text.
    EXPECT_EQ(decipher(r.header("pwd")), AccountService::kDemoPassword);
    EXPECT_EQ(decipher(r.header("id")), AccountService::kDemoPhone);
    EXPECT_TRUE(r.hasHeader("verifycode"));
    EXPECT_EQ(r.header("verifycode"), "");
    EXPECT_EQ(r.header("token"), "<0a1b 2c3d>");
    // The phone type header is a fixed "iPhone" whatever the device.
    EXPECT_EQ(r.header("phonetype"), "iPhone");

    // Without a device token there is no token header.
    login(AccountService::kDemoPhone, AccountService::kDemoPassword);
    EXPECT_EQ(headerOrder(*service->lastRequest(), kLoginHeaders), QStringList({"pwd", "id", "verifycode", "phonetype"}));
}

TEST_F(AccountDAOTest, LoginFailuresReachThePageAsTheServiceWordsThem) {
    const QString phone = AccountService::kDemoPhone;
    // An unknown number and a first wrong password come back as the service's bare result word.
    EXPECT_EQ(login("13911112222", "x1234567"), "success:usernotexist");
    EXPECT_EQ(login(phone, "wrong1"), "success:passwordisnotright");
    // From the second wrong password on, the service asks a check question (Base64 text).
    const QString second = login(phone, "wrong2");
    ASSERT_TRUE(second.startsWith("success:passwordisnotright|")) << second.toStdString();
    // The hint after the first "|" is Base64; its decoded text ends in "=?", the question the user
    // must answer.
    EXPECT_TRUE(QByteArray::fromBase64(second.section('|', 1).toLatin1()).endsWith("=?"));
    const QString badCode = login(phone, AccountService::kDemoPassword, "wrong");
    // A wrong answer to the question gives parametererror, still followed by "|" and more text.
    EXPECT_TRUE(badCode.startsWith("success:parametererror|")) << badCode.toStdString();
    // With the answer from verifyAnswer the login succeeds fully: three "|" separators before
    // expiry, password and key.
    EXPECT_EQ(login(phone, AccountService::kDemoPassword, account->verifyAnswer(phone)).count('|'), 3);
    // This loop and the next login make kWrongPasswordsBeforeLock wrong passwords after the
    // successful one; the account then locks, and even the right password gets the lock word.
    for (int i = 1; i < AccountService::kWrongPasswordsBeforeLock; ++i) login(phone, "wrong");
    EXPECT_EQ(login(phone, "wrong"), "success:lockedwithmaxerrorlogin");
    EXPECT_EQ(login(phone, AccountService::kDemoPassword), "success:lockedwithmaxerrorlogin");
}

TEST_F(AccountDAOTest, UnreadableLoginRepliesAnswerError) {
    // Three ways to be unreadable: well-formed XML that was never enciphered, enciphered text that
    // is not XML, and text that is not cipher text; each is scripted for one request and the
    // transport still counts as success, so the answer is "success:error".
    const QByteArray replies[] = {
        "<response><result>succeed</result><a>1</a><b>2</b><c>3</c></response>", // not enciphered
        encipher("not a document"),
        "%%%%",
    };
    for (const QByteArray& body : replies) {
        service->script("GET", rest("ulogin"), sd::Reply::text(body), 1);
        EXPECT_EQ(login(AccountService::kDemoPhone, AccountService::kDemoPassword), "success:error") << body.toStdString();
    }
}

TEST_F(AccountDAOTest, RegistrationCheckCodeArrivesDeciphered) {
    dao->RequestCheckCode_V1("13900139000");
    const QString answer = await(listener);
    // The deciphered six-character code equals the one the double issued for that number.
    EXPECT_EQ(answer, "success:" + account->registrationCode("13900139000"));
    EXPECT_EQ(answer.size(), QString("success:").size() + 6);
    const sd::Request& r = *service->lastRequest();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, rest("checkcode_en/13900139000"));
    // The check-code request sends none of the login headers; the number travels only in the path.
    EXPECT_TRUE(headerOrder(r, kLoginHeaders).isEmpty());

    dao->RequestCheckCode_V1(AccountService::kDemoPhone);
    EXPECT_EQ(await(listener), "success:parametererror"); // registered already
    dao->RequestCheckCode_V1("12345");
    EXPECT_EQ(await(listener), "success:<none>"); // "systemerror" is no cipher text
    // A reply that was never enciphered but carries a result word is handed on as that word.
    service->script("GET", rest("checkcode_en/13900139001"), sd::Reply::xml("<response><result>succeed</result></response>"), 1);
    dao->RequestCheckCode_V1("13900139001");
    EXPECT_EQ(await(listener), "success:succeed");
}

TEST_F(AccountDAOTest, RegistrationSendsTheWholeBodyEnciphered) {
    const QString phone = "13900139000";
    dao->RequestCheckCode_V1(phone);
    // The code is the part after the first ':' of "success:<code>".
    const QString code = await(listener).section(':', 1);
    QXQxUser user;
    // A name full of XML-special characters and quotes, so the later login proves they survived
    // escaping in the enciphered body.
    user.setUSER_NAME("李&<小>'明\"");
    user.setUSER_PHONE(phone);
    user.setUSER_DOCUMENTS("110101199001011234");
    user.setUSER_PASSWORD("abc12345");
    const QString xml = user.Getxmlstr("20240301120000", code, "");
    dao->RequestDataN(xml);
    EXPECT_EQ(await(listener), "success:succeed");
    const sd::Request& r = *service->lastRequest();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, rest("userreg"));
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
    // The whole POST body deciphers to exactly the XML built by Getxmlstr, with no form field name
    // around it.
    EXPECT_EQ(decipher(r.body), xml);
    EXPECT_EQ(login(phone, "abc12345").count('|'), 3); // the service read every value back

    dao->RequestDataN(xml); // registered now
    EXPECT_EQ(await(listener), "success:parametererror");
}

TEST_F(AccountDAOTest, LogoutAnswersNothingWhateverTheReply) {
    const QString key = demoSessionKey();
    for (int i = 0; i < 2; ++i) { // the second reply is "sessionisold"
        dao->RequestDataLogout(key);
        EXPECT_EQ(await(listener), "success:<none>");
        const sd::Request& r = *service->lastRequest();
        EXPECT_EQ(r.method, "DELETE");
        EXPECT_EQ(r.path, rest("logout"));
        EXPECT_EQ(r.header("session_key"), key.toUtf8());
    }
    // The double forgets the session key after logout.
    EXPECT_TRUE(account->sessionKeyOf(AccountService::kDemoPhone).isEmpty());
}

TEST_F(AccountDAOTest, BoundListReplacesTheStoredNumbers) {
    // The list is stored against the account row, so one must exist first (the table case without
    // an account gets no list).
    storeDemoAccount();
    const QString key = demoSessionKey();
    dao->RequestBindings(key);
    EXPECT_EQ(await(listener), "success:succeed");
    const sd::Request& r = *service->lastRequest();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, rest("cons"));
    EXPECT_EQ(r.header("session_key"), key.toUtf8());

    const auto conses = dao->resultConsSet(key);
    ASSERT_TRUE(conses);
    ASSERT_EQ(conses->size(), 2);
    const QXUserConsRela& a = conses->at(0);
    // Every stored row carries the stored account's USER_NO as text.
    const QString userNo = QString::number(dao->resultSet().first().USER_NO());
    EXPECT_EQ(QStringList({a.USERNO(), a.CONSNO(), a.CONSNAME(), a.ELECADDR(), a.ORGNO(), a.KGORGNO(), a.PREPAYMODE(),
                           a.REQUESTSATES(), a.ISDEFAULT(), a.RELAORDER()}),
              QStringList({userNo, AccountService::kPostpaidConsNo, AccountService::kDemoName,
                           "东城区和平里北街12号3单元401", "9942101", "994210101", "01", "03", "0", ""}));
    // Rows read back from the table have a positive row id, while freshly parsed rows have 0.
    EXPECT_GT(a.GetRowId(), 0);
    EXPECT_EQ(conses->at(1).CONSNO(), AccountService::kCardMeterConsNo);
    // Read independently: the missing kgorgno is stored as empty text, every row is ISDEFAULT "0".
    EXPECT_EQ(sql("select CONSNO, KGORGNO is null, KGORGNO, REQUESTE_STATE, ISDEFAULT from USER_CONS_RELA order by RELAID"),
              QStringList({"0101234567|0|994210101|03|0", "0109876543|0||09|0"}));

    // An expired session answers "sessionisold" and leaves the two stored numbers untouched.
    account->expireSessions();
    dao->RequestBindings(key);
    EXPECT_EQ(await(listener), "success:sessionisold");
    EXPECT_EQ(storedConsNos(), QStringList({AccountService::kPostpaidConsNo, AccountService::kCardMeterConsNo}));
}

TEST_F(AccountDAOTest, ListRepliesAndTheLocalTable) {
    struct Case { const char* name; QByteArray reply; bool withAccount; QString answer; QStringList stored; };
    const QByteArray twice = "<response><consnos><c><consno>0101234567</consno><consname>first</consname></c>"
                             "<c><consno>0105550123</consno></c><c><consno>0101234567</consno><consname>again</consname></c>"
                             "</consnos></response>";
    const Case cases[] = {
        {"a number twice is stored once", twice, true, "success:succeed", {"0101234567", "0105550123"}},
        {"an empty list empties the table", "<response><result>succeed</result><consnos/></response>", true, "success:succeed", {}},
        {"a bare succeed carries no list: the table stays", "<response><result>succeed</result></response>", true,
         "success:succeed", {"0101234567", "0109876543"}},
        {"no account row: no list at all", twice, false, "success:succeed", {"<no list>"}},
        {"unreadable reply", "<response>", true, "success:error", {"0101234567", "0109876543"}},
        {"a word alone leaves the table", "<response><result>systemerror</result></response>", true,
         "success:systemerror", {"0101234567", "0109876543"}},
    };
    for (const Case& c : cases) {
        // Clears the account and its numbers so each case starts from the same empty tables.
        dao->deleteAtRow(-1);
        if (c.withAccount) {
            storeDemoAccount();
            // Two numbers with every other field blank, the state the non-list replies must leave
            // behind.
            dao->addConsNo("0101234567", "", "", "", "", "", "", "", "");
            dao->addConsNo("0109876543", "", "", "", "", "", "", "", "");
        }
        // Each case's reply is scripted for exactly one request.
        service->script("GET", rest("cons"), sd::Reply::xml(c.reply), 1);
        dao->RequestBindings("any");
        EXPECT_EQ(await(listener), c.answer) << c.name;
        EXPECT_EQ(storedConsNos(), c.stored) << c.name;
        // With an account the table holds exactly the listed numbers; without one nothing is
        // written.
        EXPECT_EQ(sql("select count(*) from USER_CONS_RELA").value(0).toInt(), c.withAccount ? c.stored.size() : 0) << c.name;
    }
    // After the last case the first number's name is blank as addConsNo stored it; the reply with
    // the number twice then sets it to "first", so the first occurrence of a duplicate wins over
    // "again".
    EXPECT_EQ(dao->resultConsSet()->first().CONSNAME(), "");
    service->script("GET", rest("cons"), sd::Reply::xml(twice), 1);
    dao->RequestBindings("any");
    await(listener);
    EXPECT_EQ(dao->resultConsSet()->first().CONSNAME(), "first");
}

// Only a reply that carries the list replaces it.
TEST_F(AccountDAOTest, ABareSucceedToLoginLeavesTheStoredNumbers) {
    storeDemoAccount();
    dao->addConsNo("0101234567", "", "", "", "", "", "", "", "");
    // An enciphered reply holding only a result word and no list.
    service->script("GET", rest("ulogin"), sd::Reply::text(encipher("<response><result>succeed</result></response>")), 1);
    EXPECT_EQ(login(AccountService::kDemoPhone, AccountService::kDemoPassword), "success:succeed");
    EXPECT_EQ(storedConsNos(), QStringList("0101234567"));
}

TEST_F(AccountDAOTest, BindSendsTheSignedHeadersTheServiceVerifies) {
    storeDemoAccount();
    const QString key = demoSessionKey();
    const QString consNo = AccountService::kFreeConsNo;
    const QString code = bindCode(consNo, key);
    ASSERT_EQ(code.size(), 6);
    // Chooses a six-digit code that surely differs from the issued one.
    EXPECT_EQ(bind(consNo, "000000" == code ? "111111" : "000000", key), "success:parametererror|验证码不正确");
    // Signing with another key than the session's makes the double reject the signature.
    EXPECT_EQ(bind(consNo, code, key, QXBindingSign::bindSign(consNo, code, "other")), "success:parametererror|签名校验失败");
    EXPECT_EQ(bind(consNo, code, key), "success:succeed|succeed|绑定成功");
    const sd::Request& r = *service->lastRequest();
    EXPECT_EQ(r.method, "PUT");
    EXPECT_EQ(r.path, rest("cons_n/"));
    // All eight bind headers are sent, session_key and sign included, in exactly the listed order.
    EXPECT_EQ(headerOrder(r, kBindHeaders), kBindHeaders);
    EXPECT_EQ(r.header("consno"), consNo.toUtf8());
    EXPECT_EQ(r.header("tel"), AccountService::kDemoPhone.toUtf8());
    EXPECT_EQ(r.header("checkcode"), code.toUtf8());
    EXPECT_TRUE(r.body.isEmpty());
    // The double now lists the number as bound to the demo phone.
    EXPECT_TRUE(account->boundConsNos(AccountService::kDemoPhone).contains(consNo));

    EXPECT_EQ(bind(AccountService::kPostpaidConsNo, bindCode(AccountService::kPostpaidConsNo, key), key),
              "success:consnohasbinded|当前户号已绑定");
    // Five bound numbers make the double refuse a new one; the parser words that refusal as the
    // generic bind failure.
    account->setBound(AccountService::kDemoPhone, {"1", "2", "3", "4", "5"});
    EXPECT_EQ(bind(AccountService::kCardMeterConsNo, bindCode(AccountService::kCardMeterConsNo, key), key),
              "success:parametererror|绑定失败发生未知错误"); // hasmaxcons
    account->expireSessions();
    EXPECT_EQ(bind(consNo, code, key), "success:parametererror|绑定失败发生未知错误"); // sessionisold
}

TEST_F(AccountDAOTest, UnbindRemovesItsOwnRowOnSucceed) {
    storeDemoAccount();
    const QString key = demoSessionKey();
    // Fetching the list first puts the two numbers in the local table so the removal has a row to
    // delete.
    dao->RequestBindings(key);
    await(listener);
    dao->RemoveBindings(key, AccountService::kPostpaidConsNo);
    EXPECT_EQ(await(listener), "success:succeed");
    const sd::Request& r = *service->lastRequest();
    EXPECT_EQ(r.method, "DELETE");
    EXPECT_EQ(r.path, rest("cons/0101234567"));
    EXPECT_EQ(r.header("session_key"), key.toUtf8());
    EXPECT_EQ(storedConsNos(), QStringList({AccountService::kCardMeterConsNo})) << "the other number stays";
    // The double's bound list shrank too, not only the local table.
    EXPECT_EQ(account->boundConsNos(AccountService::kDemoPhone), QStringList({AccountService::kCardMeterConsNo}));

    dao->RequestBindings(key);
    await(listener);
    dao->RemoveBindings(key, AccountService::kPostpaidConsNo);
    // Removing the same number again answers "consnonotexist" and leaves the table as it was.
    EXPECT_EQ(await(listener), "success:consnonotexist");
    EXPECT_EQ(storedConsNos(), QStringList({AccountService::kCardMeterConsNo}));
}

TEST_F(AccountDAOTest, BillsReplyReachesThePageRaw) {
    const QString key = demoSessionKey();
    dao->ReuqestConsBill(key, AccountService::kPostpaidConsNo, "01");
    const QString answer = await(listener);
    const sd::Request& r = *service->lastRequest();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, rest("his/fee/0101234567"));
    EXPECT_EQ(headerOrder(r, {"session_key", "ftype"}), QStringList({"session_key", "ftype"}));
    EXPECT_EQ(r.header("ftype"), "01");
    // "success:" is stripped before parsing; the raw reply reaches the page unchanged.
    const auto bills = QXQxUserParser().ParseCOnsBills(answer.mid(QString("success:").size()).toUtf8());
    ASSERT_TRUE(bills);
    EXPECT_EQ(bills->status, "succeed");
    ASSERT_EQ(bills->details.size(), 5);
    // The demo's first payment: three months before the clock's, on the first.
    const QDate today = clock().now().date();
    EXPECT_EQ(bills->details[0].charge_date(),
              QDate(today.year(), today.month(), 1).addMonths(-3).toString("yyyyMM") + "01093015");
    EXPECT_EQ(bills->details[4].own_amt(), "71.85");

    dao->ReuqestConsBill(key, AccountService::kCardMeterConsNo, "03");
    // mid(8) drops "success:", which is eight characters long.
    EXPECT_EQ(QXQxUserParser().ParseCOnsBills(await(listener).mid(8).toUtf8())->details.size(), 2);
    account->expireSessions();
    dao->ReuqestConsBill(key, AccountService::kCardMeterConsNo, "03");
    EXPECT_EQ(QXQxUserParser().ParseCOnsBills(await(listener).mid(8).toUtf8())->status, "sessionisold");
}

TEST_F(AccountDAOTest, TheFirstRequestDecidesTheConnectionAlert) {
    // Every request's connection is closed, which the listener sees as status 0.
    service->script("*", rest("*"), sd::Reply::closeConnection());
    dao->RequestBindings("k");
    EXPECT_EQ(await(listener), "failed:0");
    dao->RequestQXUserN(QXQxUser());
    EXPECT_EQ(await(listener), "failed:0");
    // This DAO's first request was the bound list, and neither that nor the later login raised an
    // alert.
    EXPECT_TRUE(pf::AlertView::visibleAlerts().isEmpty());

    // A new DAO whose first request is logout does raise the network alert on the same failure.
    QXQxUserDAO loginFirst;
    loginFirst.setDelegate(&listener);
    loginFirst.RequestDataLogout("k");
    EXPECT_EQ(await(listener), "failed:0");
    ASSERT_EQ(pf::AlertView::visibleAlerts().size(), 1);
    EXPECT_EQ(pf::AlertView::topmost()->message(), "连接网络失败,请检查网络设置");

    service->clearScripts();
    // An empty reply with no service answer reaches the page as "failed:404".
    service->script("*", rest("*"), sd::Reply::empty());
    dao->RequestBindings("k");
    EXPECT_EQ(await(listener), "failed:404");
}

TEST_F(AccountDAOTest, ValuesThatCannotBeEncipheredAreNeverSent) {
    // With a key too short to encipher, neither login nor registration sends anything and both
    // answer "success:error".
    pf::Strings::setOverride(AccountService::kCipherKeyKey, "bm8="); // two key bytes
    QXQxUser user;
    user.setUSER_PHONE(AccountService::kDemoPhone);
    user.setUSER_PASSWORD(AccountService::kDemoPassword);
    dao->RequestQXUserN(user);
    dao->RequestDataN(user.Getxmlstr("", "", ""));
    runUntilIdle();
    EXPECT_EQ(listener.calls, QStringList({"success:error", "success:error"}));
    EXPECT_TRUE(service->requests().isEmpty());
}

TEST_F(AccountDAOTest, AccountRowAndTheWipe) {
    QXQxUser user;
    user.setUSER_PHONE("13800138000");
    user.setUSER_SIGN("k'1");
    user.setUSER_DIVICETOKEN("token");
    // Storing a user with a quote in USER_SIGN checks the quote survives the insert.
    ASSERT_TRUE(dao->insertObject(user));
    QXQxUser stored = dao->resultSet().first();
    EXPECT_EQ(stored.USER_SIGN(), "k'1");
    // The device token is not stored with the row.
    EXPECT_TRUE(stored.USER_DIVICETOKEN().isEmpty());
    stored.setUSER_EXPRIE_DATE("20301231");
    ASSERT_TRUE(dao->insertObject(stored)); // same USER_NO: rewritten, not added
    EXPECT_EQ(sql("select USER_NO, USER_PHONE, USER_SIGN, USER_EXPRIE_DATE from QxUser"),
              QStringList({QString::number(stored.USER_NO()) + "|13800138000|k'1|20301231"}));

    // One row in each table the wipe might touch, plus two power-off notices with different ids.
    for (const char* s : {"insert into USER_CONS_RELA(CONSNO) values ('1')", "insert into ConsReadElectric(CONS_NO) values ('1')",
                          "insert into ConsElectric(CONS_NO) values ('1')", "insert into HisMeterRead(CONS_NO) values ('1')",
                          "insert into HisMeterReadNew(CONS_NO) values ('1')", "insert into ConsPrice(CONS_NO) values ('1')",
                          "insert into PowerOffNotice(METATYPEID) values ('i99')", "insert into PowerOffNotice(METATYPEID) values ('i01')",
                          "insert into ORGCITY(rowid, ORGNO) values (1, '9942101')"})
        ASSERT_TRUE(sql(s).isEmpty()) << s;
    // Wiping the account removes the user, its numbers and the per-number data, keeps
    // HisMeterReadNew and ORGCITY, and in PowerOffNotice removes "i99" but keeps "i01".
    EXPECT_TRUE(dao->deleteAtRow(1));
    QStringList counts;
    for (const char* t : {"QxUser", "USER_CONS_RELA", "ConsReadElectric", "ConsElectric", "HisMeterRead", "ConsPrice",
                          "HisMeterReadNew", "ORGCITY"})
        counts << QString(t) + "=" + sql(QString("select count(*) from ") + t).value(0);
    EXPECT_EQ(counts.join(' '), "QxUser=0 USER_CONS_RELA=0 ConsReadElectric=0 ConsElectric=0 HisMeterRead=0 "
                                "ConsPrice=0 HisMeterReadNew=1 ORGCITY=1");
    EXPECT_EQ(sql("select METATYPEID from PowerOffNotice"), QStringList({"i01"}));
    EXPECT_EQ(QXQxUserDAO::getMD5FromString(""), "d41d8cd98f00b204e9800998ecf8427e");
}

// A stored number travels as one path segment, whatever characters it holds.
TEST_F(AccountDAOTest, NumbersInPathsAreOneEncodedSegment) {
    const QString key = demoSessionKey();
    dao->RemoveBindings(key, "01/2?3 4");
    await(listener);
    // "/", "?" and space are percent-encoded, so the number stays a single path segment and no
    // query is formed.
    EXPECT_EQ(service->lastRequest()->rawPath, rest("cons/01%2F2%3F3%204").toUtf8());
    dao->ReuqestConsBill(key, "01/2?3 4", "01");
    await(listener);
    EXPECT_EQ(service->lastRequest()->rawPath, rest("his/fee/01%2F2%3F3%204").toUtf8());
    EXPECT_TRUE(service->lastRequest()->query.isEmpty());
}
