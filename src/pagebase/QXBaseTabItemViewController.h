#pragma once
#include <QPointer>
#include "ActivityIndicator.h"
#include "BackgroundImageSetDelegate.h"
#include "Button.h"
#include "DelegatePtr.h"
#include "QXNavToPageDelegate.h"
#include "QXRequestDelegate.h"
#include "QXWaitingOverlay.h"
#include "ViewController.h"

// Base of the personal edition's function pages that draw their own header: a band in
// the skin colour with the title, header buttons by kind, a dimming overlay with a
// spinner while a request of the page runs (the page is the listener of its requests),
// and a one-button alert.
class QXBaseTabItemViewController : public pf::ViewController,
                                    public QXRequestDelegate,
                                    public BackgroundImageSetDelegate,
                                    public QXNavToPageDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderTag = 3041;
    static constexpr int kOverlayTag = QXWaitingOverlay::kTag;
    enum NavButtonKind { BackButton = 1, RepairButton = 3 };

    explicit QXBaseTabItemViewController(QObject* parent = nullptr);

    // The header band (0, 0, W, 64) in the skin colour with the title.
    void CreateNavTitle(const QString& title);
    // Kind 1: the back image with a clear 64 x 64 button over it; kind 3: the "报修" button
    // at the right. Other kinds add nothing.
    void CreateNavButton(int kind);
    virtual void leftButtonClick(pf::Button* sender);
    virtual void rightButtonClick(pf::Button* sender);
    // An alert titled "提示信息" with the message and the one button "确定".
    void FailAlertView(const QString& message);

    void BeginRequest() override;
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString& error) override;
    virtual void ViewDidFinishLoad();

    void NavToPage(int pageCode, const QVariant& param) override;
    QString getSessionKey() override;
    void NillSessionkey() override;
    void setSkillId(const QVariant& skillId) override;
    QPixmap getImage(int code) override;
    void BackgroundSet(const QVariant& background) override;

    pf::Button* leftButton() const { return leftButton_; }
    pf::Button* rightButton() const { return rightButton_; }
    pf::ActivityIndicator* activityIndicator() const { return activityIndicator_; }
    QXNavToPageDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(QXNavToPageDelegate* delegate) { delegate_ = delegate; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    QPointer<pf::Button> leftButton_;
    QPointer<pf::Button> rightButton_;
    QPointer<pf::ActivityIndicator> activityIndicator_;
    pf::DelegatePtr<QXNavToPageDelegate> delegate_;
};
