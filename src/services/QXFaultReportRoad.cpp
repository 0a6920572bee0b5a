/*
 * Fits the generic submission road to the fault service. Each overridden step sends through one
 * QXFaultRepairDAO whose replies come back to this road as its delegate, and each reader turns the
 * reply bytes into the road's Listed, Saved and photo outcomes. Roads are obtained through of(),
 * which reuses the one already taken up for the account. Picture look-ups and uploads share the
 * same DAO, so asking_ records which of the two the reply in flight answers.
 */
#include "QXFaultReportRoad.h"
#include "QXBaseDAO.h"
#include "QXFaultRepairDAO.h"
#include "QXFaultRepairParser.h"
#include "QXHeldPhoto.h"

namespace {
const QString kSucceed = QStringLiteral("succeed");
QString value(const QXTextMap& values, const char* key) { return values.value(QString::fromLatin1(key)); }

// A listed report matches the form when its city, county, address, contact, telephone and
// description all equal the form's values. An empty urbanruralflag matches any district, so a
// report listed without the flag can still count as the same one.
bool sameEntries(const QXFaultRepairInform& r, const QXTextMap& v) {
    return r.city == value(v, "city") && r.county == value(v, "county") && r.fault_addr == value(v, "address") &&
           r.contact_person == value(v, "contact") && r.accountid == value(v, "telephone") &&
           r.fault_desc == value(v, "description") &&
           (r.urbanruralflag.isEmpty() || r.urbanruralflag == value(v, "district"));
}
} // namespace

QXFaultReportRoad::QXFaultReportRoad(const QString& account)
    : QXSubmissionRoad(kKind, account), dao_(new QXFaultRepairDAO(this)) {
    dao_->setDelegate(this);
}

QXFaultReportRoad* QXFaultReportRoad::of(const QString& account) {
    // takeUp gives the road still out for this kind and account, if there is one; the cast yields
    // null for one of another class, and a new road is then made.
    if (auto* road = qobject_cast<QXFaultReportRoad*>(takeUp(kKind, account))) return road;
    return new QXFaultReportRoad(account);
}

void QXFaultReportRoad::sendList() { dao_->requestFaultRepairList(sessionKey()); }

std::optional<QList<QXSubmissionRoad::Listed>> QXFaultReportRoad::readList(const QByteArray& data,
                                                                           const QXTextMap& values) const {
    // Any result word other than "succeed" gives nullopt, even when reports were parsed.
    if (QXFaultRepairParser::ParSerResult(data) != kSucceed) return std::nullopt;
    QList<Listed> out;
    for (const QXFaultRepairInform& r : QXFaultRepairParser::ParSerData(data)) {
        QStringList pictures;
        // The photo count is the number of picture entries, each contributing its resid. An entry
        // cut short before resid contributes an empty id.
        for (const QXTextMap& entry : r.imagelist.value_or(QList<QXTextMap>()))
            pictures << entry.value(QStringLiteral("resid"));
        out << Listed{r.faultid, r.fault_date, int(pictures.size()), sameEntries(r, values), pictures};
    }
    return out;
}

void QXFaultReportRoad::sendSave(const QXTextMap& v, const QXTextMap& sendOnly) {
    // Customer number and name are sent empty. Address, contact and description are
    // Base64-encoded, while city, county, district and telephone are sent as they are; the
    // district value fills the urban parameter.
    dao_->submittext(sessionKey(), QString(), QString(), value(v, "city"), value(v, "county"), value(v, "district"),
                     QXBaseDAO::stringToBase64String(value(v, "address")),
                     QXBaseDAO::stringToBase64String(value(v, "contact")), value(v, "telephone"),
                     value(sendOnly, kGps), QXBaseDAO::stringToBase64String(value(v, "description")));
}

// No answer that reads (no result word): it may stand or not. Accepted without its id:
// filed all the same; the fault list names it.
QXSubmissionRoad::Saved QXFaultReportRoad::readSave(const QByteArray& data) const {
    const QStringList reply = QXFaultRepairParser::ParSerSubid(data);
    // Bytes that are not XML, or a missing result word ("-"), return a default Saved.
    if (reply.size() != 2 || reply.at(0) == QLatin1String("-")) return {};
    // Any result word other than "succeed" counts as a refusal.
    if (reply.at(0) != kSucceed) return {SaveAnswer::Refused, QString()};
    return {SaveAnswer::Filed, reply.at(1) == QLatin1String("-") ? QString() : reply.at(1)};
}

void QXFaultReportRoad::askPicture(const QString& pictureId) {
    // Set before sending so that photoReply routes the answer to afterPicture.
    asking_ = true;
    dao_->requestFaultRepairImage(sessionKey(), pictureId);
}

void QXFaultReportRoad::sendPhoto(const QXOpenSubmission::Photo& photo) {
    asking_ = false;
    // Remembered so that a successful upload is credited to this photograph. The Base64 bytes are
    // attached to the submission's fault id.
    uploading_ = photo.id;
    dao_->submitUploadImage(sessionKey(), QStringLiteral("pic"), submission().id, photo.bytes.toBase64());
}

void QXFaultReportRoad::photoReply(const QByteArray& data) {
    if (asking_) return afterPicture(data);
    const QStringList reply = QXFaultRepairParser::UploadImageParse(data);
    if (reply.size() != 2 || reply.at(0) == QLatin1String("-")) return photoFailed(); // no answer that reads
    if (reply.at(0) != kSucceed) return photoRefused();
    // Success depends only on the result word; the returned resid is not read.
    photoHeld(uploading_, false);
}

// A photograph the list names is there: only a whole picture under a successful status says
// which.
void QXFaultReportRoad::afterPicture(const QByteArray& data) {
    const QXHeldPhoto reply = QXHeldPhoto::read(dao_->lastStatus(), data, -1);
    // Any reading other than a whole photograph gives pictureGiven nothing.
    if (reply.reading() != QXHeldPhoto::Reading::Photo) return pictureGiven(std::nullopt);
    pictureGiven(reply.bytes());
}

QString QXFaultReportRoad::resultWord(const QByteArray& data) const { return QXFaultRepairParser::ParSerResult(data); }

// Answered by the same DAO that sent the request.
bool QXFaultReportRoad::failureSentNothing() const { return dao_->failureSentNothing(); }
