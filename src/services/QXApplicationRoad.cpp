#include "QXApplicationRoad.h"
#include "QXBusiAcceptDAO.h"
#include "QXHeldPhoto.h"
#include "QXNetRequest.h"

namespace {
const QString kSucceed = QStringLiteral("succeed");
// A photograph reply of this size or less means the application holds none.
constexpr qsizetype kNoPhotoReply = 100;

// An application names itself by its identifier, else by its number.
QString idOf(const QXTextMap& record) {
    return record.value(QStringLiteral("bussid"), record.value(QStringLiteral("appno")));
}

// The list names an application by business type, applicant and mobile number; any other
// entry it carries must match as well.
bool sameEntries(const QXTextMap& record, const QXTextMap& values) {
    for (const char* key : {"reason", "cons_name", "mobile"})
        if (record.value(QString::fromLatin1(key)) != values.value(QString::fromLatin1(key))) return false;
    for (auto it = values.begin(); it != values.end(); ++it)
        if (record.contains(it.key()) && record.value(it.key()) != it.value()) return false;
    return true;
}
} // namespace

QXApplicationRoad::QXApplicationRoad(const QString& account)
    : QXSubmissionRoad(kKind, account), dao_(new QXBusiAcceptDAO(this)) {
    dao_->setDelegate(this);
}

QXApplicationRoad* QXApplicationRoad::of(const QString& account) {
    if (auto* road = qobject_cast<QXApplicationRoad*>(takeUp(kKind, account))) return road;
    return new QXApplicationRoad(account);
}

void QXApplicationRoad::sendList() { dao_->GetBusiDataList(sessionKey(), QStringLiteral("1")); }

std::optional<QList<QXSubmissionRoad::Listed>> QXApplicationRoad::readList(const QByteArray& data,
                                                                           const QXTextMap& values) const {
    const std::optional<QXBusiReply> reply = QXBusiAcceptDAO::ParseRequestData(data);
    if (!reply || reply->result != kSucceed) return std::nullopt;
    const QList<QXTextMap> records =
        reply->busiList.value_or(reply->busiRecord ? QList<QXTextMap>{*reply->busiRecord} : QList<QXTextMap>());
    QList<Listed> out;
    for (const QXTextMap& r : records)
        out << Listed{idOf(r), r.value(QStringLiteral("createtime")), -1, sameEntries(r, values), {}};
    return out;
}

void QXApplicationRoad::sendSave(const QXTextMap& values, const QXTextMap&) { dao_->SaveData(sessionKey(), values); }

// No answer that reads (no result word): it may stand or not. The saved application names
// itself in its record: its identifier, else its number.
QXSubmissionRoad::Saved QXApplicationRoad::readSave(const QByteArray& data) const {
    const std::optional<QXBusiReply> reply = QXBusiAcceptDAO::ParseRequestData(data);
    if (!reply || reply->result.isEmpty()) return {};
    if (reply->result != kSucceed) return {SaveAnswer::Refused, QString()};
    const QXTextMap saved = reply->busiRecord.value_or(
        reply->busiList && !reply->busiList->isEmpty() ? reply->busiList->first() : QXTextMap());
    return {SaveAnswer::Filed, idOf(saved)};
}

// What an application holds is asked whenever a photograph may have gone before, and before a
// look-up takes one found by its entries: it is known by what it shows, so that one whose answer
// was lost is never sent again, even when its file here is gone.
void QXApplicationRoad::askHeld(const QString& id) {
    checking_ = true;
    dao_->GetBusiPic(sessionKey(), id);
}

// It holds one photograph: "add" to an application that holds none, "update" over another.
void QXApplicationRoad::sendPhoto(const QXOpenSubmission::Photo& photo) {
    checking_ = false;
    uploading_ = photo.id;
    const bool holdsOne = held() && !held()->isEmpty();
    dao_->PostBusiPic(sessionKey(), submission().id, QString::fromLatin1(photo.bytes.toBase64()),
                      holdsOne ? QStringLiteral("update") : QStringLiteral("add"));
}

void QXApplicationRoad::photoReply(const QByteArray& data) {
    if (checking_) return afterCheck(data);
    // The upload's own answer decides: the application stands either way.
    const std::optional<QXBusiReply> reply = QXBusiAcceptDAO::ParseRequestData(data);
    if ((reply && reply->result == kSucceed) || data.trimmed() == "succeed") return photoHeld(uploading_, true);
    if (reply && !reply->result.isEmpty()) return photoRefused();
    photoFailed();
}

// The service's answer alone says what an application holds: a successful reply of 100 bytes or
// fewer means none, a photograph is a whole picture, known by what it shows; an error status, or
// a longer reply that is no whole picture, says nothing, and nothing is taken or sent on it.
void QXApplicationRoad::afterCheck(const QByteArray& data) {
    const QXHeldPhoto reply = QXHeldPhoto::read(dao_->lastStatus(), data, kNoPhotoReply);
    if (reply.reading() == QXHeldPhoto::Reading::Unknown) return photoFailed();
    if (reply.reading() == QXHeldPhoto::Reading::None) return photosHeld({});
    QSet<QString> held{shownPhoto(reply.bytes())};
    // It holds one: a place of a photograph never known here is that one.
    for (const QXOpenSubmission::Photo& photo : submission().photos)
        if (!photo.identityKnown()) held.insert(photo.id);
    photosHeld(held);
}

void QXApplicationRoad::photoFailure(const QString& error) {
    // An empty answer is read as any other: its status tells "none stored" from an error.
    if (checking_ && error == QLatin1String(QXNetRequest::kEmptyReply)) return afterCheck(QByteArray());
    photoFailed();
}

QString QXApplicationRoad::resultWord(const QByteArray& data) const {
    const std::optional<QXBusiReply> reply = QXBusiAcceptDAO::ParseRequestData(data);
    return reply ? reply->result : QString();
}

bool QXApplicationRoad::failureSentNothing() const { return dao_->failureSentNothing(); }
