#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/Text.h"
#include "runtime/number/NumberFormat.h"
#include "runtime/number/TovNumber.h"
#include "support/EngineTest.h"

using TovGenerics::Numbers::TovNumber;

namespace {

/// Advances its number every frame, as the coin display does.
class CounterBehaviour : public Engine::Behaviour {
public:
    TovNumber* number = nullptr;
    void Update() override {
        if (number) number->Update();
    }
};

class TovNumberTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        frameDelta = 0.125; // exact in binary, so counted values are exact
        TovGenerics::Numbers::NumberFormat::SetThousandsSeparator(",");
        object = Engine::GameObject::Create("coins");
        text = object->AddComponent<Engine::Text>();
        styled = object->AddComponent<Engine::StyledText>();
        counter = object->AddComponent<CounterBehaviour>();
    }

    /// A number over the plain text, 1 s up, 2 s down, rewritten every frame unless told.
    TovNumber& Make(int updateInterval = 1) {
        number = std::make_unique<TovNumber>(text, 1.0f, 2.0f, updateInterval);
        Watch();
        return *number;
    }
    void Watch() {
        counter->number = number.get();
        number->DigitCountChanged.Add([this] { ++digitCountChanges; });
    }
    /// The plain text after each of n frames.
    std::vector<std::string> Frames(int n) {
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            StepFrames(1);
            shown.push_back(text->text());
        }
        return shown;
    }

    Engine::GameObject* object = nullptr;
    Engine::Text* text = nullptr;
    Engine::StyledText* styled = nullptr;
    CounterBehaviour* counter = nullptr;
    std::unique_ptr<TovNumber> number;
    int digitCountChanges = 0;
};

using Shown = std::vector<std::string>;

TEST_F(TovNumberTest, CountsUpOverTheIncreaseTimeAndDownOverTheDecreaseTime) {
    TovNumber& coins = Make();
    coins.SetCurrent(0);
    EXPECT_EQ(text->text(), "0");
    coins.ChangeTo(800);
    EXPECT_EQ(coins.Current(), 800);
    EXPECT_TRUE(coins.InChange());
    EXPECT_EQ(text->text(), "0"); // nothing moves before the first update
    EXPECT_EQ(Frames(8), (Shown{"100", "200", "300", "400", "500", "600", "700", "800"}));
    EXPECT_TRUE(coins.IsFinished());

    coins.Add(-800); // 2 s down: 50 a frame
    EXPECT_EQ(Frames(3), (Shown{"750", "700", "650"}));
    RunFor(2);
    EXPECT_EQ(text->text(), "0");
    EXPECT_EQ(coins.Queue().size(), 0u);
}

TEST_F(TovNumberTest, ACountThatPassesItsTargetEndsShowingTheTarget) {
    TovNumber& coins = Make();
    coins.SetIncreaseTime(0.3f); // 41.67 a frame
    coins.ChangeTo(100);
    EXPECT_EQ(Frames(3), (Shown{"41", "83", "100"}));
    EXPECT_TRUE(coins.IsFinished());
}

TEST_F(TovNumberTest, TheTextIsRewrittenOnlyEveryIntervalthCountingFrame) {
    TovNumber& coins = Make(3);
    coins.SetIncreaseTime(0.5f); // 100 a frame
    coins.ChangeTo(400);
    EXPECT_EQ(Frames(4), (Shown{"", "", "300", "400"})); // the end always shows the target
    coins.ChangeTo(0); // 25 a frame; the frame counter keeps counting across changes: 4 so far
    EXPECT_EQ(Frames(3), (Shown{"400", "350", "350"}));
}

TEST_F(TovNumberTest, QueuedChangesPlayInOrderAndThreeOrMoreRunFaster) {
    TovNumber& coins = Make();
    coins.SetCurrent(100);
    coins.ChangeTo(200);
    coins.ChangeTo(300);
    coins.ChangeTo(400);
    ASSERT_EQ(coins.Queue().size(), 3u);
    EXPECT_EQ(coins.Queue()[1].From, 200);
    EXPECT_EQ(coins.Queue()[1].To, 300);
    EXPECT_EQ(coins.Queue()[1].Time, 1.0f);
    // Three queued: ten times faster, so 100 in one frame of 0.125 s; then two queued: 12.5 a frame.
    EXPECT_EQ(Frames(2), (Shown{"200", "212"}));
    EXPECT_EQ(coins.Queue().size(), 2u);
    RunFor(1); // the second ends after 8 frames, the third runs one
    EXPECT_EQ(text->text(), "312");
    RunFor(1);
    EXPECT_EQ(text->text(), "400");
    EXPECT_TRUE(coins.IsFinished());
}

TEST_F(TovNumberTest, TheSpeedUpGrowsWithTheQueueLength) {
    frameDelta = 1.0 / 64;
    struct Case {
        int queued;
        std::string firstFrame; // of a change of 100000 counted over 1 s
    };
    for (const Case& c :
         {Case{1, "1,562"}, Case{2, "1,562"}, Case{3, "15,625"}, Case{4, "20,833"}, Case{6, "31,250"}}) {
        TovNumber& coins = Make();
        coins.SetCurrent(0);
        for (int i = 1; i <= c.queued; ++i)
            coins.ChangeTo(100000 * i);
        EXPECT_EQ(Frames(1), Shown{c.firstFrame}) << c.queued << " queued";
    }
}

