/*
 * Checks the components that record part of an object's state when enabled and put it back when
 * disabled, as happens when a pooled island is parked and used again. Some restores happen at
 * once, others at the end of a frame, and a semaphore can hold one back until the states it names
 * have been restored. The tests record, disturb the object as play would, switch it off, and look
 * both before and after stepping frames. The last test covers a separate restorer that does the
 * same for whole transforms through direct calls.
 */
#include <string>
#include <vector>

#include "LevelTest.h"
#include "level/GODummyState.h"
#include "level/GOTransformParentState.h"
#include "level/GOTransformStates.h"
#include "level/GOUseGravityState.h"
#include "level/TransformStateRestorer.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

using namespace Game::Scripts;
using Engine::LogChannel;

namespace {

/// An island-like tree: Part under Home, a Stand-by root elsewhere, and snapshots on Snapshots:
/// the parent, the local position (waiting for the parent) and the scale of Part.
const char* const kTree = R"({"objects": [{"name": "Isle", "children": [
  {"name": "Home", "position": [0, 0, 10], "children": [{"name": "Part", "position": [1, 0, 0]}]},
  {"name": "Away", "position": [0, 5, 0]},
  {"name": "Snapshots", "components": [
    {"type": "GOTransformParentState", "fields": {"_gameObject": "Home/Part"}},
    {"type": "GOLocalSpacePositionState", "fields": {"_gameObject": "Home/Part",
      "_semaphore": {"_waitForStates": ["Snapshots:GOTransformParentState"]}}},
    {"type": "GOWorldSpaceScaleState", "fields": {"_gameObject": "Home/Part"}}]}]}]})";

class SnapshotsTest : public LevelTests::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        UseWrittenAssets();
        Write("prefabs/Isle.prefab", kTree);
        // Works on an instance, so moving parts about leaves the loaded template as it was
        // written. The recording components go live with the instance, before a test changes
        // anything.
        isle = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("prefabs/Isle"));
        part = isle->transform()->Find("Home/Part");
        home = isle->transform()->Find("Home");
        away = isle->transform()->Find("Away");
        snapshots = isle->transform()->Find("Snapshots")->gameObject();
    }

    Engine::GameObject* isle = nullptr;
    Engine::GameObject* snapshots = nullptr;
    Engine::Transform* part = nullptr;
    Engine::Transform* home = nullptr;
    Engine::Transform* away = nullptr;
};

TEST_F(SnapshotsTest, APositionWaitingForItsParentIsWrittenUnderTheRestoredParent) {
    auto* parentState = snapshots->GetComponent<GOTransformParentState>();
    auto* positionState = snapshots->GetComponent<GOLocalSpacePositionState>();
    ASSERT_TRUE(parentState->StoreActive);
    ASSERT_TRUE(positionState->StoreActive);
    StepFrames(1);

    // In play the part is carried off and moved about.
    part->SetParent(away);
    // A local position, so the part is now placed relative to Away; the recorded value (1, 0, 0)
    // only makes sense under Home.
    part->SetLocalPosition({7, 7, 7});
    part->SetLocalScale({2, 2, 2});

    // Switching off the object that holds the snapshots is what triggers the restores; the part
    // itself stays active.
    snapshots->SetActive(false); // the island is parked
    EXPECT_EQ(part->parent(), away) << "the parent comes back at the end of a frame";
    EXPECT_EQ(part->localPosition(), glm::vec3(7, 7, 7)) << "the position waits for the parent";
    EXPECT_EQ(part->localScale(), glm::vec3(1, 1, 1)) << "nothing holds the scale back";
    StepFrames(3);
    EXPECT_EQ(part->parent(), home);
    EXPECT_EQ(part->localPosition(), glm::vec3(1, 0, 0));
    // Home at z 10 plus the local (1, 0, 0). The same local position written while still under
    // Away would have put the part at (1, 5, 0).
    EXPECT_EQ(part->position(), glm::vec3(1, 0, 10));
    EXPECT_FALSE(parentState->StoreActive);
}

TEST_F(SnapshotsTest, EachPoolCycleRestoresWhatTheObjectHadAtItsFirstUse) {
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        StepFrames(1);
        part->SetParent(away);
        // The offset differs in each cycle (3, 4, then 5), so a snapshot that picked up a value
        // from play would show as a wrong position.
        part->SetLocalPosition({3.0f + cycle, 0, 0});
        snapshots->SetActive(false);
        StepFrames(3);
        EXPECT_EQ(part->parent(), home);
        EXPECT_EQ(part->localPosition(), glm::vec3(1, 0, 0));
        // Enables the snapshots again for the next cycle, after the part is back home. After the
        // last cycle they stay enabled.
        snapshots->SetActive(true);
    }
    // A later unlock of the semaphore (the parent restoring once more) puts nothing back twice.
    part->SetLocalPosition({9, 0, 0});
    auto* parentState = snapshots->GetComponent<GOTransformParentState>();
    // The qualified name calls the base class version directly, without going through an override,
    // so the part's parent is not the thing under test here, only whether the waiting position is
    // written again.
    parentState->GOState::Restore();
    EXPECT_EQ(part->localPosition(), glm::vec3(9, 0, 0));
}

