// The card-writing service's answers on the way to a purchase card: the poll reply's XML,
// its items read as the answers to records 41, 50, 51 and 52, and the reader frames built
// from the files it hands out. The first byte picks whether the rest is a whole poll
// reply or already its answer text (items split at "|").
#include "FuzzInput.h"
#include "QXCardWritingAnswer.h"
#include "QXRequestFileCreator.h"
#include "QXVoiceParser.h"

namespace {
const QString kRandom = QStringLiteral("0102030405060708");

void writeFrames(const QXCardWritingAnswer::Files& files) {
    if (!files.writable()) return;
    (void)QXVoiceParser::CreateSendData(files.writeData, QXVoiceParser::GetCommandType(0), 0x1E, false);
    int type = 1;
    for (const QString& file : {files.parameterFile, files.moneyFile, files.returnFile})
        (void)QXVoiceParser::CreateSendData(file, QXVoiceParser::GetCommandType(type++), 0x14, false);
    (void)QXCardWritingAnswer::purchaseCount(files.moneyFile);
    (void)QXCardWritingAnswer::moneyFen(files.moneyFile);
}

void readAnswer(const QStringList& items) {
    (void)QXCardWritingAnswer::errorNumber(items);
    (void)QXCardWritingAnswer::cardOwner(items);
    QXRequestFileCreator creator;
    if (const auto files = QXCardWritingAnswer::files50(items, kRandom)) {
        writeFrames(*files);
        creator.ReturnFile = files->returnFile;
        bool ok = false;
        (void)creator.GetReturnFileCardNo(&ok);
    }
    if (const auto files = QXCardWritingAnswer::files52(items, kRandom)) writeFrames(*files);
    if (const auto waiting = QXCardWritingAnswer::waiting51(items)) {
        creator.ConsNo = waiting->consNo;
        creator.ReturnWriteArr4 = waiting->arr4;
        creator.ReturnWriteTotalMoney = waiting->total;
        (void)creator.Create52File();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QByteArray input = fuzzBytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        const QXCardWritingAnswer::Poll poll = QXCardWritingAnswer::poll(input);
        if (poll.ready()) readAnswer(poll.items);
    } else {
        readAnswer(QString::fromUtf8(input).split(QLatin1Char('|')));
    }
    return 0;
}
