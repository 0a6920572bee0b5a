#pragma once
#include <QString>
#include "View.h"

namespace pf {
class Label;
}

// A tick of the month-use gauge: a short white line from a top corner of the view at
// `lineAgle` degrees, with its text (white, 10 points) at the line's end. `startFrom` 0
// starts at the top-left corner, any other value at the top-right one.
class QXBrzierPathLine : public pf::View {
    Q_OBJECT
public:
    QXBrzierPathLine(double lineAgle, int startFrom, double linelength, const QString& AngleText, const QRectF& frame,
                     double linewidth, QWidget* parent = nullptr);

    double lineAgle() const { return lineAgle_; }
    int startFrom() const { return startFrom_; }
    QString AngleText() const { return AngleText_; }
    // The line's far end, in the view's points.
    QPointF lineEnd() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double lineAgle_;
    int startFrom_;
    double linelength_;
    QString AngleText_;
    double linewidth_;
};
