#pragma once
#include <QPixmap>
#include <QString>
#include <QVariant>

// A listener for navigation requests of the function pages (pages may answer it;
// nothing in the application sets one).
class QXNavToPageDelegate {
public:
    virtual ~QXNavToPageDelegate() = default;
    virtual void NavToPage(int pageCode, const QVariant& param) = 0;
    virtual QString getSessionKey() = 0;
    virtual void NillSessionkey() = 0;
    virtual void setSkillId(const QVariant& skillId) = 0;
    virtual QPixmap getImage(int code) = 0;
};
