#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include "QXRequestDelegate.h"

class QXBusiAcceptDAO;

// The titles of a city of the province and a county of it, found from their codes in the
// region lists (the province's cities, then the city's counties), for a form showing a record
// that kept the codes alone. Each title is told as it is found; a code its list does not name
// is told as unknown (QXPickerPanel::unknownTitle), and a list that does not come tells nothing.
// Quiet: no waiting sign, no alert.
//
//   titles_ = new QXRegionTitles(this);
//   titles_->find(cityCode, countyCode, [this](Level level, const QString& title) { ... });
class QXRegionTitles : public QObject, public QXRequestDelegate {
    Q_OBJECT
public:
    enum class Level { City, County };
    using Found = std::function<void(Level level, const QString& title)>;
    explicit QXRegionTitles(QObject* parent = nullptr);

    // Starts over: what an earlier find was still waiting for is told no more.
    void find(const QString& cityCode, const QString& countyCode, Found found);

    void BeginRequest() override {}
    void SuccessRequest(const QByteArray& data) override;
    void FailedRequest(const QString&) override {}

private:
    QXBusiAcceptDAO* dao_ = nullptr;
    QString city_, county_;
    Level asked_ = Level::City;
    Found found_;
};
