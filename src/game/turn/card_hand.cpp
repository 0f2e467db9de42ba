#include "game/turn/card_hand.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <typeinfo>
#include <utility>

#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/io/log.h"
#include "engine/io/random.h"
#include "engine/ui/hbox_container.h"
#include "game/catalogue/item_dic.h"
#include "game/turn/my_skill_button.h"
#include "game/tutorial/tutorial_steps.h"

namespace qm {
namespace {

constexpr const char* NO_TARGET = "NO NEW SKILL BUTTON TARGET";
constexpr int KEY_DRAWS = 1000;  // random draws before a new key is searched for in order
constexpr int SPACING_STEPS = 4000;

// Tutorial steps, in tenths, so that 32.1 is matched whatever rounding made it.
constexpr int TUTORIAL_FIRST_DEAL = 60;
constexpr int TUTORIAL_SECOND_DEAL = 230;
constexpr long long TUTORIAL_THIRD_DEAL = 321;

double number_or(const nlohmann::ordered_json& record, const char* key, double fallback) {
  auto it = record.find(key);
  return it != record.end() && it->is_number() ? it->get<double>() : fallback;
}

// A whole number of a saved record; anything else (a text, a fraction, a number out of
// range) gives `fallback`, so a damaged save never reaches an out-of-range conversion.
int int_or(const nlohmann::ordered_json& record, const char* key, int fallback) {
  const double v = number_or(record, key, fallback);
  if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()))
    return fallback;
  return static_cast<int>(v);
}

}  // namespace

CardHand::CardHand(ItemDic* catalogue, std::string name)
    : eng::Node(std::move(name)),
      catalogue_(catalogue ? catalogue : &ItemDic::instance()),
      rng_(&eng::rng()) {
  queued_skills = add_child_new<eng::HBoxContainer>("QueuedSkills");
  char_skill = add_child_new<MySkillButton>("MySkill0");
  char_skill->set_hand(this);
  for (int i = 0; i < DEFAULT_SKILL_SLOT; ++i) new_slot();
  setup_hand_spacing();
}

CardHand::~CardHand() = default;

void CardHand::bind_deck(Json& full_deck, Json& current_remaining_deck, Json& current_trash_deck,
                         Json& current_hand) {
  full_deck_ = &full_deck;
  remaining_ = &current_remaining_deck;
  trash_ = &current_trash_deck;
  hand_record_ = &current_hand;
}

double CardHand::card_modif_mult() const {
  return seams.card_modif_mult ? seams.card_modif_mult() : 1.0;
}

bool CardHand::on_load() const {
  return seams.on_load && seams.on_load();
}

void CardHand::emit(eng::Signal<>* signal) const {
  if (signal) signal->emit();
}

// ---- deck entries and keys -----------------------------------------------------------

CardHand::Json CardHand::deck_entry(int index, double stack, const Json& tags, int level) {
  // Four fixed keys, each new: put straight into the object's list, without the look for
  // a key already there and the list's growth steps that a keyed write pays each time.
  // Every draw, discard and stack change makes one or two of these.
  Json entry = Json::object();
  auto& fields = entry.get_ref<Json::object_t&>();
  fields.reserve(4);
  fields.emplace_back("index", index);
  fields.emplace_back("stack", stack);
  fields.emplace_back("tags", tags.is_object() ? tags : Json::object());
  fields.emplace_back("level", level);
  return entry;
}

CardHand::Json CardHand::new_deck_entry(int card_id) const {
  const CardRecord& record = catalogue().item(card_id);
  return deck_entry(card_id, record.start_stack.value_or(0), Json::object(), 0);
}

std::string CardHand::make_deck_key(KeyRange range) {
  auto taken = [this](const std::string& key) {
    return full_deck().contains(key) || current_remaining_deck().contains(key) ||
           current_trash_deck().contains(key) || current_hand().contains(key) || is_in_hand(key);
  };
  for (int i = 0; i < KEY_DRAWS; ++i) {
    std::string key = std::to_string(random().randi_range(range.lo, range.hi));
    if (!taken(key)) return key;
  }
  // A crowded range: the first free key, so the search always ends.
  for (long long n = range.lo;; ++n) {
    std::string key = std::to_string(n);
    if (!taken(key)) return key;
  }
}

// ---- reading the hand --------------------------------------------------------------

