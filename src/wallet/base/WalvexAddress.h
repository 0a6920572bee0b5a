#pragma once
#include <QString>

// Where the wallet talks to. Each address is a deployment value: the strings table is
// asked with the built-in address as key, so a deployment (or a test) points the wallet
// at its own service.
class WalvexAddress {
public:
    static constexpr const char* kDefaultServiceBase = "https://pay.qxpower.example:8443";
    static constexpr const char* kDefaultLogoHost = "https://payres.qxpower.example";
    static constexpr const char* kDefaultAgreementBase = "https://www.qxpower.example/";
    // The text the bank list and the bank-card payment send in place of a session.
    static constexpr const char* kDefaultSessionPlaceholder = "8888";

    static QString serviceBase();
    static QString logoHost();
    static QString agreementBase();
    static QString sessionPlaceholder();

    // "<base>/<path>.dom" for a request path such as "shopmobilepay/rest/othermob/querydata".
    static QString requestUrl(const QString& path);
    // "<logo host>/mobresource/bank/img/<bank number>.png".
    static QString bankLogoUrl(const QString& bankNo);
};
