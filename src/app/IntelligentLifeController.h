#pragma once
#include <QList>
#include <QPointer>
#include <QStringList>
#include "CollectionView.h"
#include "CollectionViewDataSource.h"
#include "CollectionViewDelegate.h"
#include "ViewController.h"

// The smart-living page: the outside web links of "IntelligentLife.plist" in sections
// headed "票务", "生活" and "出行", four to a row; a tap opens the link in a web page
// pushed onto the page's navigation container. It carries the tab pages' header.
//
// The list is an array of sections, each an array of items, each an array of three
// texts: image name, caption, address. A caption of blanks marks a filler without
// highlight, an address of blanks one that opens nothing.
class IntelligentLifeController : public pf::ViewController,
                                  public pf::CollectionViewDataSource,
                                  public pf::CollectionViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kListResource = "IntelligentLife.plist";
    struct Item {
        QString image;
        QString caption;
        QString address;
    };

    explicit IntelligentLifeController(QObject* parent = nullptr);

    QStringList titleArray() const { return titleArray_; }
    const QList<QList<Item>>& dataSource() const { return dataSource_; }
    pf::CollectionView* collectionView();

    void ShowOrHideLeftMenu();

    // Reads the sections from a property list; unreadable parts are left out.
    static QList<QList<Item>> readList(const QString& path);

    int numberOfSectionsInCollectionView(pf::CollectionView*) override;
    int numberOfItemsInSection(pf::CollectionView*, int section) override;
    pf::CollectionViewCell* cellForItemAtIndexPath(pf::CollectionView*, const pf::IndexPath& indexPath) override;
    pf::CollectionReusableView* viewForSupplementaryElementOfKind(pf::CollectionView*, const QString& kind,
                                                                  const pf::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(pf::CollectionView*, const pf::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void initView();
    static bool isBlank(const QString& text);

    QStringList titleArray_;
    QList<QList<Item>> dataSource_;
    QPointer<pf::CollectionView> collectionView_;
};
