#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The card files and other values of one card purchase, and the pipe-separated
// purchase records the card-writing service takes. Card contents are hex text.
//
// A record is a body of fields each closed by "|", starting with the two-digit record
// number, behind a length field: (body length + 1) in decimal, left-padded with "0" to
// ten digits, then "|". Every body carries OrgCode+OrgNo (one field), OrgCode and
// "00000001" first.
//   41 / 51: ChargeChannel, ParmeterFile, MoneyFile, FeeFile, Fee2File, ReturnFile
//   50: ChargeChannel, ConsNo, CardNo, Random, CardInfo, ParmeterFile, MoneyFile, FeeFile,
//       "0000000000", Fee2File, "0000000000", ReturnFile
//   52: ReturnWriteArr4, ChargeChannel, then as 50 with ReturnWriteTotalMoney after CardInfo
//   43: ChargeChannel, ChargeNo, ConsNo, Money, ChargeNo, CardNo, Random, CardInfo
//   45: ChargeChannel, now, ConsNo, ChargeNo, today, Money, Money, an empty field
class QXRequestFileCreator {
public:
    QString ParmeterFile, FeeFile, Fee2File, CardNo, CardInfo, MoneyFile, ReturnFile, Random;
    QString ConsNo;
    QString OrgNo = QStringLiteral("99401");
    QString OrgCode = QStringLiteral("E114");
    QString ChargeChannel = QStringLiteral("103");
    QString ChargeNo, Money, ChargeType;
    QString ReturnParmeterFile, ReturnMoneyFile, ReturnReturnFile, ReturnWriteTotalMoney, ReturnWriteArr4;

    QString Create41File() const;
    QString Create43File(); // sets ChargeNo to the current time first
    QString Create45File() const;
    QString Create50File() const;
    QString Create51File() const;
    QString Create52File() const;

    // The card's purchase count: hex digits 8-15 of MoneyFile. `ok` is false (and the
    // result 0) when the file is too short or the digits are not hex.
    quint32 GetCardWriteNo(bool* ok = nullptr) const;
    // The purchase count kept in the return file: hex digits 54-61 of ReturnFile, with
    // the same failure as above.
    quint32 GetReturnFileCardNo(bool* ok = nullptr) const;
    // Customer number (digits 74-83) and meter number (digits 62-71) of the parameter
    // file; empty when the file is too short to hold them.
    QString cardConsNo() const;
    QString cardMeterNo() const;
    // The customer number of any parameter file's digits, read the same way.
    static QString consNoOf(const QString& parameterFile);

    // Current local time "yyyyMMddHHmmssSSS" and date "yyyyMMdd" on the application clock.
    static QString CreateNowDateString();
    static QString CreateNowDate();
    // The length field and the body: the framing shared by every purchase record.
    static QString withLengthField(const QString& body);

private:
    QString record(const QString& number, const QStringList& fields) const;
    QStringList cardFiles41() const;
    QStringList cardFiles50(const QString& totalMoney, bool withTotal) const;
    static quint32 hexField(const QString& text, int from, int digits, bool* ok);
};
