/*
 * Adds a new kind of asset, a text note, and takes it through loading by path, a reference from a
 * prefab, copying and unloading. LoadNote makes the object and counts each file it reads, which
 * lets the tests tell a cached asset from a fresh one. Signpost is the component whose field
 * refers to a note. The remaining checks cover names that fit two assets, paths inside an asset
 * that is no prefab, and an extension that is already taken.
 */
#include <fstream>
#include <string>

#include "AssetTest.h"
#include "platform/assets/AssetKinds.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"

using namespace Engine;
using namespace AssetTests;

namespace {

/// A kind of asset other modules would add (materials, clips): a text note.
class Note final : public Object {
public:
    explicit Note(std::string text) : Object("note"), text(std::move(text)) {}
    std::string text;

protected:
    // Deletes itself, so a Note has to be created with new, as LoadNote does.
    void DestroyNow() override { delete this; }
};

int notesLoaded = 0;

// Keeps the first line of the file as the text. A file that can't be opened or is empty gives null
// and isn't counted.
Object* LoadNote(const std::string& file) {
    std::ifstream in(file);
    std::string text;
    if (!std::getline(in, text)) return nullptr;
    ++notesLoaded;
    return new Note(text);
}

// Registered while the program's globals are initialised, so the kind is there before the first
// test runs.
const AssetKindRegistration noteKind{AssetKind{".note", &LoadNote, &Object::DestroyImmediate}};

class Signpost : public Behaviour {
public:
    template <class V> void Fields(V& v) { v("note", note); }
    Ref<Note> note;
};
TOV_COMPONENT(Signpost);

class AssetKindsTest : public AssetTest {};

TEST_F(AssetKindsTest, ARegisteredKindLoadsByPathIsReferencedFromPrefabsAndUnloads) {
    UseWrittenAssets();
    Write("notes/Welcome.note", "hello");
    Write("prefabs/Sign.prefab", R"({"objects": [{"components": [
        {"type": "Signpost", "fields": {"note": {"asset": "notes/Welcome"}}}]}]})");
    // The counter is global and could hold loads from an earlier run of the test.
    notesLoaded = 0;

    auto* note = Resources::Load<Note>("notes/Welcome.note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "hello");
    auto* sign = Resources::Load<GameObject>("prefabs/Sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetComponent<Signpost>()->note.get(), note);
    auto* copy = Instantiate(sign->GetComponent<Signpost>());
    EXPECT_EQ(copy->note.get(), note);
    // One read serves the direct load, the reference in the prefab and the copy, with or without
    // the extension in the path.
    EXPECT_EQ(notesLoaded, 1);

    Resources::UnloadAsset(note);
    // A Ref to an unloaded asset reads as null, so the copy isn't left with a dangling pointer.
    EXPECT_EQ(copy->note.get(), nullptr);
    EXPECT_EQ(Resources::Load<Note>("notes/Welcome")->text, "hello");
    EXPECT_EQ(notesLoaded, 2);

    // Two assets with one name are ambiguous; a path inside a non-prefab asset is refused.
    std::string file = Write("prefabs/Welcome.prefab", R"({"objects": [{}]})");
    EXPECT_EQ(Resources::Load("notes/../prefabs/Welcome"), Resources::Load("prefabs/Welcome"));
    Write("notes/Sign.prefab", R"({"objects": [{"components": [
        {"type": "Signpost", "fields": {"note": {"asset": "notes/Welcome", "path": "Child"}}}]}]})");
    EXPECT_EQ(Resources::Load("notes/Sign"), nullptr);
    EXPECT_TRUE(console.Contains(
        "objects[0].components[0].fields.note: only prefab assets have objects inside them"));
    Write("notes/Welcome.prefab", R"({"objects": [{}]})");
    // The note is still loaded under this path. It has to go first, so that the next Load looks
    // among the files again, where Welcome.note and Welcome.prefab now both fit.
    Resources::UnloadAsset(Resources::Load("notes/Welcome"));
    console.Clear();
    EXPECT_EQ(Resources::Load("notes/Welcome"), nullptr);
    EXPECT_TRUE(console.Contains("Resources.Load: the asset 'notes/Welcome' is ambiguous"));
}

TEST_F(AssetKindsTest, AKindWithATakenExtensionIsRefused) {
    // The null functions are never used, since the registration is refused. The existing prefab
    // kind stays in place, as the load of Bullet shows.
    AssetKinds::Register(AssetKind{".prefab", nullptr, nullptr});
    EXPECT_TRUE(console.Contains("The asset kind '.prefab' is registered twice."));
    EXPECT_NE(Resources::Load("prefabs/Bullet"), nullptr);
}

} // namespace
