/*
 * Checks what the PlayerPrefs store keeps, how its file looks and when that file is written. The
 * usual path is to set values, call Frame() so that the frame end writes them, call Restart() to
 * get a new engine that reads the file, and then compare. Other tests leave out the frame to show
 * that a shutdown writes as well, or the engine to show that a change then reaches the disk at
 * once. The data folder is an application setting that outlives an engine, so tests that change it
 * put it back at the end.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/json/Json.h"
#include "platform/prefs/PrefsTest.h"

using namespace Engine;

namespace {

class PlayerPrefsTest : public TestSupport::PrefsTest {};

// Floats are compared by bit pattern because == would fail for a NaN that was kept correctly and
// would let -0.0f pass as 0.0f.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

TEST_F(PlayerPrefsTest, ATextThatIsNotUtf8IsKeptWithEachBadByteReplaced) {
    const std::string bad = "\xEF\xBF\xBD"; // U+FFFD
    // Each pair is the text set and the text expected back. Replacement goes byte by byte, not
    // sequence by sequence: the three bytes of the surrogate give three U+FFFD, and the "x" after
    // a bad sequence stays. The last text is valid four-byte UTF-8 and must come back untouched.
    const std::pair<std::string, std::string> cases[] = {
        {"\xFF", bad},
        {"a\xC3", "a" + bad},                               // cut short
        {"\xC0\xAF", bad + bad},                            // overlong
        {"\xED\xA0\x80", bad + bad + bad},                  // a surrogate
        {"\xF4\x90\x80\x80x", bad + bad + bad + bad + "x"}, // above U+10FFFF
        {"\xF0\x9F\x98\x80 ok", "\xF0\x9F\x98\x80 ok"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        PlayerPrefs::SetString("Text" + std::to_string(i), cases[i].first);
    Frame();
    Restart();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(PlayerPrefs::GetString("Text" + std::to_string(i)), cases[i].second) << i;
}

TEST_F(PlayerPrefsTest, ValuesOfEveryKindSurviveARestartExactlyAndWithTheirKinds) {
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::infinity()};
    // The last text has bytes outside ASCII, which makes this store go through the JSON library;
    // the test of plain texts covers the direct way of writing.
    const std::string texts[] = {"", "plain", "quotes \" and \\ and\nnew line",
                                 "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"};
    for (std::size_t i = 0; i < std::size(floats); ++i)
        PlayerPrefs::SetFloat("Float" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(texts); ++i)
        PlayerPrefs::SetString("Text" + std::to_string(i), texts[i]);
    PlayerPrefs::SetInt("IntMin", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("IntMax", std::numeric_limits<int>::max());
    PlayerPrefs::SetLong("LongMin", std::numeric_limits<std::int64_t>::min());
    PlayerPrefs::SetLong("LongMax", std::numeric_limits<std::int64_t>::max());
    PlayerPrefs::SetBool("On", true);
    PlayerPrefs::SetBool("Off", false);
    // The second call changes the kind of the key as well as its value, so further down GetInt on
    // it has to give its default.
    PlayerPrefs::SetInt("Replaced", 5);
    PlayerPrefs::SetString("Replaced", "now text");
    Frame();
    Restart();

    // The default 42 is none of the stored floats, so a lost key cannot pass for a kept one.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(Bits(PlayerPrefs::GetFloat("Float" + std::to_string(i), 42)), Bits(floats[i])) << i;
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(PlayerPrefs::GetString("Text" + std::to_string(i), "default"), texts[i]) << i;
    EXPECT_EQ(PlayerPrefs::GetInt("IntMin"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("IntMax"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetLong("LongMin"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(PlayerPrefs::GetLong("LongMax"), std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(PlayerPrefs::GetBool("On"));
    // With true as default, only a stored false can give false here.
    EXPECT_FALSE(PlayerPrefs::GetBool("Off", true));
    EXPECT_EQ(PlayerPrefs::GetString("Replaced"), "now text");

    // A getter of another kind gives its default, as for a missing key.
    EXPECT_EQ(PlayerPrefs::GetFloat("IntMax", 7.5f), 7.5f);
    // Kinds are not converted even where the value would fit: the largest int is well within the
    // range of a long, yet the default 4 comes back.
    EXPECT_EQ(PlayerPrefs::GetLong("IntMax", 4), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("LongMax", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Replaced", 2), 2);
    EXPECT_EQ(PlayerPrefs::GetString("On", "d"), "d");
    EXPECT_TRUE(PlayerPrefs::GetBool("Text1", true));
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", 9), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("IntMax"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Missing"));
    EXPECT_TRUE(console.On(LogChannel::Error).empty());
}

TEST_F(PlayerPrefsTest, AStoreOfPlainTextsOnlySurvivesARestartExactly) {
    // Without any text outside ASCII the file is written directly rather than by the JSON library.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            1.0e20f,
                            1.0e-7f,
                            16777216.0f,
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    // The length 8 has to be given: built from the bare literal, the string would end at the \0
    // and lose it and the "z".
    const std::string texts[] = {"", "quotes \" and \\ and\nnew line", std::string("\x01\x1f\t\b\f\r\0z", 8)};
    for (std::size_t i = 0; i < std::size(floats); ++i)
        PlayerPrefs::SetFloat("Float" + std::to_string(i), floats[i]);
    // The quotes are part of the key, as in Text "0", so keys need escaping in the file just as
    // values do.
    for (std::size_t i = 0; i < std::size(texts); ++i)
        PlayerPrefs::SetString("Text \"" + std::to_string(i) + "\"", texts[i]);
    PlayerPrefs::SetLong("LongMin", std::numeric_limits<std::int64_t>::min());
    PlayerPrefs::SetBool("On", true);
    Frame();
    Restart();

    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(Bits(PlayerPrefs::GetFloat("Float" + std::to_string(i), 42)), Bits(floats[i])) << i;
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(PlayerPrefs::GetString("Text \"" + std::to_string(i) + "\"", "default"), texts[i]) << i;
    EXPECT_EQ(PlayerPrefs::GetLong("LongMin"), std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(PlayerPrefs::GetBool("On"));
    EXPECT_TRUE(console.On(LogChannel::Error).empty());
}

TEST_F(PlayerPrefsTest, TheFileNamesEachValuesKind) {
    PlayerPrefs::SetInt("Coins", 5);
    PlayerPrefs::SetFloat("Volume", 0.1f);
    PlayerPrefs::SetString("Name", "x");
    PlayerPrefs::SetBool("Muted", false);
    PlayerPrefs::SetLong("LastActiveAt", 638400000000000000);
    Frame();
    // Comparing parsed JSON leaves spacing out of the test but not the digits: 0.1f widened to a
    // double is about 0.10000000149, so the file has to say 0.1 to match.
    Json expected;
    ASSERT_TRUE(TryParseJson(R"({"Coins": {"int": 5}, "LastActiveAt": {"long": 638400000000000000},
                                 "Muted": {"bool": false}, "Name": {"string": "x"}, "Volume": {"float": 0.1}})",
                             expected));
    EXPECT_EQ(FileJson(), expected);
}

TEST_F(PlayerPrefsTest, ChangesAreWrittenAtTheEndOfTheirFrameAndOnlyWhenSomethingChanged) {
    PlayerPrefs::SetInt("Coins", 5);
    EXPECT_FALSE(std::filesystem::exists(PrefsPath())) << "not before the frame ends";
    Frame();
    ASSERT_TRUE(std::filesystem::exists(PrefsPath()));

    // With the file gone, any further write would show by bringing it back.
    std::filesystem::remove(PrefsPath());
    Frame(2);
    // Setting the value a key already has and deleting a key that does not exist both count as no
    // change.
    PlayerPrefs::SetInt("Coins", 5);
    PlayerPrefs::DeleteKey("Missing");
    Frame();
    EXPECT_FALSE(std::filesystem::exists(PrefsPath())) << "nothing changed, nothing written";

    PlayerPrefs::SetInt("Coins", 6);
    Frame();
    EXPECT_TRUE(std::filesystem::exists(PrefsPath()));
    // Writes go through this temporary file, which must not remain after a successful one.
    EXPECT_FALSE(std::filesystem::exists(PrefsPath() + ".tmp"));
}

TEST_F(PlayerPrefsTest, ShutdownWritesPendingChangesAndTheNextEngineReadsItsDataFolderAfresh) {
    PlayerPrefs::SetInt("Coins", 5);
    // No Frame() on purpose: the change is still pending when the old engine shuts down.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5) << "written at shutdown, without a frame";

    // Another program changed the file: a running engine keeps its values, the next one reads it.
    WriteText(PrefsPath(), R"({"Coins": {"int": 77}})");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5);
    // Nothing is pending at this shutdown, so the old engine does not write its 5 over the 77.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 77);

    std::string otherFolder = dataDir + "/other";
    Application::SetPersistentDataPath(otherFolder);
    // The new folder holds no prefs file, so the next engine starts without Coins instead of
    // taking them over from memory.
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    PlayerPrefs::SetInt("Gems", 1);
    Frame();
    EXPECT_TRUE(std::filesystem::exists(otherFolder + "/" + PlayerPrefs::FileName));
    Application::SetPersistentDataPath(dataDir);
}

TEST_F(PlayerPrefsTest, DeletionsSurviveARestart) {
    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::SetFloat("B", 2);
    PlayerPrefs::SetString("C", "3");
    Frame();
    PlayerPrefs::DeleteKey("A");
    // The deletion of "A" has had no frame end, so it reaches the file only through the shutdown.
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    EXPECT_TRUE(PlayerPrefs::HasKey("B"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("B"));
    Frame();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("B"));
    EXPECT_FALSE(PlayerPrefs::HasKey("C"));
    // An emptied store is still written as a file; the file is not removed.
    EXPECT_TRUE(std::filesystem::exists(PrefsPath()));
}

TEST_F(PlayerPrefsTest, WithoutARunningEngineEveryChangeIsWrittenAtOnce) {
    Loop::Shutdown();
    PlayerPrefs::SetInt("Coins", 5);
    // Read straight from the disk, with no frame and no engine that could have written later.
    EXPECT_EQ(FileJson()["Coins"], (Json{{"int", 5}}));

    Loop::Create(std::make_unique<ManualClock>());
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5);
    PlayerPrefs::SetInt("Gems", 2);
    // Once an engine exists again, changes wait for the frame end, so the file must still lack the
    // key.
    EXPECT_FALSE(FileJson().contains("Gems")) << "with an engine, at the frame end";
    Frame();
    EXPECT_TRUE(FileJson().contains("Gems"));
}

// Makes a change in the middle of a shutdown, when the engine destroys the object that holds it.
class SavesOnDestroy : public Behaviour {
public:
    void OnDestroy() override { PlayerPrefs::SetInt("SavedOnDestroy", 3); }
};

TEST_F(PlayerPrefsTest, ChangesMadeWhileTheEngineShutsDownAreWrittenAndDoNotLeakIntoTheNextEngine) {
    GameObject::Create("saver")->AddComponent<SavesOnDestroy>();
    // Left pending, so the shutdown has to save this change as well as the one made in OnDestroy.
    PlayerPrefs::SetInt("Coins", 1);
    Restart();
    EXPECT_EQ(FileJson()["SavedOnDestroy"], (Json{{"int", 3}})) << "written during the shutdown";
    EXPECT_EQ(PlayerPrefs::GetInt("SavedOnDestroy"), 3);

    // The new engine writes at its frame end again.
    PlayerPrefs::SetInt("Coins", 2);
    // The file still has the 1 from the shutdown: writing at once must stop when the new engine
    // starts.
    EXPECT_EQ(FileJson()["Coins"], (Json{{"int", 1}}));
    Frame();
    EXPECT_EQ(FileJson()["Coins"], (Json{{"int", 2}}));

    Application::SetPersistentDataPath(dataDir + "/other");
    // Values changed during the earlier shutdown must not follow into an engine that uses another
    // folder.
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    Application::SetPersistentDataPath(dataDir);
}

TEST_F(PlayerPrefsTest, AChangeMadeOnlyInAShutdownIsReadBackAndTheNextEngineWritesItsOwnFrames) {
    GameObject::Create("saver")->AddComponent<SavesOnDestroy>();
    // The test itself sets nothing before this, so the only change comes from OnDestroy during the
    // shutdown.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("SavedOnDestroy"), 3);
    EXPECT_EQ(FileJson()["SavedOnDestroy"], (Json{{"int", 3}}));
    PlayerPrefs::SetInt("Coins", 2);
    Frame();
    EXPECT_EQ(FileJson()["Coins"], (Json{{"int", 2}})) << "hooked to the new engine's frame end";
}

TEST_F(PlayerPrefsTest, AStoreFirstUsedDuringAShutdownWritesAtOnce) {
    GameObject::Create("saver")->AddComponent<SavesOnDestroy>();
    Loop::Shutdown();
    // The file is read before any further PlayerPrefs call, since such a call could otherwise hide
    // a write that came late.
    EXPECT_EQ(FileJson()["SavedOnDestroy"], (Json{{"int", 3}})) << "on disk before the store is used again";
}

} // namespace
