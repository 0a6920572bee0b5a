#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <functional>
#include "CollectionViewDataSource.h"
#include "CollectionViewDelegate.h"
#include "CollectionViewFlowLayout.h"
#include "DelegatePtr.h"
#include "IndexPath.h"
#include "ScrollView.h"

namespace pf {

class CollectionReusableView;
class CollectionViewCell;

// A scrolling grid of cells in sections with optional section headers, laid out by a
// flow layout and filled by its data source. Cells and headers are made by factories
// registered under reuse identifiers and handed back for reuse on every reload. The
// whole collection is built at once (the lists it serves are short); it loads itself
// when first shown, and again on reloadData(). A tap on a cell selects it and tells
// the delegate.
class CollectionView : public ScrollView {
    Q_OBJECT
public:
    static const QString ElementKindSectionHeader;

    using CellFactory = std::function<CollectionViewCell*()>;
    using ViewFactory = std::function<CollectionReusableView*()>;

    CollectionView(const QRectF& frame, const CollectionViewFlowLayout& layout, QWidget* parent = nullptr);

    CollectionViewFlowLayout collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(const CollectionViewFlowLayout& layout);

    CollectionViewDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(CollectionViewDataSource* source) { dataSource_ = source; }
    CollectionViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(CollectionViewDelegate* delegate) { delegate_ = delegate; }

    void registerCell(const QString& identifier, CellFactory factory);
    void registerSupplementaryView(const QString& kind, const QString& identifier, ViewFactory factory);
    // A cell for the identifier: one given back by the last reload, else a new one
    // (null when nothing is registered under it).
    CollectionViewCell* dequeueReusableCell(const QString& identifier, const IndexPath& indexPath);
    CollectionReusableView* dequeueReusableSupplementaryView(const QString& kind, const QString& identifier,
                                                             const IndexPath& indexPath);

    void reloadData();
    bool hasLoaded() const { return loaded_; }
    int numberOfSections() const { return int(counts_.size()); }
    int numberOfItemsInSection(int section) const { return counts_.value(section); }
    CollectionViewCell* cellForItem(const IndexPath& indexPath) const;
    // The view of `kind` shown for the section (its header), if any.
    CollectionReusableView* supplementaryView(const QString& kind, int section) const;

    QList<IndexPath> indexPathsForSelectedItems() const;
    void selectItem(const IndexPath& indexPath);
    void deselectItem(const IndexPath& indexPath, bool animated);

    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounces) { alwaysBounceVertical_ = bounces; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString poolKey(const QString& kind, const QString& identifier) const { return kind + QLatin1Char('/') + identifier; }
    CollectionReusableView* take(const QString& key);
    void recycleAll();
    void place(QWidget* view, const QRectF& frame);
    void watchTaps(CollectionViewCell* cell);
    void tapped(CollectionViewCell* cell);

    CollectionViewFlowLayout layout_;
    DelegatePtr<CollectionViewDataSource> dataSource_;
    DelegatePtr<CollectionViewDelegate> delegate_;
    QHash<QString, ViewFactory> factories_;
    QHash<QString, QList<QPointer<CollectionReusableView>>> pool_;
    QHash<IndexPath, QPointer<CollectionViewCell>> cells_;
    QHash<int, QPointer<CollectionReusableView>> headers_;
    QSet<IndexPath> selected_;
    QList<int> counts_;
    bool loaded_ = false;
    bool alwaysBounceVertical_ = false;
};

} // namespace pf
