#pragma once
#include <QString>
#include <QStringList>
#include "View.h"

// A drawn verification code: four random characters on a random background, crossed by
// ten random lines. A touch draws a new code.
class WalvexPooCodeView : public pf::View {
    Q_OBJECT
public:
    explicit WalvexPooCodeView(const QRectF& frame, QWidget* parent = nullptr);

    QStringList changeArray;  // "0"-"9", "A"-"Z", "a"-"z"
    QString changeString;     // the code shown

    // Draws a new code of four characters, each uniformly from changeArray.
    void change();

protected:
    bool touchesBegan(const QPointF&) override;
    void paintEvent(QPaintEvent* event) override;
};
