/*
 * Builds the pipe-separated purchase records out of the public card fields. Each CreateNNFile
 * picks its field list, record puts the shared organisation and operator fields in front of it,
 * and withLengthField adds the frame. Create45File repeats ChargeNo, which Create43File sets to
 * the time it ran, so calling 43 first ties the two records together. The Get and card readers
 * take fixed hex-digit slices of the card files and return 0 or empty when a file is too short.
 */
#include "QXRequestFileCreator.h"
#include "Clock.h"

namespace {
const QString kOperator = QStringLiteral("00000001");
const QString kZeros = QStringLiteral("0000000000");
constexpr int kLengthFieldDigits = 10;
} // namespace

QString QXRequestFileCreator::withLengthField(const QString& body) {
    // The length is one more than the body, so a 30-character body gives "0000000031|" followed by
    // the body.
    return QString::number(body.size() + 1).rightJustified(kLengthFieldDigits, QLatin1Char('0'))
           + QLatin1Char('|') + body;
}

QString QXRequestFileCreator::record(const QString& number, const QStringList& fields) const {
    // OrgCode and OrgNo are joined with no separator into one field, and then OrgCode appears
    // alone. Every field, the last one too, is closed by '|', so each body ends with a pipe.
    QString body = number + QLatin1Char('|') + OrgCode + OrgNo + QLatin1Char('|') + OrgCode + QLatin1Char('|')
                   + kOperator + QLatin1Char('|');
    // An empty list still gives the four leading fields.
    for (const QString& f : fields) body += f + QLatin1Char('|');
    return withLengthField(body);
}

QStringList QXRequestFileCreator::cardFiles41() const {
    return {ChargeChannel, ParmeterFile, MoneyFile, FeeFile, Fee2File, ReturnFile};
}

QStringList QXRequestFileCreator::cardFiles50(const QString& totalMoney, bool withTotal) const {
    // withTotal puts totalMoney right after CardInfo; record 52 uses it and record 50 does not.
    // The two kZeros fields follow FeeFile and Fee2File.
    QStringList f{ConsNo, CardNo, Random, CardInfo};
    if (withTotal) f << totalMoney;
    f << ParmeterFile << MoneyFile << FeeFile << kZeros << Fee2File << kZeros << ReturnFile;
    return f;
}

QString QXRequestFileCreator::Create41File() const { return record(QStringLiteral("41"), cardFiles41()); }

QString QXRequestFileCreator::Create51File() const { return record(QStringLiteral("51"), cardFiles41()); }

QString QXRequestFileCreator::Create50File() const {
    // Record 50 puts ChargeChannel before the card fields and carries no total.
    return record(QStringLiteral("50"), QStringList{ChargeChannel} + cardFiles50({}, false));
}

QString QXRequestFileCreator::Create52File() const {
    return record(QStringLiteral("52"), QStringList{ReturnWriteArr4, ChargeChannel} + cardFiles50(ReturnWriteTotalMoney, true));
}

QString QXRequestFileCreator::Create43File() {
    // Overwrites ChargeNo with the millisecond timestamp, which then appears twice in this record.
    ChargeNo = CreateNowDateString();
    return record(QStringLiteral("43"),
                  {ChargeChannel, ChargeNo, ConsNo, Money, ChargeNo, CardNo, Random, CardInfo});
}

QString QXRequestFileCreator::Create45File() const {
    // Takes its own timestamp and date at call time, apart from ChargeNo. Money appears twice, and
    // the empty QString() makes an empty last field, so the body ends "Money|Money||".
    return record(QStringLiteral("45"), {ChargeChannel, CreateNowDateString(), ConsNo, ChargeNo, CreateNowDate(),
                                         Money, Money, QString()});
}

quint32 QXRequestFileCreator::hexField(const QString& text, int from, int digits, bool* ok) {
    bool good = false;
    // The slice must fit before it is taken: from 8 with 8 digits needs at least 16 characters. A
    // short text leaves good false, and non-hex digits make toUInt report false the same way.
    // Either failure returns 0 with *ok false.
    const quint32 v = text.size() >= from + digits ? text.mid(from, digits).toUInt(&good, 16) : 0;
    if (ok) *ok = good;
    return good ? v : 0;
}

quint32 QXRequestFileCreator::GetCardWriteNo(bool* ok) const { return hexField(MoneyFile, 8, 8, ok); }

quint32 QXRequestFileCreator::GetReturnFileCardNo(bool* ok) const { return hexField(ReturnFile, 54, 8, ok); }

QString QXRequestFileCreator::cardConsNo() const { return consNoOf(ParmeterFile); }

QString QXRequestFileCreator::consNoOf(const QString& parameterFile) {
    // Digits 74-83 need 84 characters; a shorter file gives an empty string, never part of a
    // number.
    return parameterFile.size() >= 84 ? parameterFile.mid(74, 10) : QString();
}

QString QXRequestFileCreator::cardMeterNo() const { return ParmeterFile.size() >= 72 ? ParmeterFile.mid(62, 10) : QString(); }

QString QXRequestFileCreator::CreateNowDateString() {
    // 17 digits: 14 for date and time, then three for milliseconds.
    return pf::Clock::current().now().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
}

QString QXRequestFileCreator::CreateNowDate() {
    return pf::Clock::current().now().toString(QStringLiteral("yyyyMMdd"));
}
