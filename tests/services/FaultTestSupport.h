#pragma once
#include <QList>
#include <QWidget>
#include "FaultService.h"
#include "ImageView.h"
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

    sd::FaultService* faults = nullptr;
};