// The hand row holds card slots and the gaps' placeholders. A slot is known by its exact
// type: MySkillButton is final, and a type compare is a small part of a dynamic_cast
// through its two bases, which every reading of the hand paid for each child.
MySkillButton* CardHand::slot_at(std::size_t index) const {
  eng::Node* child = queued_skills->child_at(index);
  return typeid(*child) == typeid(MySkillButton) ? static_cast<MySkillButton*>(child) : nullptr;
}

std::vector<MySkillButton*> CardHand::hand_slots() const {
  const std::size_t count = queued_skills->get_child_count();
  std::vector<MySkillButton*> slots;
  slots.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    if (MySkillButton* slot = slot_at(i)) slots.push_back(slot);
  return slots;
}

std::vector<MySkillButton*> CardHand::filled_slots() const {
  // Read many times a step (the queue's every reader); one pass, no list in between.
  const std::size_t count = queued_skills->get_child_count();
  std::vector<MySkillButton*> cards;
  cards.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    if (MySkillButton* slot = slot_at(i); slot && slot->has_card()) cards.push_back(slot);
  return cards;
}

std::size_t CardHand::filled_count() const {
  std::size_t n = 0;
  for (std::size_t i = 0, count = queued_skills->get_child_count(); i < count; ++i)
    if (MySkillButton* slot = slot_at(i); slot && slot->has_card()) ++n;
  return n;
}

MySkillButton* CardHand::first_empty_slot() const {
  for (std::size_t i = 0, n = queued_skills->get_child_count(); i < n; ++i) {
    MySkillButton* slot = slot_at(i);
    if (slot && !slot->has_card()) return slot;
  }
  return nullptr;
}

bool CardHand::gap_closing() const {
  for (std::size_t i = 0, n = queued_skills->get_child_count(); i < n; ++i)
    if (!slot_at(i)) return true;
  return false;
}

bool CardHand::is_in_hand(const std::string& dict_key) const {
  return slot_of(dict_key) != nullptr;
}

MySkillButton* CardHand::slot_of(const std::string& dict_key) const {
  if (dict_key.empty()) return nullptr;
  for (std::size_t i = 0, n = queued_skills->get_child_count(); i < n; ++i) {
    MySkillButton* slot = slot_at(i);
    if (slot && slot->has_card() && slot->mydictkey == dict_key) return slot;
  }
  return nullptr;
}

void CardHand::erase_card(const std::string& dict_key) {
  if (MySkillButton* slot = slot_of(dict_key)) {
    // Marked as gone, the slot leaves no discard record behind.
    slot->set_remove_queued(true);
    remove_skill(*slot, false);
  }
  for (Json* deck : {full_deck_, remaining_, trash_, hand_record_}) deck->erase(dict_key);
}

void CardHand::set_card_level(const std::string& dict_key, int level) {
  for (Json* deck : {full_deck_, remaining_, trash_, hand_record_}) {
    auto entry = deck->find(dict_key);
    if (entry != deck->end() && entry->is_object()) (*entry)["level"] = level;
  }
  if (MySkillButton* slot = slot_of(dict_key)) slot->set_level(level);
}

void CardHand::fill_queue(CardRulesRun& run) const {
  run.queue.clear();
  for (MySkillButton* slot : hand_slots()) run.queue.push_back(slot);
}

std::vector<const std::string*> CardHand::drawable_keys() const {
  const std::vector<const std::string*> in_hand = held_keys();
  std::vector<const std::string*> keys;
  keys.reserve(remaining_->size());
  for (auto it = remaining_->begin(); it != remaining_->end(); ++it) {
    if (!held(in_hand, it.key())) keys.push_back(&it.key());
  }
  return keys;
}

std::vector<const std::string*> CardHand::held_keys() const {
  std::vector<const std::string*> keys;
  for (std::size_t i = 0, n = queued_skills->get_child_count(); i < n; ++i) {
    const MySkillButton* slot = slot_at(i);
    if (slot && slot->has_card() && !slot->mydictkey.empty() && !held(keys, slot->mydictkey))
      keys.push_back(&slot->mydictkey);
  }
  return keys;
}

bool CardHand::held(const std::vector<const std::string*>& keys, const std::string& key) {
  return std::any_of(keys.begin(), keys.end(), [&key](const std::string* k) { return *k == key; });
}

// ---- drawing ---------------------------------------------------------------------

void CardHand::after_draw() {
  enable_all_skill();
  if (seams.event_pickers_setup) seams.event_pickers_setup();
}

