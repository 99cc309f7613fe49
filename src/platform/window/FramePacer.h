#pragma once

namespace Engine {

class Clock;

/// Keeps a real-time frame loop at Application::targetFrameRate: Wait, called once per frame,
/// sleeps until the next frame is due. A loop that fell more than a frame behind starts afresh
/// instead of rushing to catch up. Without a target it returns at once (vertical sync, when
/// on, paces the swap instead).
class FramePacer {
public:
    explicit FramePacer(const Clock& clock);
    void Wait();

private:
    const Clock& _clock;
    double _due = 0;
};

} // namespace Engine
