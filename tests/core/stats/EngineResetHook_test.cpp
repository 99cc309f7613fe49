#include <gtest/gtest.h>

#include "core/stats/EngineResetHook.h"
#include "core/stats/StatStoreTest.h"

namespace StatStoreTests {
namespace {

using Tovane::Plugins::TovStats::EngineResetHook;

/// A module's process-wide state and its reset, as the stat store's modules keep them.
int value = 0;
int resets = 0;
void ResetValue() {
    value = 0;
    ++resets;
}
EngineResetHook hook(&ResetValue);
void Touch(int newValue) {
    hook.Arm();
    value = newValue;
}

void ResetNothing() {}
EngineResetHook otherModule(&ResetNothing);

class EngineResetHookTest : public StatStoreTest {
protected:
    void SetUp() override {
        StatStoreTest::SetUp();
        value = 0;
        resets = 0;
    }
};

TEST_F(EngineResetHookTest, ResetsOnceForEveryEngineThatTouchedTheState) {
    Touch(1);
    Touch(2);
    Restart();
    EXPECT_EQ(value, 0);
    EXPECT_EQ(resets, 1);
    Restart();
    EXPECT_EQ(resets, 1);
    Touch(3);
    Restart();
    EXPECT_EQ(value, 0);
    EXPECT_EQ(resets, 2);
}

TEST_F(EngineResetHookTest, StateSetAfterTheResetDuringShutdownDoesNotReachTheNextEngine) {
    Touch(1);
    loop().ShuttingDown.Add([] { Touch(2); }); // runs after the module's reset
    Restart();
    EXPECT_EQ(value, 0);
    Touch(3); // armed again for the new engine
    Restart();
    EXPECT_EQ(value, 0);
}

TEST_F(EngineResetHookTest, StateFirstSetDuringShutdownDoesNotReachTheNextEngine) {
    loop().ShuttingDown.Add([] { Touch(4); }); // runs before any handler of this module exists
    otherModule.Arm();
    Restart();
    EXPECT_EQ(value, 0);
    EXPECT_EQ(resets, 1);
}

} // namespace
} // namespace StatStoreTests
