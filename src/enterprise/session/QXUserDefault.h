#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include "ConsModel.h"
#include "RealtimeModel.h"

// The enterprise edition's session: one shared instance that keeps nothing in memory.
// Every getter reads the user defaults (keys ending in "_qy") or its archive file anew;
// every setter writes through at once. Archives lie in "<caches>/GuiDangCache": the
// customer list per phone ("<phone>_kFilePathConsModels.data"), the real-time figures per phone in
// "<phone>_kFilePathRealtimeModel.data". A missing or unreadable archive reads as nothing.
//
//   QXUserDefault& session = QXUserDefault::sharedQXUserDefault();
//   session.setPhone(phone);                          // the personal login fills phone and key
//   QString consNo = session.selectedConsNo();        // "" when no customer is chosen
class QXUserDefault {
public:
    static QXUserDefault& sharedQXUserDefault();

    QString phone() const;                              // null when absent
    void setPhone(const QString& phone);                // a null text removes it
    QString sessionKey() const;                         // null when absent
    void setSessionKey(const QString& sessionKey);
    bool isSelectCons() const;
    void setIsSelectCons(bool isSelectCons);
    std::optional<QList<ConsModel>> consModels() const; // the list of the current phone
    // Replacing the list puts selectedCons back to 0 when it names no entry of the new list.
    void setConsModels(const std::optional<QList<ConsModel>>& consModels);
    qint64 selectedCons() const;
    void setSelectedCons(qint64 selectedCons);
    std::optional<RealtimeModel> realtimeModel() const;
    // The figures are archived with the customer number they are of ("cons_no" beside the
    // figures); figures archived without one belong to no customer.
    void setRealtimeModel(const std::optional<RealtimeModel>& realtimeModel, const QString& consNo = QString());
    // The archived figures when they are those of `consNo`, else nothing.
    std::optional<RealtimeModel> realtimeModelOf(const QString& consNo) const;
    std::optional<QStringList> eleTypes() const;
    void setEleTypes(const std::optional<QStringList>& eleTypes);

    // The entry of the list at selectedCons, if the list has one.
    std::optional<ConsModel> selectedConsModel() const;
    // The "cons_no" every enterprise request about one customer sends: that of the entry at
    // selectedCons, or "" when there is no list, no such entry or no number.
    QString selectedConsNo() const;

    // Archive locations (for tools and tests).
    static QString archiveDirectory();
    QString consModelsPath() const;
    QString realtimeModelPath() const;

    // Applies the first-start rule again, as if the instance were created anew (tests use
    // it with a fresh home; the instance itself lives as long as the process).
    void resetForTesting() { applyFirstStartRule(); }

    QXUserDefault(const QXUserDefault&) = delete;
    QXUserDefault& operator=(const QXUserDefault&) = delete;

private:
    QXUserDefault();
    void applyFirstStartRule();
};
