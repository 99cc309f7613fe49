/*
 * Checks the small translations GameHost makes between the game and the backend client: language
 * codes to names, the configured address to a server address, and an application id to a store
 * page. It also covers a host with neither a start-up nor an overlay manager behind it.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/data/AppSettings.h"
#include "platform/services/StoreOpener.h"
#include "services/GameHost.h"
#include "support/EngineTest.h"

namespace ServicesTests {
namespace {

using Tovane::Services::GameHost;

TEST(GameHostLanguage, TheLanguageCodeGoesToTheBackendByItsEnglishName) {
    struct Case {
        const char* code;
        const char* language;
    };
    // The last two cases are the fallbacks: an empty code counts as English, while a code outside
    // the table becomes "Unknown".
    for (const Case& c : {Case{"tr", "Turkish"}, Case{"en", "English"}, Case{"pt", "Portuguese"},
                          Case{"zh", "Chinese"}, Case{"", "English"}, Case{"xx", "Unknown"}})
        EXPECT_EQ(GameHost::LanguageName(c.code), c.language) << c.code;
}

class GameHostTest : public TestSupport::EngineTest {};

TEST_F(GameHostTest, TheBackendAddressLosesTrailingSlashesAndEmptyMeansOffline) {
    Tovane::Data::AppSettings::SetBackendUrl("http://127.0.0.1:8080//");
    EXPECT_EQ(GameHost(nullptr).ServerUrl(), "http://127.0.0.1:8080");
    EXPECT_TRUE(GameHost::HasBackend());
    Tovane::Data::AppSettings::SetBackendUrl("");
    EXPECT_FALSE(GameHost::HasBackend());
}

TEST_F(GameHostTest, TheStorePageIsThePlatformsPrefixFollowedByTheId) {
    GameHost(nullptr).OpenStorePage("com.tovane.other");
    // Asserted rather than expected, because calling back() on an empty list is undefined.
    ASSERT_FALSE(Engine::StoreOpener::Opened().empty());
    EXPECT_EQ(Engine::StoreOpener::Opened().back(),
              Tovane::Data::AppSettings::Get().playStoreUrlPrefix + "com.tovane.other");
}

TEST_F(GameHostTest, WithoutAStartUpOrAnOverlayManagerTheWaitsAndOverlaysDoNothing) {
    GameHost host(nullptr);
    bool ran = false;
    // No start-up ever becomes initialized here, so the action must not run, not even at once.
    host.DoAfterGameInitialized([&] { ran = true; });
    host.OpenOverlay("LoadingOverlay");
    EXPECT_EQ(host.ActiveOverlayContentType(), "");
    host.CloseOverlay();
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace ServicesTests
