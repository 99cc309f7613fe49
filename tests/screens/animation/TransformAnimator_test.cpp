/*
 * Tests an animator that moves an object through a list of moves, alone or in step with the game
 * state. Each test spawns a block from a generated prefab, advances simulated time and compares
 * its position, running tweens and enabled flag. Game items also depend on start-up having
 * finished and on state change events, which the fixture raises itself; other animators opt out
 * with _gameItem set to false.
 */
#include <string>

#include "level/LevelTest.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "screens/animation/TransformAnimator.h"
#include "services/GameBaseController.h"

using namespace Tovane::Animation;
using Game::Scripts::GameState;
using Game::Scripts::GameStateEvents;

namespace {

class TransformAnimatorTest : public LevelTests::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        UseWrittenAssets();
    }

    /// Each spawn writes its own prefab: a loaded path is shared until unloaded.
    int _spawned = 0;

    /// A live copy of a block at (2, 0, 3) with a transform animator of these fields.
    TransformAnimator* Spawn(const std::string& fields) {
        const std::string path = "prefabs/Block" + std::to_string(++_spawned);
        Write(path + ".prefab", R"({"objects": [{"name": "Block", "position": [2, 0, 3], "components": [
            {"type": "TransformAnimator", "fields": {"_transform": "", )" +
                                    fields + "}}]}]}");
        auto* block = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>(path));
        // A prefab that fails to instantiate gives null here, so a test can report it by an
        // assertion.
        return block ? block->GetComponent<TransformAnimator>() : nullptr;
    }

    static std::string Rise(const std::string& changeType, float seconds = 1) {
        // The duration is printed as a plain decimal, 0.5 becoming 0.500000, which is a valid JSON
        // number. The target is one unit up for each move; what that means depends on the change
        // type.
        return R"({"TransitionDuration": )" + std::to_string(seconds) +
               R"(, "ChangePosition": true, "PositionChangeType": ")" + changeType +
               R"(", "TargetPosition": [0, 1, 0]})";
    }

    void ChangeState(GameState to) {
        // The old state is read before it is overwritten, and Current is updated before the event,
        // so listeners that look at Current agree with the new state they are passed.
        GameState from = GameStateEvents::Current;
        GameStateEvents::Current = to;
        GameStateEvents::GameStateChanged.Raise(from, to);
    }
};

TEST_F(TransformAnimatorTest, AnAdditionalMoveGoesByItsTargetAndAToMoveGoesToIt) {
    struct Case {
        const char* type;
        glm::vec3 end;
    };
    // The block starts at (2, 0, 3). Adding (0, 1, 0) ends at (2, 1, 3), while moving to the
    // target ends at (0, 1, 0) and drops the starting x and z.
    for (const Case& c : {Case{"Additional", {2, 1, 3}}, Case{"To", {0, 1, 0}}}) {
        SCOPED_TRACE(c.type);
        TransformAnimator* animator =
            Spawn(R"("_gameItem": false, "_playOnAwake": true, "_moves": [)" + Rise(c.type) + "]");
        ASSERT_NE(animator, nullptr);
        StepFrames(3);
        EXPECT_TRUE(animator->enabled());
        EXPECT_FALSE(animator->ActiveTweens.empty());
        // Slightly longer than the one second move, so it has ended and its tween has left the
        // list.
        RunFor(1.1);
        EXPECT_EQ(animator->transform()->position(), c.end);
        EXPECT_TRUE(animator->ActiveTweens.empty());
        Engine::Object::DestroyImmediate(animator->gameObject());
    }
}

TEST_F(TransformAnimatorTest, ALoopThatTriggersTheNextMoveRunsForeverAndWithoutTriggerWaitsForACall) {
    const std::string moves = R"("_moves": [)" + Rise("Additional", 0.5f) + "," + Rise("To", 0.5f) + "]";
    TransformAnimator* looping =
        Spawn(R"("_gameItem": false, "_playOnAwake": true, "_loop": true, "_triggerNext": true, )" + moves);
    int ends = 0;
    // The reference matters: the listener must sit on the animator's own move, not on a copy.
    for (auto& move : looping->Moves())
        move.OnTransitionEnd.AddListener([&] { ++ends; });
    RunFor(10.1);
    // Half-second moves end about twenty times in 10.1 seconds; nineteen allows for frames lost
    // between moves.
    EXPECT_GE(ends, 19);
    EXPECT_FALSE(looping->ActiveTweens.empty()) << "still moving after ten seconds";
    Engine::Object::DestroyImmediate(looping->gameObject());

    TransformAnimator* waiting =
        Spawn(R"("_gameItem": false, "_playOnAwake": true, "_loop": true, )" + moves);
    // Four times the length of one move, so a second move that started by itself would have
    // changed the position.
    RunFor(2);
    EXPECT_EQ(waiting->transform()->position(), glm::vec3(2, 1, 3)) << "the first move only";
    // The index steps on when a move ends, so it already names the one that the next call plays.
    EXPECT_EQ(waiting->MoveIndex(), 1);
    EXPECT_TRUE(waiting->ActiveTweens.empty());
    waiting->Move();
    RunFor(1);
    EXPECT_EQ(waiting->transform()->position(), glm::vec3(0, 1, 0));
    EXPECT_EQ(waiting->MoveIndex(), 0) << "the loop goes back to the first move";
}

TEST_F(TransformAnimatorTest, AGameItemMovesOnlyWhileARunIsPlayedOnceStartUpHasFinished) {
    auto* startUp =
        Engine::GameObject::Create("StartUp")->AddComponent<Tovane::Services::GameBaseController>();
    // _gameItem is left out, unlike in the other tests. The four second move is still under way
    // when the run stops after about one second, so the stop is seen in mid-move.
    TransformAnimator* animator = Spawn(R"("_playOnAwake": true, "_moves": [)" + Rise("Additional", 4) + "]");
    StepFrames(2);
    EXPECT_TRUE(animator->enabled()) << "waits for start-up";
    startUp->SetIsInitialized(true);
    // No frame is stepped in between: finishing start-up must disable the animator at once while
    // no run is being played.
    EXPECT_FALSE(animator->enabled());

    ChangeState(GameState::Playing);
    EXPECT_TRUE(animator->enabled());
    RunFor(1);
    const float raised = animator->transform()->position().y;
    EXPECT_GT(raised, 0.0f);

    ChangeState(GameState::Prompting);
    EXPECT_TRUE(animator->enabled()) << "the continue prompt leaves it running";
    ChangeState(GameState::Idle);
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(animator->ActiveTweens.empty());
    const float stopped = animator->transform()->position().y;
    // Time goes on after the stop, so a tween still running would lift the block further.
    RunFor(1);
    EXPECT_EQ(animator->transform()->position().y, stopped);
}

TEST_F(TransformAnimatorTest, AMoveOutsideTheListIsLoggedAndDoesNothing) {
    TransformAnimator* animator = Spawn(R"("_gameItem": false, "_moves": [)" + Rise("To") + "]");
    StepFrames(1);
    // With one move the valid index is 0; asking for the next one gives 1, the number in the
    // expected message.
    animator->NextMove();
    EXPECT_TRUE(animator->ActiveTweens.empty());
    EXPECT_TRUE(console.Contains("[TransformAnimator] [Move]: Move 1 is outside the 1 moves."));
}

} // namespace