TEST_F(SnapshotsTest, EnablingOrDisablingTwiceIsRefusedWithAWarning) {
    auto* scaleState = snapshots->GetComponent<GOWorldSpaceScaleState>();
    part->SetLocalScale({3, 3, 3});
    // Called by hand on a component that is already enabled. Had it recorded again, the snapshot
    // would hold 3 and the disable below would restore that instead of 1.
    scaleState->OnEnable();
    EXPECT_EQ(console.On(LogChannel::Warning),
              (std::vector<std::string>{"[GOWorldSpaceScaleState] : Already Enabled"}));
    scaleState->SetEnabled(false);
    EXPECT_EQ(part->localScale(), glm::vec3(1, 1, 1)) << "the first recording stands";
    // Empties the console so that the next check sees the second warning by itself.
    console.Clear();
    part->SetLocalScale({4, 4, 4});
    // The component is already disabled, so this must not restore: the scale set just before stays
    // at 4.
    scaleState->OnDisable();
    EXPECT_EQ(console.On(LogChannel::Warning),
              (std::vector<std::string>{"[GOWorldSpaceScaleState] : Already disabled!"}));
    EXPECT_EQ(part->localScale(), glm::vec3(4, 4, 4));
}

TEST_F(SnapshotsTest, ADummyInASemaphoreHoldsItFiveSeconds) {
    Write("prefabs/Held.prefab", R"({"objects": [{"name": "Held", "components": [
        {"type": "GODummyState"},
        {"type": "GOLocalSpacePositionState", "fields": {"_gameObject": "",
          "_semaphore": {"_waitForStates": [":GODummyState"]}}}]}]})");
    Engine::GameObject* held =
        Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("prefabs/Held"));
    held->transform()->SetLocalPosition({5, 0, 0});
    held->SetActive(false);
    // The wait goes on although the object is inactive: nothing has moved at 4.9 seconds, and at
    // 5.1 in all the position is back.
    RunFor(4.9);
    EXPECT_EQ(held->transform()->localPosition(), glm::vec3(5, 0, 0));
    RunFor(0.2);
    EXPECT_EQ(held->transform()->localPosition(), glm::vec3(0, 0, 0));
}

TEST_F(SnapshotsTest, AOneTimeStoreRecordsNothingAtItsFirstEnable) {
    Write("prefabs/Once.prefab", R"({"objects": [{"name": "Once", "components": [
        {"type": "GOLocalSpacePositionState", "fields": {"_gameObject": "", "_oneTimeStore": true}}]}]})");
    Engine::GameObject* once =
        Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("prefabs/Once"));
    auto* state = once->GetComponent<GOLocalSpacePositionState>();
    // Straight after creation the state counts as stored although the enable recorded nothing. The
    // disable then writes the value the component was constructed with, a zero position.
    EXPECT_FALSE(state->StoreActive);
    EXPECT_TRUE(state->StateStored);
    once->transform()->SetLocalPosition({2, 0, 0});
    once->SetActive(false);
    EXPECT_EQ(once->transform()->localPosition(), glm::vec3(0, 0, 0)) << "restores its construction value";
}

TEST_F(SnapshotsTest, AWallGetsBackItsGravityFlagAndTheVelocityItHadWithout) {
    Write("prefabs/Wall.prefab", R"({"objects": [{"name": "Wall", "components": [
        {"type": "Rigidbody", "fields": {"useGravity": false}},
        {"type": "GOUseGravityState", "fields": {"_gameObject": ""}}]}]})");
    Engine::GameObject* wall =
        Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("prefabs/Wall"));
    auto* body = wall->GetComponent<Engine::Rigidbody>();
    auto* state = wall->GetComponent<GOUseGravityState>();
    body->SetVelocity({0, 0, 3}); // sliding after a shot
    // Stores again after the velocity is set, so the snapshot holds the sliding speed of 3
    // together with the gravity flag being off.
    state->Store();
    body->SetUseGravity(true);
    body->SetVelocity({0, -9, 0});
    state->Restore();
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(body->velocity(), glm::vec3(0, 0, 3));

    // Disabling after a restore made by hand must leave the gravity flag off as well.
    wall->SetActive(false);
    EXPECT_FALSE(body->useGravity());
}

TEST_F(SnapshotsTest, TheRestorerPutsAParentBackBeforeATransformThatWaitsForIt) {
    // Part is recorded under Home; Home at z 10. In play Home moves and Part goes to Away.
    auto homeState = TransformStateRestorer::GetState(home);
    auto partState = TransformStateRestorer::GetState(part);
    // Both transforms are changed only after both states are taken, so each snapshot describes the
    // original tree.
    home->SetPosition({0, 0, 50});
    part->SetParent(away);
    part->SetLocalPosition({4, 4, 4});

    // Queued child first; both wait for the end of the frame.
    TransformStateRestorer::SetState(part, partState, home);
    // The third argument names the transform that has to be restored first. The part waits for
    // Home, while Home waits for nothing, so Home goes first although it was queued second.
    TransformStateRestorer::SetState(home, homeState, nullptr);
    EXPECT_EQ(home->position(), glm::vec3(0, 0, 50));
    StepFrames(2);
    EXPECT_EQ(home->position(), glm::vec3(0, 0, 10));
    EXPECT_EQ(part->parent(), home);
    EXPECT_EQ(part->localPosition(), glm::vec3(1, 0, 0));
    // Home back at z 10 plus the part's local x of 1. Measured from the Home that play moved, it
    // would read z 50.
    EXPECT_EQ(part->position(), glm::vec3(1, 0, 10));

    // At once, without queueing.
    part->SetLocalScale({5, 5, 5});
    // The form with two arguments applies the state during the call, so no frame is stepped before
    // the check.
    TransformStateRestorer::SetState(part, partState);
    EXPECT_EQ(part->localScale(), glm::vec3(1, 1, 1));
}

} // namespace
