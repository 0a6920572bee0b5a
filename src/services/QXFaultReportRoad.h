#pragma once
#include "QXSubmissionRoad.h"

class QXFaultRepairDAO;

// The steps of a fault report: the fault list (which also counts each report's
// photographs), its save, and its photographs, uploaded one after the other.
class QXFaultReportRoad : public QXSubmissionRoad {
    Q_OBJECT
public:
    static constexpr Kind kKind = Kind::FaultReport;
    // The key of the position sent with the save (Form::sendOnly).
    static constexpr const char* kGps = "gps";
    // The photographs a report holds at most, at the service as on the form.
    static constexpr int kMostPhotos = 3;
    // The road of the account's report: the one still out for it, or one loaded from the home.
    static QXFaultReportRoad* of(const QString& account);

protected:
    void sendList() override;
    std::optional<QList<Listed>> readList(const QByteArray& data, const QXTextMap& values) const override;
    void sendSave(const QXTextMap& values, const QXTextMap& sendOnly) override;
    Saved readSave(const QByteArray& data) const override;
    bool listCountsPhotos() const override { return true; }
    // The form takes three; a report holds no more at the service.
    int mostPhotos() const override { return kMostPhotos; }
    // The same fault may be reported again.
    bool refusesRepeat() const override { return false; }
    // Its list counts what a report holds: asked by the look-up, never this way.
    void askHeld(const QString&) override { photoFailed(); }
    void askPicture(const QString& pictureId) override;
    void sendPhoto(const QXOpenSubmission::Photo& photo) override;
    void photoReply(const QByteArray& data) override;
    void photoFailure(const QString&) override { photoFailed(); }
    QString resultWord(const QByteArray& data) const override;
    bool failureSentNothing() const override;

private:
    explicit QXFaultReportRoad(const QString& account);
    void afterPicture(const QByteArray& data);

    QXFaultRepairDAO* dao_;
    QString uploading_;     // the id of the photograph out
    bool asking_ = false;   // the photograph request out asks for one the report holds
};
