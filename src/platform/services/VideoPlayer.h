#pragma once
#include <memory>
#include <string>

namespace Engine {

class Texture2D;

/// Plays a video file into a texture: decodes its frames with FFmpeg (libavformat, libavcodec,
/// libswscale) as time goes by and loops at the end. The texture is the video's size, RGBA, and
/// owned by the player. Main thread only.
class VideoPlayer {
public:
    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    /// Opens the file and decodes its first frame; false (logged, naming the file) when it holds
    /// no decodable video.
    bool Open(const std::string& file);
    /// Moves the video on by seconds, decoding every frame due by then (looping at the end).
    /// False when a frame could not be decoded (logged).
    bool Advance(double seconds);
    bool IsOpen() const;
    /// The latest decoded frame; null before a successful Open.
    Texture2D* texture() const;
    /// Frames decoded since Open.
    int decodedFrames() const;
    /// Seconds of video, from the container.
    double duration() const;

private:
    struct Decoder;
    std::unique_ptr<Decoder> _decoder;
};

} // namespace Engine
