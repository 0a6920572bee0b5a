#pragma once
#include <QPointer>
#include "ActivityIndicator.h"
#include "Label.h"
#include "ShareSheet.h"
#include "View.h"
#include "ViewController.h"

// The About page: the build version, the help (the guide pages of the first launch) and
// the recommendation of the application through the share sheet. Kept by the hub; the
// enterprise edition pushes its own instances onto its navigation stack.
class QXAboutViewController : public pf::ViewController {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXAboutViewController";
    static const QString kShareText;
    static const QString kShareTitle;

    explicit QXAboutViewController(QObject* parent = nullptr);

    // The bundle's version, as the page shows it.
    static QString bundleVersion();
    // What a recommendation shares (made anew for every share).
    static pf::ShareSheet::Content shareContent();

    void backToPre();
    void showHelp();
    void sharehyd();
    void showLoadingView(bool show);
    // What the page does with each state the share sheet reports.
    void shareStateChanged(pf::ShareSheet::State state, pf::ShareSheet::Platform platform, int errorCode,
                           const QString& errorDescription);

    pf::View* panelView() const { return panelView_; }
    pf::ActivityIndicator* loadingView() const { return loadingView_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QPointer<pf::View> header_;
    QPointer<pf::Label> version_;
    QPointer<pf::View> panelView_;
    QPointer<pf::ActivityIndicator> loadingView_;
};
