#pragma once
#include <QString>

// The MD5 signatures of the two binding requests, made with the signature words agreed
// with the service (deployment values in the strings table, keyed by the built-in word).
class QXBindingSign {
public:
    static constexpr const char* kCheckCodeWordKey = "conscode"; // 8 lower-case letters
    static constexpr const char* kBindWordKey = "consign";       // 7 lower-case letters

    // Sign of the SMS check-code request: customer number, then the check-code word.
    static QString checkCodeSign(const QString& consNo);
    // Sign of the bind request: customer number and check code as typed, the bind word,
    // then the session key.
    static QString bindSign(const QString& consNo, const QString& checkCode, const QString& sessionKey);
};
