/*
 * Prepares a card-reader sequence: it sets up the link, shows a wait notice and returns false
 * until the link's test passes, then gives the parser the link's sample rate.
 */
#include "QXCardReaderStart.h"
#include "QXVoiceCommHelper.h"
#include "QXVoiceParser.h"

bool QXCardReaderStart::ready(QXVoiceCommHelper& link, QXVoiceParser& parser) {
    link.initParameter();
    if (!link.getTestResult()) {
        QXVoiceCommHelper::FailAlertView(QStringLiteral("正在初始化终端，请稍后重试……"));
        return false;
    }
    // Reached only after a passing test, so the parser never takes a rate from an untested link.
    parser.setSampleRate(link.getSampleRate());
    return true;
}
