/*
 * Turns a prepared video file into the picture on the promotion's raw image. Prepare stops what
 * was running and opens the new file, Play makes the image visible, and Update moves the source on
 * and shows its latest frame. The result of the last open decides between video frames and plain
 * white.
 */
#include "backend/CrossPromotionVideoElement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Tovane::GameMaster::CrossPromotionVideoElement);

namespace Tovane::GameMaster {

Engine::RawImage* CrossPromotionVideoElement::Feed() {
    if (!_feed) _feed = gameObject()->GetComponent<Engine::RawImage>();
    return _feed;
}

void CrossPromotionVideoElement::Prepare(const std::string& file, std::function<void()> onPrepared) {
    Stop();
    _opened = Source && !file.empty() && Source->Open(file);
    if (Source && !_opened) Log.Warning("Video cannot be played, showing a plain picture: " + file);
    // Called before Prepare returns, and also when the file did not open, so the caller carries on
    // with a white picture.
    if (onPrepared) onPrepared();
}

void CrossPromotionVideoElement::Play() {
    _playing = true;
    ShowFrame();
    if (Feed()) Feed()->SetEnabled(true);
}

void CrossPromotionVideoElement::Stop() {
    _playing = false;
    if (Feed()) Feed()->SetEnabled(false);
}

void CrossPromotionVideoElement::Update() {
    if (!_playing || !_opened) return;
    Source->Advance(Engine::Time::unscaledDeltaTime);
    ShowFrame();
}

void CrossPromotionVideoElement::ShowFrame() {
    if (!Feed()) return;
    Engine::Texture2D* frame = _opened ? Source->texture() : nullptr;
    Feed()->texture = frame ? frame : Engine::Texture2D::white();
}

} // namespace Tovane::GameMaster
