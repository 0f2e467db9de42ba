#pragma once
// RunSignals is the run screen's catalogue of announcements: every event of a run that
// passives, stock traits and life events listen to. None carries arguments: a listener
// reads what it needs from the run's fields at the moment of emission, and every
// listener runs before the emitting operation goes on. A few signals are never emitted
// in play but stay declared, since listeners subscribe to them by name. The run screen
// holds one of these; `find` gives a signal by its name for subscribers that only know
// the name (passive and trait records).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/owner_watch.h"
#include "engine/core/signal.h"

namespace qm {

struct RunSignals {
  using Sig = eng::Signal<>;

  // Lookup by name (nullptr for an unknown name)
  Sig* find(std::string_view name);
  // Every name, in declaration order
  static const std::vector<std::string_view>& names();

  // Subscribing by name, as passives and traits do when gained and lost. A listener
  // (owner node, may be null) keeps one connection per handler name: a second connect
  // of the same handler is refused, and disconnecting what is not connected is a no-op.
  // Connections of a freed owner end by themselves. False for an unknown signal (the
  // console names it) or a refused connect / nothing to disconnect.
  bool connect_named(std::string_view signal, const eng::Node* owner, std::string handler,
                     std::function<void()> fn);
  bool disconnect_named(std::string_view signal, const eng::Node* owner, std::string_view handler);
  bool is_connected_named(std::string_view signal, const eng::Node* owner,
                          std::string_view handler) const;

  // Day cycle: the signal of the day's place in its week, sent right after
  // new_day_signal (day - 1 divisible by 5 is Monday, a day divisible by 5 is Friday).
  Sig& weekday_signal(int day);

  // Queue play: the type signals of one resolved card, in their fixed order (types 0,
  // 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13), once per type the card has. Card 2132 emits its
  // monkey signal from its own after-effect, so it is skipped here.
  void emit_type_signals(int card_id, const std::vector<int>& types);
  // The signal of one card type, or nullptr for a type with none (5, 10 and others).
  Sig* type_signal(int type);

  // Day cycle
  Sig new_day_signal;
  Sig monday_started;
  Sig tuesday_started;
  Sig wednesday_started;
  Sig thursday_started;
  Sig friday_started;
  Sig new_day_started_complete;

  // Market step
  Sig change_over_20p;
  Sig drop_over_10p;
  Sig rise_over_5p;
  Sig rise_over_10p;
  Sig change_over_10p;
  Sig bar_genned;

  // Queue play
  Sig trade_phase_start;
  Sig current_queue_skill_set;
  Sig new_skill_used;
  Sig consecutive_skill_used;
  Sig hand_sequence_ended;
  Sig five_row;
  Sig combo_triggered;
  Sig card_triggered;
  Sig bull_type_triggered;
  Sig bear_type_triggered;
  Sig system_type_triggered;
  Sig bird_type_triggered;
  Sig investor_type_triggered;
  Sig pharma_type_triggered;
  Sig glitch_type_triggered;
  Sig monkey_type_triggered;
  Sig junk_type_triggered;
  Sig ideology_type_triggered;
  Sig tool_type_triggered;
  Sig authority_type_triggered;
  Sig one_card_played;
  Sig first_card_finished_trigger;
  Sig red_card_trigger;
  Sig green_card_trigger;
  Sig eighth_card_finished_trigger;
  Sig ninth_card_finished_trigger;
  Sig tenth_card_finished_trigger;
  Sig fifth_last_card_finished_trigger;
  Sig fourth_last_card_finished_trigger;
  Sig third_last_card_finished_trigger;
  Sig sec_last_card_finished_trigger;
  Sig last_card_finished_trigger;
  Sig ten_copies_in_queue;
  Sig final_card_triggered;
  Sig all_skills_finished_triggering;

  // Day position and position fields
  Sig immediate_buy_end;
  Sig skill_play_finished_pre_sell;
  Sig sell_complete;
  Sig skill_play_finished;
  Sig share_changed;

  // Card instance
  Sig locked_card;
  Sig price_dropped;
  Sig price_raised;
  Sig retriggered_3_times;
  Sig retriggered_5_times;
  Sig moved_card;
  Sig discarded_card;
  Sig removed_card;

  // Deck and draw
  Sig drawn_command;
  Sig remove_skill_done;
  Sig hand_fully_drawn;
  Sig ideology_discarded;

  // Readouts
  Sig price_rise;
  Sig price_fall;

  // Card catalogue, pills, shop, report, tutorial, profile layer
  Sig pre_first_card_trigger;
  Sig pre_second_card_trigger;
  Sig pre_last_card_trigger;
  Sig pre_card_the_police_trigger;
  Sig discarding_finished;
  Sig pill_used;
  Sig shop_rerolled;
  Sig perk_selected;
  Sig buy_perk_button_pressed;
  Sig marked_card_sel;
  Sig target_beaten_100;
  Sig week_finished;
  Sig tuto_next_pressed;
  Sig loan_repaid;
  Sig obj_finished;

  // Declared for their subscribers, never emitted in play
  Sig p1_card_used;
  Sig p7_card_used;
  Sig merged_card;
  Sig trap_type_triggered;
  Sig skill_use_finished;
  Sig found_new_stock;
  Sig sell_signal;
  Sig pre_pre_sell;
  Sig pre_sell;
  Sig day_over;
  Sig passive_triggered;
  Sig all_skills_triggered;

  static constexpr int MONKEY_SELF_EMITTING_CARD = 2132;
  static constexpr int MONKEY_TYPE = 8;

 private:
  struct Named {
    eng::OwnerWatch owner;
    eng::ConnectionId id = 0;
  };
  using NamedKey = std::tuple<std::string, const eng::Node*, std::string>;
  const Named* live_named(std::string_view signal, const eng::Node* owner,
                          std::string_view handler) const;
  std::map<NamedKey, Named, std::less<>> named_;
};

}  // namespace qm
