#pragma once
// The channel screen of the news channel: the current character's portrait and the
// button that starts a new post. A new post replaces this screen by a post editor in
// the same holder.

#include "engine/ui/panel.h"

namespace eng {
class Button;
class TextureRect;
}  // namespace eng

namespace qm {

class NewsChannel;
class post_article;

class mychannel : public eng::Panel {
 public:
  static constexpr eng::Vec2 SIZE{700.0f, 520.0f};

  mychannel();

  // The portrait of the run's character.
  void _ready() override;
  // Builds the editor beside this screen, makes it the one the news button shows and
  // removes this screen; only while this screen has built none.
  void _on_new_post_button_pressed();

  NewsChannel* mainscreen = nullptr;  // set by its builder before the screen is shown
  post_article* makepostnode = nullptr;
  eng::TextureRect* user_prof_pic = nullptr;
  eng::Button* new_post_button = nullptr;
};

}  // namespace qm
