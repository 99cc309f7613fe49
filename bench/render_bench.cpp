// One drawn frame of a phone screen under the software renderer (720 x 1280, offscreen): 150
// primitive renderers over four materials with fog, and a canvas of 60 elements of which 20 are
// texts. Reports draw calls and heap allocations per frame once warm.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using namespace Engine;

constexpr int kRenderers = 150;
constexpr int kImages = 40;
constexpr int kTexts = 20;

// Both anchors share one value, so each element is placed by an offset from a single point of its
// parent.
GameObject* UIElement(GameObject* parent, glm::vec2 position, glm::vec2 size) {
    auto* object = GameObject::Create("Element");
    object->transform()->SetParent(parent->transform(), false);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

// The caller's vector owns the materials and the renderers get raw pointers, so it has to outlive
// the drawing. Holding them by unique_ptr keeps those pointers valid while the vector grows.
void BuildScene(std::vector<std::unique_ptr<Material>>& materials) {
    auto* camera = GameObject::Create("Camera");
    camera->transform()->SetPosition({0, 7, -10});
    camera->transform()->SetEulerAngles({20, 0, 0});
    camera->AddComponent<Camera>();
    GameObject::Create("Light")->AddComponent<Light>()->transform()->SetEulerAngles({50, -30, 0});
    // The rows of shapes lie 10 to 97 units from the camera along z, so the nearest start in front
    // of the fog and the later ones fall within its range.
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = 30;
    RenderSettings::fogEndDistance = 120;
    const Color colors[] = {
        {0.9f, 0.5f, 0.3f, 1}, {0.5f, 0.8f, 1, 1}, {0.5f, 0.5f, 0.6f, 1}, {0.9f, 0.9f, 0.8f, 1}};
    for (Color color : colors) {
        materials.push_back(std::make_unique<Material>("Bench"));
        materials.back()->SetColor(color);
    }
    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                    PrimitiveType::Capsule};
    // Five columns, centred on x = 0 from -4.4 to 4.4, and 150 / 5 = 30 rows, 3 apart, from z = 0
    // to 87.
    for (int i = 0; i < kRenderers; ++i) {
        auto* object = GameObject::Create("Shape");
        object->transform()->SetPosition(
            {static_cast<float>(i % 5) * 2.2f - 4.4f, 0.6f, static_cast<float>(i / 5) * 3.0f});
        auto* renderer = object->AddComponent<MeshRenderer>();
        // The same i % 4 picks shape and material, so they always pair up: every cube has the
        // first colour, every sphere the second.
        renderer->mesh = shapes[i % 4];
        renderer->SetSharedMaterial(materials[static_cast<std::size_t>(i % 4)].get());
    }
}

void BuildCanvas() {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    // Four columns and ten rows. Steps of 260 and 180 against a size of 240 x 160 leave gaps of
    // 20, so images don't overlap one another.
    for (int i = 0; i < kImages; ++i) {
        auto* image = UIElement(canvas,
                                {140.0f + static_cast<float>(i % 4) * 260.0f,
                                 100.0f + static_cast<float>(i / 4) * 180.0f},
                                {240, 160})
                          ->AddComponent<Image>();
        image->shape = i % 2 ? ImageShape::RoundedRectangle : ImageShape::Rectangle;
        image->SetColor({0, 0, 0, 0.4f});
    }
    // The row step is twice that of the images, so each text shares its position with an image in
    // every second row: text 5 and image 9 are both at {400, 460}.
    for (int i = 0; i < kTexts; ++i) {
        auto* text = UIElement(canvas,
                               {140.0f + static_cast<float>(i % 4) * 260.0f,
                                100.0f + static_cast<float>(i / 4) * 360.0f},
                               {240, 100})
                         ->AddComponent<Text>();
        text->SetText("LEVEL " + std::to_string(i + 1));
        text->SetFontSize(48);
    }
}

void BM_DrawnFrame(benchmark::State& state) {
    auto clock = std::make_unique<ManualClock>();
    // Taken before the move: ownership passes to the loop but the clock object stays where it is,
    // so the reference holds until Shutdown.
    ManualClock& manual = *clock;
    Loop& loop = Loop::Create(std::move(clock));
    // The loop already exists at this point, so this early exit has to shut it down itself.
    if (!Graphics::Get()->OpenWindow()) {
        Loop::Shutdown();
        state.SkipWithError("no OpenGL context");
        return;
    }
    // Declared outside the engine's lifetime on purpose of order: the vector is destroyed when the
    // function returns, after Loop::Shutdown, so renderers never outlive their materials.
    std::vector<std::unique_ptr<Material>> materials;
    BuildScene(materials);
    BuildCanvas();
    for (int i = 0; i < 30; ++i) { // shaders compiled, meshes uploaded, glyphs in the atlas, lists at size
        manual.Advance(1.0 / 60.0);
        loop.RunFrame();
    }
    // Read after the warm-up frames, so their one-time allocations stay out of the count.
    const std::size_t before = Bench::AllocationCount();
    for (auto _ : state) {
        manual.Advance(1.0 / 60.0);
        loop.RunFrame();
    }
    const std::size_t during = Bench::AllocationCount() - before;
    // kAvgIterations divides the total by the iterations: 500 allocations over 100 frames are
    // reported as 5.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(during), benchmark::Counter::kAvgIterations);
    // Has to be read before Shutdown, while the engine is still running.
    state.counters["draw_calls"] = Graphics::Get()->drawCalls();
    Loop::Shutdown();
}
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
