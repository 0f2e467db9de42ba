#pragma once
// CardHand is the run's deck and hand: the four deck dictionaries (the whole deck, the
// draw pile, the discard pile and the record of the hand), the hand row `QueuedSkills`
// of card slots (which is also the queue, played left to right), the character card
// slot and the hand size `skill_slot`. It draws cards into slots, takes them out again
// (with the card's discard hook and a replacement draw), reshuffles, deals the day's
// hand, grows and shrinks the hand and enables the card slots by tick cost.
//
// A deck entry is {"index", "stack", "tags", "level"} under a deck key unique within the
// run. Records move between the dictionaries as copies, and a key stands in at most one
// of the draw pile, the discard pile and the hand: a card in a hand slot is never drawn
// again into another one. Every new key comes from make_deck_key(), which checks the
// whole deck, both piles and the hand.
//
// The run screen holds one, binds its deck fields to it with bind_deck() and fills the
// seams and the signal pointers; an empty seam takes the default given beside it, a
// null signal is not emitted. Taking a card out of a slot runs over 0.2 s of game time
// inside a tree (at once outside one).

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "game/catalogue/card_rules_run.h"
#include "game/core/seam_list.h"

namespace eng {
class Control;
class HBoxContainer;
class Rng;
}  // namespace eng

namespace qm {

class ItemDic;
class MainScreen;
class MySkillButton;

class CardHand : public eng::Node {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr int NULL_CARD = 1000;
  static constexpr int IDEOLOGY_TYPE = 11;
  static constexpr int MIN_SKILL_SLOT = 2;
  static constexpr int DEFAULT_SKILL_SLOT = 10;
  static constexpr int DEFAULT_CHARACTER_SKILL = 11;
  static constexpr const char* NULL_KEY = "NULL";
  static constexpr const char* PLACEHOLDER_NAME = "RemovePlaceholder";
  static constexpr double COLLAPSE_S = 0.1;  // the gap closes, then the slot reappears
  static constexpr float HAND_WIDTH = 810.0f;
  static constexpr int TUTORIAL_PICKS = 1000;  // per colour phase of the third deal

  // Ranges of new deck keys, by who makes the card.
  struct KeyRange {
    long long lo;
    long long hi;
  };
  static constexpr KeyRange EFFECT_KEYS{1, 10000};  // cards added or copied by cards
  static constexpr KeyRange SHOP_KEYS{1, 100000};   // the shop's card choice, passives
  static constexpr KeyRange NULL_KEYS{-100000, 0};  // the NULL filler

