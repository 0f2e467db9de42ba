#pragma once
// The title screen's small pictures of cards, perks and pills: in the deck preview, in
// the custom deck editor and in the collection. Each is a button whose first child is
// the picture and which owns its tooltip: name, description (the catalogue's text with
// no run behind it) and, for cards, the type names. The tooltip opens on hover or focus
// and closes when the pointer or the focus leaves, or the list scrolls.
//
// In the custom editor a thumbnail edits the custom lists through its `start_screen`
// host: a gallery offer (`custom_gallery_mode`) adds its card or perk and has the host
// rebuild the list; a list entry (`custom_selected_mode`) removes its own entry and
// itself. A locked placeholder (999) adds nothing; perks of 10000 and above are shown
// but never added or removed.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/button.h"

namespace eng {
class GridContainer;
class Panel;
class RichTextLabel;
class TextureRect;
}  // namespace eng

namespace qm {

// What the thumbnails need of the title screen.
struct ThumbnailHost {
  // The lists being edited; bound to SaveNum's while the custom editor is open.
  nlohmann::ordered_json* custom_deck = nullptr;
  nlohmann::ordered_json* custom_perks = nullptr;
  std::function<void()> update_custom_deck_display;
  std::function<void()> update_custom_perk_display;
  std::function<void(const std::string&)> play_sound;
};

// The tooltip a thumbnail owns.
class ThumbnailTooltip : public eng::Control {
 public:
  static constexpr float WIDTH = 320.0f;
  static constexpr float DESC_PAD = 20.0f;

  // `with_types`: the card layout, with the types lines; `fixed_height`: what the
  // tooltip adds to the description frame's height.
  ThumbnailTooltip(bool with_types, float fixed_height);

  // Fills and sizes it; the caller places it.
  void fill(const std::string& name, const std::string& desc, const std::string& types);
  // The one-line labels fitted to their lines.
  void setup_textsizes();

  eng::Panel* frame = nullptr;
  eng::RichTextLabel* name_caption = nullptr;
  eng::RichTextLabel* desc_caption = nullptr;
  eng::RichTextLabel* types_caption = nullptr;  // cards only
  eng::RichTextLabel* name_label = nullptr;
  eng::Panel* desc_frame = nullptr;
  eng::RichTextLabel* desc_label = nullptr;
  eng::RichTextLabel* types_label = nullptr;  // cards only

 private:
  float fixed_height_;
  float desc_y_;
};

// The shared behaviour of the three thumbnails. The tooltip is built the first time it
// shows: a collection page holds hundreds of thumbnails and the player points at few.
class Thumbnail : public eng::Button {
 public:
  static constexpr float SIZE = 64.0f;
  static constexpr float GAP = 10.0f;

  Thumbnail(std::string name, int default_index, bool with_types, float fixed_height);

  // Fills, sizes and places the tooltip.
  virtual void setup_tooltip() = 0;
  void setup_textsizes() { made_tooltip().setup_textsizes(); }
  // The tooltip, built now if it never showed.
  ThumbnailTooltip& made_tooltip();

  // Handlers
  void _on_mouse_entered();
  void _on_mouse_exited();
  void _on_focus_entered();
  void _on_focus_exited();
  virtual void _on_pressed() {}

  // A copy as the grid's prototype would give it: same host, focusability and kind.
  virtual std::unique_ptr<Thumbnail> copy() const = 0;
  // The picture of the catalogue record of `myindex`.
  virtual std::string picture_path() const = 0;
  void show_picture();

  int myindex;
  ThumbnailHost* start_screen = nullptr;
  eng::TextureRect* picture = nullptr;  // the first child
  ThumbnailTooltip* tooltip = nullptr;  // null until it first shows

 protected:
  void _input(eng::InputEvent& event) override;
  // Above the thumbnail, or beside it.
  void place_tooltip(bool beside);

 private:
  bool with_types_;
  float fixed_height_;
};

// A card.
class temp_skill : public Thumbnail {
 public:
  temp_skill();
  void setup_tooltip() override;
  void _on_pressed() override;
  std::unique_ptr<Thumbnail> copy() const override;
  std::string picture_path() const override;

  bool custom_gallery_mode = false;
  bool custom_selected_mode = false;
  std::string custom_deck_key;
};

// A perk (or an event, a cursed perk, a character's or a difficulty's perk).
class temp_perk : public Thumbnail {
 public:
  temp_perk();
  void setup_tooltip() override;
  void _on_pressed() override;
  std::unique_ptr<Thumbnail> copy() const override;
  std::string picture_path() const override;

  bool custom_gallery_mode = false;
  bool custom_selected_mode = false;
  std::string custom_perk_key;
};

// A pill; pressing it does nothing.
class CollectionPillDisplay0 : public Thumbnail {
 public:
  CollectionPillDisplay0();
  void setup_tooltip() override;
  std::unique_ptr<Thumbnail> copy() const override;
  std::string picture_path() const override;
};

// The grid helpers every thumbnail list shares: a hidden prototype first, copies
// inserted right after it (so a list shows in reverse order of addition).
class ThumbnailGrid {
 public:
  ThumbnailGrid() = delete;
  // A grid of `columns` in a scroll box over `area` of `parent`, with `prototype` (given
  // its host, hidden) as its first child.
  static eng::GridContainer* build(eng::Control& parent, const std::string& name, eng::Rect2 area,
                                   int columns, float separation,
                                   std::unique_ptr<Thumbnail> prototype);
  // The copy of `grid`'s prototype (its first child) for `id`, shown, with its picture.
  static Thumbnail* add(eng::Control& grid, int id);
  // Frees every child but the prototype.
  static void clear(eng::Control& grid);
  // The shown thumbnails in display order.
  static std::vector<Thumbnail*> shown(const eng::Control& grid);
};

}  // namespace qm
