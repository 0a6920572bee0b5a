#pragma once
#include <QObject>
#include <QString>

namespace sd {

class ServiceDouble;

// The utility's mobile web site: the news list with its articles, the common questions
// and the two energy pages, as small HTML pages.
class SiteService : public QObject {
    Q_OBJECT
public:
    static const QString kHostKey; // strings-table key: the site's address
    static const QString kNewsList;
    static const QString kCommonQuestions;
    static const QString kTidai;
    static const QString kJieneng;
    static const QString kArticle; // "/wxlh/news/{file}": articles "1.htm", "2.htm", ...

    explicit SiteService(ServiceDouble& service);
};

SiteService* installSiteService(ServiceDouble& service);

} // namespace sd
