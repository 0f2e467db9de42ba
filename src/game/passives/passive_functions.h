#pragma once
// The passives' functions, found by passive id. Each passive registers one record: its
// connect hook `signal_passive_<id>` (subscribes the button's handlers to the run's
// signals), its disconnect hook `disconnect_passive_<id>`, its reserve hook
// `reserve_passive_<id>` (queues passive steps), its effect step `passive_item_<id>`,
// the second handler `alt_trigger_<id>` of the few that have one, its description
// `setup_desc_<id>` and the shop's offer filter `can_be_spawned_<id>`.
//
// A standing effect (a run modifier that lasts while the passive is held) is kept out
// of the connect and disconnect hooks: `standing_effect` gets the change in copies
// (+n gained, -n lost) from the button, which holds the new count by then (0 on
// removal), so what a passive applies always follows its copy count, however a load or
// a removal reaches that count.
//
// A passive without a record (the catalogue holds more rows than have behaviour yet)
// is held and shown, and every hook of it does nothing; its description is its header.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qm {

class MainScreen;
class MyPassiveButton;

struct PassiveFunctions {
  using Action = std::function<void(MainScreen* mainscreen, MyPassiveButton* mybutton)>;
  using Text = std::function<std::string(MainScreen* mainscreen, MyPassiveButton* mybutton)>;
  using Filter = std::function<bool(MainScreen* mainscreen)>;
  using Standing =
      std::function<void(MainScreen* mainscreen, MyPassiveButton* mybutton, double copies)>;

  Action signal_passive;
  Action disconnect_passive;
  Action reserve_passive;
  Action passive_item;
  Action alt_trigger;
  Text setup_desc;  // the button may be null: then the static text
  Filter can_be_spawned;
  Standing standing_effect;
};

// A passive whose description is its header and `body`, with an optional standing
// effect: the start of every passive built from a fixed text.
PassiveFunctions described_passive(int passive_id, const char* body,
                                   PassiveFunctions::Standing standing_effect = {});

class PassiveEffects {
 public:
  // The program's registry, holding the game's own passives from the start.
  static PassiveEffects& instance();

  PassiveEffects();
  PassiveEffects(const PassiveEffects&) = delete;
  PassiveEffects& operator=(const PassiveEffects&) = delete;

  // Registration: once per id; a second record for the same id is refused and logged.
  bool register_passive(int passive_id, PassiveFunctions functions);
  // Drops one record (a test's own passive).
  void unregister_passive(int passive_id);
  // Back to the game's own passives only.
  void reset();
  // Whether it holds the game's own passives only, as made or reset.
  bool holds_games_own() const { return games_own_; }

  const PassiveFunctions* find(int passive_id) const;
  std::vector<int> registered_ids() const;

  // Calls. Whatever a passive lacks does nothing.
  void signal_passive(int passive_id, MainScreen* mainscreen, MyPassiveButton* mybutton) const;
  void disconnect_passive(int passive_id, MainScreen* mainscreen, MyPassiveButton* mybutton) const;
  void reserve_passive(int passive_id, MainScreen* mainscreen, MyPassiveButton* mybutton) const;
  void passive_item(int passive_id, MainScreen* mainscreen, MyPassiveButton* mybutton) const;
  void alt_trigger(int passive_id, MainScreen* mainscreen, MyPassiveButton* mybutton) const;
  void standing_effect(int passive_id, MainScreen* mainscreen, MyPassiveButton* mybutton,
                       double copies) const;
  // The text: the passive's own, or its header when it has none.
  std::string setup_desc(int passive_id, MainScreen* mainscreen = nullptr,
                         MyPassiveButton* mybutton = nullptr) const;
  // Whether the shop may offer it now: yes when the passive has no filter.
  bool can_be_spawned(int passive_id, MainScreen* mainscreen) const;

 private:
  void register_game_passives();
  std::map<int, PassiveFunctions> functions_;
  bool games_own_ = true;
};

}  // namespace qm
