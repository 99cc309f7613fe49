#pragma once
#include <string>
#include <string_view>

namespace FuzzSupport {

/// Makes, on first call, the headless engine the targets share for the whole run: the manual clock,
/// a data folder of its own (in /dev/shm when there is one, since preferences are synced on every
/// frame end) and a silent console, as rejected inputs log an error each.
void UseEngine();

/// Advances the clock by one fixed step and runs a frame (deferred work and preference writes).
void StepFrame();

/// Writes the bytes to the named file in a scratch folder of the run and returns its path.
std::string WriteScratchFile(std::string_view name, std::string_view bytes);

} // namespace FuzzSupport
