/*
 * Defines a data asset type with a list of records, a prefab reference and a curve, and checks how
 * it is loaded from JSON, written back and rejected when the file is wrong. A type lists its
 * members in Fields, and both loading and writing go through that function, so one list serves
 * both directions. Unlike a prefab, a data asset has no objects, so its references can point to
 * assets only.
 */
#include <string>
#include <vector>

#include "AssetTest.h"
#include "platform/assets/DataAsset.h"
#include "platform/core/GameObject.h"

using namespace Engine;
using namespace AssetTests;

namespace {

struct IslandEntry {
    int difficulty = 0;
    std::string path;
    // The strings are the keys in the file. The records of a list are visited through this
    // function, which is how an error can name a place such as fields.entries[0].
    template <class V> void Fields(V& v) {
        v("difficulty", difficulty);
        v("path", path);
    }
};

class IslandList : public DataAsset {
public:
    template <class V> void Fields(V& v) {
        v("entries", entries);
        v("fallback", fallback);
        v("hitPoints", hitPoints);
    }
    std::vector<IslandEntry> entries;
    Ref<GameObject> fallback;
    AnimationCurve hitPoints;
};
// Makes the type known under its class name, which is what "type" in a file refers to.
TOV_DATA_ASSET(IslandList);

class DataAssetsTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        UseWrittenAssets();
        Write("prefabs/Bullet.prefab", R"({"objects": [{"name": "Bullet"}]})");
    }
};

TEST_F(DataAssetsTest, ADataAssetLoadsItsFieldsAndAssetReferencesAndWritesThemBack) {
    Write("data/Islands.asset", R"({"type": "IslandList", "fields": {
        "entries": [{"difficulty": 1, "path": "islands/Island1.prefab"}, {"difficulty": 2, "path": "islands/Island5.prefab"}],
        "fallback": {"asset": "prefabs/Bullet"},
        "hitPoints": {"Keyframes": [{"Time": 0, "Value": 1, "InTangent": 0, "OutTangent": 0, "TangentMode": 0},
                                   {"Time": 1, "Value": 12, "InTangent": 0, "OutTangent": 0, "TangentMode": 0}],
                      "PreWrapMode": 8, "PostWrapMode": 8}}})");
    auto* list = Resources::Load<IslandList>("data/Islands");
    ASSERT_NE(list, nullptr);
    // The name is the last part of the path, without the folder and the extension.
    EXPECT_EQ(list->name(), "Islands");
    ASSERT_EQ(list->entries.size(), 2u);
    EXPECT_EQ(list->entries[1].difficulty, 2);
    EXPECT_EQ(list->entries[1].path, "islands/Island5.prefab");
    // The reference and a load by path give the same object, not two copies.
    EXPECT_EQ(list->fallback.get(), Resources::Load("prefabs/Bullet"));
    // Time 1 is that of the last key, so the curve gives the key's value of 12 without
    // interpolation.
    EXPECT_EQ(list->hitPoints.Evaluate(1), 12);
    Json fields = WriteDataAssetFields(*list);
    // A reference is written as the path of its asset, in the same form in which it was read.
    EXPECT_EQ(fields["fallback"], Json::parse(R"({"asset": "prefabs/Bullet"})"));
    EXPECT_EQ(fields["entries"][0]["path"], "islands/Island1.prefab");
    Resources::UnloadAsset(list);
    EXPECT_EQ(Resources::PathOf(list), "");
}

TEST_F(DataAssetsTest, ABadDataAssetIsRejectedWithItsPlace) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The places begin at the top of the file, without an objects[...] part. In the last row the
    // brace at column 35 comes where the open array needs an element or its closing bracket.
    const std::vector<Case> cases = {
        {R"({"type": "Nope"})", "type: unknown data asset type 'Nope'"},
        {R"({"type": "IslandList", "fields": {"entries": [{"dificulty": 1}]}})",
         "fields.entries[0].dificulty: unknown field"},
        {R"({"type": "IslandList", "fields": {"fallback": "Somewhere"}})",
         "fields.fallback: a data asset holds no objects; refer to assets as {\"asset\": path}"},
        {R"({"type": "IslandList", "extra": 1})", "extra: unknown key"},
        {R"({"type": "IslandList", "fields": [})", "line 1, column 35: syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        console.Clear();
        // As each case reuses this file, the previous failure must not be cached.
        std::string file = Write("data/Bad.asset", c.text);
        EXPECT_EQ(Resources::Load("data/Bad"), nullptr);
        auto errors = console.On(LogChannel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // A comparison of the beginning, because the parser's message goes on after "syntax
        // error".
        EXPECT_EQ(errors[0].substr(0, file.size() + 2 + c.error.size()), file + ": " + c.error);
    }
}

} // namespace
