#pragma once
// Plays a list of sprites on an image as a flip-book, forwards or
// backwards, once or looping: every frame while playing, the frame time
// adds up, and once it exceeds the interval the next frame shows.

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ui/graphic.h"

namespace widgets {

class ImageFrameAnimation : public engine::Component {
 public:
  using Sprites = std::vector<std::shared_ptr<engine::ui::Sprite>>;

  void Init(Sprites sprites, bool isPlay, bool isForward, bool isLoop, float interval);
  void Play() {
    isPlay = true;
    isForward = true;
  }
  void PlayReverse() {
    isPlay = true;
    isForward = false;
  }
  void Pause() { isPlay = false; }
  // Shows nowFrame / frame `index`; an index outside the list does nothing.
  void UpdateSprite() { UpdateSprite(nowFrame); }
  void UpdateSprite(int index);
  // Stops and forgets the frames (an object going back to a pool).
  void Clear();

  engine::Handle<engine::ui::Image> image;
  Sprites spriteList;
  int nowFrame = 0;
  float timer = 0;
  bool isPlay = false;
  bool isForward = true;
  bool isLoop = true;
  float interval = 0.1f;

  std::string TypeName() const override { return "ImageFrameAnimation"; }

 protected:
  void Update() override;
};

}  // namespace widgets
