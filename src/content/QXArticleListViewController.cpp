/*
 * Shared base of the article lists. viewDidLoad builds the header, a background and a table, reads
 * the rows once through the subclass's load(), and makes this object the table's data source and
 * delegate. A tap opens the article page with the chosen row. Subclasses choose the rows and when
 * the tapped row is deselected.
 */
#include "QXArticleListViewController.h"
#include "Label.h"
#include "QXContentHeader.h"
#include "QXContetnManageDAO.h"
#include "QXFourInchLayout.h"
#include "QXInfoDetailsViewController.h"
#include "Screen.h"
#include "TableViewCell.h"
#include "ViewFrame.h"

QXArticleListViewController::QXArticleListViewController(const QString& title, QObject* parent)
    : pf::ViewController(parent), title_(title) {}

void QXArticleListViewController::viewDidLoad() {
    QWidget* root = view();
    root->setObjectName(QString::fromLatin1(metaObject()->className()));
    pf::setBackgroundColor(root, Qt::white);
    backpanel_ = QXContentHeader::build(root, "view_backpanel", "lbTitle", title_, this, [this] { backToMain(); }).band;
    const double w = pf::Screen::width();
    // The background and the table both start at 64, under the header, and use the design height.
    // Their grow tags let ForIPhone5Set stretch them on taller screens.
    auto* back = new pf::View(QRectF(0, 64, w, QXFourInchLayout::kDesignHeight - 64), root);
    back->setObjectName(QStringLiteral("view_listback"));
    pf::setTag(back, QXFourInchLayout::kGrowTag2);
    tabView_ = new pf::TableView(QRectF(0, 64, w, QXFourInchLayout::kDesignHeight - 64));
    tabView_->setObjectName(QStringLiteral("tabView"));
    pf::setTag(tabView_, QXFourInchLayout::kGrowTag);
    pf::addSubview(root, tabView_);
    // The DAO lives only for this call. The list is not read again, so later content changes show
    // only on a new page.
    QXContetnManageDAO dao;
    listData_ = load(dao);
    tabView_->setDataSource(this);
    tabView_->setDelegate(this);
    // Runs once every tagged view exists and before the first reload.
    QXFourInchLayout::ForIPhone5Set(root, false);
    tabView_->reloadData();
}

void QXArticleListViewController::viewWillAppear(bool) { QXContentHeader::paint(backpanel_); }

void QXArticleListViewController::backToMain() { QXContentHeader::backToShell(this); }

pf::TableViewCell* QXArticleListViewController::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& ip) {
    const QString reuse = QStringLiteral("SimpleTableIdentifier");
    pf::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(reuse);
    // Subtitle style is used, but only the text label is filled. The detail label stays empty.
    if (!cell) cell = new pf::TableViewCell(pf::TableViewCell::Style::Subtitle, reuse);
    cell->textLabel()->setText(listData_.at(ip.row).TITLE());
    return cell;
}

void QXArticleListViewController::didSelectRowAtIndexPath(pf::TableView* table, const pf::IndexPath& ip) {
    // Ignores a row outside listData_, so a stale index never reaches at().
    if (ip.row < 0 || ip.row >= listData_.size()) return;
    auto* details = new QXInfoDetailsViewController;
    details->setTxtViewDetail(listData_.at(ip.row));
    // The completion may run after the table is gone, so the table is held through a QPointer. The
    // index path is copied because ip is a reference that does not outlive this call.
    const QPointer<pf::TableView> guard(table);
    const pf::IndexPath row = ip;
    if (deselectsAfterPresenting()) {
        presentViewController(details, false, [guard, row] {
            if (guard) guard->deselectRowAtIndexPath(row);
        });
    } else {
        presentViewController(details, false);
        table->deselectRowAtIndexPath(ip);
    }
}