  // What the hand reads of the run screen.
  struct Seams {
    std::function<void()> event_pickers_setup;  // refresh the queue markers; none
    std::function<int()> remaining_tick;        // the day's tick allowance; 0
    std::function<double()> card_modif_mult;    // the run's card multiplier; 1
    std::function<bool()> on_load;              // a save is being restored; false
    std::function<bool()> controller_mode;      // the gamepad drives focus; false
    std::function<void(eng::Control&, int)> recursive_update_button_focus;  // none
    std::function<void(MySkillButton&)> setup_focuses;  // a card's focus neighbours; none
    std::function<bool()> shop_loaded;                  // the day-end shop is open; false
    std::function<bool()> is_play_queued;               // the queue is being played; false
    // The card is the one being played or comes after it in the hand under way; false.
    std::function<bool(const MySkillButton&)> still_to_play;
    std::function<void()> add_queued_tick;              // one more tick to play; none
    std::function<bool()> tutorial_enabled;             // false
    std::function<double()> tuto_current_step;          // 0
    // A card has taken a slot, or is about to leave one (still in it); none.
    std::function<void()> card_entered;
    std::function<void()> card_leaving;
    // Every seam by name, for the check that each one is connected (seam_list.h).
    static constexpr auto named() {
      constexpr auto list = std::tuple{
          NamedSeam{"event_pickers_setup", &Seams::event_pickers_setup},
          NamedSeam{"remaining_tick", &Seams::remaining_tick},
          NamedSeam{"card_modif_mult", &Seams::card_modif_mult},
          NamedSeam{"on_load", &Seams::on_load},
          NamedSeam{"controller_mode", &Seams::controller_mode},
          NamedSeam{"recursive_update_button_focus", &Seams::recursive_update_button_focus},
          NamedSeam{"setup_focuses", &Seams::setup_focuses},
          NamedSeam{"shop_loaded", &Seams::shop_loaded},
          NamedSeam{"is_play_queued", &Seams::is_play_queued},
          NamedSeam{"still_to_play", &Seams::still_to_play},
          NamedSeam{"add_queued_tick", &Seams::add_queued_tick},
          NamedSeam{"tutorial_enabled", &Seams::tutorial_enabled},
          NamedSeam{"tuto_current_step", &Seams::tuto_current_step},
          NamedSeam{"card_entered", &Seams::card_entered},
          NamedSeam{"card_leaving", &Seams::card_leaving}};
      static_assert(lists_every_member(list), "each seam is named once in named()");
      return list;
    }
  };
  // Signals of the run screen this emits (none carries arguments).
  struct Signals {
    eng::Signal<>* drawn_command = nullptr;
    eng::Signal<>* remove_skill_done = nullptr;
    eng::Signal<>* hand_fully_drawn = nullptr;
    eng::Signal<>* ideology_discarded = nullptr;
    eng::Signal<>* locked_card = nullptr;  // emitted by the card instances
  };

  // Construction: the hand row with DEFAULT_SKILL_SLOT empty slots and the character
  // slot. `catalogue` null takes the catalogue's single instance.
  explicit CardHand(ItemDic* catalogue = nullptr, std::string name = "CardHand");
  ~CardHand() override;

  ItemDic& catalogue() const { return *catalogue_; }
  eng::Rng& random() const { return *rng_; }
  void set_random(eng::Rng& rng) { rng_ = &rng; }

  // The deck. The hand keeps its own four dictionaries until the run screen binds its
  // fields.
  void bind_deck(Json& full_deck, Json& current_remaining_deck, Json& current_trash_deck,
                 Json& current_hand);
  Json& full_deck() { return *full_deck_; }
  Json& current_remaining_deck() { return *remaining_; }
  Json& current_trash_deck() { return *trash_; }
  Json& current_hand() { return *hand_record_; }
  static Json deck_entry(int index, double stack, const Json& tags, int level);
  // A new deck entry for a card: the card table's start stack, no tags, level 0.
  Json new_deck_entry(int card_id) const;
  // A key no card of the run has, from `range`; after a bounded number of random draws
  // the first free key of the range, then the first free one past it.
  std::string make_deck_key(KeyRange range);

  // Drawing and discarding
  // The draw pile's entry under `dict_key` into the first empty slot; "NULL" puts a new
  // NULL filler card there instead.
  void add_new_skill_button(const std::string& dict_key, bool emit_draw_signal = true);
  // Takes the card out of its slot; with `draw_new`, runs its discard hook and draws a
  // replacement. The slot is empty again and at the end of the hand after 0.2 s.
  void remove_skill(MySkillButton& target, bool draw_new = true);
  void skill_used_2();           // one replacement draw
  void reroll_remaining_deck();  // the discard pile back into the draw pile
  void starting_hand();          // the day's deal
  void remove_queued_skill(MySkillButton& target);

  // Deck edits between days
  // The card under `dict_key` leaves the run: the whole deck, both piles and the hand's
  // record; a hand slot holding it (a card kept overnight) is emptied with no hook and
  // no discard record, so it cannot come back.
  void erase_card(const std::string& dict_key);
  // The card under `dict_key` takes `level` wherever it is: the whole deck, the pile or
  // hand record holding it, and the hand slot showing it.
  void set_card_level(const std::string& dict_key, int level);

