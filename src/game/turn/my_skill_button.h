#pragma once
// MySkillButton is one card on screen: a slot of the hand (which is also the queue,
// played left to right), the character card, a view-only copy in the deck viewer or the
// shop's selected card. It carries the live state of the card it shows: which card and
// which deck entry, the types and colour from the catalogue, the persistent counters,
// the price-effect modifiers and the marks that switch it off, delete it or lock it.
// What a card does lives in the catalogue's functions, which get the run screen and the
// instance and read the fields directly.
//
// The fields that carry a rule have setters and must be written through them:
// `stack`, `level` and `tags` write the card's record in `full_deck` back (never for a
// view-only copy), `remove_queued`, `long_deactivate` and `is_locked` tint the card and
// run its hooks, `myindex` sets the focus mode, `is_queued` clears `has_repeated`.
// The record in `full_deck` holds a copy of `tags`, never the instance's own
// dictionary, so a change of a tag must go through set_tags() or set_tag().
//
// The instance reaches the run through its hand (CardHand): the deck it writes back
// to, the catalogue, the run's settings that set-up reads and the run's signals.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/turn/card_shine.h"
#include "engine/ui/button.h"
#include "game/catalogue/card_instance.h"
#include "game/turn/repeat_count.h"

namespace eng {
class ColorRect;
class Control;
class HBoxContainer;
class Panel;
class RichTextLabel;
class TextureRect;
}  // namespace eng

namespace qm {

class CardHand;
class ItemDic;
class MainScreen;

class MySkillButton final : public eng::Button, public CardInstance {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr int PLACEHOLDER_CARD = 1000;  // the NULL filler
  static constexpr int MONKEY_TYPE = 8;
  static constexpr eng::Vec2 CARD_SIZE{72.0f, 96.0f};
  static constexpr eng::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr const char* LOCK_PICTURE = "Graphics/UI/lock_card.png";
  static constexpr const char* BROKEN_LOCK_PICTURE = "Graphics/UI/lock_card_broken.png";
  static constexpr const char* BROKEN_PICTURE = "Graphics/UI/broken_card.png";

  explicit MySkillButton(std::string name = "MySkillButton");

  // Where the instance belongs. The hand gives the deck, the catalogue and the run's
  // settings; without one the instance stands alone (the catalogue's single instance,
  // no write-back, no signals).
  CardHand* hand() const { return hand_; }
  void set_hand(CardHand* hand) { hand_ = hand; }
  ItemDic& catalogue() const;
  MainScreen* mainscreen() const { return mainscreen_; }
  // In controller mode the instance and its children get their focus modes again.
  void set_mainscreen(MainScreen* mainscreen);
  // Whether the instance is tied to a run: a run screen or a hand to write back to.
  bool has_run() const { return mainscreen_ != nullptr || hand_ != nullptr; }

  // Setters of the fields with rules
  void set_myindex(int card_id);  // NO_CARD empties
  void set_mydictkey(std::string key) { mydictkey = std::move(key); }
  void set_tags(Json value);
  void set_tag(const std::string& key, Json value);  // one tag, written back like set_tags
  void set_stack(double value);
  void set_level(int value);
  // The three above at once: a deck entry taken into the card.
  void set_record(Json tags_value, double stack_value, int level_value);
  void set_remove_queued(bool value);
  void set_long_deactivate(bool value);
  void set_is_locked(bool value);
  // The lock as a saved run had it: shown, but neither announced nor passed to the
  // card's lock hook, so reloading a run pays no lock reward again.
  void restore_is_locked(bool value);
  void set_is_queued(bool value);
  void set_has_triggered_for(int value) { has_triggered_for = value; }

  // Loads the catalogue data of the card: picture (unless `internal`), colour, types,
  // price multiplier, and the draw hook once per draw (not while a save loads).
  // `only_visuals` changes nothing.
  void setup_button(bool internal = false, bool only_visuals = false);
  // Back to an empty slot (what taking a card out of the hand leaves). The key is
  // cleared first, so the reset never reaches the card's record in `full_deck`;
  // `tags` and `last_trigger_day` stay until the next draw.
  void reset_to_empty();
  // The deck's entries whose card has this card's types (for BIAS; 0 without the tag).
  int same_type_cards() const;

  // Display parts
  eng::TextureRect* skill_thumbnail = nullptr;
  eng::TextureRect* broken_thumb = nullptr;
  eng::TextureRect* lock_thumb = nullptr;
  eng::RichTextLabel* stack_display = nullptr;
  eng::RichTextLabel* level_display = nullptr;
  eng::ColorRect* grey_block = nullptr;
  eng::Control* conditional_viewer = nullptr;
  eng::Control* conditional_arrow = nullptr;
  CardShine* skill_shine = nullptr;
  eng::Control* combo_effect = nullptr;
  eng::Control* big_bounce_effect = nullptr;

  // Fields (those shared with the catalogue's rules are in CardInstance)
  bool view_only = false;
  bool shop_mode = false;
  // A copy in the deck viewer that, pressed, becomes the shop's target card.
  bool target_select_mode = false;
  std::string mydictkey;  // empty: none
  std::vector<std::string> brand;
  double price_modifier_mult = 1;
  double price_modifier_add = 0;
  // The factor of the press under way only, from the tags that look at what came before
  // it (set at each press, upgrade_tags::press_factor).
  double press_mult = 1;
  int last_trigger_day = 0;
  int has_triggered_for = 0;
  bool effect_already_triggered = false;
  bool is_eternal = false;
  int level = 0;
  double temp_stack = 0;
  int temp_level = 0;
  bool already_drawn = false;
  int starting_repeat_count = 0;
  RepeatCount remaining_repeat_count{tags};
  // The upgrade tags that act once a day on a press (AFTERMARKET, EFFICIENCY) have acted.
  bool aftermarket_used = false;
  bool efficiency_used = false;
  // A card's own once-a-day payment (THE APE's tokens) has been made.
  bool daily_payment_made = false;
  // A new day for the card's once-a-day upgrade marks.
  void reset_upgrade_marks();
  bool has_repeated = false;
  bool is_queued = false;
  bool skill_triggered = false;
  bool immovable = false;
  int remaining_trigger_time = 0;

