#pragma once
#include <QList>
#include <QString>
#include <optional>
#include "QXBaseDAO.h"
#include "QXQxUser.h"
#include "QXQxUserParser.h"
#include "QXUserConsRela.h"

class QXQxUserRequest;

// Data access of the personal account service: login, registration and its SMS check
// code, logout, the bound customer numbers (list, bind, unbind) and the bills of one
// customer number; and the local tables of the signed-in account (QxUser) and of its
// bound numbers (USER_CONS_RELA), which every page showing a customer number reads
// through resultConsSet().
//
// The owner hears BeginRequest / FailedRequest ("0", "404") unchanged and SuccessRequest
// with a status word or text as UTF-8 bytes, the raw bills reply, or nothing (logout).
// A reply is handled as the answer to the request started last: one request at a time.
//
//   dao->setDelegate(this);
//   dao->RequestBindings(AppDelegate::App()->sessionKey());
//   ...SuccessRequest("succeed") -> auto conses = dao->resultConsSet(key); // nothing: no account row
class QXQxUserDAO : public QXBaseDAO {
    Q_OBJECT
public:
    enum RequestType {
        CheckCodeRequest = 0,
        RegisterRequest = 1,
        BindRequest = 2,
        BindingsRequest = 3,
        LogoutRequest = 13,
        LoginRequest = 201,
        ConsBillRequest = 897,
        UnbindRequest = 909,
    };

    explicit QXQxUserDAO(QObject* parent = nullptr);
    ~QXQxUserDAO() override;

    int requestType() const { return requestType_; }

    // --- requests ---------------------------------------------------------------
    // Login with the record's phone and password (both enciphered), its USER_NAME as the
    // check code and its device token. A value that cannot be enciphered is never sent:
    // the owner hears "error" instead.
    void RequestQXUserN(const QXQxUser& user);
    // Registration with the XML body of QXQxUser::Getxmlstr (enciphered as a whole).
    void RequestDataN(const QString& xml);
    void RequestCheckCode_V1(const QString& mobile);
    void RequestDataLogout(const QString& sessionKey);
    // The logout request after a local logout: nobody waits for it and no failure of it is
    // shown (the user has signed out already); it only ends the key at the service.
    void SendLogoutUnwatched(const QString& sessionKey);
    void RequestBindings(const QString& sessionKey);
    void BindingCons_V2(const QString& consNo, const QString& ConsName, const QString& Tel, const QString& CertNo,
                        const QString& QueryPwd, const QString& SessionKey, const QString& CheckCode,
                        const QString& Sign, const QString& ImageData);
    void RemoveBindings(const QString& sessionKey, const QString& CONSNO);
    void ReuqestConsBill(const QString& sessionKey, const QString& ConsNo, const QString& PrayModel);

    // --- local tables ---------------------------------------------------------------
    // Every QxUser row, in table order (the account row is the first).
    QList<QXQxUser> resultSet(const QString& unused = QString());
    // The bound numbers of the account row in table order; nothing when there is no account row.
    std::optional<QList<QXUserConsRela>> resultConsSet(const QString& unused = QString());
    // Rewrites the row with the record's USER_NO, or adds a row (the database assigns USER_NO).
    bool insertObject(const QXQxUser& user);
    bool updateAtRow(qint32 USER_NO, const QString& USER_DOCUMENTS, const QString& USER_NAME, const QString& USER_ORG,
                     const QString& USER_PHONE, const QString& USER_PASSWORD, const QString& USER_SIGN,
                     const QString& USER_IS_PASSWOED, const QString& USER_IS_NOTLOGO,
                     const QString& USER_EXPRIE_DATE, const QString& USER_AREA);
    bool insertWithValues(const QString& USER_DOCUMENTS, const QString& USER_NAME, const QString& USER_ORG,
                          const QString& USER_PHONE, const QString& USER_PASSWORD, const QString& USER_SIGN,
                          const QString& USER_IS_PASSWOED, const QString& USER_IS_NOTLOGO,
                          const QString& USER_EXPRIE_DATE, const QString& USER_AREA);
    // Adds one bound number to the account row, unless the number is stored already (under
    // any account) or there is no account row. True when a row was added.
    bool addConsNo(const QString& consNo, const QString& CONSNAME, const QString& ORDER, const QString& ELECADDR,
                   const QString& ORGNO, const QString& SessionKey, const QString& KGOrgNo, const QString& PREPAYMODE,
                   const QString& REQUESTSTATE);
    // The wipe of everything of the signed-in account: bound numbers, cached readings and
    // balances, reading history, followed power-cut notices, prices, the account row.
    // True when the last delete succeeded.
    bool deleteAtRow(int unused = -1);
    bool deleteRelaAtRow(int unused = -1);
    static QString getMD5FromString(const QString& text);

    void SuccessRequest(const QByteArray& data) override;
    bool failureAlerted(const QString& error) const override;

private:
    QXQxUserRequest* request(RequestType type);
    const QXQxUserParser& parser();
    void answer(const QByteArray& data);
    void answer(const QString& text) { answer(text.toUtf8()); }
    void handleWordReply(const QByteArray& data);
    void replaceBoundList(const QList<QXUserConsRela>& conses);
    void removeBoundNumber(const QString& consNo);

    QXQxUserRequest* REqxuser = nullptr;
    std::optional<QXQxUserParser> PAqxuser;
    int requestType_ = -1;
    QString unbindConsNo_; // the number of the unbind request in flight
};
