#pragma once

namespace App {

/// A headless walk through the engine: objects activating, routines waiting and finishing, events
/// firing, objects destroyed at the end of the frame. Runs on the manual clock at 60 frames a second
/// for the given simulated seconds and prints what happened. Returns the process exit code.
int RunEngineDemo(double seconds);

} // namespace App
