/*
 * Holds the one engine instance that a fuzzing process reuses for its inputs, together with its
 * scratch folder. The first call to any of the public functions builds it; later calls find it
 * ready. State in the engine therefore carries over from one input to the next unless a target
 * cleans up.
 */
#include "support/FuzzEngine.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/Loop.h"

namespace FuzzSupport {
namespace {

constexpr double FixedStep = 0.02;

std::string MakeRunFolder() {
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    // mkdtemp overwrites the X's in place, so pattern holds the real folder name afterwards.
    std::string pattern = (base / "tovane-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("tovane fuzz: cannot make a scratch folder");
        std::abort();
    }
    return pattern;
}

// The folder is initialized before the constructor body, which needs it for the data path. The
// destructor stops the loop before deleting the files under it.
struct Run {
    std::string folder = MakeRunFolder();
    // Not owned: the loop takes the clock, and this pointer is kept only to advance it.
    Engine::ManualClock* clock = nullptr;

    Run() {
        std::filesystem::create_directory(folder + "/data");
        Engine::Application::SetPersistentDataPath(folder + "/data");
        Engine::Debug::SetSink([](Engine::LogChannel, const std::string&) {});
        auto owned = std::make_unique<Engine::ManualClock>();
        clock = owned.get();
        Engine::Loop::Create(std::move(owned));
    }
    ~Run() {
        Engine::Loop::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Run& TheRun() {
    static Run run;
    return run;
}

} // namespace

void UseEngine() {
    TheRun();
}

void StepFrame() {
    Run& run = TheRun();
    run.clock->Advance(FixedStep);
    Engine::Loop::Instance().RunFrame();
}

std::string WriteScratchFile(std::string_view name, std::string_view bytes) {
    std::string path = TheRun().folder + "/" + std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings write errors to light before a loader opens the file. A later call with
    // the same name overwrites the content.
    if (!out.flush()) {
        std::fprintf(stderr, "tovane fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

} // namespace FuzzSupport
