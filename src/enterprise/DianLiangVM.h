#pragma once
#include <QList>
#include <QString>
#include <functional>
#include "DLTypeModel.h"
#include "DianLiangModel.h"

class QObject;

// The consumption page's requests: the totals, the details of one electricity type on one
// bar, and the electricity types (kept in the enterprise session).
class DianLiangVM {
public:
    static constexpr const char* kTotalPath = "/elec_pq/getPQ.do";
    static constexpr const char* kDetailsPath = "/elec_pq/getTypePQ.do";
    static constexpr const char* kTypesPath = "/elec_pq/getEletype.do";
    using Failure = std::function<void(const QString&)>;

    struct DetailParams {
        QString dateType; // "D" or "M"
        QString pDate;    // the bar's date as received
        qint64 elecType;  // 1-based position in the type list
    };

    static void getTotalDianLiang(std::function<void(const DianLiangModel&)> success, Failure failure, QObject* context);
    // The rows of the reply's "d" list, or of its "m" list when it has no "d".
    static void getDianLiangDetails(const DetailParams& params, std::function<void(const QList<DLTypeModel>&)> success,
                                    Failure failure, QObject* context);
    // Stores the type names in the session, then hands on the reply's list.
    static void getEletype(std::function<void(const QJsonValue&)> success, Failure failure, QObject* context);
};
