/*
 * Checks that the account pages register their screens so that each one is made under its own
 * class name. It also checks that the wallet-mall gallery entry fills in the user entity, and that
 * asking the opener for an unregistered name shows a notice and leaves the caller on top.
 */
#include "AccountFlowTest.h"
#include "QXPageHub.h"
#include "ViewGallery.h"
#include "WalvexAccountPages.h"
#include "WalvexScreenOpener.h"
#include "WalvexScreens.h"
#include "WalvexUserEntity.h"

namespace {

using AccountPagesTest = AccountFlowTest;

TEST_F(AccountPagesTest, ScreensAreMadeByClassNameAndTheGalleryOpensEachFlow) {
    QXPageHub hub;
    WalvexAccountPages::registerPages(hub);
    for (const char* name : {"WalvexRegisterViewController", "WalvexForgetPasswordViewController",
                             "VIPLoginOrRegisterViewController", "ResultViewController"}) {
        SCOPED_TRACE(name);
        // These screens are never pushed, so the unique_ptr owns and deletes each one.
        std::unique_ptr<pf::ViewController> screen(WalvexScreens::make(name));
        ASSERT_TRUE(screen);
        // The class the factory built must carry exactly the name that was asked for.
        EXPECT_EQ(screen->metaObject()->className(), QByteArray(name));
    }
    ASSERT_TRUE(pf::ViewGallery::open("wallet-mall", window.get()));
    runUntilIdle();
    // Opening the gallery flow sets the shop flag and an account on the shared user entity.
    EXPECT_EQ(WalvexUserEntity::Instance().sFlag, "sc");
    EXPECT_FALSE(WalvexUserEntity::Instance().SHOPLOGINACCOUNT.isEmpty());
}

TEST_F(AccountPagesTest, AScreenNoPartAddedIsANoticeAndTheCallerStays) {
    EXPECT_FALSE(WalvexScreenOpener::push(login, "NoSuchViewController"));
    // The notice has an empty title and one button.
    EXPECT_EQ(takeAlert(), QString(WalvexScreenOpener::kUnavailable) + "||确定");
    EXPECT_EQ(top(), login);
    // The parameters given to push are set as properties on the pushed screen.
    EXPECT_TRUE(WalvexScreenOpener::push(login, "PayProtocolViewController", {{"url", "https://x/"}}));
    EXPECT_EQ(top()->property("url").toString(), "https://x/");
}

} // namespace
