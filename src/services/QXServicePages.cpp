/*
 * Registers the service pages with the hub, each by its controller's identifier. Two of them get a
 * hook that passes navigation parameters into the new page. It also gives the binding page a maker
 * for the online-purchase form, and registers a gallery opener that shows that form for the first
 * stored bound customer.
 */
#include "QXServicePages.h"
#include "QXApplyNetBuyElecDealViewController.h"
#include "QXAddNewFaultViewController.h"
#include "QXApplyNetBuyElecQXViewController.h"
#include "QXBusiAcceotViewController.h"
#include "QXBusiList2ViewController.h"
#include "QXBusinessListViewController.h"
#include "QXConsBindingViewController.h"
#include "QXFaultDetailsViewController.h"
#include "QXFaultRepairViewController.h"
#include "QXNetApplyEleViewController.h"
#include "QXBoundConsRecords.h"
#include "QXPageHub.h"
#include "QXQxUserDAO.h"
#include "ViewGallery.h"
#include "Window.h"

// Returns a new form set up for user and delegate; it is left to the caller to present.
pf::ViewController* QXServicePages::makeOnlinePurchaseForm(const QXUserConsRela& user, QXNavToPageDelegate* delegate) {
    auto* form = new QXApplyNetBuyElecQXViewController;
    form->setCurrentUser(user);
    form->setDelegate(delegate);
    return form;
}

void QXServicePages::registerPages(QXPageHub& hub) {
    hub.registerPage(QString::fromLatin1(QXBusinessListViewController::kIdentifier),
                     [] { return new QXBusinessListViewController; });
    hub.registerPage(QString::fromLatin1(QXBusiList2ViewController::kIdentifier),
                     [] { return new QXBusiList2ViewController; },
                     [](pf::ViewController* page, const QVariant& params) {
                         // The parameters are read as a string, so a value that is not a string
                         // gives whatever toString makes of it.
                         static_cast<QXBusiList2ViewController*>(page)->setLastpageid(params.toString());
                     });
    hub.registerPage(QString::fromLatin1(QXBusiAcceotViewController::kIdentifier),
                     [] { return new QXBusiAcceotViewController; });
    hub.registerPage(QString::fromLatin1(QXNetApplyEleViewController::kIdentifier),
                     [] { return new QXNetApplyEleViewController; });
    hub.registerPage(QString::fromLatin1(QXFaultRepairViewController::kIdentifier),
                     [] { return new QXFaultRepairViewController; });
    hub.registerPage(QString::fromLatin1(QXAddNewFaultViewController::kIdentifier),
                     [] { return new QXAddNewFaultViewController; });
    hub.registerPage(QString::fromLatin1(QXFaultDetailsViewController::kIdentifier),
                     [] { return new QXFaultDetailsViewController; },
                     [](pf::ViewController* page, const QVariant& params) {
                         // When the parameters are not a QXFaultRepairInform, the page is left
                         // without an item.
                         if (params.canConvert<QXFaultRepairInform>())
                             static_cast<QXFaultDetailsViewController*>(page)->setFrItem(params.value<QXFaultRepairInform>());
                     });
    // The binding page creates its online-purchase form through this maker.
    QXConsBindingViewController::setApplyFormMaker(&QXServicePages::makeOnlinePurchaseForm);
    // The online-purchase form of the first stored bound number (the demo numbers have
    // online purchase already, so the chooser refuses them).
    pf::ViewGallery::addOpener(QStringLiteral("services-netbuy-form"), [](pf::Window* window, QString* why) {
        QXQxUserDAO dao;
        const QList<QXUserConsRela> bound = QXBoundConsRecords::load(dao);
        pf::ViewController* root = window->rootViewController();
        // The opener fails, writing its reason into why, when nothing is stored or the window has
        // no root controller.
        if (bound.isEmpty() || !root) {
            *why = QStringLiteral("no bound customer number stored");
            return false;
        }
        auto* form = new QXApplyNetBuyElecQXViewController;
        form->setCurrentUser(bound.first());
        // Shown without animation; unlike makeOnlinePurchaseForm, no delegate is set.
        root->presentViewController(form, false);
        return true;
    });
}
