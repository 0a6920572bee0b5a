#include "AppTestSupport.h"
#include "QXPageHub.h"

// The launch registers the pages of the published information and of the power-cut notices.
TEST_F(LaunchTest, TheInformationAndNoticePagesAreRegistered) {
    ASSERT_NE(launch(), nullptr);
    for (const char* id : {"id_QXPowerOffViewController", "id_QXElectricNewsViewController",
                           "id_QXPublicServiceViewController", "id_QXElePriceViewController",
                           "id_QXMeterIntroduceViewController", "id_QXServiceGuideViewController",
                           "id_QXGeneralKnowledgeViewController", "id_QXInfoDetailsViewController",
                           "id_QXAboutViewController"})
        EXPECT_TRUE(hub().isRegistered(QString::fromLatin1(id))) << id;
}
