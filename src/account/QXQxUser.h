#pragma once
#include <QString>

// The personal account: carried between the login and registration pages, the account
// data-access class and table QxUser. The device token travels with a login only and
// has no column.
class QXQxUser {
public:
    QXQxUser() = default;
    // A record read from a QxUser row: the row id and the ten texts in column order.
    QXQxUser(qint32 USER_NO, const QString& USER_DOCUMENTS, const QString& USER_NAME, const QString& USER_ORG,
             const QString& USER_PHONE, const QString& USER_PASSWORD, const QString& USER_SIGN,
             const QString& USER_IS_PASSWOED, const QString& USER_IS_NOTLOGO, const QString& USER_EXPRIE_DATE,
             const QString& USER_AREA);

    qint32 GetRowId() const { return USER_NO_; }

    // The registration body (plain XML; the registration request enciphers it as a whole).
    // Values are written as XML text, so markup characters in them are escaped.
    QString Getxmlstr(const QString& timestamp, const QString& AUTHCODE, const QString& RecommandTel) const;

    qint32 USER_NO() const { return USER_NO_; }
    const QString& USER_DOCUMENTS() const { return USER_DOCUMENTS_; }
    void setUSER_DOCUMENTS(const QString& v) { USER_DOCUMENTS_ = v; }
    const QString& USER_NAME() const { return USER_NAME_; }
    void setUSER_NAME(const QString& v) { USER_NAME_ = v; }
    const QString& USER_ORG() const { return USER_ORG_; }
    void setUSER_ORG(const QString& v) { USER_ORG_ = v; }
    const QString& USER_PHONE() const { return USER_PHONE_; }
    void setUSER_PHONE(const QString& v) { USER_PHONE_ = v; }
    const QString& USER_PASSWORD() const { return USER_PASSWORD_; }
    void setUSER_PASSWORD(const QString& v) { USER_PASSWORD_ = v; }
    const QString& USER_SIGN() const { return USER_SIGN_; }
    void setUSER_SIGN(const QString& v) { USER_SIGN_ = v; }
    const QString& USER_IS_PASSWOED() const { return USER_IS_PASSWOED_; }
    void setUSER_IS_PASSWOED(const QString& v) { USER_IS_PASSWOED_ = v; }
    const QString& USER_IS_NOTLOGO() const { return USER_IS_NOTLOGO_; }
    void setUSER_IS_NOTLOGO(const QString& v) { USER_IS_NOTLOGO_ = v; }
    const QString& USER_EXPRIE_DATE() const { return USER_EXPRIE_DATE_; }
    void setUSER_EXPRIE_DATE(const QString& v) { USER_EXPRIE_DATE_ = v; }
    const QString& USER_AREA() const { return USER_AREA_; }
    void setUSER_AREA(const QString& v) { USER_AREA_ = v; }
    const QString& USER_DIVICETOKEN() const { return USER_DIVICETOKEN_; }
    void setUSER_DIVICETOKEN(const QString& v) { USER_DIVICETOKEN_ = v; }

private:
    qint32 USER_NO_ = 0;
    QString USER_DOCUMENTS_;
    QString USER_NAME_;
    QString USER_ORG_;
    QString USER_PHONE_;
    QString USER_PASSWORD_;
    QString USER_SIGN_;
    QString USER_IS_PASSWOED_;
    QString USER_IS_NOTLOGO_;
    QString USER_EXPRIE_DATE_;
    QString USER_AREA_;
    QString USER_DIVICETOKEN_;
};
