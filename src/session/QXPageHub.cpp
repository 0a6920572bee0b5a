/*
 * Routes every whole-screen page change through a fixed table of known identifiers. viewChange
 * reports the request, looks the identifier up in rows(), and takes the kept page or makes a fresh
 * one with the factory registered for it. It then passes the parameter as the row's HandOver
 * allows and installs the page as the window's root. Registrations and stored pages are the two
 * pieces of state, and an identifier does nothing until its page is registered. Stored pages
 * become children of the hub.
 */
#include "QXPageHub.h"
#include "Transition.h"
#include "ViewController.h"
#include "Window.h"

namespace {
using Lifetime = QXPageHub::Lifetime;
using HandOver = QXPageHub::HandOver;
constexpr Lifetime Kept = Lifetime::Kept;
constexpr Lifetime New = Lifetime::New;
} // namespace

// Built once on the first call and shared afterwards; the hub reads identifier, lifetime and
// handOver, never property.
const QList<QXPageHub::Row>& QXPageHub::rows() {
    static const QList<Row> table = {
        {"id_RootViewController", "rootviewController", Kept, HandOver::Nothing},
        {"id_QXAboutViewController", "aboutViewController", Kept, HandOver::Nothing},
        {"id_QXConsBillViewController", "consbillViewController", Kept, HandOver::Nothing},
        {"id_QXBusinessListViewController", "businesslistViewController", Kept, HandOver::Nothing},
        {"id_QXPublicServiceViewController", "publicserviceViewController", New, HandOver::Always},
        {"id_QXNetApplyEleViewController", "netapplyeleViewController", New, HandOver::Nothing},
        {"id_LoadingViewController", "loadingViewController", Kept, HandOver::Nothing},
        {"id_PageShowViewController", "pageviewController", Kept, HandOver::Always},
        {"id_LoginViewController", "loginviewcontroller", Kept, HandOver::Nothing},
        {"id_QXRegViewController", "regViewControlelr", Kept, HandOver::Nothing},
        {"id_QXAgreementViewController", "agreementViewController", Kept, HandOver::Nothing},
        {"id_QXForgetPasswordViewController", "forgetpasswordViewController", Kept, HandOver::Nothing},
        {"id_QXConsBindingViewController", "consbindinglistViewController", New, HandOver::Nothing},
        {"id_QXNewBindingConsViewController", "conbindingnewViewController", New, HandOver::Nothing},
        {"id_QXModifyPasswordViewController", "modifypasswordViewController", Kept, HandOver::Nothing},
        {"id_QXChangeSkinsViewController", "changeskinViewController", Kept, HandOver::Nothing},
        {"id_QXBuyViewController", "buyViewController", New, HandOver::Nothing},
        // The purchase page copies the session key before the list builds its content.
        {"id_QXBuyWapViewController", "buywapViewController", New, HandOver::Always},
        {"id_HistoryUseEleViewController", "historyuseViewController", Kept, HandOver::Nothing},
        {"id_QXBusiList2ViewController", "busilist2ViewController", Kept, HandOver::NonEmptyString},
        {"id_QXBusiAcceotViewController", "busiacceotViewController", New, HandOver::Nothing},
        {"id_QXFaultRepairViewController", "faultrepairlistViewController", Kept, HandOver::Nothing},
        {"id_QXFaultDetailsViewController", "faultdetailsViewController", New, HandOver::Always},
        {"id_QXAddNewFaultViewController", "addnewfaultViewController", Kept, HandOver::Nothing},
        {"id_QXElePriceViewController", "elepriceViewController", Kept, HandOver::Nothing},
        {"id_QXServiceGuideViewController", "serviceguideViewController", Kept, HandOver::Nothing},
        {"id_QXInfoDetailsViewController", "infodetailsViewController", Kept, HandOver::Nothing},
        {"id_QXPowerOffViewController", "poweroffViewController", New, HandOver::Nothing},
        {"id_QXNetPoint2ViewController", "netpoint2ViewController", Kept, HandOver::Nothing},
        {"id_QXGeneralKnowledgeViewController", "generalknownlegeviewController", Kept, HandOver::Nothing},
        {"id_QXMeterIntroduceViewController", "meterintroduceViewController", Kept, HandOver::Nothing},
        {"id_QXElectricNewsViewController", "eletricnewsViewController", New, HandOver::Always},
    };
    return table;
}

// Compares case-sensitively against each row in table order; any identifier outside the table,
// empty or null included, yields null, which every public entry treats as "do nothing".
const QXPageHub::Row* QXPageHub::rowFor(const QString& identifier) {
    for (const Row& row : rows())
        if (identifier == QLatin1String(row.identifier)) return &row;
    return nullptr;
}

