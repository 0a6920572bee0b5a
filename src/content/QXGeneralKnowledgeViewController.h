#pragma once
#include "QXArticleListViewController.h"

// The list of the energy-saving knowledge articles (table General). Kept by the hub.
class QXGeneralKnowledgeViewController : public QXArticleListViewController {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "id_QXGeneralKnowledgeViewController";
    explicit QXGeneralKnowledgeViewController(QObject* parent = nullptr);

protected:
    QList<QXUserGuide> load(QXContetnManageDAO& dao) const override;
    bool deselectsAfterPresenting() const override { return false; }
};
