/*
 * Builds the fault report form inside a scroll view: city and district choosers, address, contact
 * and telephone fields, a description box, a photo strip and a submit button below it. The city
 * list loads with the view, and choosing a city loads its districts; both come through
 * ServiceVM::getCitys into lists that feed one shared bottom selector. The photo strip reports its
 * height so that the submit button and the content size follow it. Tapping a photo opens a
 * browser, and a deletion there is applied to the browser's list and the strip.
 */
#include "FaultVC.h"
#include "BillSelectView.h"
#include "Button.h"
#include "Color.h"
#include "Font.h"
#include "Label.h"
#include "Layer.h"
#include "NavigationController.h"
#include "ParentFill.h"
#include "PhotoBrowser.h"
#include "PlaceholderTextView.h"
#include "ProgressHUD.h"
#include "Screen.h"
#include "ScrollView.h"
#include "SelectPhotosView.h"
#include "ServiceVM.h"
#include "TextField.h"
#include "Toast.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
// Each form row is 44 high, and its input starts 90 from the left, after a 70-wide title.
constexpr double kRow = 44;
constexpr double kLeft = 90;

pf::Label* titleLabel(QWidget* parent, const QString& text, double y) {
    auto* label = new pf::Label(QRectF(15, y, kLeft - 20, kRow), parent);
    label->setText(text);
    label->setFont(pf::systemFont(14));
    label->setTextColor(pf::Color::colorWithHexString("333333"));
    return label;
}
} // namespace

FaultVC::FaultVC(QObject* parent) : pf::ViewController(parent) { setTitle(QString::fromUtf8(kTitle)); }

// QPointer gives null once the selector is destroyed elsewhere, and deleting null does nothing.
FaultVC::~FaultVC() { delete selectView_.data(); }

void FaultVC::loadView() {
    auto* root = new pf::View(pf::Screen::bounds());
    pf::setBackgroundColor(root, pf::Color::colorWithHexString("f5f5f5"));
    setView(root);
}

pf::Button* FaultVC::addChooser(const QString& name, int tag, double x, double y, double w) {
    // Inset 7 above and below within its row, so the chooser is 30 high.
    auto* button = new pf::Button(QRectF(x, y + 7, w, kRow - 14), form_);
    button->setObjectName(name);
    pf::setTag(button, tag);
    button->setTitle(QString::fromUtf8(kUnchosen));
    button->setTitleColor(pf::Color::colorWithHexString("333333"));
    button->setFont(pf::systemFont(14));
    pf::Layer::of(button)->setBorderColor(pf::Color::colorWithHexString("e6e6e6"));
    pf::Layer::of(button)->setBorderWidth(1);
    pf::Layer::of(button)->setCornerRadius(5);
    // The tag, 0 for the city and 1 for the district, tells selectBtnClicked which list to show.
    button->onTouchUpInside(this, [this, button] { selectBtnClicked(button); });
    return button;
}

pf::TextField* FaultVC::addField(const QString& name, const QString& title, double y) {
    titleLabel(form_, title, y);
    // The field runs from the title column to 15 short of the form's right edge.
    auto* field = new pf::TextField(QRectF(kLeft, y + 7, pf::width(form_) - kLeft - 15, kRow - 14), form_);
    field->setObjectName(name);
    field->setFont(pf::systemFont(14));
    pf::setBackgroundColor(field, Qt::white);
    pf::Layer::of(field)->setCornerRadius(5);
    return field;
}

void FaultVC::viewDidLoad() {
    const double W = pf::width(view());
    form_ = new pf::ScrollView(pf::bounds(view()), view());
    form_->setObjectName("faultForm");
    pf::ParentFill::pin(form_, 0);
    double y = 10;
    titleLabel(form_, QStringLiteral("所在地区"), y);
    // Example: a 375-wide view gives half = (375 − 115) / 2 = 130, so the city chooser spans
    // 90–220 and the district chooser 230–360, leaving 15 on the right.
    const double half = (W - kLeft - 25) / 2;
    ciryBtn_ = addChooser("ciryBtn", 0, kLeft, y, half);
    xianBtn_ = addChooser("xianBtn", 1, kLeft + half + 10, y, half);
    // Rows step by 44: the address sits at 54, the contact at 98, the telephone at 142 and the
    // description title at 186.
    addressTF_ = addField("addressTF", QStringLiteral("详细地址"), y += kRow);
    contactTF_ = addField("contactTF", QStringLiteral("联系人"), y += kRow);
    telTF_ = addField("telTF", QStringLiteral("联系电话"), y += kRow);
    titleLabel(form_, QStringLiteral("故障描述"), y += kRow);
    details_ = new PlaceholderTextView(QRectF(15, y + kRow, W - 30, 100), form_);
    details_->setObjectName("details");
    pf::setBackgroundColor(details_, Qt::white);
    pf::Layer::of(details_)->setCornerRadius(10);
    details_->setPlaceholder(QStringLiteral("请输入10-200字"));
    details_->setTextLength(200);
    // The 100-high description box sits one row below its title, at 230, so the photo area starts
    // at 340 with 10 points to spare.
    y += kRow + 110;
    picView_ = new pf::View(QRectF(0, y, W, 100), form_);
    picView_->setObjectName("picView");
    pf::setBackgroundColor(picView_, Qt::white);
    // Placed at y 0 here; layoutBelowPhotos moves it under the photo area once the strip reports
    // its height.
    submitBtn_ = new pf::Button(QRectF(15, 0, W - 30, 44), form_);
    submitBtn_->setObjectName("submitBtn");
    submitBtn_->setTitle(QStringLiteral("提交"));
    submitBtn_->setTitleColor(Qt::white);
    pf::setBackgroundColor(submitBtn_, pf::Color::colorWithHexString("4b9877"));
    pf::Layer::of(submitBtn_)->setCornerRadius(5);
    submitBtn_->onTouchUpInside(this, [this] { submit(); });

    photoView_ = new SelectPhotosView(pf::bounds(picView_), picView_);
    photoView_->setDelegate(this);
    // The strip reports each height change so the form below it can be laid out again.
    photoView_->photosViewHeightChanged = [this](double h) { layoutBelowPhotos(h); };
    photoView_->setNumberOfMaxPhotos(kMaxPhotos);

    selectView_ = BillSelectView::billSelectView(QStringLiteral("region"));
    // Loads the city list at once with type "02", so the city chooser has rows before it is
    // tapped.
    getCitysWithCode(QString::fromLatin1(kProvince), QStringLiteral("02"));
}