QXPageHub::QXPageHub(QObject* parent) : QObject(parent) {}

QXPageHub::~QXPageHub() = default;

// Registering the same identifier again replaces the earlier factory and sink; an empty sink means
// the page never receives a parameter, whatever its row says.
bool QXPageHub::registerPage(const QString& identifier, Factory create, ParamsSink handOver) {
    if (!rowFor(identifier) || !create) return false;
    registrations_.insert(identifier, Registration{std::move(create), std::move(handOver)});
    return true;
}

bool QXPageHub::isRegistered(const QString& identifier) const { return registrations_.contains(identifier); }

pf::ViewController* QXPageHub::page(const QString& identifier) const { return pages_.value(identifier); }

void QXPageHub::setPage(const QString& identifier, pf::ViewController* page) {
    if (!rowFor(identifier)) return;
    pf::ViewController* old = pages_.value(identifier);
    // Returning early when the same page is stored again keeps retire() from scheduling the page
    // that was just stored.
    if (old == page) return;
    if (page) page->setParent(this);
    pages_.insert(identifier, page);
    retire(old);
}

// Because pages_ holds QPointer entries, a stored page deleted elsewhere reads as null and the
// factory makes a new one; a factory that returns null leaves nothing stored, so the next call
// tries again.
pf::ViewController* QXPageHub::keptPage(const QString& identifier) {
    const Row* row = rowFor(identifier);
    if (!row || !isRegistered(identifier)) return nullptr;
    if (!page(identifier)) setPage(identifier, registrations_.value(identifier).create());
    return page(identifier);
}

pf::ViewController* QXPageHub::findOrMake(const Row& row) {
    const QString id = QLatin1String(row.identifier);
    if (row.lifetime == Lifetime::Kept) return keptPage(id);
    // A page made anew replaces the stored one; the old one goes once it is off screen.
    pf::ViewController* fresh = registrations_.value(id).create();
    if (!fresh) return nullptr;
    fresh->setParent(this);
    pf::ViewController* old = pages_.value(id);
    pages_.insert(id, fresh);
    // deleteLater defers the deletion to the event loop, so the previous page still exists until
    // the current call has returned.
    if (old && old != fresh) old->deleteLater();
    return fresh;
}

// The registration's sink decides first: without one, nothing is passed whatever the row says.
void QXPageHub::handOver(const Row& row, pf::ViewController* page, const QVariant& params) const {
    const ParamsSink& sink = registrations_.value(QLatin1String(row.identifier)).handOver;
    if (!sink) return;
    switch (row.handOver) {
    case HandOver::Nothing:
        return;
    case HandOver::Always:
        sink(page, params);
        return;
    case HandOver::NonEmptyString:
        // The variant must hold a QString itself: QVariant(QString()) keeps the page's value, and
        // so does a QByteArray or an int, even though they convert to text.
        if (params.typeId() == QMetaType::QString && !params.toString().isEmpty()) sink(page, params);
        return;
    }
}

QString QXPageHub::Transition::text() const {
    if (!animated) return QStringLiteral("none");
    // 'g' with precision 3 keeps three significant digits, so kDuration, which is 0.4f widened to
    // 0.4000000059604645, prints as 0.4, giving "push fromRight 0.4".
    return type + u' ' + subType + u' ' + QString::number(duration, 'g', 3);
}

void QXPageHub::retire(pf::ViewController* page) {
    if (!page) return;
    for (pf::Window* w : pf::Window::allWindows())
        if (w->rootViewController() == page || w->topViewController() == page) return; // still shown
    page->deleteLater();
}

pf::ViewController* QXPageHub::viewChange(pf::Window* window, const QString& identifier, const QVariant& params,
                                          bool animation, const QString& animationType,
                                          const QString& animationSubType, double during,
                                          pf::ViewController* sender) {
    // The signal goes out before the lookup, so an unknown or unregistered identifier is still
    // reported with its requested transition.
    emit viewChangeRequested(identifier, params, Transition{animation, animationType, animationSubType, during});
    const Row* row = rowFor(identifier);
    if (!row || !isRegistered(identifier)) return nullptr;
    pf::ViewController* page = findOrMake(*row);
    if (!page) return nullptr;
    handOver(*row, page, params);
    // The transition plays on the window that shows the caller.
    pf::Transition transition;
    // The default Transition means no animation: for example, animation true with a null sender,
    // or with a sender outside any window, still switches the root, only without moving.
    if (animation && sender && sender->window())
        transition = pf::Transition::fromNames(animationType, animationSubType, during);
    // With a null window the page is still made, receives its parameter and is returned, but
    // nothing is shown.
    if (window) window->setRootViewController(page, transition);
    return page;
}
