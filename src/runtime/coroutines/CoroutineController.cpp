#include "runtime/coroutines/CoroutineController.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/core/Time.h"
#include "runtime/coroutines/CoroutineWorker.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::Coroutines {
namespace {

using Logging::DebugLevels;
using Logging::TovLog;

CoroutineController::Table table;

const TovLog& Log() {
    static const TovLog log("CoroutineController", DebugLevels::Warning);
    return log;
}

void LogAlreadyExists(const std::string& key) {
    Log().Error(
        "Coroutine ALREADY exists! Key: " + key +
        "\nHint: You can override it or if you want multiple instances then give this coroutine a key!");
}

void LogDoesNotExist(std::string_view key) {
    Log().Error("Coroutine does NOT exist! Key: " + std::string(key));
}

// Keyed starts and stops run for every bullet: their debug lines are built only when shown.
bool ShowsDebug() {
    return Log().Passes(DebugLevels::Debug);
}

// Nodes of keys that left the table, reused with their key's room.
std::vector<CoroutineController::Table::node_type> spareNodes;

void Register(std::string_view key, std::shared_ptr<TovCoroutine> coroutine) {
    if (spareNodes.empty()) {
        std::string text;
        text.reserve(TovCoroutine::KeyRoom);
        text.assign(key);
        table.emplace(std::move(text), std::move(coroutine));
        return;
    }
    CoroutineController::Table::node_type node = std::move(spareNodes.back());
    spareNodes.pop_back();
    node.key().assign(key);
    node.mapped() = std::move(coroutine);
    table.insert(std::move(node));
}

// One handler shared by every routine's Finished, removable by (object, method).
struct FinishedHandler {
    void OnCoroutineFinished(TovCoroutine& routine, bool isStopped) {
        routine.Finished.Remove(this, &FinishedHandler::OnCoroutineFinished);
        auto it = table.find(routine.Key);
        bool registered = it != table.end() && it->second.get() == &routine;
        if (isStopped) {
            // StopCoroutine removed it already; still registered means the routine failed or was
            // stopped through TovCoroutine::Stop, and it must not hold its key for ever.
            if (registered) Forget(it, true);
            return;
        }
        if (!registered) {
            LogDoesNotExist(routine.Key);
            return;
        }
        Forget(it, false);
    }

    static void Forget(CoroutineController::Table::iterator it, bool isStopped) {
        CoroutineController::Table::node_type node = table.extract(it);
        std::shared_ptr<TovCoroutine> entry = std::move(node.mapped());
        spareNodes.push_back(std::move(node));
        CoroutineController::CoroutineFinished.Raise(*entry, isStopped);
    }
} finishedHandler;

Engine::Routine Wait(float time, CoroutineController::Action action) {
    co_yield Engine::WaitForSeconds{time};
    if (action) action();
}

Engine::Routine WaitInRealtime(float time, CoroutineController::Action action) {
    co_yield Engine::WaitForSecondsRealtime{time};
    if (action) action();
}

Engine::Routine WaitUntil(CoroutineController::Predicate predicate, CoroutineController::Action action) {
    // g++ 12 destroys a temporary of a co_yield operand twice (a predicate's captures with it); a
    // named wait is destroyed once.
    Engine::YieldInstruction wait = Engine::WaitUntil{std::move(predicate)};
    co_yield std::move(wait);
    if (action) action();
}

Engine::Routine Delay(float time, CoroutineController::Action action, bool ignoreTimeScale) {
    return ignoreTimeScale ? WaitInRealtime(time, std::move(action)) : Wait(time, std::move(action));
}

} // namespace

void CoroutineController::StartCoroutine(Engine::Routine routine, bool overrideIfExists,
                                         FinishedCallback onFinished) {
    StartCoroutine(std::move(routine), std::string_view(), overrideIfExists, std::move(onFinished));
}

void CoroutineController::StartCoroutine(Engine::Routine routine, const char* key, bool overrideIfExists,
                                         FinishedCallback onFinished) {
    StartCoroutine(std::move(routine), key ? std::string_view(key) : std::string_view(), overrideIfExists,
                   std::move(onFinished));
}