void CardHand::add_new_skill_button(const std::string& dict_key, bool emit_draw_signal) {
  if (is_in_hand(dict_key)) {
    // The card is in a slot already; a second copy of its key would make two slots
    // share one deck record. The stale draw pile entry goes.
    eng::log_warn("Card " + dict_key + " is already in the hand; it is not drawn again");
    current_remaining_deck().erase(dict_key);
    after_draw();
    return;
  }
  const bool from_pile = current_remaining_deck().contains(dict_key);
  const bool filler = !from_pile && dict_key == NULL_KEY;
  if (first_empty_slot() && (from_pile || filler)) {
    // A listener of drawn_command may change the hand; the slot is found after it.
    if (emit_draw_signal) emit(signals.drawn_command);
    MySkillButton* slot = first_empty_slot();
    if (slot && filler) {
      place_null_card(*slot);
    } else if (slot && current_remaining_deck().contains(dict_key)) {
      place_entry(*slot, dict_key, current_remaining_deck()[dict_key]);
    } else {
      eng::log_info(NO_TARGET);
    }
  } else {
    eng::log_info(NO_TARGET);
  }
  after_draw();
}

void CardHand::place_entry(MySkillButton& slot, const std::string& key, const Json& pile_record) {
  // Everything is read from the pile's record before the card takes it: the record is
  // erased below, and the card's set-up may change the pile.
  int index = int_or(pile_record, "index", MySkillButton::NO_CARD);
  if (!catalogue().find_item(index)) {
    eng::log_warn("Deck entry " + key + " names no card; it is drawn as the NULL card");
    index = NULL_CARD;
  }
  const auto found = pile_record.find("tags");
  Json tags = found != pile_record.end() && found->is_object() ? *found : Json::object();
  const double stack = number_or(pile_record, "stack", 0);
  const int level = int_or(pile_record, "level", 0);
  slot.set_mydictkey(key);
  slot.set_myindex(index);
  slot.set_record(std::move(tags), stack, level);
  if (slot.tags.contains("last_trigger_day")) {
    slot.last_trigger_day = int_or(slot.tags, "last_trigger_day", slot.last_trigger_day);
  }
  all_skill_buttons.push_back(&slot);
  slot.set_mainscreen(mainscreen);
  slot.setup_button();
  slot.remaining_repeat_count = slot.level + base_skill_repeat_count;
  current_hand()[key] = deck_entry(slot.myindex, slot.stack, slot.tags, slot.level);
  current_remaining_deck().erase(key);
  if (seams.card_entered) seams.card_entered();
}

void CardHand::place_null_card(MySkillButton& slot) {
  const std::string key = make_deck_key(NULL_KEYS);
  slot.set_mydictkey(key);
  slot.set_tags(Json::object());
  slot.set_myindex(NULL_CARD);
  slot.set_stack(0);
  slot.set_level(0);
  all_skill_buttons.push_back(&slot);
  slot.set_mainscreen(mainscreen);
  slot.setup_button();
  const Json entry = deck_entry(NULL_CARD, 0, Json::object(), 0);
  current_hand()[key] = entry;
  if (!full_deck().contains(key)) full_deck()[key] = entry;
  if (seams.card_entered) seams.card_entered();
}

bool CardHand::draw_random(bool emit_draw_signal) {
  std::optional<std::size_t> pick;
  std::string key;
  {
    const std::vector<const std::string*> keys = drawable_keys();
    pick = random().pick_index(keys.size());
    if (!pick) return false;
    // A copy: the draw takes the key out of the pile the list points into.
    key = *keys[*pick];
  }
  add_new_skill_button(key, emit_draw_signal);
  return true;
}

void CardHand::reroll_remaining_deck() {
  for (auto it = trash_->begin(); it != trash_->end(); ++it) {
    if (!remaining_->contains(it.key())) (*remaining_)[it.key()] = it.value();
  }
  *trash_ = Json::object();
}

void CardHand::skill_used_2() {
  if (draw_random(true)) {
    if (current_remaining_deck().empty()) reroll_remaining_deck();
    return;
  }
  reroll_remaining_deck();
  if (!draw_random(true)) add_new_skill_button(NULL_KEY, true);
  if (current_remaining_deck().empty()) reroll_remaining_deck();
}

void CardHand::refill_from_full_deck() {
  *trash_ = Json::object();
  Json pile = Json::object();
  const std::vector<const std::string*> in_hand = held_keys();
  for (auto it = full_deck_->begin(); it != full_deck_->end(); ++it) {
    // Cards kept in the hand over the night are not dealt a second time.
    if (!held(in_hand, it.key())) pile[it.key()] = it.value();
  }
  *remaining_ = std::move(pile);
}

