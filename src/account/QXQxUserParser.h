#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include "QXConsBillDetail.h"
#include "QXUserConsRela.h"

class QXXmlElement;

// Reads the XML replies of the personal account service. Stateless: every operation
// takes the reply bytes and returns a fresh result; "nothing" stands for a reply that
// is not a readable document.
class QXQxUserParser {
public:
    // A status word or "|"-joined text, followed (for a list of bound numbers) by records.
    struct Parsed {
        QString head;
        QList<QXUserConsRela> conses;
        bool hasList = false; // the reply carried a bound-number list (maybe an empty one)
    };
    // The bills reply: its status word ("nostate" when it has none), then payments, then bills.
    struct Bills {
        QString status;
        QList<QXConsBillDetail> details;
    };

    // Bound-number lists, login success ("|date|password|key"), the registration check
    // code (the bare enciphered code), a word alone, or a word with "|" and the check-code
    // hint. Nothing for an unreadable reply, and for a document without /response/result
    // that holds no list.
    std::optional<Parsed> Parse(const QByteArray& data) const;
    std::optional<Bills> ParseCOnsBills(const QByteArray& data) const;
    // The bind reply as one "|"-joined text; its failures are fixed texts.
    QString BinDingConsNoResult(const QByteArray& data) const;
    // The text of the first node that `name` (a relative XPath) selects below the element;
    // nothing when the element is null or nothing matches (then `error`, when given, says so).
    std::optional<QString> getNodeValue(const QXXmlElement& element, const QString& name, QString* error = nullptr) const;

private:
    QXUserConsRela consFrom(const QXXmlElement& item) const;
    QXConsBillDetail billFrom(const QXXmlElement& item) const;
};
