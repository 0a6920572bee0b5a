/*
 * Binds the article-list base to the service-guide title and loads its rows through the DAO's
 * resultAUGSet with -1.
 */
#include "QXServiceGuideViewController.h"
#include "QXContetnManageDAO.h"

QXServiceGuideViewController::QXServiceGuideViewController(QObject* parent) : QXArticleListViewController(QStringLiteral("服务指南"), parent) {}

QList<QXUserGuide> QXServiceGuideViewController::load(QXContetnManageDAO& dao) const { return dao.resultAUGSet(-1); }
