/*
 * Draws a small lit scene under a canvas, either in real time until the window closes or for a
 * counted number of frames that ends in a screenshot. RunDrawnDemo picks the clock, gives it to
 * the loop and opens the window before anything is built. BuildScene then makes the 3D part and
 * returns its particle burst, which BuildCanvas wires into DemoHud beside the elements it
 * animates. After that the frames do the work: Update methods read Time, and a button click
 * reaches DemoHud::Tapped, which plays the burst. The loop owns the clock, so the pointers kept to
 * it serve only until Loop::Shutdown.
 */
#include "app/DrawnDemo.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <SDL.h>

#include "platform/assets/Resources.h"
#include "platform/core/Application.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/Loop.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"
#include "platform/window/FramePacer.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

namespace App {
namespace {

using namespace Engine;

// The manual clock's step. TakeScreenshot also divides by it to count frames, so both uses must
// share this value.
constexpr double kFrame = 1.0 / 60.0;
constexpr Color kAccent{0.13f, 0.59f, 0.95f, 1.0f};
constexpr Color kGold{1.0f, 0.84f, 0.04f, 1.0f};
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.45f};

// Turns its object at a steady rate whatever the frame length: at 60 frames a second the default
// 45 degrees per second comes to 0.75 degrees a frame.
class Spinner final : public Behaviour {
public:
    glm::vec3 degreesPerSecond{0, 45, 0};
    void Update() override { transform()->Rotate(degreesPerSecond * Time::deltaTime); }
};

/// Keeps the HUD moving: the countdown ring and its number, the level bar, the tap count.
class DemoHud final : public Behaviour {
public:
    // BuildCanvas fills these references. Every use tests them first, so the HUD still runs with
    // some of them unset.
    Ref<Image> ring;
    Ref<Text> countdown;
    Ref<Image> levelFill;
    Ref<Text> taps;
    Ref<ParticleBurst> burst;
    int tapCount = 0;

