#pragma once
#include <QList>
#include <QString>
#include <optional>
#include "QXAppConsInform.h"
#include "QXBusiXmlBody.h"
#include "QXServiceRestDAO.h"

// A reply of the region, code-table and application requests, read by
// QXBusiAcceptDAO::ParseRequestData. Lists are present only when the reply held them.
struct QXBusiReply {
    QString result;
    std::optional<QList<QXTextMap>> addr;              // "code", "value", "type", "org_no"
    std::optional<QList<QXTextMap>> cust_type_code;    // "code", "type", "value"
    std::optional<QList<QXTextMap>> cert_type_code;
    std::optional<QList<QXTextMap>> request_busi_code;
    // The application element: a list of records when it held "entity" children, else
    // one record made of its own children.
    std::optional<QList<QXTextMap>> busiList;
    std::optional<QXTextMap> busiRecord;
    bool hasBusi() const { return busiList || busiRecord; }
};

// The service-application requests of the personal REST service: region lists, code
// tables, applications and their photographs, the online-purchase application and the
// power-cut notices. It builds address, headers and body, relays the raw reply to its
// delegate and offers the parsers; which request a reply answers is the page's business.
//
//   dao = new QXBusiAcceptDAO(this);
//   dao->setDelegate(this);
//   dao->RequestDataV1(sessionKey, "02", "990000");       // cities of the province
//   ... SuccessRequest(bytes) -> auto reply = QXBusiAcceptDAO::ParseRequestData(bytes);
//
// Signature words are deployment values of the strings table (keys below).
class QXBusiAcceptDAO : public QXServiceRestDAO {
    Q_OBJECT
public:
    static constexpr const char* kProvinceCode = "990000";
    static constexpr const char* kRegionPrefixKey = "busi_region_prefix";
    static constexpr const char* kFetchSaltKey = "busi_fetch_salt";
    static constexpr const char* kNewSaltKey = "busi_new_salt";
    static constexpr const char* kUpdateSaltKey = "busi_update_salt";

    explicit QXBusiAcceptDAO(QObject* parent = nullptr);
    ~QXBusiAcceptDAO() override;

    // Region lists signed with the region-list digest (types "02" and "03" only).
    void RequestData(const QString& unused, const QString& type, const QString& code);
    // Code tables ("all") and region lists ("02", "03", "04") with the session key.
    void RequestDataV1(const QString& sessionKey, const QString& type, const QString& code);
    void RequestNoticeData(const QString& unused, const QString& orgNo);
    void RequestMyPowerCut(const QString& sessionKey);
    void AddPowerOffFocus(const QString& sessionKey, const QString& noticeId);
    void removePowerOffFocus(const QString& sessionKey, const QString& noticeId);
    void RequstConsInform(const QString& sessionKey, const QString& consNo);
    void ConfirmApplyNetBuyPower(const QString& sessionKey, const QString& tel, const QString& consNo,
                                 const QXTextMap& values);
    void GetBusiDataList(const QString& sessionKey, const QString& listId);
    void GetBusiData(const QString& sessionKey, const QString& applicationId);
    // New application (PUT) without "bussid", amendment (POST) with it.
    void SaveData(const QString& sessionKey, const QXTextMap& values);
    void PostBusiPic(const QString& sessionKey, const QString& applicationId, const QString& picture,
                     const QString& type);
    void GetBusiPic(const QString& sessionKey, const QString& applicationId);

    // Parsers; nothing when the reply is not XML.
    static std::optional<QXBusiReply> ParseRequestData(const QByteArray& reply);
    // "result" and, after "succeed", the followed notices then the organisation's ones.
    struct NoticeReply {
        QString result;
        std::optional<QList<QXTextMap>> notice;
    };
    static std::optional<NoticeReply> ParseRequestNoticeData(const QByteArray& reply);
    // Result, info, state ("NS", "NF", "NF" where missing).
    static QStringList ApplyNetBuyElectricMsg(const QByteArray& reply);
    static std::optional<QXAppConsInform> parseConsinform(const QByteArray& reply);

    // Digests of the signed requests.
    static QString regionDigest(const QString& type, const QString& code);
    static QString fetchDigest(const QString& sessionKey, const QString& id);
    static QString newDigest(const QString& sessionKey, const QXTextMap& values);
    static QString updateDigest(const QString& sessionKey, const QXTextMap& values);
    // The enciphered body: Base64 of the DES cipher of the text; empty when ciphering failed.
    static QByteArray encipheredBody(const QString& plain);

private:
    static std::optional<QString> sessionItem(const QString& sessionKey);
};
