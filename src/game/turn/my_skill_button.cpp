#include "game/turn/my_skill_button.h"

#include <utility>

#include "engine/ui/color_rect.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/catalogue/item_dic.h"
#include "game/catalogue/upgrade_tags.h"
#include "game/core/game_numbers.h"
#include "game/turn/card_hand.h"

namespace qm {
namespace {

constexpr eng::Vec2 STACK_INSET{7.0f, 6.0f};

constexpr eng::Color OPAQUE_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
// The darkening shown over a card that is not hovered.
constexpr eng::Color GREY_BLOCK_COLOR{0.0f, 0.0f, 0.0f, 0.25f};

template <class T>
T* add_part(eng::Control& owner, std::string name, bool visible) {
  T* part = owner.add_child_new<T>();
  part->set_name(std::move(name));
  part->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  part->set_size(MySkillButton::CARD_SIZE);
  part->set_visible(visible);
  return part;
}

}  // namespace

MySkillButton::MySkillButton(std::string name) : eng::Button("", std::move(name)) {
  set_custom_minimum_size(CARD_SIZE);
  set_size(CARD_SIZE);
  set_pivot_offset({CARD_SIZE.x / 2, CARD_SIZE.y / 2});
  set_focus_mode(FOCUS_NONE);
  mycolor = "NULL";

  skill_thumbnail = add_part<eng::TextureRect>(*this, "SkillThumbnail", true);
  skill_thumbnail->set_ignore_texture_size(true);
  broken_thumb = add_part<eng::TextureRect>(*this, "BrokenThumb", false);
  broken_thumb->set_ignore_texture_size(true);
  broken_thumb->set_texture_path(BROKEN_PICTURE);
  lock_thumb = add_part<eng::TextureRect>(*this, "LockThumb", false);
  lock_thumb->set_ignore_texture_size(true);
  lock_thumb->set_texture_path(LOCK_PICTURE);
  stack_display = add_part<eng::RichTextLabel>(*this, "StackDisplay", false);
  // Inside the card's frame, not across it.
  stack_display->set_position(STACK_INSET);
  stack_display->set_size(CARD_SIZE - STACK_INSET * 2.0f);
  level_display = add_part<eng::RichTextLabel>(*this, "LevelDisplay", false);
  grey_block = add_part<eng::ColorRect>(*this, "GreyBlock", true);
  grey_block->color = GREY_BLOCK_COLOR;
  conditional_viewer = add_part<eng::Control>(*this, "ConditionalViewer", false);
  conditional_arrow = add_part<eng::Control>(*this, "ConditionalArrow", false);
  skill_shine = add_part<CardShine>(*this, "SkillShine", false);
  combo_effect = add_part<eng::Control>(*this, "ComboEffect", false);
  big_bounce_effect = add_part<eng::Control>(*this, "BigBounceEffect", false);

  mouse_entered.connect(this, [this] { _on_mouse_entered(); });
  mouse_exited.connect(this, [this] { _on_mouse_exited(); });
  focus_entered.connect(this, [this] { _on_focus_entered(); });
  focus_exited.connect(this, [this] { _on_focus_exited(); });
  pressed.connect(this, [this] { _on_pressed(); });
}

ItemDic& MySkillButton::catalogue() const {
  return hand_ ? hand_->catalogue() : ItemDic::instance();
}

bool MySkillButton::controller_mode() const {
  return hand_ && hand_->seams.controller_mode && hand_->seams.controller_mode();
}

void MySkillButton::refresh_focus() {
  if (hand_ && hand_->seams.recursive_update_button_focus) {
    hand_->seams.recursive_update_button_focus(*this, 2);
  }
}

void MySkillButton::set_mainscreen(MainScreen* mainscreen) {
  mainscreen_ = mainscreen;
  if (mainscreen_ && controller_mode()) refresh_focus();
}

void MySkillButton::set_myindex(int card_id) {
  myindex = card_id < 0 ? NO_CARD : card_id;
  if (!has_card()) {
    set_focus_mode(FOCUS_NONE);
  } else if (has_run() && controller_mode()) {
    set_focus_mode(FOCUS_ALL);
  }
}

// ---- write-back ------------------------------------------------------------------

bool MySkillButton::can_write_back() const {
  // A copy in the deck viewer runs draw hooks that change its stack; those changes
  // must never reach the deck.
  return hand_ && !view_only && has_card() && !mydictkey.empty();
}

void MySkillButton::write_back() {
  Json& full_deck = hand_->full_deck();
  full_deck.erase(mydictkey);
  full_deck[mydictkey] = CardHand::deck_entry(myindex, stack, tags, level);
}

void MySkillButton::set_tags(Json value) {
  tags = value.is_object() ? std::move(value) : Json::object();
  // A card deleted while in the hand has left the deck already; writing its tags back
  // would bring it back.
  if (can_write_back() && !remove_queued) write_back();
}

void MySkillButton::set_tag(const std::string& key, Json value) {
  Json changed = tags;
  changed[key] = std::move(value);
  set_tags(std::move(changed));
}

void MySkillButton::set_stack(double value) {
  stack = value;
  update_stack_display();
  if (can_write_back() && !remove_queued) write_back();
}

void MySkillButton::set_level(int value) {
  level = value;
  update_level_display();
  if (can_write_back() && !remove_queued) write_back();
}

void MySkillButton::set_record(Json tags_value, double stack_value, int level_value) {
  // As set_tags, set_stack and set_level one after the other, with the one write-back
  // the last of them would leave.
  tags = tags_value.is_object() ? std::move(tags_value) : Json::object();
  stack = stack_value;
  update_stack_display();
  level = level_value;
  update_level_display();
  if (can_write_back() && !remove_queued) write_back();
}

// ---- marks -------------------------------------------------------------------

void MySkillButton::apply_tint(bool show_deleted_mark) {
  if (remove_queued || long_deactivate) {
    broken_thumb->set_visible(show_deleted_mark);
    set_modulate(GREY);
  } else {
    broken_thumb->hide();
    set_modulate(OPAQUE_WHITE);
  }
}

void MySkillButton::set_remove_queued(bool value) {
  broken_thumb->set_modulate(OPAQUE_WHITE);
  const bool was_deleted = remove_queued;
  remove_queued = value && !is_eternal;
  apply_tint(remove_queued);
  // A deletion undone by its own hook gives a locked card its plain lock back.
  update_lock_display();
  // The hook runs on the change to deleted only: marking a deleted card again must not
  // pay its deletion reward (EGG, LOTTERY TICKET) twice. The hook may undo the mark.
  if (remove_queued && !was_deleted) catalogue().effects().on_delete(myindex, mainscreen_, this);
}

void MySkillButton::set_long_deactivate(bool value) {
  long_deactivate = value && !is_eternal;
  apply_tint(remove_queued);
}

void MySkillButton::set_is_locked(bool value) {
  if (!is_locked && value) {
    if (hand_ && hand_->signals.locked_card) hand_->signals.locked_card->emit();
    catalogue().effects().on_lock(myindex, mainscreen_, this);
  } else if (is_locked && !value) {
    remaining_repeat_count = level + (hand_ ? hand_->base_skill_repeat_count : 0);
  }
  is_locked = value;
  update_lock_display();
}

void MySkillButton::restore_is_locked(bool value) {
  is_locked = value;
  update_lock_display();
}

void MySkillButton::set_is_queued(bool value) {
  is_queued = value;
  has_repeated = false;
}

// ---- display -------------------------------------------------------------------

void MySkillButton::update_stack_display() {
  stack_display->set_visible(stack != 0);
  if (stack != 0) stack_display->set_text("[left]" + GameNumbers::text(stack));
}

void MySkillButton::update_level_display() {
  level_display->set_visible(level != 0);
  if (level != 0) level_display->set_text("+");
}

void MySkillButton::update_lock_display() {
  lock_thumb->set_visible(is_locked);
  lock_thumb->set_texture_path(remove_queued ? BROKEN_LOCK_PICTURE : LOCK_PICTURE);
}

// ---- set-up ------------------------------------------------------------------

void MySkillButton::setup_button(bool internal, bool only_visuals) {
  if (!has_card() || only_visuals) return;
  ItemDic& dic = catalogue();
  const CardRecord& record = dic.item(myindex);
  if (!internal) thumbnail = record.thumbnail;
  dic.set_skill_color(*this);
  skill_thumbnail->set_texture_path(thumbnail);
  id = record.types();
  brand = record.brand;
  price_modifier_mult = hand_ ? hand_->card_modif_mult() : 1.0;
  price_modifier_mult *= upgrade_tags::price_factor(tags, same_type_cards());
  // The monkey factor belongs to the card as long as it is in the hand, so a later
  // set-up (a refresh after the run's card multiplier changed) keeps it.
  if (hand_ && has_type(MONKEY_TYPE)) price_modifier_mult *= hand_->monkey_mult;
  const bool loading = hand_ && hand_->on_load();
  if (!loading && !already_drawn && dic.effects().has_function(myindex, CardHook::setup_on_draw)) {
    dic.effects().setup_on_draw(myindex, mainscreen_, this);
    already_drawn = true;
  }
}

int MySkillButton::same_type_cards() const {
  if (!hand_ || upgrade_tags::count(tags, upgrade_tags::BIAS) == 0) return 0;
  const ItemDic& dic = catalogue();
  int n = 0;
  for (const auto& entry : hand_->full_deck()) {
    if (!entry.is_object() || !entry.contains("index") || !entry["index"].is_number()) continue;
    const CardRecord* record = dic.find_item(entry["index"].get<int>());
    if (record && record->id == id) ++n;
  }
  return n;
}

void MySkillButton::reset_upgrade_marks() {
  aftermarket_used = efficiency_used = daily_payment_made = false;
  remaining_repeat_count.new_day();
}

void MySkillButton::reset_to_empty() {
  mydictkey.clear();
  reset_upgrade_marks();
  already_drawn = false;
  is_locked = false;
  brand.clear();
  price_modifier_mult = 1;
  price_modifier_add = 0;
  starting_repeat_count = hand_ ? hand_->base_skill_repeat_count : 0;
  remaining_repeat_count = 0;
  set_stack(0);
  temp_stack = 0;
  effect_already_triggered = false;
  set_level(0);
  temp_level = 0;
  set_myindex(NO_CARD);
  mycolor = "NULL";
  thumbnail.clear();
  skill_thumbnail->set_texture_path("");
  skill_shine->hide();
  id.clear();
  set_remove_queued(false);
  is_eternal = false;
  deactivate = false;
  set_long_deactivate(false);
  immovable = false;
  has_triggered_for = 0;
  // The slot stays in the row for the next card: the growth of this card's triggers
  // leaves with it.
  set_scale({1.0f, 1.0f});
  update_lock_display();
  set_tooltip_text("");
}

}  // namespace qm
