/*
 * Shows the chosen customer's power cuts in a table, with a status view that can sit over the
 * table. load sends one request at a time. A reply replaces the rows and shows "no records" only
 * when the list is empty. A failure keeps the rows it already has, showing retry text over an
 * empty list or a toast over earlier rows. Taps and downward swipes on the status view, and a
 * downward swipe on the table while it is at its top, all call load.
 */
#include "PowerCutVC.h"
#include "Color.h"
#include "Font.h"
#include "Label.h"
#include "ParentFill.h"
#include "PowerCutCell.h"
#include "Screen.h"
#include "ServiceVM.h"
#include "SwipeGestureRecognizer.h"
#include "TableView.h"
#include "TapGestureRecognizer.h"
#include "Toast.h"
#include "View.h"
#include "ViewFrame.h"

PowerCutVC::PowerCutVC(QObject* parent) : pf::ViewController(parent) { setTitle(QString::fromUtf8(kTitle)); }

void PowerCutVC::loadView() {
    auto* root = new pf::View(pf::Screen::bounds());
    pf::setBackgroundColor(root, pf::Color::colorWithHexString("#f5f5f5"));
    const QRectF b = pf::bounds(root);
    // The table starts 12 points down, so the grey root shows above the first box.
    tableView_ = new pf::TableView(QRectF(0, 12, b.width(), b.height() - 12), pf::TableView::Style::Plain, root);
    tableView_->setObjectName(QStringLiteral("powerCutTable"));
    tableView_->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    pf::setBackgroundColor(tableView_, pf::Color::colorWithHexString("#f5f5f5"));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    // The status (no power cuts, or a failure to tap) over the list; a view of its own takes the touches.
    statusView_ = new pf::View(QRectF(20, 40, b.width() - 40, 80), root);
    statusView_->setObjectName(QStringLiteral("powerCutStatus"));
    // The label fills the status view, so the view's gestures cover all of its text.
    statusLabel_ = new pf::Label(pf::bounds(statusView_), statusView_);
    statusLabel_->setObjectName(QStringLiteral("powerCutStatusText"));
    statusLabel_->setNumberOfLines(0);
    statusLabel_->setTextAlignment(Qt::AlignHCenter);
    statusLabel_->setFont(pf::systemFont(14));
    statusLabel_->setTextColor(pf::Color::colorWithHexString("#999999"));
    // Stays hidden until showStatus is given text that is not empty.
    pf::setHidden(statusView_, true);
    // Retrying is safe even while a request is out, because load ignores calls until it ends.
    new pf::TapGestureRecognizer(statusView_, [this](pf::GestureRecognizer*) { load(); });
    new pf::SwipeGestureRecognizer(statusView_, pf::SwipeGestureRecognizer::Down,
                                   [this](pf::GestureRecognizer*) { load(); });
    setView(root);
}

void PowerCutVC::viewDidLoad() {
    // Keeps the table filling its parent below the 12-point top as the root's size changes.
    pf::ParentFill::pin(tableView_, 12);
    // A pull down from the top of the list asks again.
    new pf::SwipeGestureRecognizer(tableView_, pf::SwipeGestureRecognizer::Down, [this](pf::GestureRecognizer*) {
        // Only when the table is at its top, so a downward swipe inside the list still just
        // scrolls.
        if (tableView_->contentOffset().y() <= 0) load();
    });
    load();
}

void PowerCutVC::load() {
    // Only one request goes out at a time; any further calls are dropped until a reply or a
    // failure clears the flag.
    if (loading_) return;
    loading_ = true;
    // The page is passed as the callbacks' context.
    ServiceVM::getPowerCutInfo(
        [this](const QList<PowerCutModel>& list) {
            loading_ = false;
            dataSource_ = list;
            tableView_->reloadData();
            // An empty string hides the status view, so any failure text left from before
            // disappears once rows arrive.
            showStatus(list.isEmpty() ? QString::fromUtf8(kNoRecords) : QString());
        },
        [this](const QString& message) {
            loading_ = false;
            // Rows already on screen are kept after a failure, so the message only shows as a
            // toast over them.
            if (dataSource_.isEmpty())
                showStatus(message + QLatin1Char('\n') + QString::fromUtf8(kTryAgain));
            else
                pf::Toast::show(message);
        },
        this);
}

void PowerCutVC::showStatus(const QString& text) {
    statusLabel_->setText(text);
    pf::setHidden(statusView_, text.isEmpty());
    // Raised above the table so its tap and swipe are not taken by the list.
    statusView_->raise(); // over the list, where a finger can reach it
}

pf::TableViewCell* PowerCutVC::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) {
    // Reuses a queued cell of this kind, or makes a new one when none is free.
    auto* cell = static_cast<PowerCutCell*>(table->dequeueReusableCellWithIdentifier(PowerCutCell::kReuseIdentifier));
    if (!cell) cell = new PowerCutCell;
    cell->setObjectName(QStringLiteral("powerCutRow%1").arg(indexPath.row));
    // value() gives an empty model for a row outside the list, not a crash.
    cell->setModel(dataSource_.value(indexPath.row));
    return cell;
}

// Hands row sizing to the table instead of giving a fixed height.
double PowerCutVC::heightForRowAtIndexPath(pf::TableView*, const pf::IndexPath&) { return pf::TableView::kAutomaticDimension; }
