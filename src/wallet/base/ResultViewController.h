#pragma once
#include "WalvexBaseViewController.h"

namespace pf {
class Button;
class ImageView;
class Label;
}

// Registration success: "注册成功" under the success picture when resultStr is "成功";
// "完成" returns to the wallet login screen below the registration.
class ResultViewController : public WalvexBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString resultStr READ result WRITE setResult)
public:
    explicit ResultViewController(QObject* parent = nullptr);
    QString result() const { return resultStr; }
    void setResult(const QString& text) { resultStr = text; }

protected:
    void viewDidLoad() override;

private:
    void btnClick();

    pf::ImageView* _bGImage = nullptr;
    pf::Label* _registerLabel = nullptr;
    pf::Button* _finishBtn = nullptr;
};
