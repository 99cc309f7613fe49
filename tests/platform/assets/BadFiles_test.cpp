/*
 * Writes broken prefab files, one fault at a time, and checks that loading returns null, logs the
 * expected error and leaves no objects behind. Most texts come from tables in which each row pairs
 * a piece of JSON with the message that should follow the file name. The builders Island and
 * Obstacle place the fault deep inside a prefab, after other objects with probes, so there is
 * something to clean up when the load fails. One test uses two files that refer to each other, and
 * then loads a good file to show that the loader still works.
 */
#include <string>
#include <vector>

#include "AssetTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

using namespace Engine;
using namespace AssetTests;

namespace {

class BadFilesTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        UseWrittenAssets();
        // A good prefab for the bad ones to refer to.
        Write("prefabs/Bullet.prefab", R"({"objects": [{"name": "Bullet"}]})");
    }

    /// Nothing of a rejected file is left: no probe alive, nothing in the hidden scenes.
    void ExpectNothingLeft() {
        EXPECT_EQ(liveProbes, 0);
        for (const char* hidden : {"(staging)", "(prefab templates)"}) {
            Scene* scene = loop().FindScene(hidden);
            // Both hidden scenes have to exist, so this check belongs after an attempt to load.
            ASSERT_NE(scene, nullptr);
            // Bullet may stay: it is a valid asset that a bad file can cause to be loaded, and it
            // is kept after that file is rejected.
            for (GameObject* root : scene->GetRootGameObjects())
                EXPECT_EQ(root->name(), "Bullet") << "left in " << hidden;
        }
    }
};

/// An island whose first child holds probes before the place that goes wrong.
std::string Island(const std::string& glass, const std::string& extraRootKey = "") {
    // `extraRootKey` is inserted right before "components" and must bring its own comma at the
    // end, as in `"layer": 32, `. `glass` is a whole component record and becomes the one
    // component of Glass1.
    return R"({"objects": [{"name": "Island", )" + extraRootKey + R"("components": [{"type": "Probe"}],
        "children": [
          {"name": "Volume", "components": [{"type": "Probe"}, {"type": "Marker"}]},
          {"name": "Obstacles", "children": [
            {"name": "Glass2", "components": [{"type": "CrateBehaviour"}, {"type": "Probe"}]},
            {"name": "Glass1", "components": [)" +
           glass + R"(]}
          ]}
        ]}]})";
}

// `fields` is the inside of a JSON object without the braces: `"hitPoints": 2` gives a
// CrateBehaviour record with that one field.
std::string Obstacle(const std::string& fields) {
    return R"({"type": "CrateBehaviour", "fields": {)" + fields + "}}";
}