    void Update() override {
        // Runs from 0 up to, but not including, 5 and starts over. At 7 s the cycle is 2, so the
        // ring is 1 - 2/5 = 0.6 full and the number is 3. The cast drops the fraction, so the
        // count goes from 5 to 1 and does not show 0.
        const float cycle = std::fmod(static_cast<float>(Time::time), 5.0f);
        if (ring) ring->fillAmount = 1.0f - cycle / 5.0f;
        if (countdown) countdown->SetText(std::to_string(5 - static_cast<int>(cycle)));
        // Swings between 0.05 and 0.65, inside the 0 to 1 a fill amount covers, once in about 12.6
        // s.
        if (levelFill) levelFill->fillAmount = 0.35f + 0.3f * std::sin(static_cast<float>(Time::time) * 0.5f);
    }
    // Called by the play button's listener. The count goes up even when there is no text or burst
    // to show it.
    void Tapped() {
        ++tapCount;
        if (taps) taps->SetText("TAPS: " + std::to_string(tapCount));
        if (burst) burst->Play();
    }
};

Material* LoadMaterial(const char* name) {
    return Resources::Load<Material>(std::string("materials/demo/") + name);
}

// The material name also becomes the object's name, so several objects here are called "Crate" or
// "Steel" and a lookup by name could not tell them apart.
GameObject* Shape(PrimitiveType type, const char* material, glm::vec3 position, glm::vec3 scale,
                  glm::vec3 euler = glm::vec3(0)) {
    auto* object = GameObject::Create(material);
    object->transform()->SetPosition(position);
    object->transform()->SetEulerAngles(euler);
    object->transform()->SetLocalScale(scale);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = type;
    renderer->SetSharedMaterial(LoadMaterial(material));
    return object;
}

// Returns the burst because the HUD has to play it on a tap; the other objects are left to the
// scene.
ParticleBurst* BuildScene() {
    auto* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 7, -10});
    camera->transform()->SetEulerAngles({20, 0, 0});
    // The backdrop stands at z = 300, 310 units along z from the camera, so the far plane has to
    // lie beyond that or the sky would be cut away.
    camera->AddComponent<Camera>()->farClipPlane = 400;

    auto* light = GameObject::Create("Light");
    light->transform()->SetEulerAngles({50, -30, 0});
    light->AddComponent<Light>()->intensity = 0.9f;

    // Fog from 30 to 120 m, coloured by a dawn gradient; a far wall shows the gradient as the sky.
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    // Linear fog grows evenly between the two distances: something 75 m away is (75 - 30) / (120 -
    // 30) = half fogged, and from 120 m on only the fog colour is left.
    RenderSettings::fogStartDistance = 30;
    RenderSettings::fogEndDistance = 120;
    static Texture2D* dawn = Texture2D::VerticalGradient({1.0f, 0.78f, 0.62f, 1}, {0.45f, 0.62f, 0.9f, 1});
    Shader::SetGlobalTexture("_GlobalFogTex", dawn);
    Shader::EnableKeyword("tovane_fog_globalgradient");
    // Far past the end of the fog, so the gradient covers it and the Floor material's own look
    // does not matter.
    Shape(PrimitiveType::Quad, "Floor", {0, 40, 300}, {1200, 600, 1}, {0, 0, 0});

    Shape(PrimitiveType::Plane, "Floor", {0, 0, 45}, {1, 1, 11});
    Shape(PrimitiveType::Sphere, "Ball", {0, 0.5f, 5}, glm::vec3(1));
    Shape(PrimitiveType::Cube, "Glass", {-2.5f, 1.5f, 12}, {4, 3, 0.3f});
    Shape(PrimitiveType::Cube, "Glass", {2.5f, 1.5f, 24}, {4, 3, 0.3f});
    Shape(PrimitiveType::Cube, "Crate", {3, 1, 7}, glm::vec3(2), {0, 20, 0})->AddComponent<Spinner>();
    Shape(PrimitiveType::Cube, "Crate", {-3, 1, 34}, glm::vec3(2), {0, -15, 0});
    Shape(PrimitiveType::Cylinder, "Steel", {3.5f, 1, 42}, {1.2f, 1, 1.2f});
    Shape(PrimitiveType::Capsule, "Crate", {-2, 1, 52}, glm::vec3(1));
    GameObject* steel = Shape(PrimitiveType::Cube, "Steel", {-3.2f, 0.75f, 17}, glm::vec3(1.5f));
    auto* label = GameObject::Create("HitPoints");
    // The label is placed once from the cube's position and is not its child, so moving the cube
    // later would leave it behind. Its height is 0.75 + 1.6 = 2.35, above the cube's top at 1.5.
    label->transform()->SetPosition(steel->transform()->position() + glm::vec3(0, 1.6f, 0));
    auto* hitPoints = label->AddComponent<WorldText>();
    hitPoints->SetText("<color=#FFD60A>x</color>10");
    hitPoints->SetFontSize(12);

    auto* laser = GameObject::Create("Laser")->AddComponent<LineRenderer>();
    laser->positions = {{-5, 0.6f, 29}, {5, 0.6f, 29}};
    laser->startWidth = laser->endWidth = 0.12f;
    laser->SetSharedMaterial(LoadMaterial("Laser"));
    // A post at the beam's left end. With its centre at 0.6 and a height of 1.2 it stands on the
    // floor, and the beam meets it halfway up.
    Shape(PrimitiveType::Cube, "Steel", {-5, 0.6f, 29}, {0.4f, 1.2f, 0.4f});

    auto* sparks = GameObject::Create("Sparks");
    // Directly over the ball's centre, at the height of its top.
    sparks->transform()->SetPosition({0, 1.0f, 5});
    auto* burst = sparks->AddComponent<ParticleBurst>();
    burst->count = 40;
    burst->speed = 5;
    burst->startColor = kGold;
    // The same gold with no opacity, so the sparks fade out without shifting towards another
    // colour.
    burst->endColor = kGold.WithAlpha(0);
    burst->SetSharedMaterial(LoadMaterial("Spark"));
    return burst;
}

