#pragma once
#include <QImage>
#include <QList>
#include <QPointer>
#include "QXBaseTabItemViewController.h"
#include "QXFaultRepairInform.h"
#include "ScrollView.h"

class QXFaultRepairDAO;
namespace pf {
class Label;
class TextView;
} // namespace pf

// One fault report ("故障报修详细") with its pictures, taken from the picture cache or
// downloaded one after the other (at most kMaxDownloads a visit). Made anew by the
// navigation hub for every visit, with the record handed over by setFrItem().
//
// Which pictures this visit holds is the page's own business: the record it was given
// is a copy, so a later visit of the same report starts afresh (and finds the pictures
// in the cache).
class QXFaultDetailsViewController : public QXBaseTabItemViewController {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXFaultDetailsViewController";
    static constexpr int kMaxDownloads = 4;

    explicit QXFaultDetailsViewController(QObject* parent = nullptr);
    ~QXFaultDetailsViewController() override;

    void setFrItem(const QXFaultRepairInform& item) { frItem_ = item; }
    const std::optional<QXFaultRepairInform>& frItem() const { return frItem_; }
    // The pictures this visit holds, in the order loaded (a download that is no whole
    // picture holds a null picture).
    const QList<QImage>& uploadimages() const { return uploadimages_; }
    int webRequestCount() const { return webRequestCount_; }
    pf::ScrollView* scrollview_images() const { return scrollview_images_; }

    static QString addrTypeText(const QString& urbanruralflag);

    void leftButtonClick(pf::Button* sender) override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void fillLabels();
    // Goes through the entries not held yet: cached ones are taken at once, the first
    // other one is downloaded (the walk goes on with its answer); at the end, or when the
    // downloads of this visit are used up, the strip is drawn.
    void walk();
    void ShowUploadImage();

    QXFaultRepairDAO* dao_ = nullptr;
    std::optional<QXFaultRepairInform> frItem_;
    QList<QXTextMap> entries_; // this visit's copy of the picture entries
    QList<QImage> uploadimages_;
    QString currentresid_;
    int webRequestCount_ = 0;
    bool walked_ = false;
    QPointer<pf::Label> lb_consno_, lb_consname_, lb_district_, lb_addr_, lb_addrtype_, lb_contactperson_,
        lb_contactnumber_;
    QPointer<pf::TextView> textview_subscrib_;
    QPointer<pf::ScrollView> scrollview_images_, scrollview_backview_;
};
