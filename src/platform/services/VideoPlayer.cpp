/*
 * Plays the video stream of a file into a texture through FFmpeg, looping at the end. Open sets up
 * a Decoder and decodes the first frame, so there is a picture before time moves. Advance then
 * adds the caller's elapsed seconds to a playhead and decodes until the shown frame is current.
 * There is no clock or thread here: the video moves only as far as Advance is told.
 */
#include "platform/services/VideoPlayer.h"

#include <cstdint>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "platform/core/Debug.h"
#include "platform/render/Texture.h"

namespace Engine {
namespace {

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

// Owns the FFmpeg objects of one open file. OpenFile can stop halfway, and the destructor still
// works because these free functions accept pointers that are null.
struct VideoPlayer::Decoder {
    std::string file;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    double timeBase = 0;
    /// Video time of the shown frame, and the time played so far (both since the last loop).
    double shownAt = 0;
    double playhead = 0;
    int decoded = 0;
    std::unique_ptr<Texture2D> texture;

    ~Decoder() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // Returns false so that callers can log and fail in one statement.
    bool Fail(const std::string& what) const {
        Debug::LogError("Video " + file + ": " + what);
        return false;
    }

    bool OpenFile() {
        // Applies to the whole process, not just this file; errors are reported through Fail
        // instead.
        av_log_set_level(AV_LOG_QUIET);
        if (int code = avformat_open_input(&format, file.c_str(), nullptr, nullptr); code < 0)
            return Fail("cannot be opened (" + ErrorText(code) + ")");
        if (int code = avformat_find_stream_info(format, nullptr); code < 0)
            return Fail("has no readable streams (" + ErrorText(code) + ")");
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) return Fail("holds no video stream");
        AVStream* video = format->streams[stream];
        // Seconds per timestamp unit: with a base of 1/90000, timestamp 3000 is about 0.033 s.
        timeBase = av_q2d(video->time_base);
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, video->codecpar) < 0)
            return Fail("codec set-up failed");
        if (int code = avcodec_open2(codec, decoder, nullptr); code < 0)
            return Fail("decoder cannot be opened (" + ErrorText(code) + ")");
        if (codec->width <= 0 || codec->height <= 0) return Fail("has no picture size");
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        texture = std::make_unique<Texture2D>(codec->width, codec->height, "Video");
        return frame && packet;
    }

    /// The next frame into the texture; false at the end of the file or on an error.
    bool DecodeFrame() {
        // One packet need not yield one frame, so packets are fed for as long as the decoder
        // answers EAGAIN. At the end of the file the null packet starts the drain; later calls
        // pick up the remaining frames through the first receive until it reports the end.
        while (true) {
            int code = avcodec_receive_frame(codec, frame);
            if (code == 0) return Convert();
            if (code != AVERROR(EAGAIN)) return false;
            if (!ReadPacket()) {
                avcodec_send_packet(codec, nullptr); // drain what the decoder holds
                if (avcodec_receive_frame(codec, frame) == 0) return Convert();
                return false;
            }
        }
    }

    // Feeds one packet of the chosen stream, skipping other streams and packets the decoder
    // rejects. Each packet is unreferenced before the next read, or its buffer would leak.
    bool ReadPacket() {
        while (av_read_frame(format, packet) >= 0) {
            const bool ours = packet->stream_index == stream;
            const int code = ours ? avcodec_send_packet(codec, packet) : 0;
            av_packet_unref(packet);
            if (ours && code >= 0) return true;
        }
        return false;
    }

    bool Convert() {
        const int width = codec->width;
        const int height = codec->height;
        scaler = sws_getCachedContext(scaler, frame->width, frame->height,
                                      static_cast<AVPixelFormat>(frame->format), width, height,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) return Fail("frame conversion failed");
        // The texture's first row is the bottom one: write the picture upside down.
        std::uint8_t* pixels = texture->mutablePixels().data();
        // Starts at the last row and steps back by a negative pitch: for 4 x 3 pixels the rows
        // begin at bytes 32, 16 and 0.
        std::uint8_t* rows[4] = {pixels + static_cast<std::size_t>(height - 1) * width * 4, nullptr, nullptr,
                                 nullptr};
        int pitches[4] = {-width * 4, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, rows, pitches);
        texture->Apply();
        shownAt = frame->best_effort_timestamp == AV_NOPTS_VALUE ? shownAt
                                                                 : frame->best_effort_timestamp * timeBase;
        ++decoded;
        av_frame_unref(frame);
        return true;
    }

    bool Rewind() {
        if (av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return Fail("cannot loop");
        // A drained decoder takes no more packets until it is flushed.
        avcodec_flush_buffers(codec);
        playhead = 0;
        shownAt = 0;
        return DecodeFrame();
    }
};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

// Works on a local decoder, so a failed open leaves the current video playing.
bool VideoPlayer::Open(const std::string& file) {
    auto decoder = std::make_unique<Decoder>();
    decoder->file = file;
    if (!decoder->OpenFile()) return false;
    if (!decoder->DecodeFrame()) return decoder->Fail("holds no decodable frame");
    _decoder = std::move(decoder);
    return true;
}

// Catches up over several frames if needed: at 25 fps from 0, Advance(0.1) decodes the frames at
// 0.04 and 0.08 and stops, since 0.12 is past the playhead. Without a known frame rate, 30 fps is
// assumed.
bool VideoPlayer::Advance(double seconds) {
    if (!_decoder) return false;
    Decoder& d = *_decoder;
    d.playhead += seconds;
    const double frameTime = d.codec->framerate.num > 0 ? 1 / av_q2d(d.codec->framerate) : 1.0 / 30;
    while (d.shownAt + frameTime <= d.playhead) {
        if (!d.DecodeFrame()) {
            // Taken before Rewind zeroes the playhead, to carry the excess into the next pass: a
            // last frame at 1.96 lasting 0.04 with the playhead at 2.03 leaves 0.03.
            const double overshoot = d.playhead - d.shownAt - frameTime;
            if (!d.Rewind()) return false;
            d.playhead = overshoot > 0 ? overshoot : 0;
        }
    }
    return true;
}

bool VideoPlayer::IsOpen() const {
    return static_cast<bool>(_decoder);
}
// Owned by the decoder, so the pointer dies when another file is opened successfully.
Texture2D* VideoPlayer::texture() const {
    return _decoder ? _decoder->texture.get() : nullptr;
}
// Keeps counting across loops, as Rewind does not reset it.
int VideoPlayer::decodedFrames() const {
    return _decoder ? _decoder->decoded : 0;
}

// The container's duration is in microseconds, so 2500000 gives 2.5. An unknown duration is a
// negative marker and yields 0.
double VideoPlayer::duration() const {
    return _decoder && _decoder->format->duration > 0 ? _decoder->format->duration / double(AV_TIME_BASE) : 0;
}

} // namespace Engine
