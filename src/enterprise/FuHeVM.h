#pragma once
#include <QString>
#include <functional>
#include "FuHeModel.h"

class QObject;

// The load page's request: the load curves of the chosen customer.
class FuHeVM {
public:
    static constexpr const char* kPath = "/electric_load/getLoad.do";
    // {"cons_no": the chosen customer's number, or ""}.
    static void getFuHeData(std::function<void(const FuHeModel&)> success, std::function<void(const QString&)> failure,
                            QObject* context);
};
