#pragma once
#include <QString>
#include "View.h"

namespace pf {

// A view a collection view hands out and takes back for reuse (cells, section headers).
class CollectionReusableView : public View {
    Q_OBJECT
public:
    explicit CollectionReusableView(QWidget* parent = nullptr);

    QString reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(const QString& identifier) { reuseIdentifier_ = identifier; }

    // Called before the view is handed out again.
    virtual void prepareForReuse() {}

private:
    QString reuseIdentifier_;
};

} // namespace pf
