#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::GameMaster {

/// Where the promotion's video frames come from: the engine's video player, decoding a file into a
/// texture as time goes by and looping at the end.
class VideoFrameSource {
public:
    virtual ~VideoFrameSource() = default;
    /// Opens the file; false when it holds no playable video.
    virtual bool Open(const std::string& file) = 0;
    /// Moves the video on by real seconds.
    virtual void Advance(double seconds) = 0;
    /// The latest frame; null before a successful Open.
    virtual Engine::Texture2D* texture() const = 0;
};

/// The promotion's video on the raw image of its object. Without a frame source (or when the file
/// does not open) the feed shows a plain white texture.
class CrossPromotionVideoElement final : public Engine::Behaviour {
public:
    Logging::TovLog Log{"CrossPromotionVideoElement", Logging::DebugLevels::Debug};

    /// The engine's video player; none: a plain texture.
    std::unique_ptr<VideoFrameSource> Source;

    /// The raw image on this object, looked up once.
    Engine::RawImage* Feed();
    /// Loads the file and calls onPrepared once it can play; the feed stays hidden until Play.
    void Prepare(const std::string& file, std::function<void()> onPrepared);
    /// Shows the feed and plays.
    void Play();
    /// Stops and hides the feed.
    void Stop();
    bool IsPlaying() const { return _playing; }

    void Update() override;

private:
    void ShowFrame();

    Engine::RawImage* _feed = nullptr;
    bool _opened = false;
    bool _playing = false;
};

} // namespace Tovane::GameMaster
