/*
 * Builds the enterprise mine menu from a fixed list of icon and title rows, with a footer of two
 * tagged buttons. Selecting a row asks pageForRow for a new page and pushes it through
 * EnterprisePush. The footer buttons go to footerBtnClicked, which either dismisses the shell or
 * logs out and switches to the login page.
 */
#include "MineVC.h"
#include "AppDelegate.h"
#include "BaseTopView.h"
#include "Button.h"
#include "ChangePwdVC.h"
#include "EnterprisePush.h"
#include "Color.h"
#include "FeedbackVC.h"
#include "Font.h"
#include "LoginViewController.h"
#include "MineCell.h"
#include "MineInfoVC.h"
#include "TabBarController.h"
#include "TableView.h"
#include "ViewFrame.h"

namespace {
// A function-local static holds the About page maker. It stays empty until setAboutPageMaker is
// called, and until then row 2 gives no page.
MineVC::PageMaker& aboutMaker() {
    static MineVC::PageMaker maker;
    return maker;
}
} // namespace

void MineVC::setAboutPageMaker(PageMaker maker) { aboutMaker() = std::move(maker); }

MineVC::MineVC(QObject* parent) : BaseViewController(parent) {}

void MineVC::viewDidLoad() {
    BaseViewController::viewDidLoad();
    dataSource_ = {{"dangan_icon", "基础档案"}, {"xiugaimima_icon", "修改密码"}, {"aboutus_icon", "关于我们"},
                   {"xinxifankui_icon", "信息反馈"}};
    const double W = pf::width(view());
    tableView_ = new pf::TableView(QRectF(0, BaseTopView::kHeight + 10, W, pf::height(view()) - BaseTopView::kHeight - 10),
                                   pf::TableView::Style::Plain, view());
    tableView_->setObjectName(QStringLiteral("mineTable"));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);

    auto* footer = new pf::View(QRectF(0, 0, W, 96));
    // The two footer buttons share one setup. Each tag is stored on its button and also captured
    // by value, so footerBtnClicked receives SwitchBack or LogOut.
    const struct { double y; Footer tag; const char* title; const char* colour; const char* name; } buttons[] = {
        {8, SwitchBack, kSwitchTitle, "#4b9877", "switchToPersonal"}, {53, LogOut, kLogoutTitle, "#ef7a6a", "exitLogin"}};
    for (const auto& b : buttons) {
        auto* button = new pf::Button(QRectF(0, b.y, W, 44), footer);
        button->setObjectName(QLatin1String(b.name));
        pf::setTag(button, b.tag);
        pf::setBackgroundColor(button, Qt::white);
        button->setTitle(QString::fromUtf8(b.title));
        button->setTitleColor(pf::Color::colorWithHexString(b.colour));
        button->setFont(pf::systemFont(15));
        const int tag = b.tag;
        button->onTouchUpInside(this, [this, tag] { footerBtnClicked(tag); });
    }
    tableView_->setTableFooterView(footer);
    tableView_->reloadData();
}

pf::TableViewCell* MineVC::cellForRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) {
    auto* cell = static_cast<MineCell*>(table->dequeueReusableCellWithIdentifier(MineCell::kReuseIdentifier));
    if (!cell) cell = new MineCell;
    // The object name follows the row index, so a reused cell is renamed for the row it now shows.
    cell->setObjectName(QStringLiteral("mineRow%1").arg(indexPath.row));
    const auto& [image, title] = dataSource_.value(indexPath.row);
    cell->show(image, title);
    return cell;
}

// Returns a new page on each call, or nullptr for row 2 when there is no About maker and for any
// row past 3.
pf::ViewController* MineVC::pageForRow(int row) const {
    switch (row) {
    case 0: return new MineInfoVC;
    case 1: return new ChangePwdVC;
    case 2: return aboutMaker() ? aboutMaker()() : nullptr;
    case 3: {
        auto* page = new FeedbackVC;
        page->setTitle(QStringLiteral("关于"));
        return page;
    }
    default: return nullptr;
    }
}

void MineVC::didSelectRowAtIndexPath(pf::TableView* table, const pf::IndexPath& indexPath) {
    table->deselectRowAtIndexPath(indexPath);
    pf::ViewController* page = pageForRow(indexPath.row);
    // With no page, as for row 2 without a maker, a selection only deselects the row.
    if (!page) return;
    // A page without a title of its own takes the row's.
    EnterprisePush::push(this, page, page->title().isEmpty() ? dataSource_.value(indexPath.row).second : QString());
}

void MineVC::footerBtnClicked(int tag) {
    // The shell is the tab bar controller that holds this page, or the page itself when there is
    // none.
    pf::ViewController* shell = pf::TabBarController::of(this);
    if (!shell) shell = this;
    // Only SwitchBack takes this path, and its dismissal is animated; every other tag goes on to
    // log out.
    if (tag == SwitchBack) {
        shell->dismissViewController(true);
        return;
    }
    // The personal session ends (the enterprise session stays) and the login page becomes the root.
    AppDelegate* app = AppDelegate::App();
    app->logOut();
    // The session ends first, then the shell is dismissed without animation, and only then is the
    // login page set as the root.
    shell->dismissViewController(false);
    app->viewChange(QString::fromLatin1(LoginViewController::kIdentifier), QVariant(), false, QString(), QString(), 0, nullptr);
}
