/*
 * Drives moving blocks, thrown blocks, triggers, randomizers, lasers and rollers through real
 * frames and compares their positions with values worked out by hand. Most tests write a small
 * prefab or scene as JSON, bring it to life with Spawn or the scene manager, step frames and then
 * read transforms. The run state is shared through GameStateEvents: a test either assigns Current
 * before it spawns anything, to act as a run already under way, or calls ChangeState to send the
 * transition to objects that are listening. A frame lasts 0.02 s, which the speeds and frame
 * counts below rely on.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "level/CylinderBehaviour.h"
#include "level/GameController.h"
#include "level/IrregularMovingObjectBehaviour.h"
#include "level/LaserEmitterBehaviour.h"
#include "level/MovingObjectBehaviour.h"
#include "level/ObstacleTriggerBehaviour.h"
#include "level/PositionRandomizerBehaviour.h"
#include "level/ThrownBlockBehaviour.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace Game::Scripts;

namespace {

class HazardsTest : public LevelTests::LevelTest {
protected:
    /// What the session does on a state change.
    void ChangeState(GameState to) {
        // The old state is read before it is overwritten, and Current is set before the event goes
        // out, so a listener that looks at Current already finds the new state.
        GameState from = GameStateEvents::Current;
        GameStateEvents::Current = to;
        GameStateEvents::GameStateChanged.Raise(from, to);
    }

    /// Loads a one-object prefab written for the test and returns a live copy.
    Engine::GameObject* Spawn(const std::string& name, const std::string& prefab) {
        // The file is written with its extension but loaded without it, so both lines must build
        // the same name.
        Write("prefabs/" + name + ".prefab", prefab);
        return Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("prefabs/" + name));
    }

    void SetUp() override {
        LevelTest::SetUp();
        UseWrittenAssets();
    }
};

TEST_F(HazardsTest, ASwayingBlockMovesOnlyWhilePlayingAndStopsForGoodWhenItsObstacleGoes) {
    // A movement of 4 is the full width of the sway, centred on the authored spot: from x = 1 the
    // block ranges between -1 and 3.
    Engine::GameObject* block =
        Spawn("Sway", R"({"objects": [{"name": "Sway", "position": [1, 0, 0], "components": [
        {"type": "ObstacleBehaviour"},
        {"type": "MovingObjectBehaviour", "fields": {"_target": "", "_period": 1, "_movement": [4, 0, 0]}}]}]})");
    Engine::Transform* t = block->transform();
    RunFor(1);
    EXPECT_EQ(t->position().x, 1.0f) << "no motion before the run";

    ChangeState(GameState::Playing);
    // Both start far outside the sway, so the first frame replaces them. The 150 frames are 3 s,
    // three whole periods, which is enough to pass both ends.
    float lowest = 100, highest = -100;
    for (int frame = 0; frame < 150; ++frame) {
        StepFrames(1);
        lowest = std::min(lowest, t->position().x);
        highest = std::max(highest, t->position().x);
    }
    EXPECT_NEAR(lowest, 1 - 2, 0.01f);
    EXPECT_NEAR(highest, 1 + 2, 0.01f);

    ChangeState(GameState::Idle);
    // Leaving the run freezes the block where it happens to be; it does not go back to x = 1.
    float parked = t->position().x;
    RunFor(0.5);
    EXPECT_EQ(t->position().x, parked);

    ChangeState(GameState::Playing);
    StepFrames(10);
    // Shows that the block is moving again just before the event. Without this the check for
    // standing still could pass on a block that had never restarted.
    float moving = t->position().x;
    StepFrames(1);
    EXPECT_NE(t->position().x, moving);
    // Only the event is raised and the obstacle itself stays alive, so the stop has to come from
    // the listener and not from the object going away.
    ObstacleBehaviour::ObstacleDestroyed.Raise(block->GetComponent<ObstacleBehaviour>(), nullptr);
    float stopped = t->position().x;
    RunFor(1);
    EXPECT_EQ(t->position().x, stopped);
    // The component is switched off, which goes further than the pause that Idle caused above.
    EXPECT_FALSE(block->GetComponent<MovingObjectBehaviour>()->enabled());
}

TEST_F(HazardsTest, AnotherObstacleGoingDoesNotStopASwayingBlock) {
    Engine::GameObject* block = Spawn("Sway", R"({"objects": [{"name": "Sway", "components": [
        {"type": "MovingObjectBehaviour", "fields": {"_target": "", "_period": 1, "_movement": [4, 0, 0]}}]}]})");
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    ChangeState(GameState::Playing);
    StepFrames(5);
    // The event is shared by all obstacles, so a listener has to compare the sender with its own
    // obstacle. This one belongs to another object and must be ignored.
    ObstacleBehaviour::ObstacleDestroyed.Raise(other->AddComponent<ObstacleBehaviour>(), nullptr);
    EXPECT_TRUE(block->GetComponent<MovingObjectBehaviour>()->enabled());
}

TEST_F(HazardsTest, AStepPathReturnsToItsStartOrJumpsBackWhenItRestarts) {
    GameStateEvents::Current = GameState::Playing; // a run already under way: back on after a physics step
    // The two steps add up to zero, so this path closes by itself: 0.5 s out, 0.2 s of waiting and
    // 0.5 s back make a loop of 1.2 s.
    Engine::GameObject* loop = Spawn("Loop", R"({"objects": [{"name": "Loop", "components": [
        {"type": "IrregularMovingObjectBehaviour", "fields": {"_steps": [
          {"MovementDuration": 0.5, "MovementVector": [2, 0, 0]},
          {"MovementDuration": 0.5, "MovementVector": [-2, 0, 0], "WaitBeforeStep": 0.2}]}}]}]})");
    // The single step leaves the object 3 units from where it began, so a restart has to put it
    // back in one jump.
    Engine::GameObject* drift = Spawn("Drift", R"({"objects": [{"name": "Drift", "components": [
        {"type": "IrregularMovingObjectBehaviour", "fields": {"_steps": [
          {"MovementDuration": 0.5, "MovementVector": [0, 0, 3]}]}}]}]})");
    StepFrames(2);
    ASSERT_TRUE(loop->GetComponent<IrregularMovingObjectBehaviour>()->enabled());
    float loopHighest = 0, driftHighest = 0;
    bool driftWentBack = false;
    float lastDrift = 0;
    for (int frame = 0; frame < 100; ++frame) {
        StepFrames(1);
        loopHighest = std::max(loopHighest, loop->transform()->position().x);
        float z = drift->transform()->position().z;
        driftHighest = std::max(driftHighest, z);
        // A jump back from 3 to 0 shows as a drop of about 3 in one frame, while the step itself
        // covers about 0.12 a frame on average. The limit of 1 tells the two apart.
        driftWentBack = driftWentBack || z < lastDrift - 1;
        lastDrift = z;
    }
    EXPECT_NEAR(loopHighest, 2, 0.05f);
    EXPECT_NEAR(driftHighest, 3, 0.1f);
    EXPECT_TRUE(driftWentBack) << "a path that does not close starts again from its start";
    // 100 frames = 2 s = one and a bit loops of 1.2 s: the loop is on its way out again.
    EXPECT_GT(loop->transform()->position().x, 0.0f);
    EXPECT_LE(loop->transform()->position().x, 2.0f);
}

TEST_F(HazardsTest, AThrownBlockMeetsTheBallWhereTheCurveSays) {
    GameStateEvents::Current = GameState::Playing;
    // The block 20 units ahead of the trigger covers half the gap: it meets the ball 10 ahead of the
    // trigger, after 10 / 10 = 1 s.
    Engine::GameObject* rig = Spawn("Throw", R"({"objects": [{"name": "Rig", "components": [
        {"type": "ThrownBlockBehaviour", "fields": {"_blockTransform": "Block", "_triggerTransform": "Trigger",
          "_curveMaxY": 3, "_endXRotation": 90,
          "_blockMovement": {"Keyframes": [{"Time": 0, "Value": 0, "InTangent": 0, "OutTangent": 0, "TangentMode": 0},
                                           {"Time": 0.25, "Value": 1, "InTangent": 0, "OutTangent": 0, "TangentMode": 0},
                                           {"Time": 0.5, "Value": 0, "InTangent": 0, "OutTangent": 0, "TangentMode": 0}],
                             "PreWrapMode": 8, "PostWrapMode": 8}}}],
      "children": [{"name": "Block", "position": [0, 1, 120]}, {"name": "Trigger", "position": [0, 0, 100]}]}]})");
    // The curve's time runs from 0 to 0.5 and peaks at 0.25, yet the throw takes 1 s, so the curve
    // must be stretched over the flight. Its value is multiplied by _curveMaxY and added to the
    // starting height.
    auto* thrower = rig->GetComponent<ThrownBlockBehaviour>();
    Engine::Transform* block = rig->transform()->Find("Block");
    StepFrames(2);
    // Called directly, with no ball and no trigger volume in play, so only the arithmetic of the
    // throw is tested here.
    thrower->OnTriggered();
    EXPECT_FLOAT_EQ(thrower->IntersectionTime(), 1);
    EXPECT_FLOAT_EQ(thrower->HorizontalSpeed(), 10);
    float peak = 0;
    // 60 frames are 1.2 s, a little more than the flight of 1 s, so the landing falls inside the
    // loop.
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames(1);
        peak = std::max(peak, block->position().y);
    }
    // From z = 120 the block comes 10 units towards the trigger. The tolerance is slightly more
    // than the 0.2 units it covers in one frame at speed 10.
    EXPECT_NEAR(block->position().z, 110, 0.25f);
    // Starting height 1 plus a curve value of 1 times 3. Afterwards the curve is back at 0, so the
    // block ends at height 1 again.
    EXPECT_NEAR(peak, 1 + 3, 0.1f);
    EXPECT_NEAR(block->position().y, 1, 0.1f);
    float landed = block->position().z;
    RunFor(0.5);
    EXPECT_EQ(block->position().z, landed) << "the throw ends with the turn";
}

TEST_F(HazardsTest, ATriggerAheadOfTheBlockThrowsItOnceToMeetTheBall) {
    GameStateEvents::Current = GameState::Playing;
    // The same throw, now wired as in a level: the ball enters the trigger volume, whose event
    // calls OnTriggered on the rig. The trigger is authored at z = 100, beyond the block at 60, so
    // the test can pass only if ObstacleTriggerBehaviour moves it in front of the block.
    Write("scenes/Run.scene", R"({"objects": [
      {"name": "Game", "components": [{"type": "GameController", "fields": {"Player": "Ball:PlayerBehaviour"}}]},
      {"name": "Ball", "position": [0, 0.5, 0], "components": [{"type": "SphereCollider"}, {"type": "PlayerBehaviour", "enabled": false, "fields": {"_playerCollider": "Ball:SphereCollider"}},
        {"type": "Rigidbody", "fields": {"useGravity": false}}]},
      {"name": "Rig", "components": [
        {"type": "ThrownBlockBehaviour", "fields": {"_blockTransform": "Rig/Block", "_triggerTransform": "Rig/Trigger",
          "_blockMovement": {"Keyframes": [{"Time": 0, "Value": 0, "InTangent": 0, "OutTangent": 0, "TangentMode": 0},
                                           {"Time": 0.5, "Value": 0, "InTangent": 0, "OutTangent": 0, "TangentMode": 0}],
                             "PreWrapMode": 8, "PostWrapMode": 8}}}],
        "children": [
          {"name": "Block", "position": [0, 1, 60], "components": [{"type": "BoxCollider"}]},
          {"name": "Trigger", "position": [0, 0, 100], "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 8, 0.5]}},
            {"type": "TriggerVolumeBehaviour", "fields": {"TriggerVolumeEnter": [{"target": "Rig:ThrownBlockBehaviour", "method": "OnTriggered"}]}},
            {"type": "ObstacleTriggerBehaviour", "fields": {"_obstacleObject": "Rig/Block", "_triggerObject": "Rig/Trigger",
              "_baseTriggerTime": 2,
              "_baseTriggerTimeManupulator": {"Keyframes": [{"Time": 0, "Value": 1, "InTangent": 0, "OutTangent": 0, "TangentMode": 0},
                                                            {"Time": 1, "Value": 1, "InTangent": 0, "OutTangent": 0, "TangentMode": 0}],
                                              "PreWrapMode": 8, "PostWrapMode": 8}}}]}]}]})");
    ASSERT_NE(Engine::SceneManager::LoadScene("Run"), nullptr);
    Engine::Transform* runner = Engine::GameObject::Find("Ball")->transform();
    Engine::Transform* block = Engine::GameObject::Find("Block")->transform();
    Engine::Transform* trigger = Engine::GameObject::Find("Trigger")->transform();
    StepFrames(3);
    // Lead: 2 s × 1 × default speed 10 = 20 units before the block.
    EXPECT_NEAR(trigger->position().z, 40, 1e-4f);

    // PlayerBehaviour is disabled and gravity is off, so this velocity alone drives the ball. It
    // equals the default speed of 10 used for the lead and the throw; a different speed would move
    // the meeting point.
    runner->gameObject()->GetComponent<Engine::Rigidbody>()->SetVelocity({0, 0, 10});
    // Stops when the centres are about 1 apart, which is when ball and block touch. The limit of
    // 400 frames, 8 s, makes a throw that never happens fail the checks below and not hang the
    // test.
    for (int frame = 0; frame < 400 && block->position().z - runner->position().z > 1.01f; ++frame)
        StepFrames(1);
    // Thrown when the ball entered at 40, the block covers half of the 20-unit gap in the time the
    // ball covers the other half: they meet (block and ball touching) at 50.
    EXPECT_NEAR(block->position().z, 50, 0.25f);
    // The ball's centre is one unit short of the block's at contact. The wider tolerance leaves
    // room for the ball reaching the trigger before its centre is at 40.
    EXPECT_NEAR(runner->position().z, 49, 0.6f);
    EXPECT_FALSE(trigger->gameObject()->GetComponent<TriggerVolumeBehaviour>()->enabled()) << "fires once";
}

TEST_F(HazardsTest, AnObstacleTriggerIsNeverPlacedAtOrBehindTheBall) {
    // The usual lead would be 3 s at speed 10, so 30 units before the block at 35. That gives z =
    // 5, well behind the ball at 30, where the ball could never enter it.
    Write("scenes/Near.scene", R"({"objects": [
      {"name": "Game", "components": [{"type": "GameController", "fields": {"Player": "Ball:PlayerBehaviour"}}]},
      {"name": "Ball", "position": [1, 0.5, 30], "components": [{"type": "SphereCollider"},
        {"type": "PlayerBehaviour", "enabled": false, "fields": {"_playerCollider": "Ball:SphereCollider"}}]},
      {"name": "Block", "position": [0, 0, 35]},
      {"name": "Trigger", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "TriggerVolumeBehaviour"},
        {"type": "ObstacleTriggerBehaviour", "fields": {"_obstacleObject": "Block", "_triggerObject": "Trigger", "_baseTriggerTime": 3,
          "_baseTriggerTimeManupulator": {"Keyframes": [{"Time": 0, "Value": 1, "InTangent": 0, "OutTangent": 0, "TangentMode": 0}],
                                          "PreWrapMode": 8, "PostWrapMode": 8}}}]}]})");
    ASSERT_NE(Engine::SceneManager::LoadScene("Near"), nullptr);
    StepFrames(3);
    Engine::Transform* trigger = Engine::GameObject::Find("Trigger")->transform();
    // The trigger is put 1.5 units ahead of the ball's centre, at z = 31.5, and takes its x and y
    // from the ball, not from the block or its own authored place.
    EXPECT_EQ(trigger->position(), glm::vec3(1, 0.5f, 30 + 0.5f + 1));
}

TEST_F(HazardsTest, RandomizersFollowTheirAxisRulesAndRepeatForALevel) {
    Engine::GameObject* game = Engine::GameObject::Create("Game");
    game->AddComponent<GameController>();
    PlayerData::Instance().SetPlayerLevel(3);
    // The second argument is a piece of JSON pasted into the component's fields, so it must hold
    // complete name and value pairs without a trailing comma.
    auto make = [this](const std::string& name, const std::string& clamps) {
        return Spawn(name, R"({"objects": [{"name": "Bonus", "position": [1, 2, 3], "components": [
            {"type": "PositionRandomizerBehaviour", "fields": {"_target": "", )" +
                               clamps + "}}]}]}");
    };
    // Draws the two numbers in advance and then resets the sequence, so the components receive the
    // same values again. Nothing else may draw between the second reset and the two spawns.
    GameController::Instance()->RandomSeed().Reset();
    const double r0 = GameController::Instance()->RandomSeed().NextDouble();
    const double r1 = GameController::Instance()->RandomSeed().NextDouble();
    GameController::Instance()->RandomSeed().Reset();

    // Takes the first draw, r0. Each randomizer uses exactly one draw, so the order of the two
    // spawns decides which number each gets.
    Engine::GameObject* onX = make("OnX", R"("_minClamp": [-3, 0, 0], "_maxClamp": [3, 0, 0])");
    EXPECT_EQ(onX->GetComponent<PositionRandomizerBehaviour>()->RandomPlacementAxis(), glm::vec3(1, 0, 0));
    // The drawn x replaces the authored 1 and is not added to it: with r0 = 0.25 the result is -3
    // + 1.5 = -1.5.
    EXPECT_FLOAT_EQ(onX->transform()->localPosition().x, static_cast<float>(-3 + r0 * 6));
    EXPECT_EQ(onX->transform()->localPosition().y, 2.0f);
    EXPECT_EQ(onX->transform()->localPosition().z, 3.0f);

    // z clamps mark the up axis: y goes to (about) its clamp and the z offset adds to z.
    Engine::GameObject* onZ = make("OnZ", R"("_minClamp": [0, 0, -1], "_maxClamp": [0, 0, 1])");
    EXPECT_EQ(onZ->GetComponent<PositionRandomizerBehaviour>()->RandomPlacementAxis(), glm::vec3(0, 1, 0));
    EXPECT_EQ(onZ->transform()->localPosition().x, 1.0f);
    EXPECT_EQ(onZ->transform()->localPosition().y, 0.0f);
    // Here the drawn value is an offset from the authored 3: with r1 = 0.25 the result is 3 - 1 +
    // 0.5 = 2.5.
    EXPECT_FLOAT_EQ(onZ->transform()->localPosition().z, static_cast<float>(3 - 1 + r1 * 2));
}

TEST_F(HazardsTest, ALaserEndsAtWhatStopsItOrAHundredUnitsAheadUntilTurnedOff) {
    // The start point is turned 90 degrees about y, so the beam runs along +x. The mask 1024 is
    // bit 10 alone, which matches the layer given to the wall further down.
    Engine::GameObject* emitter = Spawn("Laser", R"({"objects": [{"name": "Emitter", "components": [
        {"type": "LaserEmitterBehaviour", "fields": {"_laserStartPoint": "Start", "_laserEndPoint": "End",
          "_damageVolume": "Beam", "_endPointParticle": "Spark", "_updateEndPoint": true, "_layerMask": 1024}},
        {"type": "ObstacleBehaviour", "fields": {"_obstacleDestroyed": [{"target": ":LaserEmitterBehaviour", "method": "TurnOff"}]}}],
      "children": [{"name": "Start", "position": [-5, 0.5, 0], "rotation": [0, 90, 0]}, {"name": "End"},
                   {"name": "Beam", "tag": "Obstacle", "scale": [1, 0.2, 0.2]}, {"name": "Spark"}]}]})");
    Engine::Transform* end = emitter->transform()->Find("End");
    Engine::Transform* beam = emitter->transform()->Find("Beam");
    // With nothing in the way the beam ends 100 units from its start at -5. No frame has been
    // stepped yet, so spawning must already have placed it.
    EXPECT_NEAR(end->position().x, 95, 1e-3f);
    EXPECT_NEAR(beam->localScale().x, 100, 1e-3f);
    // The damage volume is stretched along the beam and centred on it: halfway between -5 and 95
    // is 45. Its other two scales keep the authored thickness.
    EXPECT_NEAR(beam->position().x, 45, 1e-3f);
    EXPECT_EQ(beam->localScale().y, 0.2f);

    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    // Without this layer the beam would pass through the wall, because the mask covers no other.
    wall->SetLayer(10);
    wall->transform()->SetPosition({5, 0.5f, 0});
    wall->AddComponent<Engine::BoxCollider>();
    StepFrames(2);
    // The wall is one unit wide around x = 5, so its near face is at 4.5 and the beam is 9.5 long.
    // The end point follows because _updateEndPoint is set; the wall did not exist when the laser
    // was spawned.
    EXPECT_NEAR(end->position().x, 4.5f, 1e-3f);
    EXPECT_NEAR(beam->localScale().x, 9.5f, 1e-3f);
    EXPECT_NEAR(emitter->transform()->Find("Spark")->position().x, 4.5f, 1e-3f);

    // The emitter obstacle's own destroyed event turns it off.
    auto* obstacle = emitter->GetComponent<ObstacleBehaviour>();
    // One hit has to be enough to destroy the obstacle, so it gets small values and the fire power
    // is set well above them. The empty collision stands for the ball's hit.
    obstacle->Initialize(1, 1);
    PlayerData::Instance().SetFirePower(10);
    obstacle->OnCollisionEnter(Engine::Collision{});
    EXPECT_FALSE(beam->gameObject()->activeSelf());
    EXPECT_FALSE(emitter->transform()->Find("Spark")->gameObject()->activeSelf());
}

TEST_F(HazardsTest, ACylinderReleasedRollsOnWithTheMotionItHad) {
    Engine::GameObject* roller = Spawn("Roller", R"({"objects": [{"name": "Roller", "components": [
        {"type": "SphereCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
        {"type": "CylinderBehaviour"}]}]})");
    auto* cylinder = roller->GetComponent<CylinderBehaviour>();
    for (int frame = 0; frame < 5; ++frame) {
        // The body is kinematic, so its velocity has to be derived from the change of position:
        // 0.1 units in a frame of 0.02 s is 5 units a second towards -z.
        roller->transform()->SetPosition(roller->transform()->position() + glm::vec3(0, 0, -0.1f));
        StepFrames(1);
    }
    EXPECT_NEAR(cylinder->LinearVelocity().z, -5, 1e-3f);
    cylinder->ActivateCylinder();
    // Ten frames are 0.2 s, in which gravity adds about 2 units a second downwards. The prefab has
    // gravity off, so the release must turn it on.
    StepFrames(10);
    auto* body = roller->GetComponent<Engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_NEAR(body->velocity().z, -5, 1e-3f);
    EXPECT_LT(body->velocity().y, -1.0f) << "falling as it rolls";
    // Switching the object off undoes the release. Otherwise a reused copy would start out loose
    // and still moving.
    roller->SetActive(false);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
}

TEST_F(HazardsTest, AParkedIslandKeepsTheSpotItsSnapshotGaveBackToASimpleMove) {
    Engine::GameObject* isle = Spawn("Rolling", R"({"objects": [{"name": "Isle", "children": [
        {"name": "Roller", "position": [0, 0, 8], "components": [
          {"type": "SimpleMovingObjectBehaviour", "fields": {"_target": "Roller", "_period": 4, "_movement": [0, 0, -4]}}]},
        {"name": "Snapshots", "components": [{"type": "GOLocalSpacePositionState", "fields": {"_gameObject": "Roller"}}]}]}]})");
    // The move would take the roller from z = 8 to z = 4 within 4 s. After 1 s it is under way, so
    // there is a displaced position for the snapshot to put right.
    Engine::Transform* roller = isle->transform()->Find("Roller");
    RunFor(1);
    ASSERT_LT(roller->localPosition().z, 7.5f) << "moving while out";

    isle->SetActive(false); // parked by the pool
    // Time keeps passing while the island is parked. A move that was still running would carry the
    // roller away from the spot just given back.
    RunFor(2);
    EXPECT_EQ(roller->localPosition(), glm::vec3(0, 0, 8)) << "the move must not run on in the pool";

    isle->SetActive(true); // handed out again: one move from the authored spot
    // One second longer than the move, so overrunning would show. Continuing the interrupted move,
    // or starting again from the displaced spot, would not end at exactly 4.
    RunFor(5);
    EXPECT_NEAR(roller->localPosition().z, 4, 1e-4f);
}

} // namespace