TEST_F(TovNumberTest, ChangingToTheShownValueCompletesOnTheNextUpdate) {
    TovNumber& coins = Make();
    coins.SetCurrent(70);
    coins.ChangeTo(70);
    EXPECT_TRUE(coins.InChange());
    EXPECT_EQ(Frames(1), Shown{"70"});
    EXPECT_TRUE(coins.IsFinished());
}

TEST_F(TovNumberTest, SettingCurrentShowsAtOnceButARunningCountOverwritesIt) {
    TovNumber& coins = Make();
    coins.ChangeTo(800);
    StepFrames(2);
    coins.SetCurrent(50);
    EXPECT_EQ(text->text(), "50");
    EXPECT_EQ(coins.Queue().size(), 1u);
    EXPECT_EQ(Frames(1), Shown{"300"});
    RunFor(1);
    EXPECT_EQ(text->text(), "800"); // the count's own target, not the value set
    EXPECT_EQ(coins.Current(), 50);
}

TEST_F(TovNumberTest, ClearingStopsTheCountAndShowsTheCurrentValue) {
    TovNumber& coins = Make();
    coins.ChangeTo(800);
    coins.ChangeTo(1600);
    StepFrames(1);
    coins.ClearAllAnimations();
    EXPECT_EQ(text->text(), "1,600");
    EXPECT_TRUE(coins.IsFinished());
    StepFrames(3);
    EXPECT_EQ(text->text(), "1,600");
    coins.ChangeTo(1700); // idle again: a new change starts from the current value
    EXPECT_EQ(Frames(1), Shown{"1,612"});
}

TEST_F(TovNumberTest, ADigitCountHandlerThatClearsOrReplacesTheCountHasTheLastWord) {
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "clears and counts on" : "clears");
        TovNumber& coins = Make();
        coins.SetCurrent(996);
        bool handled = false;
        coins.DigitCountChanged.Add([&] {
            if (handled || !coins.InChange()) return;
            handled = true;
            coins.ClearAllAnimations();
            if (replace) coins.ChangeTo(1002);
        });
        coins.ChangeTo(1000); // 0.5 a frame: the fifth digit appears on the eighth frame
        StepFrames(8);
        EXPECT_TRUE(handled);
        StepFrames(40);
        EXPECT_TRUE(coins.IsFinished());
        EXPECT_EQ(text->text(), replace ? "1,002" : "1,000");
    }
}

TEST_F(TovNumberTest, DigitCountChangedFollowsThePlainTextsLength) {
    TovNumber& coins = Make();
    coins.SetCurrent(996);
    EXPECT_EQ(digitCountChanges, 1); // "" to "996"
    coins.ChangeTo(1000);            // 0.5 a frame
    StepFrames(6);
    EXPECT_EQ(text->text(), "999");
    EXPECT_EQ(digitCountChanges, 1);
    StepFrames(2);
    EXPECT_EQ(text->text(), "1,000");
    EXPECT_EQ(digitCountChanges, 2);
}

TEST_F(TovNumberTest, WithOnlyAStyledTextEveryTextUpdateRaisesDigitCountChanged) {
    number = std::make_unique<TovNumber>(styled, 1.0f, 1.0f, 1);
    Watch();
    number->ChangeTo(300); // 37.5 a frame
    StepFrames(3);
    EXPECT_EQ(styled->text(), "112");
    EXPECT_EQ(text->text(), ""); // the plain text is not this number's
    EXPECT_EQ(digitCountChanges, 3);
}

TEST_F(TovNumberTest, TheDefaultFormatterGroupsThousandsOfTheFlooredNumber) {
    TovNumber& coins = Make();
    EXPECT_EQ(coins.Formatter()(1234567.9), "1,234,568"); // "N0" itself rounds
    coins.SetCurrent(0);
    coins.ChangeTo(9876543);
    EXPECT_EQ(Frames(1), Shown{"1,234,567"}); // 1234567.875, floored before formatting

    TovNumber priced(
        text, [](double value) { return std::to_string(static_cast<int>(value)) + " coins"; }, 1.0f, 1.0f, 1);
    priced.SetCurrent(5);
    EXPECT_EQ(text->text(), "5 coins");
    EXPECT_EQ(priced.Formatter()(7), "7 coins");
}

TEST_F(TovNumberTest, CountingFollowsScaledTime) {
    TovNumber& coins = Make();
    coins.ChangeTo(800);
    Engine::Time::timeScale = 0.5f;
    EXPECT_EQ(Frames(2), (Shown{"50", "100"}));
    Engine::Time::timeScale = 0.0f;
    EXPECT_EQ(Frames(2), (Shown{"100", "100"}));
    Engine::Time::timeScale = 1.0f;
}

TEST_F(TovNumberTest, ZeroDurationsAndIntervalsCompleteOnTheNextUpdateInsteadOfHanging) {
    number = std::make_unique<TovNumber>(text, 0.0f, 0.0f, 0);
    Watch();
    number->SetCurrent(10);
    number->ChangeTo(10); // no change over zero time
    number->ChangeTo(500);
    number->ChangeTo(-3);
    EXPECT_EQ(Frames(3), (Shown{"10", "500", "-3"}));
    EXPECT_TRUE(number->IsFinished());
}

TEST_F(TovNumberTest, ADestroyedTextCountsAsAbsent) {
    TovNumber& coins = Make();
    coins.ChangeTo(200);
    Engine::Object::Destroy(text);
    StepFrames(1);
    EXPECT_EQ(coins.NumberText.get(), nullptr);
    int before = digitCountChanges;
    StepFrames(1);
    EXPECT_EQ(digitCountChanges, before + 1); // without a plain text every update raises
}

} // namespace
