#include <chrono>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ChildProcess.h"

namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

const std::string Scripts = TOV_SCRIPTS_DIR;
const std::string BuildDir = TOV_GAME_DIR;

TEST(KillTest, TheGameKilledAtSeededMomentsAlwaysRestartsWithItsSavedProgressIntact) {
    AppTests::ChildProcess script(Scripts + "/killtest", {"15", "--seed", "7", "--build", BuildDir});
    const AppTests::ChildProcess::Ending ending = script.Finish(110s);
    EXPECT_EQ(0, ending.status) << ending.errors;
    EXPECT_THAT(ending.output, HasSubstr("kills survived: 15 of 15"));
}

// From level 60 the whole island catalogue is in play, and a player of skill 0 keeps losing it: the
// same level every run, so every pool exists after a few runs.
TEST(SoakTest, ThirtyLevelsAgainstAFaultingBackendGrowNothingAfterWarmUp) {
    AppTests::ChildProcess script(
        Scripts + "/soak", {"30", "--seed", "7", "--start-level", "60", "--skill", "0", "--build", BuildDir});
    const AppTests::ChildProcess::Ending ending = script.Finish(110s);
    EXPECT_EQ(0, ending.status) << ending.output << ending.errors;
    EXPECT_THAT(ending.output, HasSubstr("levels played: 30"));
    EXPECT_THAT(ending.output, HasSubstr("soak passed"));
}

} // namespace
