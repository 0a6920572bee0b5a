#pragma once
#include "DelegatePtr.h"
#include "QXNavToPageDelegate.h"
#include <memory>
#include "QXRequestDelegate.h"
#include "TextFieldDelegate.h"
#include "ViewController.h"

class QXAccountHeader;
class QXCheckCodeCountdown;
class QXQxUserDAO;
namespace pf {
class Button;
class ImageView;
class Label;
class ScrollView;
class TextField;
} // namespace pf

// Binds a further customer number to the signed-in account: the customer types the
// 10-digit number, asks for an SMS check code (signed; a new one can be asked for 60 s
// later), types the code and submits (signed again). On success the page returns to the
// customer number list. It also shows where the number is found and dials the hotline.
//
// Made anew by the navigation hub for every visit ("id_QXNewBindingConsViewController").
// The countdown belongs to the page: it runs on while the page is off screen and ends
// with it.
class QXNewBindingConsViewController : public pf::ViewController,
                                       public QXRequestDelegate,
                                       public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXNewBindingConsViewController";
    static constexpr int kConsNoLength = 10;
    static constexpr int kConsNoFromTag = 901;
    static constexpr const char* kHotline = "96789";

    explicit QXNewBindingConsViewController(QObject* parent = nullptr);
    ~QXNewBindingConsViewController() override;

    // Never called by the page.
    QXNavToPageDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(QXNavToPageDelegate* delegate) { delegate_ = delegate; }

    pf::TextField* tf_consno() const { return tf_consno_; }
    pf::TextField* tf_checkcode() const { return tf_checkcode_; }
    pf::Button* validateBtn() const { return validateBtn_; }

    // A customer number the service can be asked about: exactly ten digits.
    static bool isConsNo(const QString& text);

    // Actions.
    void getValiCode(pf::Button* sender);
    void SubmitBinDing();
    void showConsNoFrom();
    void closeShowConsNoFrom();
    void Call96789();
    void backToPre();
    void backTap();
    void textFieldDidChanged(pf::TextField* field);

    // Request listener (the binding request).
    void BeginRequest() override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;
    void ViewDidFinishLoad();

    bool textFieldShouldChangeCharacters(pf::TextField* field, int location, int length,
                                         const QString& replacement) override;
    bool textFieldShouldReturn(pf::TextField* field) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void buildViews();
    void initView();
    QString accountPhone();

    pf::DelegatePtr<QXNavToPageDelegate> delegate_;
    QXQxUserDAO* dao_ = nullptr;
    QXCheckCodeCountdown* countdown_ = nullptr;
    QObject* codeRequest_ = nullptr; // owner of the check-code request in flight
    std::unique_ptr<QXAccountHeader> header_;
    pf::ScrollView* scroll_backscrollview_ = nullptr;
    pf::Button* backControl_ = nullptr;
    pf::TextField* tf_consno_ = nullptr;
    pf::ImageView* img_checkconsno_ = nullptr;
    pf::Button* btn_showconsfrom_ = nullptr;
    pf::TextField* tf_checkcode_ = nullptr;
    pf::Button* validateBtn_ = nullptr;
    pf::Button* btn_binding_ = nullptr;
};
