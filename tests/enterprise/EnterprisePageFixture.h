#pragma once
#include "EnterpriseFixture.h"

// One enterprise page at a time over the root page, with the first of two customers chosen.
class EnterprisePageFixture : public EnterpriseFixture {
protected:
    void SetUp() override {
        EnterpriseFixture::SetUp();
        session().setConsModels(QList<ConsModel>{ConsModel{"云帆", "3300100001", "1", "文一西路"},
                                                 ConsModel{"明湖", "3300100002", "1", "明湖路"}});
        session().setSelectedCons(0);
    }
    template <class Page> Page* present(Page* page) {
        root->dismissViewController(false);
        root->presentViewController(page, false);
        return page;
    }
    // Answers `path` once with `data` as the service's successful reply.
    void answerOnce(const QString& path, const QJsonValue& data) {
        service.script("POST", QString(sd::kEnterprisePath) + path,
                       sd::enterpriseReply(service, {{"code", 0}, {"msg", "成功"}, {"data", data}}), 1);
    }
    void refuseOnce(const QString& path, const QString& message) {
        service.script("POST", QString(sd::kEnterprisePath) + path,
                       sd::enterpriseReply(service, {{"code", 1}, {"msg", message}, {"data", ""}}), 1);
    }
};
