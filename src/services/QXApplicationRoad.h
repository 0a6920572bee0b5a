#pragma once
#include "QXSubmissionRoad.h"

class QXBusiAcceptDAO;

// The steps of a service application: the application list, its save, and its one
// certificate photograph, which goes as "add" to an application that holds none and as
// "update" over another, after asking what it holds whenever a photograph may have gone
// before.
class QXApplicationRoad : public QXSubmissionRoad {
    Q_OBJECT
public:
    static constexpr Kind kKind = Kind::ServiceApplication;
    // The road of the account's application: the one still out for it, or one loaded from
    // the home.
    static QXApplicationRoad* of(const QString& account);

protected:
    void sendList() override;
    std::optional<QList<Listed>> readList(const QByteArray& data, const QXTextMap& values) const override;
    void sendSave(const QXTextMap& values, const QXTextMap& sendOnly) override;
    Saved readSave(const QByteArray& data) const override;
    bool listCountsPhotos() const override { return false; }
    int mostPhotos() const override { return -1; }
    bool refusesRepeat() const override { return true; }
    void askHeld(const QString& id) override;
    // Its list names no photographs: what it holds is asked by the application's id.
    void askPicture(const QString&) override { photoFailed(); }
    void sendPhoto(const QXOpenSubmission::Photo& photo) override;
    void photoReply(const QByteArray& data) override;
    void photoFailure(const QString& error) override;
    QString resultWord(const QByteArray& data) const override;
    bool failureSentNothing() const override;

private:
    explicit QXApplicationRoad(const QString& account);
    void afterCheck(const QByteArray& data);

    QXBusiAcceptDAO* dao_;
    bool checking_ = false; // the photograph request out asks what the application holds
    QString uploading_;     // the id of the photograph out
};
