#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// One bank of the bank list (an element of a querybanklist reply's "REC").
class showBankModel {
public:
    QString BNKNM; // the bank's name
    QString BNKNO; // the bank's number; names its logo

    // Takes the declared fields of one element; other keys are ignored, a missing one
    // stays empty.
    static showBankModel fromReply(const QJsonObject& element);
    // Every element of a "REC" list, in reply order (non-objects are skipped).
    static QList<showBankModel> listFrom(const QJsonValue& rec);
};
