/*
 * Finds a city title, then a county title, through one DAO. find asks for the city list. The first
 * successful reply reports the city title and, when a county code was given, asks for the county
 * list with the city code. The second reply reports the county title, and asked_ records which
 * reply is awaited.
 */
#include "QXRegionTitles.h"
#include "QXBusiAcceptDAO.h"
#include "QXPickerPanel.h"

QXRegionTitles::QXRegionTitles(QObject* parent) : QObject(parent) {}

void QXRegionTitles::find(const QString& cityCode, const QString& countyCode, Found found) {
    // A new source of answers: a reply of an earlier find goes to the one it was asked by.
    delete dao_;
    dao_ = new QXBusiAcceptDAO(this);
    dao_->setDelegate(this);
    city_ = cityCode;
    county_ = countyCode;
    found_ = std::move(found);
    // With no city code nothing is asked, so nothing is reported.
    if (city_.isEmpty()) return;
    asked_ = Level::City;
    dao_->RequestData(QString(), QStringLiteral("02"), QString::fromLatin1(QXBusiAcceptDAO::kProvinceCode));
}

void QXRegionTitles::SuccessRequest(const QByteArray& data) {
    const auto reply = QXBusiAcceptDAO::ParseRequestData(data);
    // A failed or unsuccessful reply stops the chain, and no county is asked for.
    if (!reply || reply->result != QLatin1String("succeed") || !found_) return;
    const QList<QXTextMap> list = reply->addr.value_or(QList<QXTextMap>());
    const Level level = asked_;
    found_(level, QXPickerPanel::titleOf(level == Level::City ? city_ : county_, list));
    if (level == Level::County || county_.isEmpty()) return;
    asked_ = Level::County;
    dao_->RequestData(QString(), QStringLiteral("03"), city_);
}
