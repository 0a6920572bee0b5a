#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include "QXCardWritingAnswer.h"
#include "QXDataReciveddelegate.h"
#include "QXRequestFileCreator.h"
#include "QXVoiceParser.h"

class QXBaseTabItemViewController;
class QXCardWritingExchange;
class QXVoiceCommHelper;
namespace pf {
class Button;
class TextView;
} // namespace pf

// The card panel of the payment screen: "读购电卡" reads the purchase card through the
// headset-socket reader (commands 0-8, one at a time, 0.3 s apart) and asks the
// card-writing service what waits for this card (records 41, 50, 51); "写购电卡" reads the
// card's random value, asks for the files to write (record 50, or 52 after a record 51
// answer) and writes them (write-data frame, parameter, money and return files). Every
// step is logged in the panel.
//
// A read fills a working copy of the card files; only a completed read replaces the
// files the records are built from, so an aborted read never reaches a record. Answers
// of the service are taken by position only after checking their length. Every stop
// takes the waiting cover down and leaves "写购电卡" usable again after a failed write.
class QXWriteCardPanel : public QObject, public QXDataReciveddelegate {
    Q_OBJECT
public:
    static constexpr int kPanelTag = 40000;
    static constexpr int kReadTag = 3010;
    static constexpr int kWriteTag = 3020;
    static constexpr int kReadCommands = 9;
    static constexpr const char* kDeviceCheckText =
        "读写卡失败，请按照以下提供信息检查您的设备状态：\n1、指示灯是否红色闪烁或绿色常亮（检查电源打开、重新插卡、电池电量不足）\n"
        "2、检查设备耳机头是否插好\n3、购电卡的芯片方向是否正确\n4、可能您的购电卡已经损坏";
    static constexpr const char* kWriteFailText = "写卡失败，请尝试重新写卡，如果多次重试仍然失败，请到营业厅咨询！";
    static constexpr const char* kNoRecord = "未从您账户上查询到购电记录。";

    // `creator` is the screen's record builder (kept by the screen for its lifetime).
    QXWriteCardPanel(QXBaseTabItemViewController* screen, QXRequestFileCreator& creator, const QString& consNo,
                     const QString& sessionKey);
    ~QXWriteCardPanel() override;

    // Builds the panel in the screen's view.
    void createWriteCardView();
    void getCardFiles();
    void getReWriteInfo();
    void sendData(const std::optional<QByteArray>& data) override;

    QString log() const;
    // A read, a write or a service exchange is under way.
    bool isBusy() const;
    bool isDZK() const { return isDZK_; }
    int command() const { return command_; }
    int remoteRequestType() const { return remoteRequestType_; }
    QString serverReturnFile() const { return serverReturnFile_; }
    pf::Button* writeButton() const { return btnWrite_; }

private:
    void SendNextCommand();
    void readReply(const QString& hex);
    void parameterFileReply(const QString& hex);
    void logReadProgress();
    void endReading();
    void stopReading(const QString& logText, bool alert);
    void writeReply(const QString& hex);
    void startWriting(const QString& data);
    void endWriting(const QString& message, bool alert);
    void scheduleNext(int next);

    void requestKr207Data();
    void requestKr207Data41();
    void requestWriteCardFile();
    void SendRequestToServer(const QString& record, int kind);
    void RequestResult(const QStringList& items);
    void answer41(const QStringList& items);
    void answer50(const QStringList& items);
    void answer51(const QStringList& items);
    void answer52(const QStringList& items);
    void takeFiles(const QXCardWritingAnswer::Files& files);
    void logWriteCount(const QString& format);
    void noRecord(bool alert);

    void writeLog(const QString& text, bool alert);
    void clearLog();
    void setButtonState(bool enabled);
    static QString localized(const char* text);

    QPointer<QXBaseTabItemViewController> screen_;
    QXRequestFileCreator& creator_;
    QXRequestFileCreator pass_; // the files of the read under way
    QString consNo_, sessionKey_;
    QXVoiceCommHelper* vcHelper_;
    QXCardWritingExchange* exchange_;
    QXVoiceParser parser_;
    QString serverReturnFile_;
    int command_ = -1;
    int remoteRequestType_ = 0;
    bool reading_ = false, writing_ = false;
    bool checkCardState_ = false, isDZK_ = false, isRequestBXKCS_ = false, writeQuery_ = false;
    quint64 generation_ = 0; // a scheduled step of an ended sequence does nothing

    QPointer<QWidget> panel_;
    pf::Button* btnRead_ = nullptr;
    pf::Button* btnWrite_ = nullptr;
    pf::TextView* tvLog_ = nullptr;
};
