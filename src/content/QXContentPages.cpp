/*
 * Registers each content page with the hub under its kIdentifier. Six pages need only a factory.
 * The news page and the public-service page also get a setter that unpacks the parameters passed
 * when the page opens. A gallery opener named "content-public-service" opens the public-service
 * page through the app delegate.
 */
#include "QXContentPages.h"
#include <QStringList>
#include "AppDelegate.h"
#include "QXAboutViewController.h"
#include "QXElePriceViewController.h"
#include "QXElectricNewsViewController.h"
#include "QXGeneralKnowledgeViewController.h"
#include "QXInfoDetailsViewController.h"
#include "QXMeterIntroduceViewController.h"
#include "QXPageHub.h"
#include "QXPublicServiceViewController.h"
#include "QXServiceGuideViewController.h"
#include "ViewGallery.h"

namespace {
template <class Page> void plain(QXPageHub& hub) {
    // Each call of the factory makes a new page of that type.
    hub.registerPage(QString::fromLatin1(Page::kIdentifier), [] { return new Page; });
}
} // namespace

void QXContentPages::registerPages(QXPageHub& hub) {
    plain<QXAboutViewController>(hub);
    plain<QXElePriceViewController>(hub);
    plain<QXMeterIntroduceViewController>(hub);
    plain<QXServiceGuideViewController>(hub);
    plain<QXGeneralKnowledgeViewController>(hub);
    plain<QXInfoDetailsViewController>(hub);
    // Title first, then the address.
    hub.registerPage(QString::fromLatin1(QXElectricNewsViewController::kIdentifier),
                     [] { return new QXElectricNewsViewController; },
                     [](pf::ViewController* page, const QVariant& params) {
                         // QStringList::value gives an empty string for a missing index. A list
                         // with one item therefore leaves the address empty, and a non-list
                         // parameter leaves both title and address empty, with no out-of-range
                         // access.
                         const QStringList texts = params.toStringList();
                         auto* news = static_cast<QXElectricNewsViewController*>(page);
                         news->setTitleString(texts.value(0));
                         news->setMainURLSting(texts.value(1));
                     });
    hub.registerPage(QString::fromLatin1(QXPublicServiceViewController::kIdentifier),
                     [] { return new QXPublicServiceViewController; },
                     [](pf::ViewController* page, const QVariant& params) {
                         // A parameter that does not convert to a string leaves the address empty.
                         static_cast<QXPublicServiceViewController*>(page)->setMainURLSting(params.toString());
                     });
    // No page of the personal edition opens the public-service page.
    pf::ViewGallery::addOpener(QStringLiteral("content-public-service"), [](pf::Window*, QString*) {
        // Opens without animation: empty style, duration 0 and no sender. The window and error
        // arguments are not used, and the opener always reports true.
        AppDelegate::App()->viewChange(QString::fromLatin1(QXPublicServiceViewController::kIdentifier), QVariant(),
                                       false, QString(), QString(), 0, nullptr);
        return true;
    });
}
