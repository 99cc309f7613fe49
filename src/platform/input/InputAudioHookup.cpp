/*
 * Keeps the input and audio systems in one function-local static and ties their lifetime to the
 * loop's callbacks.
 */
#include "platform/input/InputAudioHookup.h"

#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/Loop.h"
#include "platform/input/InputSystem.h"

namespace Engine {
namespace {

/// Declared in creation order, so that at exit without a shutdown they go in reverse.
struct Systems {
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<AudioSystem> audio;
};

Systems& Attached() {
    static Systems systems;
    return systems;
}

} // namespace

void AttachInputAndAudio(Loop& loop) {
    Systems& systems = Attached();
    // The input pointer doubles as the mark that the systems are attached. ShuttingDown resets it,
    // so a later engine can attach again.
    if (systems.input) {
        Debug::LogError("AttachInputAndAudio: the engine has its input and audio already.");
        return;
    }
    systems.input = std::make_unique<InputSystem>();
    systems.audio = std::make_unique<AudioSystem>();
    // The callbacks capture nothing and reach the systems through Attached(), so no pointer to a
    // destroyed system stays behind in them.
    loop.PreUpdate.Add([] { Attached().input->BeginFrame(); });
    loop.ShuttingDown.Add([] {
        Attached().audio.reset();
        Attached().input.reset();
    });
}

} // namespace Engine