  // Hand size and slots
  int skill_slot() const { return skill_slot_; }
  // Shrinking while a hand is played takes played cards and empty slots only; slots it
  // could not take then stay until trim_surplus().
  void set_skill_slot(int value);
  // A saved hand's size: `value`, with room for `cards` cards a hand kept over its size
  // (a card still to play outlives a shrink); the next day start trims the surplus.
  void restore_skill_slot(int value, std::size_t cards);
  // Frees the card slots beyond the hand size, each a uniformly random one of the hand.
  void trim_surplus();
  void add_character_skill_button(int character_skill_id = DEFAULT_CHARACTER_SKILL);
  void setup_hand_spacing();

  // Enabling by tick cost
  void disable_all_skill();
  void enable_all_skill();

  // Reading the hand
  // The card slots of the hand row in play order (placeholders of running discards
  // left out), with or without cards.
  std::vector<MySkillButton*> hand_slots() const;
  // Those of them holding a card, in the same order: the queue.
  std::vector<MySkillButton*> filled_slots() const;
  std::size_t filled_count() const;  // as filled_slots().size(), without the list
  MySkillButton* first_empty_slot() const;
  // A discard's gap is in the row (its placeholder has not left yet).
  bool gap_closing() const;
  bool is_in_hand(const std::string& dict_key) const;
  // The hand slot holding the card under `dict_key`; nullptr when none does.
  MySkillButton* slot_of(const std::string& dict_key) const;
  // The hand as the catalogue's card rules see it.
  void fill_queue(CardRulesRun& run) const;

  // The controls
  eng::HBoxContainer* queued_skills = nullptr;
  MySkillButton* char_skill = nullptr;

  // The run's fields kept here
  MainScreen* mainscreen = nullptr;               // handed to the card functions
  std::vector<MySkillButton*> all_skill_buttons;  // slots holding a card, character first
  int base_skill_repeat_count = 0;
  double monkey_mult = 1;
  double monkey_add = 0;  // saved with the run; nothing reads it
  std::string tuto_posi_dictkey;
  std::string tuto_nega_dictkey;

  Seams seams;
  Signals signals;

  // Seam readers with their defaults
  double card_modif_mult() const;
  bool on_load() const;

 private:
  MySkillButton* new_slot();
  void place_entry(MySkillButton& slot, const std::string& key, const Json& pile_record);
  void place_null_card(MySkillButton& slot);
  void finish_remove(const std::weak_ptr<const void>& slot_life, MySkillButton* slot, bool draw_new,
                     bool was_last);
  // Keys of the draw pile that may be drawn: those not held by a slot already. They
  // point into the pile and the slots, so they last until either changes.
  std::vector<const std::string*> drawable_keys() const;
  // The keys of the cards in hand slots; a hand is a few cards, so a list to look through.
  std::vector<const std::string*> held_keys() const;
  static bool held(const std::vector<const std::string*>& keys, const std::string& key);
  MySkillButton* slot_at(std::size_t index) const;  // the row's child there, if a slot
  bool draw_random(bool emit_draw_signal);
  void refill_from_full_deck();
  bool tutorial_deal();
  std::vector<std::string> tutorial_colour_keys();
  void trim_slot(eng::Node* child);
  void emit(eng::Signal<>* signal) const;
  void after_draw();

  ItemDic* catalogue_;
  eng::Rng* rng_;
  Json own_full_ = Json::object();
  Json own_remaining_ = Json::object();
  Json own_trash_ = Json::object();
  Json own_hand_ = Json::object();
  Json* full_deck_ = &own_full_;
  Json* remaining_ = &own_remaining_;
  Json* trash_ = &own_trash_;
  Json* hand_record_ = &own_hand_;
  int skill_slot_ = DEFAULT_SKILL_SLOT;
  int slot_serial_ = 0;
};

}  // namespace qm