TEST_F(BadFilesTest, EachFaultIsRejectedWithOneErrorNamingTheFileAndThePlace) {
    // Where Island puts the faulty component: Obstacles is the second child of the root and Glass1
    // the second child of Obstacles, both at index 1.
    const std::string glass = "objects[0].children[1].children[1].components";
    struct Case {
        std::string text;
        std::string error; // after "<file>: "
    };
    // Some expected numbers follow from the texts. The first has 26 characters and breaks off, so
    // the error is at column 27. The NUL byte comes after 28 characters, which is offset 28
    // counted from zero. 300 nested brackets exceed the limit of 256, and 1e400 is beyond the
    // range of a double.
    const std::vector<Case> cases = {
        {R"({"objects": [{"name": "A",)", "line 1, column 27: syntax error while parsing object key"},
        {R"({"objects": [{"layer": 1e400}]})", "number overflow parsing '1e400'"},
        {std::string(R"({"objects": [{"name": "A"}]})") + '\0' + "junk", "a NUL byte at offset 28"},
        {R"({"objects": )" + std::string(300, '[') + std::string(300, ']') + "}",
         "nested deeper than 256 levels"},
        {R"({"objects": [{}, {}]})", "objects: a prefab holds exactly one root object"},
        {R"({"objects": [{}], "version": 1})", "version: unknown key"},
        {R"([1])", "expected an object with \"objects\""},
        {Island(Obstacle("\"hitPoints\": 2"), R"("nme": "x", )"), "objects[0].nme: unknown key"},
        {Island(Obstacle("\"hitPoints\": 2"), R"("layer": 32, )"),
         "objects[0].layer: a layer is a number from 0 to 31"},
        {R"({"objects": [{"children": {}}]})", "objects[0].children: expected an array of object records"},
        {Island(R"({"type": "Nope"})"), glass + "[0].type: unknown component type 'Nope'"},
        {Island(R"({"type": "Transform"})"),
         glass + "[0].type: the transform is part of the object record (position, rotation, scale)"},
        {Island(R"({"type": "AbstractPart"})"), glass + "[0].type: the component type 'AbstractPart' cannot "
                                                        "be created (abstract, or no default constructor)"},
        {Island(R"({"type": "Marker", "enabled": false})"),
         glass + "[0].enabled: 'Marker' has no enabled switch"},
        {Island(Obstacle("\"hp\": 2")), glass + "[0].fields.hp: unknown field"},
        {Island(Obstacle("\"hitPoints\": \"lots\"")),
         glass + "[0].fields.hitPoints: expected a whole number"},
        {Island(Obstacle("\"neighbour\": \"Obstacles/Glass9\"")),
         glass + "[0].fields.neighbour: no object at 'Obstacles/Glass9'"},
        {Island(Obstacle("\"neighbour\": \"Volume\"")),
         glass + "[0].fields.neighbour: 'Volume': the target is not CrateBehaviour and has none"},
        {Island(Obstacle("\"neighbour\": \"Volume:CrateBehaviour\"")),
         glass + "[0].fields.neighbour: 'Volume' has no CrateBehaviour"},
        {Island(Obstacle("\"neighbour\": \"Obstacles/Glass2:Rocket\"")),
         glass + "[0].fields.neighbour: unknown component type 'Rocket'"},
        {Island(Obstacle("\"neighbour\": 12")),
         glass + "[0].fields.neighbour: expected a reference: a path, {\"asset\": path} or null"},
        {Island(Obstacle("\"neighbour\": {\"asset\": \"prefabs/Bullet\"}")),
         glass + "[0].fields.neighbour: 'prefabs/Bullet': the target is not CrateBehaviour and has none"},
        {Island(Obstacle("\"neighbour\": {\"asset\": \"prefabs/Nowhere\"}")),
         glass + "[0].fields.neighbour: there is no asset 'prefabs/Nowhere' in " + Resources::root()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        console.Clear();
        // Each case overwrites the same file, so a failed load must not be remembered: the next
        // Load has to read the new text.
        std::string file = Write("prefabs/Bad.prefab", c.text);
        EXPECT_EQ(Resources::Load("prefabs/Bad"), nullptr);
        auto errors = console.On(LogChannel::Error);
        // Stops before errors[0] is read if there is none. More than one is a failure too, since a
        // fault must not set off further messages.
        ASSERT_EQ(errors.size(), 1u);
        // Compares just the beginning, because the JSON parser adds details of its own after some
        // messages. The 2 stands for the colon and space after the file name.
        EXPECT_EQ(errors[0].substr(0, file.size() + 2 + c.error.size()), file + ": " + c.error);
        ExpectNothingLeft();
    }
}

TEST_F(BadFilesTest, AnEventEntryNeedsAMethodTheTargetHasWithArgumentsTheListGives) {
    const std::string place = "objects[0].components[0].fields.onCleared[0]";
    struct Case {
        std::string entry;
        std::string error;
    };
    // A target with a component type is searched for the method in that component alone; a target
    // without one is searched in the components of the object. That is why the first two rows
    // expect different messages for the same missing method.
    const std::vector<Case> cases = {
        {R"({"target": "Obstacles/Glass1:CrateBehaviour", "method": "Explode"})",
         place + ": no method 'Explode' is registered for CrateBehaviour"},
        {R"({"target": "Obstacles/Glass1", "method": "Explode"})",
         place + ": no component of 'Glass1' has a method 'Explode'"},
        {R"({"target": "Obstacles/Glass1"})", place + ".method: expected a method name"},
        {R"({"method": "Shatter"})", place + ".target: an event entry needs a target"},
        {R"({"target": "Obstacles/Glass7", "method": "Shatter"})",
         place + ": no object at 'Obstacles/Glass7'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        console.Clear();
        // Glass1 carries a probe, so ExpectNothingLeft would notice if the objects built before
        // the faulty entry were kept.
        std::string file = Write("prefabs/Bad.prefab", R"({"objects": [{"components": [
            {"type": "ShelfBehaviour", "fields": {"onCleared": [)" +
                                                           c.entry + R"(]}}],
            "children": [{"name": "Obstacles", "children": [{"name": "Glass1", "components": [
              {"type": "Probe"}, {"type": "CrateBehaviour"}]}]}]}]})");
        EXPECT_EQ(Resources::Load("prefabs/Bad"), nullptr);
        EXPECT_EQ(console.On(LogChannel::Error), (std::vector<std::string>{file + ": " + c.error}));
        ExpectNothingLeft();
    }
}

TEST_F(BadFilesTest, AssetsReferringToEachOtherInACircleAreRejectedByBoth) {
    // Builds a prefab whose first component refers to another prefab. Both files have the same
    // layout, so one `place` fits both errors.
    auto refersTo = [](const std::string& other) {
        return R"({"objects": [{"components": [{"type": "ShelfBehaviour", "fields": {"bullet": {"asset": ")" +
               other + R"("}}}, {"type": "Probe"}]}]})";
    };
    // B doesn't exist yet when A is written. That is fine, since references are followed during
    // loading.
    std::string a = Write("prefabs/A.prefab", refersTo("prefabs/B"));
    std::string b = Write("prefabs/B.prefab", refersTo("prefabs/A"));
    EXPECT_EQ(Resources::Load("prefabs/A"), nullptr);
    const std::string place = ": objects[0].components[0].fields.bullet: ";
    // Loading A starts B, and B asks for A, which is still being loaded. B fails first and reports
    // the circle, then A reports that B could not be loaded, so the inner error comes first.
    EXPECT_EQ(
        console.On(LogChannel::Error),
        (std::vector<std::string>{
            b + place + "the assets refer to each other in a circle: prefabs/A -> prefabs/B -> prefabs/A",
            a + place + "the asset 'prefabs/B' could not be loaded"}));
    ExpectNothingLeft();

    // The program goes on: a good file loads after the bad ones.
    EXPECT_NE(Resources::Load("prefabs/Bullet"), nullptr);
}

} // namespace
