#pragma once
#include <QList>
#include <QObject>
#include <QString>

namespace sd {

class ServiceDouble;
struct Request;
struct Reply;

// The personal REST service's outlet list by version: GET
// contentmanage/updatecontentsingle?ctype=netpoint&version=V answers the outlets changed
// after version V (all of them for "0"), in a "netpoint" element. Each outlet records the
// version that last changed it; the newest version is the newest of those.
class OutletService : public QObject {
    Q_OBJECT
public:
    static const QString kPath;

    struct Outlet {
        int pointId;
        QString name, address, contact, start, end, gps, category, district, orgNo;
        int changedIn;                   // version that last changed it
        QString isDelete = QStringLiteral("0");
    };
    enum class Fault { None, NoOutlets, Failed, EmptyBody, NotXml, Drop };

    explicit OutletService(ServiceDouble& service);

    QList<Outlet> outlets;          // tests may change them
    Fault fault = Fault::None;
    int newestVersion() const;

private:
    Reply update(const Request& r) const;
};

OutletService* installOutletService(ServiceDouble& service);
// The outlet list and the map services the outlet pages use.
void installOutletServices(ServiceDouble& service);

} // namespace sd
