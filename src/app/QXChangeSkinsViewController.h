#pragma once
#include "ViewController.h"

class QWidget;
namespace pf {
class ImageView;
class View;
} // namespace pf

// The skin page: two choices, blue and green, each with a mark image; a choice takes
// effect at once in the session and the user defaults.
class QXChangeSkinsViewController : public pf::ViewController {
    Q_OBJECT
public:
    static constexpr int kBlueTag = 3001;
    static constexpr int kGreenTag = 3002;

    explicit QXChangeSkinsViewController(QObject* parent = nullptr);

    int currentSkinTag() const { return currentSkinTag_; }

    // The action of both choice buttons (the tapped one is the sender).
    void choseSkin(QWidget* sender);
    // The back button: to the shell.
    void backToPre();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void addChoice(QWidget* root, int tag, double y, const QString& caption, pf::ImageView** mark,
                   const char* markName);
    void showState();

    int currentSkinTag_ = 0;
    pf::View* view_headerbackView = nullptr;
    pf::ImageView* image_blue = nullptr;
    pf::ImageView* image_green = nullptr;
};
