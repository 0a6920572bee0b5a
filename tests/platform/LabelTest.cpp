// Line breaks in labels: "\r", "\n" and "\r\n" each end a line, as on the phone.
#include <QFontMetricsF>
#include <cmath>
#include "QxTest.h"
#include "Font.h"
#include "Label.h"

using LabelTest = QxTest;

TEST_F(LabelTest, CarriageReturnsAndLineFeedsBreakLines) {
    const struct { const char* text; int lines; } cases[] = {
        {"营业时间：08:30-17:30", 1},
        {"营业时间：08:30-17:30\r地       址：中山路1号", 2},
        {"营业时间：08:30-17:30\n地       址：中山路1号", 2},
        {"营业时间：08:30-17:30\r\n地       址：中山路1号", 2},
        {"申请时间：2024-06-01\r\n   申请人：王建国\r\n联系电话：13800138000", 3},
    };
    for (int maxLines : {0, 3}) {
        for (const auto& c : cases) {
            pf::Label label(QRectF(0, 0, 300, 80));
            label.setFont(pf::boldSystemFont(12));
            label.setTextColor(Qt::black);
            label.setNumberOfLines(maxLines);
            label.setText(QString::fromUtf8(c.text));
            EXPECT_EQ(ui::drawnLines(&label), c.lines) << c.text << " in " << maxLines << " lines at most";
            EXPECT_EQ(label.sizeThatFits(QSizeF(300, 0)).height(),
                      std::ceil(QFontMetricsF(label.font()).lineSpacing() * c.lines)) << c.text;
        }
    }
    // On one line, a break is a blank: nothing dangles.
    pf::Label one(QRectF(0, 0, 300, 20));
    one.setNumberOfLines(1);
    one.setText("营业时间\r地址");
    EXPECT_EQ(ui::drawnLines(&one), 1);
}
