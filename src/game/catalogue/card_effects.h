#pragma once
// The effect functions of the cards, found by card id. Each card file registers one
// record per card: its price move `active_item_<id>`, its after-play step
// `on_visible_trigger_<id>`, its text `setup_desc_<id>` and whichever optional hooks it
// has (`setup_on_draw_<id>`, `on_discard_<id>`, `on_delete_<id>`, `on_day_end_<id>`,
// `on_lock_<id>`). Callers call by family and id; a hook a card lacks does nothing, and
// has_function() is the test callers use before the optional ones when they must know.
// Both arguments may be null: a text asked for by the collection has neither, one asked
// for by the shop has no card.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm {

class MainScreen;
class MySkillButton;

// The families of a card's functions, in the order a record lists them.
enum class CardHook {
  active_item,
  on_visible_trigger,
  setup_desc,
  setup_on_draw,
  on_discard,
  on_delete,
  on_day_end,
  on_lock,
};

// One card's functions; an empty function object is a function the card does not have.
struct CardFunctions {
  using Action = std::function<void(MainScreen* mainscreen, MySkillButton* mybutton)>;
  using Text = std::function<std::string(MainScreen* mainscreen, MySkillButton* mybutton)>;

  bool has(CardHook hook) const;

  Action active_item;
  Action on_visible_trigger;
  Text setup_desc;
  Action setup_on_draw;
  Action on_discard;
  Action on_delete;
  Action on_day_end;
  Action on_lock;
};

class CardEffects {
 public:
  // "active_item", "on_discard", ...: the prefix of a family's function names.
  static std::string_view prefix(CardHook hook);
  // "on_discard_1104" -> (on_discard, 1104); false for any other text.
  static bool parse_function_name(std::string_view name, CardHook& hook, int& card_id);

  // Registration: once per card. A second record for the same id is refused and logged.
  bool register_card(int card_id, CardFunctions functions);
  // Empty again, as at program start (tests).
  void clear();

  // Lookup
  const CardFunctions* find(int card_id) const;
  bool has_function(int card_id, CardHook hook) const;
  // The name as callers build it: has_function("on_discard_1104").
  bool has_function(std::string_view name) const;
  std::vector<int> registered_ids() const;
  // How many calls met a missing required function so far, and the last one's name
  // ("active_item_1104"): each is logged only the first time, these count them all.
  std::size_t missing_calls() const { return missing_calls_; }
  const std::string& last_missing() const { return last_missing_; }

  // Calls. The three every playable card has are logged once per card when missing;
  // the optional hooks are skipped silently.
  void active_item(int card_id, MainScreen* mainscreen, MySkillButton* mybutton) const;
  void on_visible_trigger(int card_id, MainScreen* mainscreen, MySkillButton* mybutton) const;
  std::string setup_desc(int card_id, MainScreen* mainscreen = nullptr,
                         MySkillButton* mybutton = nullptr) const;
  void setup_on_draw(int card_id, MainScreen* mainscreen, MySkillButton* mybutton) const;
  void on_discard(int card_id, MainScreen* mainscreen, MySkillButton* mybutton) const;
  void on_delete(int card_id, MainScreen* mainscreen, MySkillButton* mybutton) const;
  void on_day_end(int card_id, MainScreen* mainscreen, MySkillButton* mybutton) const;
  void on_lock(int card_id, MainScreen* mainscreen, MySkillButton* mybutton) const;

 private:
  void call(CardHook hook, int card_id, MainScreen* mainscreen, MySkillButton* mybutton,
            bool required) const;
  void report_missing(CardHook hook, int card_id) const;

  std::unordered_map<int, CardFunctions> cards_;
  // (family, id) pairs already logged as missing, so a tooltip drawn every frame logs once.
  mutable std::set<std::pair<int, int>> reported_;
  mutable std::size_t missing_calls_ = 0;
  mutable std::string last_missing_;
};

}  // namespace qm
