#pragma once
#include <QList>
#include <QWidget>
#include "FaultService.h"
#include "ImageView.h"
#include "ScrollView.h"
#include "TextView.h"
#include "UiHelpers.h"
#include "ServicesTestSupport.h"

// The service-application pages' fixture with the fault service on the double.
class FaultPagesTest : public ServicePagesTest {
protected:
    void SetUp() override {
        ServicePagesTest::SetUp();
        faults = sd::installFaultService(*service);
    }
    // Requests that reached the fault service, "METHOD path-after-newbusi/fault/".
    QStringList faultCalls() const {
        QStringList out;
        const QString prefix = rest("newbusi/fault/");
        for (const sd::Request& r : service->requests())
            if (r.path.startsWith(prefix)) out << QString::fromLatin1(r.method) + " " + r.path.mid(prefix.size());
        return out;
    }
    // The pictures a strip shows (its image views, left to right).
    static QList<QImage> stripImages(const QString& stripName) {
        QList<QImage> out;
        QWidget* strip = ui::find(stripName);
        if (!strip) return out;
        for (auto* image : strip->findChildren<pf::ImageView*>(QString(), Qt::FindDirectChildrenOnly))
            out << image->image().toImage();
        return out;
    }

    // Opens a picker of the fault form (waiting for its list when it asks for one) and
    // confirms the row.
    void pick(const char* button, int row) {
        closeAlerts();
        scrollTo(0);
        ASSERT_TRUE(ui::tap(QString::fromLatin1(button))) << button;
        ASSERT_TRUE(awaitIdle(topPage()));
        ASSERT_TRUE(ui::pickRow(row)) << button << " row " << row;
        ASSERT_TRUE(ui::tap(QStringLiteral("btn_picker_ok")));
        ASSERT_TRUE(awaitIdle(topPage()));
    }
    static void scrollTo(double y) {
        auto* scroll = ui::find<pf::ScrollView>("scroll_backscrol");
        ASSERT_TRUE(scroll);
        scroll->setContentOffset(QPointF(0, qMin(y, scroll->maximumOffset().y())));
    }
    void describe(const QString& text) {
        auto* tv = ui::find<pf::TextView>("tv_faultsubscribe");
        ASSERT_TRUE(tv);
        tv->clear();
        if (!text.isEmpty()) { ASSERT_TRUE(ui::type(tv, text)); }
    }
    // The fault form's entries, the same each time but for the description.
    void fillFaultEntries(const QString& description) {
        pick("btn_chosecity", 0);
        pick("btn_county", 0);
        pick("btn_district", 1);
        fill("tf_faultaddr", "南池子大街12号");
        fill("tf_contactperson", "王芳");
        fill("tf_contactnumber", "13912345678");
        describe(description);
    }

    sd::FaultService* faults = nullptr;
};
