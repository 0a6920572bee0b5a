#pragma once
#include <QString>

// One article of the service guide or of the energy-saving knowledge.
class QXUserGuide {
public:
    QXUserGuide() = default;
    // initWithValues: number, title, content, delete mark.
    QXUserGuide(int SEQUENCENO, const QString& TITLE, const QString& CONTENT, const QString& ISDELETE = QString());

    int SEQUENCENO() const { return SEQUENCENO_; }
    void setSEQUENCENO(int value) { SEQUENCENO_ = value; }
    const QString& TITLE() const { return TITLE_; }
    void setTITLE(const QString& value) { TITLE_ = value; }
    const QString& CONTENT() const { return CONTENT_; }
    void setCONTENT(const QString& value) { CONTENT_ = value; }
    // "1" in a content reply asks for the article's removal; never stored (null when read back).
    const QString& ISDELETE() const { return ISDELETE_; }
    void setISDELETE(const QString& value) { ISDELETE_ = value; }
    bool isMarkedForDeletion() const { return ISDELETE_ == QLatin1String("1"); }

private:
    int SEQUENCENO_ = 0;
    QString TITLE_;
    QString CONTENT_;
    QString ISDELETE_;
};
