/*
 * Shows the list's items as tiles in titled sections and opens a tapped item's address in a new
 * web page. viewDidLoad fixes the section titles, reads the list once into dataSource_ and adds
 * the collection view. collectionView() builds that view on its first call, with this controller
 * as both data source and delegate. The view then asks for counts, cells and headers, all read
 * from dataSource_ and titleArray_ by index, where an out-of-range index gives an empty value. A
 * tap looks the item up again and pushes an InteLifeWebController with the item's address and
 * caption.
 */
#include "IntelligentLifeController.h"
#include <QDebug>
#include "HeaderView.h"
#include "Image.h"
#include "ImageView.h"
#include "InteLifeCollectionCell.h"
#include "InteLifeWebController.h"
#include "Label.h"
#include "NavigationController.h"
#include "Paths.h"
#include "QXGuestPrompt.h"
#include "QXPropertyList.h"
#include "QXTabHeader.h"
#include "Screen.h"
#include "View.h"
#include "WebView.h"

IntelligentLifeController::IntelligentLifeController(QObject* parent) : pf::ViewController(parent) {}

void IntelligentLifeController::viewDidLoad() {
    // These titles are indexed by section, so a fourth section in the list would get an empty
    // header title.
    titleArray_ = {QStringLiteral("票务"), QStringLiteral("生活"), QStringLiteral("出行")};
    // An unreadable list gives no sections, so the collection shows nothing.
    dataSource_ = readList(pf::Paths::pathForResource(QLatin1String(kListResource)));
    pf::addSubview(view(), collectionView());
    initView();
}

void IntelligentLifeController::viewDidAppear(bool) { pf::WebView::prepare(); } // every tile is a web page

void IntelligentLifeController::initView() {
    pf::setBackgroundColor(view(), Qt::white);
    QXTabHeader::setTitle(this, QStringLiteral("智能用电"));
    QXTabHeader::setLeftButton(this, QLatin1String(QXTabHeader::kMenuImage), [this] { ShowOrHideLeftMenu(); });
}

void IntelligentLifeController::ShowOrHideLeftMenu() { QXGuestPrompt::showMenuOrAskToLogIn(); }

QList<QList<IntelligentLifeController::Item>> IntelligentLifeController::readList(const QString& path) {
    QList<QList<Item>> sections;
    const QVariant list = QXPropertyList::readFile(path);
    // Anything but an array at the top, including an unreadable file, yields no sections at all;
    // an empty path is passed over without a warning.
    if (list.typeId() != QMetaType::QVariantList) {
        if (!path.isEmpty()) qWarning() << "IntelligentLife: unreadable list" << path;
        return sections;
    }
    for (const QVariant& section : list.toList()) {
        QList<Item> items;
        // A section that is not an array converts to an empty list, so it stays in as a section
        // without items.
        for (const QVariant& entry : section.toList()) {
            const QVariantList texts = entry.toList();
            // Only the first three entries are checked and used: ["a.png", "Bus", 5] is left out,
            // while four texts keep the first three.
            const bool usable = texts.size() >= 3 && std::all_of(texts.begin(), texts.begin() + 3, [](const QVariant& v) {
                                    return v.typeId() == QMetaType::QString;
                                });
            if (usable) items.append(Item{texts[0].toString(), texts[1].toString(), texts[2].toString()});
            else qWarning() << "IntelligentLife: item left out:" << entry;
        }
        // Appended even when empty, so section indexes keep matching titleArray_.
        sections.append(items);
    }
    return sections;
}

pf::CollectionView* IntelligentLifeController::collectionView() {
    if (collectionView_) return collectionView_;
    // A 320-wide screen gives 80 by 80 tiles; with no spacing or insets, exactly four fit in a
    // row.
    const double W = pf::Screen::width(), H = pf::Screen::height();
    pf::CollectionViewFlowLayout layout;
    layout.sectionInset = QMarginsF(0, 0, 0, 0);
    layout.itemSize = QSizeF(W / 4, W / 4);
    layout.minimumLineSpacing = 0;
    layout.minimumInteritemSpacing = 0;
    layout.headerReferenceSize = QSizeF(W, 36);
    auto* collection = new pf::CollectionView(QRectF(0, 0, W, H - 64), layout);
    collection->setObjectName(QStringLiteral("collectionView"));
    collection->setDelegate(this);
    collection->setDataSource(this);
    collection->registerCell(QLatin1String(InteLifeCollectionCell::kIdentifier), [] { return new InteLifeCollectionCell; });
    collection->registerSupplementaryView(pf::CollectionView::ElementKindSectionHeader,
                                          QLatin1String(HeaderView::kIdentifier), [] { return new HeaderView; });
    pf::setBackgroundColor(collection, Qt::white);
    collection->setShowsVerticalScrollIndicator(false);
    collection->setAlwaysBounceVertical(true);
    // Held by a guarded pointer: once the view is destroyed, the next call builds a new one.
    collectionView_ = collection;
    return collection;
}

// Only spaces are removed, so empty text or "   " is blank, but a tab or newline is not.
bool IntelligentLifeController::isBlank(const QString& text) { return QString(text).remove(QLatin1Char(' ')).isEmpty(); }

int IntelligentLifeController::numberOfSectionsInCollectionView(pf::CollectionView*) { return int(dataSource_.size()); }

int IntelligentLifeController::numberOfItemsInSection(pf::CollectionView*, int section) {
    return int(dataSource_.value(section).size());
}

pf::CollectionViewCell* IntelligentLifeController::cellForItemAtIndexPath(pf::CollectionView* view, const pf::IndexPath& path) {
    auto* cell = qobject_cast<InteLifeCollectionCell*>(
        view->dequeueReusableCell(QLatin1String(InteLifeCollectionCell::kIdentifier), path));
    if (!cell) return nullptr;
    const Item item = dataSource_.value(path.section).value(path.row);
    cell->awakeFromNib(); // a reused cell may have lost its highlight
    cell->imageView()->setImage(pf::Image::named(item.image));
    cell->label()->setText(item.caption);
    // This must follow awakeFromNib: a filler cell loses its highlight here, and a reused one gets
    // it back there first.
    if (isBlank(item.caption)) cell->setSelectedBackgroundView(nullptr);
    return cell;
}

pf::CollectionReusableView* IntelligentLifeController::viewForSupplementaryElementOfKind(pf::CollectionView* view,
                                                                                         const QString& kind,
                                                                                         const pf::IndexPath& path) {
    auto* header = qobject_cast<HeaderView*>(
        view->dequeueReusableSupplementaryView(kind, QLatin1String(HeaderView::kIdentifier), path));
    if (header) header->titleLabel()->setText(titleArray_.value(path.section));
    return header;
}

void IntelligentLifeController::didSelectItemAtIndexPath(pf::CollectionView* view, const pf::IndexPath& path) {
    // Deselected before the address check, so even a filler tile does not stay highlighted.
    view->deselectItem(path, true);
    const Item item = dataSource_.value(path.section).value(path.row);
    if (isBlank(item.address)) return;
    pf::NavigationController* nav = pf::NavigationController::of(this);
    // Without a navigation container above this page, the tap does nothing.
    if (!nav) return;
    auto* page = new InteLifeWebController;
    page->setUrl(item.address);
    page->setTitle(item.caption);
    nav->pushViewController(page, true);
}