  // ---- Hover and tooltip (my_skill_button_tooltip.cpp) ----------------------------
  // Pointer entry (and gamepad focus): the card grows, shows its tooltip, the icons of
  // the held passives that apply to it where it stands and, in a hand mode, the mode's
  // mark and cost. Exit undoes it.
  static constexpr float HOVER_SCALE = 1.1f;
  static constexpr double HOVER_SECONDS = 0.1;
  static constexpr float TOOLTIP_WIDTH = 300.0f;
  static constexpr float BIG_TOOLTIP_SCALE = 1.15f;
  void _on_mouse_entered();
  void _on_mouse_exited();
  void setup_applied_perk_tooltip();
  void clear_applied_perk_tooltip();
  void setup_text_size();
  // The cost line of a card: "1 TICK x [color=green](+3%)".
  static std::string cost_line(int cost, int modify);
  // The passives whose icons the card shows now, in the order they were tested.
  const std::vector<int>& applied_passive_ids() const { return applied_passive_ids_; }
  // The mode mark (and its outline): shown by entry in a mode, hidden here.
  bool mode_mark_shown() const;
  void hide_mode_mark();

  // ---- Actions in the hand (my_skill_button_actions.cpp) ---------------------------
  // The click: MOVE swaps two cards, DISCARD replaces one, UPGRADE gives one a lasting
  // extra trigger and ROT deletes one from the deck, each for tokens; the shop's slot
  // opens the deck viewer. A confirmation prompt guards actions that leave few tokens.
  static constexpr double ROT_WAIT_S = 0.1335 * 4;
  static constexpr int LOW_TOKEN_MARGIN = 5;
  void _on_pressed();
  void _on_focus_entered();
  void _on_focus_exited();
  // The gamepad neighbours of the card in the hand row or the deck viewer's grid.
  void setup_focuses();
  bool prompt_open() const;
  void cancel_prompt();

  bool mouse_is_in = false;
  // The tooltip, the mode mark, the prompt's holder and the passive icons are built at
  // the first need of one of them (most cards, the deck viewer's copies above all, are
  // never hovered); until then the pointers below are null.
  void ensure_tooltip_parts();
  bool has_tooltip_parts() const { return skill_tooltip != nullptr; }
  // The deck viewer's scale of its copies' tooltips, kept for a tooltip built later.
  void set_view_tooltip_scale(float scale);
  eng::Panel* skill_tooltip = nullptr;
  eng::RichTextLabel* tooltip_name = nullptr;
  eng::RichTextLabel* tooltip_cost = nullptr;
  eng::RichTextLabel* tooltip_desc = nullptr;
  eng::Control* desc_tooltip_frame = nullptr;
  eng::RichTextLabel* type_desc_1 = nullptr;
  eng::RichTextLabel* name_header = nullptr;
  eng::RichTextLabel* type_header = nullptr;
  eng::RichTextLabel* desc_header = nullptr;
  eng::TextureRect* skillmode_thumb = nullptr;
  eng::Control* skillmode_thumb_outline = nullptr;
  eng::Control* modify_cost_tooltip = nullptr;
  eng::RichTextLabel* modify_type_text = nullptr;
  eng::RichTextLabel* modify_cost_text = nullptr;
  eng::Control* skill_tooltip_holder = nullptr;
  eng::Control* applied_passives = nullptr;
  eng::HBoxContainer* applied_passive_h_box_container = nullptr;
  eng::Control* applied_passive_frame = nullptr;
  eng::TextureRect* applied_passive_template = nullptr;

  // Lays the tooltip out again at the run's tooltip size (the big-tooltips setting).
  void refresh_tooltip_scale();

 protected:
  void _enter_tree() override;
  void _input(eng::InputEvent& event) override;

 private:
  void build_tooltip_parts();
  void fit_headers();
  void fill_tooltip();
  void place_tooltip();
  void show_mode_mark();
  bool passive_applies(int passive_id, int position, const std::vector<MySkillButton*>& row) const;
  // Actions
  void move_click();
  void upgrade_click();
  void rot_click();
  void discard_click();
  // The low-token test of MOVE and DISCARD; true when a prompt was opened instead.
  bool ask_first(int price, const char* question);
  void open_prompt(const char* question);
  void close_prompt();
  void play_blip();
  std::vector<MySkillButton*> row() const;

  std::vector<int> applied_passive_ids_;
  bool headers_fitted_ = false;
  bool placed_before_built_ = false;  // a placing was asked for before the tooltip existed
  float view_tooltip_scale_ = 0;      // 0: none asked for

  // The card's record in `full_deck` again, under its key, at the end of the deck.
  void write_back();
  bool can_write_back() const;
  void apply_tint(bool show_deleted_mark);
  void update_stack_display();
  void update_level_display();
  void update_lock_display();
  // The focus modes of the instance and its children, in controller mode.
  void refresh_focus();
  bool controller_mode() const;

  CardHand* hand_ = nullptr;
  MainScreen* mainscreen_ = nullptr;
};

}  // namespace qm
