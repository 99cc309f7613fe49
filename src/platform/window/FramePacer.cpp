/*
 * Paces the loop against a running schedule of due times, so a frame that ends late shortens the
 * next sleep.
 */
#include "platform/window/FramePacer.h"

#include <chrono>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Clock.h"

namespace Engine {

FramePacer::FramePacer(const Clock& clock) : _clock(clock), _due(clock.Now()) {}

void FramePacer::Wait() {
    if (Application::targetFrameRate <= 0) return;
    const double period = 1.0 / Application::targetFrameRate;
    _due += period;
    const double now = _clock.Now();
    // At a target of 50 the period is 0.02 s: 0.01 s late keeps the schedule, 0.03 s late restarts
    // it from now.
    if (now < _due)
        std::this_thread::sleep_for(std::chrono::duration<double>(_due - now));
    else if (now > _due + period)
        _due = now;
}

} // namespace Engine