void CardHand::starting_hand() {
  if (current_remaining_deck().empty()) refill_from_full_deck();
  if (!tutorial_deal()) {
    auto attempt = [this] {
      if (draw_random(false)) return;
      reroll_remaining_deck();
      if (!draw_random(false)) add_new_skill_button(NULL_KEY, true);
    };
    for (int i = 0; i < skill_slot_; ++i) attempt();
    int empty = 0;
    for (MySkillButton* slot : hand_slots()) empty += slot->has_card() ? 0 : 1;
    for (int i = 0; i < empty; ++i) attempt();
  }
  emit(signals.hand_fully_drawn);
}

bool CardHand::tutorial_deal() {
  if (!seams.tutorial_enabled || !seams.tutorial_enabled()) return false;
  const double step = seams.tuto_current_step ? seams.tuto_current_step() : 0;
  const int tenths = TutorialSteps::code_of(step);
  std::vector<std::string> keys;
  if (tenths == TUTORIAL_FIRST_DEAL) {
    keys = {"1", "3", "11", "12", "5", "2", "13", "6", "4", "14"};
  } else if (tenths == TUTORIAL_SECOND_DEAL) {
    refill_from_full_deck();
    keys = {"2", "6", "3", "1", "5", "11", "13", "4", tuto_posi_dictkey, tuto_nega_dictkey};
  } else if (tenths == TUTORIAL_THIRD_DEAL) {
    refill_from_full_deck();
    keys = tutorial_colour_keys();
  } else {
    return false;
  }
  const std::size_t count = std::min<std::size_t>(keys.size(), std::max(skill_slot_, 0));
  for (std::size_t i = 0; i < count; ++i) {
    if (!current_remaining_deck().empty()) add_new_skill_button(keys[i], false);
  }
  return true;
}

std::vector<std::string> CardHand::tutorial_colour_keys() {
  std::vector<std::string> deck_keys;
  for (auto it = full_deck_->begin(); it != full_deck_->end(); ++it) deck_keys.push_back(it.key());
  std::vector<std::string> list;
  auto listed = [&list](const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
  };
  auto colour_of = [this](const std::string& key) {
    const int index = int_or((*full_deck_)[key], "index", NULL_CARD);
    return catalogue().check_skill_color(index);
  };
  // Up to `goal` keys of `colour`, from at most TUTORIAL_PICKS random picks.
  auto phase = [&](const char* colour, std::size_t goal) {
    for (int i = 0; i < TUTORIAL_PICKS && list.size() < goal; ++i) {
      std::optional<std::size_t> pick = random().pick_index(deck_keys.size());
      if (!pick) return;
      const std::string& key = deck_keys[*pick];
      if (!listed(key) && colour_of(key) == colour) list.push_back(key);
    }
  };
  phase("RED", 5);
  if (list.size() == 5) phase("GREEN", 6);
  if (list.size() == 6) phase("RED", 7);
  if (list.size() == 7) phase("RED", 8);
  phase("GREEN", 10);
  // Any colour up to ten, ending when the deck has no other key left.
  std::vector<std::string> rest;
  for (const std::string& key : deck_keys) {
    if (!listed(key)) rest.push_back(key);
  }
  random().shuffle(rest);
  for (std::size_t i = 0; i < rest.size() && list.size() < 10; ++i) list.push_back(rest[i]);
  return list;
}

// ---- taking a card out -----------------------------------------------------------

