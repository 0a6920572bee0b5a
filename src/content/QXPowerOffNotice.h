#pragma once
#include <QString>

class QXXmlElement;

// A stored power-cut notice. Texts are null until set; METATYPEID "i99" marks a notice
// the signed-in customer follows.
class QXPowerOffNotice {
public:
    QXPowerOffNotice() = default;
    // initWithValues: identity, end, kind, scope, organisation number, start.
    QXPowerOffNotice(int NOTICEID, const QString& OVERTIME, const QString& METATYPEID, const QString& SCOPE,
                     const QString& ORGNO, const QString& STARTTIME);

    // One notice element of a content reply; a missing element leaves its text null
    // ("noticeid" reads as 0).
    static QXPowerOffNotice fromElement(const QXXmlElement& element);

    int GetRowId() const { return NOTICEID_; }
    int NOTICEID() const { return NOTICEID_; }
    void setNOTICEID(int v) { NOTICEID_ = v; }
    const QString& OVERTIME() const { return OVERTIME_; }
    void setOVERTIME(const QString& v) { OVERTIME_ = v; }
    const QString& METATYPEID() const { return METATYPEID_; }
    void setMETATYPEID(const QString& v) { METATYPEID_ = v; }
    const QString& STARTTIME() const { return STARTTIME_; }
    void setSTARTTIME(const QString& v) { STARTTIME_ = v; }
    const QString& ORGNO() const { return ORGNO_; }
    void setORGNO(const QString& v) { ORGNO_ = v; }
    const QString& SCOPE() const { return SCOPE_; }
    void setSCOPE(const QString& v) { SCOPE_ = v; }

private:
    int NOTICEID_ = 0;
    QString OVERTIME_, METATYPEID_, STARTTIME_, ORGNO_, SCOPE_;
};
