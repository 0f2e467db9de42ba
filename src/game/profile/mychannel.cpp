/*
 * Builds the channel screen and swaps it for a post editor. The constructor lays out fixed
 * controls, and `_ready` fills in the portrait, which needs `mainscreen`. The new-post button puts
 * the editor into this screen's own parent, points the channel's `loaded_channel` at it and then
 * removes this screen.
 */
#include "game/profile/mychannel.h"

#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/profile/news_channel.h"
#include "game/profile/post_article.h"
#include "game/title/save_num_tables.h"

namespace qm {
namespace {

constexpr float PORTRAIT = 160.0f;

// The portrait picture of a character; none for a number the tables do not hold.
std::string portrait_of(int number) {
  // The first row with the number wins.
  for (const CharacterRow& row : character_table())
    if (row.number == number) return row.ui_img;
  return "";
}

}  // namespace

mychannel::mychannel() : eng::Panel("MyChannel") {
  set_size(SIZE);
  auto* title = add_child_new<eng::RichTextLabel>("[center]" + eng::tr("MY CHANNEL"), "ChannelTitle");
  title->set_position({20.0f, 20.0f});
  title->set_size({SIZE.x - 40.0f, 44.0f});
  title->set_font_size(32);
  title->set_mouse_filter(MOUSE_FILTER_IGNORE);
  user_prof_pic = add_child_new<eng::TextureRect>("UserProfPic");
  user_prof_pic->set_ignore_texture_size(true);
  // Centred across the panel: (700 - 160) / 2 puts the left edge at 270.
  user_prof_pic->set_position({(SIZE.x - PORTRAIT) / 2, 90.0f});
  user_prof_pic->set_size({PORTRAIT, PORTRAIT});
  auto* text = add_child_new<eng::RichTextLabel>(
      "[center]" + eng::tr("WHAT THE MARKET READS TODAY IS WHAT YOU WRITE."), "ChannelText");
  text->set_position({40.0f, 280.0f});
  text->set_size({SIZE.x - 80.0f, 80.0f});
  text->set_font_size(20);
  text->set_mouse_filter(MOUSE_FILTER_IGNORE);
  new_post_button = add_child_new<eng::Button>(eng::tr("NEW POST"), "NewPostButton");
  new_post_button->set_position({(SIZE.x - 240.0f) / 2, SIZE.y - 100.0f});
  new_post_button->set_size({240.0f, 56.0f});
  new_post_button->set_font_size(24);
  new_post_button->pressed.connect(this, [this] { _on_new_post_button_pressed(); });
}

void mychannel::_ready() {
  user_prof_pic->set_texture_path(portrait_of(mainscreen ? mainscreen->portrait_id() : 1));
}

void mychannel::_on_new_post_button_pressed() {
  // `makepostnode` stays set after the first press, so a second press before this screen is gone
  // adds no second editor.
  if (makepostnode || !mainscreen || !get_parent()) return;
  auto editor = std::make_unique<post_article>();
  // Set before `add_child`, because the editor's `_ready` reads its stocks through `mainscreen`.
  editor->mainscreen = mainscreen;
  editor->set_position(get_position());
  // The raw pointer is taken before the move, which leaves `editor` empty.
  makepostnode = editor.get();
  get_parent()->add_child(std::move(editor));
  mainscreen->loaded_channel = makepostnode;
  hide();
  queue_free();
}

}  // namespace qm