// Both anchors are the same point, so sizeDelta is the element's full size and position is an
// offset from that point: anchor {0.5, 1} with {0, -130} lies 130 below the middle of the parent's
// top edge.
GameObject* Element(GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size) {
    auto* object = GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

// Returns the image, so callers that add children go through gameObject(). A radius of half the
// height rounds the ends fully: the level bar is 44 high with radius 22, and the 90 by 90 badges
// with radius 45 become circles.
Image* Panel(GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
             Color color, float radius = 32) {
    auto* image = Element(parent, name, anchor, position, size)->AddComponent<Image>();
    image->shape = ImageShape::RoundedRectangle;
    image->cornerRadius = radius;
    image->SetColor(color);
    return image;
}

/// A text filling its parent's rectangle.
template <class T>
T* Label(GameObject* parent, const std::string& text, float size, Color color = Color::white) {
    auto* object = GameObject::Create("Label");
    object->transform()->SetParent(parent->transform(), false);
    auto* rect = object->AddComponent<RectTransform>();
    // Anchors in opposite corners make the rectangle follow the parent, and sizeDelta is then the
    // difference from the parent's size: zero matches it, a negative value makes it smaller.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    // T is Text or StyledText here; another type needs SetText, SetFontSize and SetColor as well.
    auto* label = object->AddComponent<T>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    return label;
}

// The HUD component sits on the canvas object itself and gets its references as the elements are
// made. An element it should animate has to be assigned to hud here, or its Update passes over it.
void BuildCanvas(ParticleBurst* burst) {
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    auto* hud = canvasObject->AddComponent<DemoHud>();
    hud->burst = burst;

    // Top: coins and the level bar.
    GameObject* top =
        Panel(canvasObject, "TopBar", {0.5f, 1}, {0, -130}, {1000, 200}, kShade, 40)->gameObject();
    auto* coin = Element(top, "CoinIcon", {1, 0.5f}, {-330, 45}, {70, 70})->AddComponent<Image>();
    coin->shape = ImageShape::Circle;
    coin->SetColor(kGold);
    auto* coins = Label<Text>(Element(top, "Coins", {1, 0.5f}, {-160, 45}, {240, 80}), "1,250", 64);
    coins->alignment = TextAnchor::MiddleLeft;
    Panel(top, "LevelBar", {0.5f, 0.5f}, {0, -45}, {620, 44}, {1, 1, 1, 0.3f}, 22);
    // The fill is 20 narrower and 16 lower than the bar behind it, which leaves a rim. It has to
    // be of the Filled type for the fillAmount set by DemoHud to cut it.
    auto* fill = Element(top, "LevelFill", {0.5f, 0.5f}, {0, -45}, {600, 28})->AddComponent<Image>();
    fill->type = ImageType::Filled;
    fill->SetColor(kGold);
    hud->levelFill = fill;
    for (auto [x, level] : {std::pair{-380.0f, "7"}, std::pair{380.0f, "8"}}) {
        GameObject* badge = Panel(top, "Level", {0.5f, 0.5f}, {x, -45}, {90, 90}, kAccent, 45)->gameObject();
        Label<Text>(badge, level, 56);
    }
    auto* levelText = Label<Text>(Element(top, "LevelText", {0, 0.5f}, {240, 45}, {420, 80}), "LEVEL 7", 60);
    levelText->alignment = TextAnchor::MiddleLeft;

    // Middle: the hint on a shaded panel.
    GameObject* hint =
        Panel(canvasObject, "Hint", {0.5f, 0.5f}, {0, 120}, {860, 170}, kShade, 40)->gameObject();
    Label<StyledText>(hint, "<color=#FFD60A>TAP</color> TO PLAY", 100);

    // The countdown ring.
    GameObject* ringBack = Element(canvasObject, "Countdown", {0.5f, 0.5f}, {0, -180}, {240, 240});
    auto* disc = ringBack->AddComponent<Image>();
    disc->shape = ImageShape::Circle;
    disc->SetColor(kShade);
    // A child of the disc with the disc's size, as is the number below, so moving "Countdown"
    // moves all three together.
    auto* ring = Element(ringBack, "Ring", {0.5f, 0.5f}, {0, 0}, {240, 240})->AddComponent<Image>();
    ring->shape = ImageShape::Ring;
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->SetColor(kGold);
    hud->ring = ring;
    hud->countdown = Label<Text>(ringBack, "5", 110);

    // Bottom: the button and three upgrade tiles in a row.
    Image* play = Panel(canvasObject, "PlayButton", {0.5f, 0}, {0, 560}, {640, 170}, kAccent, 48);
    auto* button = play->gameObject()->AddComponent<Button>();
    // The listener keeps a plain pointer to hud. That holds because the button is a child of the
    // object that carries hud.
    button->onClick.AddListener([hud] { hud->Tapped(); });
    Label<Text>(play->gameObject(), "PLAY", 88);
    hud->taps = Label<Text>(
        Panel(canvasObject, "Taps", {0.5f, 0}, {0, 420}, {380, 80}, kShade, 40)->gameObject(), "TAPS: 0", 52);

    GameObject* row = Element(canvasObject, "Upgrades", {0.5f, 0}, {0, 200}, {1000, 300});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 30;
    // The layout sets the tiles' sizes, so the {100, 100} given to Panel below does not last.
    // Three tiles and two gaps of 30 in a width of 1000 leave (1000 - 60) / 3, about 313 each,
    // when there is no padding.
    layout->childControlWidth = layout->childControlHeight = true;
    layout->childForceExpandWidth = layout->childForceExpandHeight = true;
    for (const char* name : {"FIRE\nPOWER", "FIRE\nRATE", "COIN\nINCOME"}) {
        GameObject* tile = Panel(row, "Tile", {0.5f, 0.5f}, {0, 0}, {100, 100}, kShade, 36)->gameObject();
        auto* title = Label<Text>(tile, name, 50);
        title->alignment = TextAnchor::UpperCenter;
        // Title and price both stretch over the whole tile and stay apart by aligning to its top
        // and bottom. The negative sizes keep them off the edges: in a tile 300 high the title's
        // rectangle is 260 high.
        title->GetComponent<RectTransform>()->sizeDelta = {-20, -40};
        Text* price = Label<Text>(tile, "250", 56, kGold);
        price->alignment = TextAnchor::LowerCenter;
        price->GetComponent<RectTransform>()->sizeDelta = {0, -50};
    }
}

int TakeScreenshot(const DrawnDemoOptions& options, ManualClock& clock) {
    Loop& loop = Loop::Instance();
    // Rounding keeps a quotient just below a whole number from losing a frame. The default 1.0 s
    // gives 60 frames, and 0 s still draws one.
    const int frames = std::max(1, static_cast<int>(std::lround(options.screenshotAt / kFrame)));
    for (int i = 0; i < frames; ++i) {
        // Asked for before the last frame runs, since that frame is the one to be written. With 60
        // frames this happens at i = 59, and the clock then steps to 1.00 s.
        if (i == frames - 1) ScreenCapture::CaptureScreenshot(options.screenshotFile);
        clock.Advance(kFrame);
        loop.RunFrame();
    }
    std::error_code error;
    // The overload with an error code returns false instead of throwing, so a path that cannot be
    // examined also ends in exit code 1.
    if (!std::filesystem::exists(options.screenshotFile, error)) return 1;
    std::printf("wrote %s (%d x %d, frame %d at %.2f s, %d draw calls)\n", options.screenshotFile.c_str(),
                Screen::width(), Screen::height(), Time::frameCount, Time::time,
                Graphics::Get()->drawCalls());
    return 0;
}

void RunUntilClosed(const Clock& clock) {
    // A positive rate that is already set is kept; only zero or less becomes 60.
    if (Application::targetFrameRate <= 0) Application::targetFrameRate = 60;
    FramePacer pacer(clock);
    Loop& loop = Loop::Instance();
    while (!Application::quitRequested()) {
        loop.RunFrame();
        pacer.Wait();
    }
}

} // namespace

int RunDrawnDemo(const DrawnDemoOptions& options) {
    const bool screenshot = !options.screenshotFile.empty();
    std::unique_ptr<Clock> clock;
    ManualClock* manual = nullptr;
    if (screenshot) {
        auto stepped = std::make_unique<ManualClock>();
        manual = stepped.get();
        clock = std::move(stepped);
    } else {
        clock = std::make_unique<RealClock>();
    }
    // This reference and manual are taken before the move. Moving the unique_ptr hands over
    // ownership but leaves the clock at the same address, so both stay usable while the loop holds
    // it.
    const Clock& time = *clock;
    Loop::Create(std::move(clock));
    if (!Graphics::Get()->OpenWindow()) {
        Loop::Shutdown();
        return 1;
    }
    BuildCanvas(BuildScene());
    // manual is set exactly when screenshot is true, so the dereference holds. RunUntilClosed
    // returns nothing, and the comma makes that branch yield 0.
    const int code = screenshot ? TakeScreenshot(options, *manual) : (RunUntilClosed(time), 0);
    Loop::Shutdown();
    return code;
}

} // namespace App
