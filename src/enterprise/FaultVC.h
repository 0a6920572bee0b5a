#pragma once
#include <QList>
#include <QPointer>
#include "BillSelectView.h"
#include "BillSelectModel.h"
#include "CityModel.h"
#include "PhotoBrowserDelegate.h"
#include "SelectPhotosViewDelegate.h"
#include "ViewController.h"

class BillSelectView;
class PlaceholderTextView;
class SelectPhotosView;
namespace pf {
class Button;
class ScrollView;
class TextField;
}

// The enterprise fault form: city and district from the region lists, address, contact,
// telephone, a description of 10 to 200 characters and up to four photographs. Submitting
// only checks that a city is chosen: the edition sends no fault report.
class FaultVC : public pf::ViewController, public SelectPhotosViewDelegate, public pf::PhotoBrowserDelegate {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "故障报修";
    static constexpr const char* kUnchosen = "请选择";
    static constexpr const char* kProvince = "990000";
    static constexpr int kMaxPhotos = 4;
    explicit FaultVC(QObject* parent = nullptr);
    ~FaultVC() override;

    pf::Button* ciryBtn() const { return ciryBtn_; }
    pf::Button* xianBtn() const { return xianBtn_; }
    pf::TextField* addressTF() const { return addressTF_; }
    pf::TextField* contactTF() const { return contactTF_; }
    pf::TextField* telTF() const { return telTF_; }
    PlaceholderTextView* details() const { return details_; }
    QWidget* picView() const { return picView_; }
    SelectPhotosView* photoView() const { return photoView_; }
    BillSelectView* selectView() const { return selectView_; }
    const QList<CityModel>& cityModels() const { return cityModels_; }
    const QList<CityModel>& districtModels() const { return districtModels_; }

    void selectBtnClicked(pf::Button* button);
    void submit();
    void getCitysWithCode(const QString& code, const QString& type);

    pf::ViewController* photosViewPresenter(SelectPhotosView*) override { return this; }
    // A tapped picture opens the browser on all of them, at that one.
    void photosViewDidSelectedPhotosAtIndex(SelectPhotosView* strip, int index) override;
    int numberOfPhotosInPhotoBrowser(pf::PhotoBrowser*) override { return int(mwPhotos_.size()); }
    QImage photoBrowserPhotoAtIndex(pf::PhotoBrowser*, int index) override { return mwPhotos_.value(index); }
    // Deletes the picture from the browser and the strip; the browser closes with the last one.
    void photoBrowserDeletePhotoAtIndex(pf::PhotoBrowser* browser, int index) override;
    const QList<QImage>& mwPhotos() const { return mwPhotos_; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    pf::Button* addChooser(const QString& name, int tag, double x, double y, double w);
    pf::TextField* addField(const QString& name, const QString& title, double y);
    void chosen(int row);
    void layoutBelowPhotos(double photosHeight);

    pf::ScrollView* form_ = nullptr;
    pf::Button* ciryBtn_ = nullptr;
    pf::Button* xianBtn_ = nullptr;
    pf::TextField* addressTF_ = nullptr;
    pf::TextField* contactTF_ = nullptr;
    pf::TextField* telTF_ = nullptr;
    PlaceholderTextView* details_ = nullptr;
    QWidget* picView_ = nullptr;
    SelectPhotosView* photoView_ = nullptr;
    pf::Button* submitBtn_ = nullptr;
    QPointer<BillSelectView> selectView_;
    int choosing_ = 0; // the tag of the button the selector chooses for
    QList<CityModel> cityModels_, districtModels_;
    QList<QImage> mwPhotos_;
    QList<BillSelectModel> cityBillSelectModels_, disBillSelectModels_;
};
