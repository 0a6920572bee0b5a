#include "QXMobileSite.h"
#include "QXNetRequest.h"
#include "QXOwnSites.h"
#include "QxTest.h"
#include "Strings.h"

// Which pages share the renderer of the application's own pages: those of the hosts the
// strings table gives the services now, whatever their port, and pages without a host.
namespace {

using OwnSitesTest = QxTest;

TEST_F(OwnSitesTest, TheHostsOfTheServicesInTheStringsTableAreOwnAndNoOthers) {
    pf::Strings::setOverride(QXMobileSite::kHost, "http://news.deploy.test:8080/");
    pf::Strings::setOverride(QXNetRequest::kDefaultRestBase, "https://rest.deploy.test/appv2/services/rest/");
    const struct {
        const char* url;
        bool own;
    } cases[] = {{"http://news.deploy.test:8080/wxlh/news-list.jsp", true},
                 {"http://NEWS.deploy.test/other", true}, // the host decides, not the port or the case
                 {"https://rest.deploy.test/report.html", true},
                 {"about:blank", true},
                 {"file:///tmp/page.html", true},
                 {"http://life.deploy.test/tickets/train", false},
                 {"http://deploy.test/", false},
                 {"http://news.deploy.test.other.test/", false}};
    for (const auto& c : cases) EXPECT_EQ(QXOwnSites::contains(QUrl(QString::fromLatin1(c.url))), c.own) << c.url;
    pf::Strings::clearOverrides();
    EXPECT_FALSE(QXOwnSites::contains(QUrl("http://news.deploy.test:8080/"))) << "a deployment value, read when asked";
}

} // namespace
