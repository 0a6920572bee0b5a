#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The card-writing service's answers to the card panel's records, read by position. An
// item is taken only when the answer holds it, a purchase count is believed only as far
// as the answer carries its purchases, and files to write onto the card must be hex text
// that fits a reader frame: a malformed answer is no answer, never a read past its end
// or a corrupt frame on the card.
class QXCardWritingAnswer {
public:
    // A poll reply: its //status (nothing when the reply is no XML or has none) and, when
    // the status is "01", the first //returnval split at "|" (a ready reply without a
    // value is an empty answer, which every reader below finds too short).
    struct Poll {
        std::optional<QString> status;
        QStringList items;
        bool ready() const { return status == QLatin1String("01"); }
    };
    static Poll poll(const QByteArray& reply);

    // Item 1 of a refused answer (its error number), or empty.
    static QString errorNumber(const QStringList& items) { return items.value(1); }

    // Record 41: the customer number the card belongs to (item 6).
    static std::optional<QString> cardOwner(const QStringList& items);

    // Records 50 and 52: the files to write and the write-data frame's data (the card's
    // random value followed by three items). Only hex text that fits a reader frame is
    // written onto a card.
    struct Files {
        QString parameterFile, moneyFile, returnFile, writeData;
        bool writable() const;
    };
    static std::optional<Files> files50(const QStringList& items, const QString& random);
    static std::optional<Files> files52(const QStringList& items, const QString& random);

    // Record 51: what waits to be written for the card.
    struct Purchase {
        QString time;
        qint64 fen = 0;
    };
    struct Waiting {
        QString consNo, consName, arr4, total, countText;
        qint64 totalFen = 0;
        QList<Purchase> purchases; // empty: nothing waits (a count below 1)
    };
    // Nothing when the answer is too short, its count is no number, or it carries fewer
    // purchases than it counts.
    static std::optional<Waiting> waiting51(const QStringList& items);

    // A money file's amount in fen (hex digits 0-7) and purchase count (8-15); 0 when unreadable.
    static quint32 moneyFen(const QString& moneyFile) { return hexField(moneyFile, 0); }
    static quint32 purchaseCount(const QString& moneyFile) { return hexField(moneyFile, 8); }

    // Bytes of data one reader frame carries.
    static constexpr int kMaxFrameData = 251;
    static bool isFrameData(const QString& hex);

private:
    static quint32 hexField(const QString& text, int from);
    static Files files(const QStringList& items, int first, const QString& random);
};
