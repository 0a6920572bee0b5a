#pragma once
#include <QString>
#include "QXBaseDAO.h"

class QXNetRequest;

// Data access of the account service's two password calls: recovery of a forgotten
// password by SMS (phone and identity number) and change of the signed-in account's
// password. Keeps nothing locally.
//
// The owner hears one SuccessRequest per reply: "succeed", the service's message for any
// other outcome, or nothing when the reply is unreadable or carries no message. A password
// that cannot be enciphered is never sent: the owner hears SuccessRequest with nothing.
class QXUserPasswordDAO : public QXBaseDAO {
    Q_OBJECT
public:
    explicit QXUserPasswordDAO(QObject* parent = nullptr);
    ~QXUserPasswordDAO() override;

    void RequestPassword(const QString& phone, const QString& CardId);
    void RequestChangePasswordN(const QString& sessionKey, const QString& oldPassword, const QString& newPassword);

    void SuccessRequest(const QByteArray& data) override;
    bool failureAlerted(const QString& error) const override;

private:
    QXNetRequest* requestObject();
    QXNetRequest* request = nullptr;
};
