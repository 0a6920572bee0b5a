#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace pf {

struct Notification {
    QString name;
    QVariantMap userInfo;
};

// Process-wide notifications by name. Observers are QObjects: an observer that is
// destroyed is never called; removeObserver drops its blocks by name or all of them.
class NotificationCenter {
public:
    using Block = std::function<void(const Notification&)>;
    static NotificationCenter& defaultCenter();

    void addObserver(QObject* observer, const QString& name, Block block);
    void removeObserver(QObject* observer, const QString& name = {});
    void post(const QString& name, const QVariantMap& userInfo = {});
    int observerCount(const QString& name) const;

    // Everything posted since the last clear (tests read it).
    const std::vector<Notification>& posted() const { return posted_; }
    void clearPosted() { posted_.clear(); }
    void reset();

private:
    struct Entry { QPointer<QObject> observer; QString name; Block block; quint64 id; };
    std::vector<Entry> entries_;
    std::vector<Notification> posted_;
    quint64 nextId_ = 0;
};

} // namespace pf
