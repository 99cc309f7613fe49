#include "app/EngineResources.h"

#include <fstream>
#include <unistd.h>

#include "platform/core/Event.h"
#include "platform/core/Loop.h"
#include "platform/tween/Tweens.h"
#include "runtime/pool/TovObjectPoolManager.h"

namespace App {
namespace {

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long sizePages = 0;
    long residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) return 0;
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

EngineResources EngineResources::Sample() {
    EngineResources now;
    now.residentKb = ResidentKb();
    now.routines = Engine::Loop::Instance().routines().liveCount();
    now.subscriptions = Engine::EventSubscriptions::live;
    now.pooled = Tovane::Pooling::TovObjectPoolManager::CountAllPooled();
    now.tweens = Engine::Tweens::ActiveCount();
    return now;
}

std::string EngineResources::Line() const {
    return std::to_string(residentKb) + " KB resident, " + std::to_string(routines) + " routines, " +
           std::to_string(subscriptions) + " subscriptions, " + std::to_string(pooled) + " pooled, " +
           std::to_string(tweens) + " tweens";
}

} // namespace App