// The photo container follows the strip's height, and the submit button follows the container.
void FaultVC::layoutBelowPhotos(double photosHeight) {
    pf::setHeight(picView_, photosHeight);
    // Example: a photo area at 340 reporting 100 puts the button at 460 and makes the content 460
    // + 44 + 20 = 524 tall.
    const double bottom = pf::y(picView_) + photosHeight + 20;
    pf::setY(submitBtn_, bottom);
    form_->setContentSize({pf::width(form_), bottom + pf::height(submitBtn_) + 20});
}

void FaultVC::getCitysWithCode(const QString& code, const QString& type) {
    // The HUD covers the form until either callback dismisses it.
    pf::ProgressHUD::show();
    ServiceVM::getCitys(
        code, type,
        [this, type](const QList<CityModel>& models) {
            QList<BillSelectModel> rows;
            // Each place becomes a selector row titled with its district_name and a false flag, in
            // reply order, so a selector row also indexes the model list kept beside it.
            for (const CityModel& m : models) rows.append({m.district_name, false});
            // A type "02" reply fills the city lists; any other type fills the district lists.
            if (type == QLatin1String("02")) {
                cityModels_ = models;
                cityBillSelectModels_ = rows;
            } else {
                districtModels_ = models;
                disBillSelectModels_ = rows;
            }
            pf::ProgressHUD::dismiss();
        },
        [](const QString&) { pf::ProgressHUD::dismiss(); }, this);
}

void FaultVC::selectBtnClicked(pf::Button* button) {
    // The tapped chooser's tag, 0 for the city and 1 for the district, decides which list the
    // choice applies to.
    choosing_ = pf::tag(button);
    const bool city = choosing_ == 0;
    selectView_->label()->setText(city ? QStringLiteral("请选择城市") : QStringLiteral("请选择区县"));
    selectView_->setDataSource(city ? cityBillSelectModels_ : disBillSelectModels_);
    selectView_->selectViewClickdAtIndex = [this](int row) { chosen(row); };
    selectView_->show();
}

void FaultVC::chosen(int row) {
    if (choosing_ == 0) {
        // A row outside the city list is ignored.
        if (row < 0 || row >= cityModels_.size()) return;
        const CityModel city = cityModels_.at(row);
        ciryBtn_->setTitle(city.district_name);
        // A new city clears the district choice and loads that city's districts with type "03".
        xianBtn_->setTitle(QString::fromUtf8(kUnchosen));
        getCitysWithCode(city.district_no, QStringLiteral("03"));
        return;
    }
    // Choosing a district only changes its button's title.
    if (row >= 0 && row < districtModels_.size()) xianBtn_->setTitle(districtModels_.at(row).district_name);
}

void FaultVC::submit() {
    // Ends any text editing in the form before the check.
    pf::endEditing(view());
    if (ciryBtn_->title() == QString::fromUtf8(kUnchosen)) pf::Toast::show(QStringLiteral("请选择城市!"));
}

void FaultVC::photosViewDidSelectedPhotosAtIndex(SelectPhotosView* strip, int) {
    // Rebuilt from the strip's current images each time a photo is tapped, skipping null ones.
    mwPhotos_.clear();
    for (const QImage& photo : strip->photosArray())
        if (!photo.isNull()) mwPhotos_.append(photo);
    auto* browser = new pf::PhotoBrowser(this);
    // The browser opens on the photo the strip reports as chosen.
    browser->setCurrentPhotoIndex(strip->index());
    // With no navigation stack, the browser is deleted without being shown.
    if (auto* nav = pf::NavigationController::of(this))
        nav->pushViewController(browser, true);
    else
        delete browser;
}

void FaultVC::photoBrowserDeletePhotoAtIndex(pf::PhotoBrowser* browser, int index) {
    // An index outside the list is ignored.
    if (index < 0 || index >= mwPhotos_.size()) return;
    mwPhotos_.removeAt(index);
    browser->reloadData();
    // The same index is then removed from the strip.
    photoView_->removePhotoAtIndex(index);
    // Once the last photo is deleted, the browser pops itself off the stack.
    if (mwPhotos_.isEmpty())
        if (auto* nav = pf::NavigationController::of(browser)) nav->popViewController(true);
}
