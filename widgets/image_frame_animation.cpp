#include "widgets/image_frame_animation.h"

#include "engine/scene_object.h"
#include "engine/world.h"

namespace widgets {

void ImageFrameAnimation::Init(Sprites sprites, bool play, bool forward, bool loop,
                               float frameInterval) {
  spriteList = std::move(sprites);
  isPlay = play;
  isForward = forward;
  isLoop = loop;
  interval = frameInterval;
  if (!image) image = sceneObject().GetComponent<engine::ui::Image>();
  nowFrame = isForward ? 0 : static_cast<int>(spriteList.size()) - 1;
  timer = 0;
  if (!spriteList.empty()) UpdateSprite(nowFrame);
}

void ImageFrameAnimation::UpdateSprite(int index) {
  if (index < 0 || index >= static_cast<int>(spriteList.size()) || !image) return;
  image->SetSprite(spriteList[static_cast<std::size_t>(index)]);
}

void ImageFrameAnimation::Clear() {
  isPlay = false;
  spriteList.clear();
  nowFrame = 0;
  timer = 0;
}

void ImageFrameAnimation::Update() {
  if (!isPlay || spriteList.empty()) return;
  timer += static_cast<float>(world().deltaTime());
  if (!(timer > interval)) return;
  timer = 0;
  nowFrame += isForward ? 1 : -1;
  const int last = static_cast<int>(spriteList.size()) - 1;
  if (nowFrame >= 0 && nowFrame <= last) {
    UpdateSprite(nowFrame);
  } else if (!isLoop) {
    isPlay = false;  // nowFrame stays outside: a later Play stops again
  } else {
    nowFrame = nowFrame > last ? 0 : last;
    UpdateSprite(nowFrame);
  }
}

}  // namespace widgets
