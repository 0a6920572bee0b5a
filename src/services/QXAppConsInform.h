#pragma once
#include <QString>
#include <optional>

// The customer data of an online-purchase application as the utility holds it. Every
// field is unset until the reply names it: an unset value never equals a typed text.
struct QXAppConsInform {
    std::optional<QString> consno;
    std::optional<QString> consname;
    std::optional<QString> provin;
    std::optional<QString> city;
    std::optional<QString> country;
    std::optional<QString> town;
    std::optional<QString> address;
    std::optional<QString> contactperson;
    std::optional<QString> contactnumber;
    std::optional<QString> certtype;
    std::optional<QString> certno;
    std::optional<QString> provincecode;
    std::optional<QString> cityCode;
    std::optional<QString> countryCode;
    std::optional<QString> townCode;
    std::optional<QString> certtypcode;
};