void CardHand::remove_skill(MySkillButton& target, bool draw_new) {
  if (!target.has_card() || target.get_parent() != queued_skills) {
    eng::log_warn("remove_skill: the slot holds no card of the hand; nothing to take out");
    return;
  }
  const bool was_last = queued_skills->get_child(-1) == &target;
  disable_all_skill();
  if (draw_new && target.has_type(IDEOLOGY_TYPE)) emit(signals.ideology_discarded);
  const CardEffects& effects = catalogue().effects();
  if (draw_new && !target.remove_queued &&
      effects.has_function(target.myindex, CardHook::on_discard) && target.temp_stack != 1) {
    target.temp_stack = 1;
    effects.on_discard(target.myindex, mainscreen, &target);
    // The hook may have taken this card out itself.
    if (!target.has_card()) return;
  }
  if (seams.card_leaving) seams.card_leaving();
  const std::string key = target.mydictkey;
  current_hand().erase(key);
  std::erase(all_skill_buttons, &target);
  if (!target.remove_queued) {
    current_trash_deck()[key] = deck_entry(target.myindex, target.stack, target.tags, target.level);
  }
  target.reset_to_empty();

  auto* placeholder = queued_skills->add_child_new<eng::Control>(PLACEHOLDER_NAME);
  placeholder->set_custom_minimum_size(MySkillButton::CARD_SIZE);
  placeholder->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  queued_skills->move_child(placeholder, target.get_index());
  target.hide();

  const std::weak_ptr<const void> slot_life = target.life_token();
  MySkillButton* slot = &target;
  eng::SceneTree* tree = get_tree();
  if (!tree) {
    queued_skills->move_child(slot, -1);
    queued_skills->remove_child(placeholder);
    finish_remove(slot_life, slot, draw_new, was_last);
    return;
  }
  const float width = MySkillButton::CARD_SIZE.x;
  const float height = MySkillButton::CARD_SIZE.y;
  placeholder->create_tween()->tween_method<float>(
      placeholder,
      [placeholder, height](float w) {
        placeholder->set_custom_minimum_size({w, height});
      },
      width, 0.0f, COLLAPSE_S);
  const std::weak_ptr<const void> placeholder_life = placeholder->life_token();
  tree->wait(this, COLLAPSE_S, [=, this] {
    eng::Control* still = placeholder_life.expired() ? nullptr : placeholder;
    // A slot trimmed meanwhile has left the hand already.
    if (!slot_life.expired() && slot->get_parent() == queued_skills)
      queued_skills->move_child(slot, -1);
    if (still) {
      queued_skills->remove_child(still);
      setup_hand_spacing();
    }
    get_tree()->wait(this, COLLAPSE_S,
                     [=, this] { finish_remove(slot_life, slot, draw_new, was_last); });
  });
}

void CardHand::finish_remove(const std::weak_ptr<const void>& slot_life, MySkillButton* slot,
                             bool draw_new, bool was_last) {
  if (!slot_life.expired()) slot->show();
  emit(signals.remove_skill_done);
  if (draw_new) {
    skill_used_2();
    if (seams.event_pickers_setup) seams.event_pickers_setup();
  }
  enable_all_skill();
  if (was_last && !slot_life.expired()) {
    slot->grab_focus();
    if (seams.setup_focuses) {
      for (MySkillButton* s : hand_slots()) seams.setup_focuses(*s);
    }
  }
}

void CardHand::remove_queued_skill(MySkillButton& target) {
  target.set_is_queued(false);
}

// ---- hand size ---------------------------------------------------------------------

MySkillButton* CardHand::new_slot() {
  auto* slot =
      queued_skills->add_child_new<MySkillButton>("MySkill" + std::to_string(++slot_serial_));
  slot->set_hand(this);
  return slot;
}

void CardHand::restore_skill_slot(int value, std::size_t cards) {
  const int room = static_cast<int>(std::min<std::size_t>(cards, 1000));
  set_skill_slot(std::max(value, room));
  skill_slot_ = std::max(value, MIN_SKILL_SLOT);
}

void CardHand::set_skill_slot(int value) {
  const int old = skill_slot_;
  const int target = std::max(value, MIN_SKILL_SLOT);
  skill_slot_ = target;
  if (target > old) {
    for (int i = old; i < target; ++i) {
      MySkillButton* slot = new_slot();
      std::vector<MySkillButton*> slots = hand_slots();
      const bool hand_dealt = !slots.empty() && slots.front()->has_card();
      const bool shop_open = seams.shop_loaded && seams.shop_loaded();
      if (hand_dealt && !shop_open) {
        add_new_skill_button(NULL_KEY, false);
        if (seams.is_play_queued && seams.is_play_queued() && seams.add_queued_tick) {
          seams.add_queued_tick();
        }
      }
      slot->setup_button();
      setup_hand_spacing();
    }
  } else if (target < old) {
    // The last positions go; one that holds the gap of a running discard takes a random
    // card slot instead. A card the hand under way has still to play is never taken: it
    // was queued and paid for, and would go to the discard pile unplayed.
    auto keep = [this](const MySkillButton* s) {
      return s->has_card() && seams.still_to_play && seams.still_to_play(*s);
    };
    const std::vector<eng::Node*> children = queued_skills->get_children();
    std::vector<eng::Node*> doomed;
    const std::size_t remove = static_cast<std::size_t>(old - target);
    // The walk goes on past a slot already taken for a gap, so exactly `remove` go when
    // nothing is kept.
    for (auto it = children.rbegin(); it != children.rend() && doomed.size() < remove; ++it) {
      eng::Node* child = *it;
      if (std::find(doomed.begin(), doomed.end(), child) != doomed.end()) continue;
      if (auto* slot = dynamic_cast<MySkillButton*>(child); slot && keep(slot)) continue;
      if (!dynamic_cast<MySkillButton*>(child)) {
        std::vector<MySkillButton*> candidates;
        for (MySkillButton* s : hand_slots()) {
          if (std::find(doomed.begin(), doomed.end(), s) == doomed.end() && !keep(s))
            candidates.push_back(s);
        }
        std::optional<std::size_t> pick = random().pick_index(candidates.size());
        if (!pick) continue;
        child = candidates[*pick];
      }
      doomed.push_back(child);
    }
    for (eng::Node* child : doomed) trim_slot(child);
    setup_hand_spacing();
  }
}

