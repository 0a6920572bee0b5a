#pragma once
#include <QPointer>
#include "View.h"

namespace pf {
class Button;
class ImageView;
class Label;
} // namespace pf

// The customer-manager card: a 260 x 177 card centred over a dimming cover on the key
// window, fading in on show; a tap on the cover fades both out and removes them; the call
// button dials the customer manager's number (a deployment value).
class CallView : public pf::View {
    Q_OBJECT
public:
    static constexpr double kFade = 0.25;
    static constexpr const char* kManagerName = "客户经理";
    static constexpr const char* kDefaultManagerTel = "13757100000";
    // The configured number: the strings-table entry keyed by the default number itself.
    static QString managerTel();

    static CallView* callView();
    ~CallView() override;

    pf::View* cover() const { return cover_; }
    pf::ImageView* imageView() const { return imageView_; }
    pf::Label* nameLabel() const { return nameLabel_; }
    pf::Label* telLabel() const { return telLabel_; }

    void show();
    void hide();
    void coverClicked() { hide(); }
    void call();

private:
    CallView();

    QPointer<pf::View> cover_;
    pf::ImageView* imageView_;
    pf::Label* nameLabel_;
    pf::Label* telLabel_;
    pf::Button* callButton_;
};
