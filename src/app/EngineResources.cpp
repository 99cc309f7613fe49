/*
 * Takes one reading of memory and engine counts and formats it as a line of text. Sample asks the
 * running loop, the event, pool and tween counters and the operating system in turn, so it needs a
 * loop that has been created.
 */
#include "app/EngineResources.h"

#include <fstream>
#include <unistd.h>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "runtime/pool/TovObjectPoolManager.h"

namespace App {
namespace {

long ResidentKb() {
    // The first two numbers in this file are the total and the resident size, both in pages. If
    // either cannot be read the result is 0.
    std::ifstream statm("/proc/self/statm");
    long sizePages = 0;
    long residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) return 0;
    // With pages of 4096 bytes each counts 4 KB, so 10309 resident pages give 41236.
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

// Counts the object itself first, then each subtree: a root with two childless children gives 3.
int CountWithChildren(const Engine::Transform& transform) {
    int count = 1;
    for (const Engine::Transform* child : transform.children())
        count += CountWithChildren(*child);
    return count;
}

int SceneObjects() {
    const Engine::Loop& loop = Engine::Loop::Instance();
    // A copy, so the scene of objects kept across loads can be added when there is one.
    std::vector<const Engine::Scene*> scenes(loop.loadedScenes().begin(), loop.loadedScenes().end());
    if (loop.dontDestroyOnLoadScene()) scenes.push_back(loop.dontDestroyOnLoadScene());
    int count = 0;
    for (const Engine::Scene* scene : scenes)
        for (const Engine::GameObject* root : scene->GetRootGameObjects())
            count += CountWithChildren(*root->transform());
    return count;
}

} // namespace

EngineResources EngineResources::Sample() {
    EngineResources now;
    now.residentKb = ResidentKb();
    now.objects = SceneObjects();
    now.routines = Engine::Loop::Instance().routines().liveCount();
    now.subscriptions = Engine::EventSubscriptions::live;
    now.pooled = Tovane::Pooling::TovObjectPoolManager::CountAllPooled();
    now.tweens = Engine::Tweens::ActiveCount();
    return now;
}

std::string EngineResources::Line() const {
    return std::to_string(residentKb) + " KB resident, " + std::to_string(objects) + " objects, " +
           std::to_string(routines) + " routines, " + std::to_string(subscriptions) + " subscriptions, " +
           std::to_string(pooled) + " pooled, " + std::to_string(tweens) + " tweens";
}

} // namespace App
