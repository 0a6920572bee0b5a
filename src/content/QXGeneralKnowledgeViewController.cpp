/*
 * Gives the base article list its title and its rows, read by the DAO's resultAGSet with -1.
 */
#include "QXGeneralKnowledgeViewController.h"
#include "QXContetnManageDAO.h"

QXGeneralKnowledgeViewController::QXGeneralKnowledgeViewController(QObject* parent) : QXArticleListViewController(QStringLiteral("用电常识"), parent) {}

QList<QXUserGuide> QXGeneralKnowledgeViewController::load(QXContetnManageDAO& dao) const { return dao.resultAGSet(-1); }
