// Time to load a 200-object prefab from its file, to instantiate it, and both together.
// The prefab: a root, 9 groups of 21 parts; every part has a component with plain fields and
// references to its neighbour, its group and the root, so copies remap 200 references.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/json/Json.h"
#include "platform/reflection/Reflect.h"

namespace {

using Engine::GameObject;
using Engine::Json;

class BenchPart : public Engine::Behaviour {
public:
    // These names pair with the keys Part() writes into the "fields" object of the prefab, so a
    // field renamed or added here needs the same change there.
    template <class V> void Fields(V& v) {
        v("hitPoints", hitPoints);
        v("offset", offset);
        v("label", label);
        v("neighbour", neighbour);
        v("group", group);
        v("root", root);
    }
    int hitPoints = 0;
    glm::vec3 offset{0};
    std::string label;
    Engine::Ref<BenchPart> neighbour;
    Engine::Ref<Engine::Transform> group;
    Engine::Ref<GameObject> root;
};
// Part() uses this registered name, not the class name, both as the component's "type" and after
// the colon in the neighbour path.
TOV_COMPONENT_NAMED(BenchPart, "PrefabBenchPart");

constexpr int Groups = 9;
constexpr int PartsPerGroup = 21;

Json Part(int group, int index) {
    std::string groupName = "Group" + std::to_string(group);
    // The modulo closes each group into a ring: index 20 gives (20 + 1) % 21 = 0, so the last part
    // points at Part0 and every neighbour path names a part that exists in the same group.
    std::string neighbour = groupName + "/Part" + std::to_string((index + 1) % PartsPerGroup);
    // The neighbour is a component, so its path ends in a colon and the component's type; the
    // group is a Transform and needs the object path alone.
    Json fields{{"hitPoints", index},
                {"offset", {index, 0.5, group}},
                {"label", "part " + std::to_string(index)},
                {"neighbour", neighbour + ":PrefabBenchPart"},
                {"group", groupName},
                {"root", ""}};
    // Part 3 of group 2 gets position {1.5, 0, 2} and rotation {0, 30, 0}, so parts spread along x
    // and groups along z.
    return Json{{"name", "Part" + std::to_string(index)},
                {"position", {index * 0.5, 0, group}},
                {"rotation", {0, index * 10, 0}},
                {"components", Json::array({Json{{"type", "PrefabBenchPart"}, {"fields", fields}}})}};
}

// Returns the folder and not the file: it becomes the assets root, and the benchmarks load
// "prefabs/Big" relative to it, without the extension.
std::string WritePrefab() {
    Json groups = Json::array();
    for (int g = 0; g < Groups; ++g) {
        Json parts = Json::array();
        for (int p = 0; p < PartsPerGroup; ++p)
            parts.push_back(Part(g, p));
        groups.push_back(Json{{"name", "Group" + std::to_string(g)}, {"children", parts}});
    }
    Json root{{"name", "Island"}, {"tag", "Island"}, {"children", groups}};
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tovane-prefab-bench";
    std::filesystem::create_directories(folder / "prefabs");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before a load can read it.
    std::ofstream(folder / "prefabs" / "Big.prefab") << Json{{"objects", Json::array({root})}}.dump(1);
    return folder.string();
}

/// A fresh engine whose assets root holds the generated prefab.
class BenchEngine {
public:
    BenchEngine() {
        Engine::Loop::Create(std::make_unique<Engine::ManualClock>());
        Engine::Resources::SetRoot(WritePrefab());
    }
    ~BenchEngine() { Engine::Loop::Shutdown(); }
};

// The unload sits inside the timed loop, so the result holds its cost as well as the load's.
void BM_LoadPrefab(benchmark::State& state) {
    BenchEngine engine;
    for (auto _ : state) {
        auto* prefab = Engine::Resources::Load<GameObject>("prefabs/Big");
        benchmark::DoNotOptimize(prefab);
        Engine::Resources::UnloadAsset(prefab);
    }
}
BENCHMARK(BM_LoadPrefab)->Unit(benchmark::kMicrosecond);

// The prefab is loaded once, before timing starts. Destroying each copy within its iteration keeps
// copies from piling up, and that cost is timed too; no frame runs here, hence the immediate form.
void BM_InstantiatePrefab(benchmark::State& state) {
    BenchEngine engine;
    auto* prefab = Engine::Resources::Load<GameObject>("prefabs/Big");
    for (auto _ : state) {
        GameObject* copy = Engine::Instantiate(prefab);
        benchmark::DoNotOptimize(copy);
        Engine::Object::DestroyImmediate(copy);
    }
}
BENCHMARK(BM_InstantiatePrefab)->Unit(benchmark::kMicrosecond);

// The copy goes first and the prefab it was made from second, so nothing made from the prefab is
// left when it is unloaded.
void BM_LoadAndInstantiatePrefab(benchmark::State& state) {
    BenchEngine engine;
    for (auto _ : state) {
        auto* prefab = Engine::Resources::Load<GameObject>("prefabs/Big");
        GameObject* copy = Engine::Instantiate(prefab);
        benchmark::DoNotOptimize(copy);
        Engine::Object::DestroyImmediate(copy);
        Engine::Resources::UnloadAsset(prefab);
    }
}
BENCHMARK(BM_LoadAndInstantiatePrefab)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