void CardHand::trim_surplus() {
  std::vector<MySkillButton*> slots = hand_slots();
  while (static_cast<int>(slots.size()) > skill_slot_) {
    const std::optional<std::size_t> pick = random().pick_index(slots.size());
    if (!pick) break;
    trim_slot(slots[*pick]);
    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(*pick));
  }
  setup_hand_spacing();
}

void CardHand::trim_slot(eng::Node* child) {
  auto* slot = static_cast<MySkillButton*>(child);
  if (slot->has_card()) {
    if (seams.card_leaving) seams.card_leaving();
    current_hand().erase(slot->mydictkey);
    std::erase(all_skill_buttons, slot);
    if (!slot->remove_queued) {
      current_trash_deck()[slot->mydictkey] =
          deck_entry(slot->myindex, slot->stack, slot->tags, slot->level);
    }
  }
  // Out of the hand at once; the object itself goes at the end of the frame, since the
  // change may come from inside one of its own handlers.
  std::shared_ptr<eng::Node> gone(queued_skills->remove_child(slot).release());
  if (eng::SceneTree* tree = get_tree()) tree->call_deferred([gone] {});
}

void CardHand::add_character_skill_button(int character_skill_id) {
  if (!char_skill) {
    eng::log_info(NO_TARGET);
    return;
  }
  if (char_skill->has_card()) return;
  char_skill->set_myindex(character_skill_id);
  all_skill_buttons.insert(all_skill_buttons.begin(), char_skill);
  char_skill->set_mainscreen(mainscreen);
  char_skill->setup_button();
}

void CardHand::setup_hand_spacing() {
  // The row as it stands once every discard under way is over: each card slot counts,
  // also one hidden for a moment while its gap closes, and the gaps' placeholders do
  // not. Measuring only what is shown would widen the row for every hidden slot.
  const std::vector<MySkillButton*> slots = hand_slots();
  float slots_width = 0;
  for (const MySkillButton* slot : slots) slots_width += slot->get_combined_minimum_size().x;
  const float gaps = slots.empty() ? 0.0f : static_cast<float>(slots.size() - 1);
  // The row takes the last spacing measured, set once: setting each step's would mark
  // the row and every control above it for layout again at every step of the search.
  float spacing = 1;
  float measured = spacing;
  auto width = [&spacing, &measured, slots_width, gaps] {
    measured = spacing;
    return slots_width + gaps * spacing;
  };
  queued_skills->set_separation(spacing);
  if (width() < HAND_WIDTH - 1) {
    for (int i = 0; i < SPACING_STEPS && width() < HAND_WIDTH - 1; ++i) spacing += 1;
  } else {
    for (int i = 0; i < SPACING_STEPS && width() > HAND_WIDTH; ++i) spacing -= 1;
  }
  queued_skills->set_separation(measured);
}

// ---- enabling --------------------------------------------------------------------

void CardHand::disable_all_skill() {
  for (MySkillButton* slot : all_skill_buttons) {
    slot->set_disabled(true);
    slot->conditional_viewer->hide();
  }
}

void CardHand::enable_all_skill() {
  const int remaining_tick = seams.remaining_tick ? seams.remaining_tick() : 0;
  if (remaining_tick <= 0) return;
  for (MySkillButton* slot : all_skill_buttons) {
    slot->set_disabled(false);
    if (catalogue().item(slot->myindex).cost > remaining_tick) slot->set_disabled(true);
  }
}

}  // namespace qm