void CoroutineController::StartCoroutine(Engine::Routine routine, std::string_view key, bool overrideIfExists,
                                         FinishedCallback onFinished) {
    std::string generated;
    if (key.empty()) key = generated = GenerateKey(routine);
    if (table.contains(key)) {
        if (!overrideIfExists) {
            LogAlreadyExists(std::string(key));
            return;
        }
        std::string resolved(key); // key may be the entry's own, which the stop destroys
        Log().Info("Coroutine already exists! It will be OVERRIDEN! Key: " + resolved);
        StopCoroutine(resolved);
        // A CoroutineFinished handler may have started the key again: refused as above.
        if (table.contains(resolved)) {
            LogAlreadyExists(resolved);
            return;
        }
        StartUnguarded(resolved, std::move(routine), std::move(onFinished));
        return;
    }
    StartUnguarded(key, std::move(routine), std::move(onFinished));
}

void CoroutineController::StartUnguarded(std::string_view key, Engine::Routine routine,
                                         FinishedCallback onFinished) {
    // Refused before anything starts, so that a refused routine never runs.
    if (table.contains(key))
        throw std::invalid_argument("A coroutine is already registered under the key " + std::string(key));
    if (ShowsDebug()) Log().Debug("Coroutine will be started. Key: " + std::string(key));
    std::shared_ptr<TovCoroutine> coroutine =
        TovCoroutine::Create(key, std::move(routine), std::move(onFinished));
    coroutine->Finished.Add(&finishedHandler, &FinishedHandler::OnCoroutineFinished);
    if (!coroutine->Start()) return; // the worker refused it (logged): it never runs
    TovCoroutine& started = *coroutine;
    Register(started.Key, std::move(coroutine));
    CoroutineStarted.Raise(started);
}

void CoroutineController::StopCoroutine(std::string_view key) {
    auto it = table.find(key);
    if (it == table.end()) {
        LogDoesNotExist(key);
        return;
    }
    // key may be the entry's own, which the stop destroys
    std::string stopped = ShowsDebug() ? "Coroutine is STOPPED! Key: " + std::string(key) : std::string();
    it->second->Stop();
    FinishedHandler::Forget(it, true);
    if (!stopped.empty()) Log().Debug(stopped);
}

void CoroutineController::StopCoroutine(const Engine::Routine& routine) {
    if (!routine) return;
    StopCoroutine(GenerateKey(routine));
}

bool CoroutineController::IsCoroutineRunning(std::string_view key) {
    auto it = table.find(key);
    return it != table.end() && it->second->Running();
}

bool CoroutineController::IsCoroutineRunning(const Engine::Routine& routine) {
    return IsCoroutineRunning(GenerateKey(routine));
}

void CoroutineController::DoAfterGivenTime(float time, Action action, std::string_view key,
                                           bool overrideIfExists, bool ignoreTimeScale) {
    Engine::Routine routine = Delay(time, std::move(action), ignoreTimeScale);
    if (key.empty())
        CoroutineWorker::Instance()->StartCoroutine(std::move(routine));
    else
        StartCoroutine(std::move(routine), key, overrideIfExists);
}

void CoroutineController::DoAfterFixedUpdate(Action action, std::string_view key, bool ignoreTimeScale) {
    StartDelay(Delay(Engine::Time::fixedDeltaTime, std::move(action), ignoreTimeScale), key);
}

void CoroutineController::DoAfterCondition(Predicate predicate, Action action, std::string_view key) {
    StartDelay(WaitUntil(std::move(predicate), std::move(action)), key);
}

void CoroutineController::StartDelay(Engine::Routine routine, std::string_view key) {
    if (key.empty())
        CoroutineWorker::Instance()->StartCoroutine(std::move(routine));
    else
        StartUnguarded(key, std::move(routine), {});
}

std::string CoroutineController::GenerateKey(const Engine::Routine& routine) {
    if (!routine) return {};
    char key[32];
    std::snprintf(key, sizeof(key), "Routine@%p", routine.definition());
    return key;
}

const CoroutineController::Table& CoroutineController::Coroutines() {
    return table;
}

void CoroutineController::OnWorkerDeactivated() {
    while (!table.empty()) {
        std::string key = table.begin()->first;
        StopCoroutine(key);
    }
}

void CoroutineController::OnWorkerDestroyed() {
    // The routines' frames die with the entries and may call back in: let them see an empty table.
    // (On the heap: g++ 12 takes a swap with a local map for a dangling pointer.)
    auto dying = std::make_unique<Table>(std::move(table));
    table.clear();
    spareNodes.clear();
    TovCoroutine::ReleaseSpares();
}

} // namespace Tovane::Coroutines
