#pragma once
#include <QList>
#include <QRectF>
#include <QString>
#include "Button.h"
#include "DelegatePtr.h"
#include "QXChoseConsDelegate.h"
#include "QXUserConsRela.h"

// The drop-down chooser of the bound customer numbers: a dimmed layer over the whole
// screen with a white list in its middle, one row per number ("[number]" and the
// customer's name) and a tick on the chosen one. A tap on a row moves the tick at once
// and reports the row 0.3 s later, then the panel slides away to the right; a tap on
// the dimmed layer slides it away without a report.
//
//   chooser = new QXChoseConsView;                 // once
//   chooser->setQXConseConsdelegate(this);
//   chooser->GenerateChoseView(records, pf::Screen::bounds(), view(), app->ChoseConsNo());
//   pf::Animation::animate(0.4, [&] { pf::setFrame(chooser, pf::Screen::bounds()); });
//
// The panel lives in the view it was shown over and goes with it, and so does a
// report still waiting. The delegate is not owned: a gone delegate hears nothing.
class QXChoseConsView : public pf::Button {
    Q_OBJECT
public:
    static constexpr int kPanelTag = 98801;
    static constexpr int kCheckTagBase = 10000;
    static constexpr int kRowTagBase = 20000;
    static constexpr double kRowHeight = 40;
    static constexpr double kListHeight = 200;
    static constexpr double kReportDelay = 0.3;
    static constexpr double kSlideSeconds = 0.4;

    explicit QXChoseConsView(QWidget* parent = nullptr);

    // The tag of the chosen row's tick (10000 + index), or -1.
    qint64 currentChoseNumber() const { return currentChoseNumber_; }

    QXChoseConsDelegate* QXConseConsdelegate() const { return delegate_.get(); }
    void setQXConseConsdelegate(QXChoseConsDelegate* delegate) { delegate_ = delegate; }

    // Builds the panel afresh for the list and puts it on top of `parentView`, beside
    // the visible area (x = 3 x the frame's width); the owner slides it in. A current
    // number of ten characters found in the list moves the tick to its row.
    void GenerateChoseView(const QList<QXUserConsRela>& list, const QRectF& frame, QWidget* parentView,
                           const QString& currentChoseConsno);

    // Row tap, the delayed report and the slide-out.
    void aLastChoseCons(pf::Button* rowButton);
    void RequestAndLoad(qint64 index);
    void Remove();

private:
    void addRow(QWidget* listView, int index, const QXUserConsRela& record, double numberWidth);

    qint64 currentChoseNumber_ = -1;
    pf::DelegatePtr<QXChoseConsDelegate> delegate_;
};
