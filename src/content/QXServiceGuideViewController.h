#pragma once
#include "QXArticleListViewController.h"

// The list of the service-guide articles (table UserGuide). Kept by the hub.
class QXServiceGuideViewController : public QXArticleListViewController {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXServiceGuideViewController";
    explicit QXServiceGuideViewController(QObject* parent = nullptr);

protected:
    QList<QXUserGuide> load(QXContetnManageDAO& dao) const override;
    bool deselectsAfterPresenting() const override { return true; }
};
