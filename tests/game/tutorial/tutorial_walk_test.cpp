// The tutorial played from its first step to its last on a real run screen, through
// the buttons a player presses: the layer's Next, START DAY, TRADE, SKIP, the shop's
// card slots and confirm, MOVE and the two cards it swaps, the report's Next.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/catalogue/keyword_colors.h"
#include "game/core/game_numbers.h"
#include "game/dayend/day_cycle.h"
#include "game/dayend/dayend_shop.h"
#include "game/save/meta_file.h"
#include "game/title/settings.h"
#include "game/support/run_screen_fixture.h"
#include "game/tutorial/tutorial_class.h"
#include "game/tutorial/tutorial_steps.h"
#include "game/turn/card_hand.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

class TutorialWalk : public testing::RunScreenFixture {
 protected:
  int step() const { return TutorialSteps::code_of(run_->tuto_current_step); }
  tutorial_class& layer() const { return *run_->tutorial; }

  // Plays on until `done` holds, at most `seconds` of game time.
  bool until(const std::function<bool()>& done, double seconds = 30.0) {
    for (double t = 0; t < seconds; t += step_) {
      if (done()) return true;
      tree_->advance(step_);
    }
    return done();
  }
  // The Next button once it is offered, clicked.
  void next() {
    ASSERT_TRUE(until([this] { return layer().next_shown(); })) << "no Next at step " << step();
    mouse_click(*layer().tutorial_next_button);
  }
  // Next pressed until the step is `code`.
  void next_until(int code) {
    for (int guard = 0; guard < 20 && step() != code; ++guard) ASSERT_NO_FATAL_FAILURE(next());
    ASSERT_EQ(step(), code);
  }
  void click_when_usable(eng::Button& b) {
    ASSERT_TRUE(until([&b] { return b.is_visible_in_tree() && !b.is_disabled(); }))
        << b.get_name() << " never usable at step " << step();
    mouse_click(b);
  }
  dayend_shop* shop() const {
    return dynamic_cast<dayend_shop*>(run_->day_cycle->end_day_shop());
  }
  std::vector<std::string> hand_keys() const {
    std::vector<std::string> keys;
    for (MySkillButton* slot : run_->card_hand->hand_slots())
      keys.push_back(slot->has_card() ? slot->mydictkey : "");
    return keys;
  }
  // The report's Next, pressed once shown.
  void report_next() {
    eng::Button& b = *run_->day_cycle->next_button;
    ASSERT_TRUE(until([&b] { return b.is_visible_in_tree() && !b.is_disabled(); }, 60.0))
        << "no report at step " << step();
    mouse_click(b);
  }
  // What a guided shop offers: the six cards (red slots first) with the names their
  // tooltips show, the pack's three perks, the first pill and the second card type.
  struct Offers {
    std::array<std::string, 6> cards;
    std::array<std::string, 6> names;
    std::array<std::string, 3> perks;
    std::string pill;
    std::string second_type;
  };
  void expect_offers(const Offers& fixed) {
    ASSERT_TRUE(until([this] { return shop() != nullptr; })) << "no shop at step " << step();
    dayend_shop& s = *shop();
    EXPECT_EQ(s.card_offers(), fixed.cards);
    for (int slot = 1; slot <= 6; ++slot) {
      s.show_card_tooltip(slot);  // as the pointer on the slot shows it
      EXPECT_EQ(s.card_tooltip(slot).name->get_text(), "[b]" + fixed.names[slot - 1]) << slot;
      s.hide_card_tooltip(slot);
    }
    EXPECT_EQ((std::array<std::string, 3>{s.perk_offer(1), s.perk_offer(2), s.perk_offer(3)}),
              fixed.perks);
    EXPECT_EQ(s.pill_offer(1), fixed.pill);
    EXPECT_EQ(s.pool_offer(2), fixed.second_type);
  }
  // The shop's card choice: one red and one green card, confirmed.
  void choose_cards() {
    ASSERT_TRUE(until([this] { return shop() && shop()->view.slots[0].button->is_visible_in_tree(); }));
    mouse_click(*shop()->view.slots[0].button);
    mouse_click(*shop()->view.slots[3].button);
    click_when_usable(*shop()->view.confirm_button);
  }
  // RARE SHOP stays greyed through the lesson's choice, and a press that reaches it
  // anyway (a key, a pad) keeps the lesson's fixed cards and the tokens.
  void expect_rare_shop_refused() {
    dayend_shop& s = *shop();
    eng::Button& rare = *s.view.rare_shop_button;
    EXPECT_TRUE(rare.is_disabled());
    EXPECT_EQ(rare.get_modulate(), (eng::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    const auto cards = s.card_offers();
    const double tokens = run_->tokens;
    rare.pressed.emit();
    EXPECT_EQ(s.card_offers(), cards);
    EXPECT_EQ(run_->tokens, tokens);
  }
};

TEST_F(TutorialWalk, FromTheFirstStepToTheLastThroughTheButtons) {
  MetaFile::save_global();
  RunOptions options;
  options.tutorial = true;
  // Every step the layer is asked to present, in order.
  std::vector<int> presented;
  options.entered = [&presented](MainScreen& run) {
    // From $1,000 the guided day makes $59.80, which the praise shows as the script's own
    // "$60": a larger balance buys more shares, so the praise can only be right by naming
    // what the day made.
    run.balance = 1100;
    run.tutorial_hooks.seams.trigger_next_tutorial = [&run, &presented] {
      presented.push_back(TutorialSteps::code_of(run.tuto_current_step));
      run.tutorial->trigger_next_tutorial();
    };
  };
  start(options);
  ASSERT_EQ(step(), 10);
  EXPECT_TRUE(layer().is_visible());
  EXPECT_FALSE(SaveNum::instance().tutorial_enabled);
  EXPECT_EQ(MetaFile::read().data["tutorial_complete"], true);
  EXPECT_EQ(run_->shop_defaults.cursed_shop_chance, 0);
  EXPECT_TRUE(run_->view.start_day_button->is_disabled());

  // Day 1, guided.
  ASSERT_NO_FATAL_FAILURE(next_until(60));
  ASSERT_NO_FATAL_FAILURE(click_when_usable(*run_->view.start_day_button));
  ASSERT_EQ(step(), 70);
  EXPECT_EQ(hand_keys(), (std::vector<std::string>{"1", "3", "11", "12", "5", "2", "13", "6", "4",
                                                    "14"}));
  ASSERT_NO_FATAL_FAILURE(next_until(80));
  // Step 8 offers Next only once a card is pointed at.
  advance(1.0);
  EXPECT_FALSE(layer().next_shown());
  mouse_to(*run_->card_hand->hand_slots()[2]);
  ASSERT_NO_FATAL_FAILURE(next_until(110));
  const double cash_before_trade = run_->balance;
  ASSERT_NO_FATAL_FAILURE(click_when_usable(*run_->view.deal_button));
  ASSERT_TRUE(until([this] { return step() == 120; }));
  EXPECT_EQ(run_->share_stack, 0);
  ASSERT_NO_FATAL_FAILURE(next());  // the opening purchase
  ASSERT_TRUE(until([this] { return step() == 130; }));
  EXPECT_GT(run_->share_stack, 0);
  ASSERT_NO_FATAL_FAILURE(next_until(140));
  ASSERT_NO_FATAL_FAILURE(next());  // the cards play
  ASSERT_TRUE(until([this] { return step() == 150; }, 60.0));
  ASSERT_NO_FATAL_FAILURE(next());  // the sale
  ASSERT_TRUE(until([this] { return step() == 160; }));
  EXPECT_EQ(run_->share_stack, 0);
  // The praise names what the day made, as the cash caption over the balance shows it.
  const double made = std::round((run_->balance - cash_before_trade) * 100) / 100;
  EXPECT_GT(made, 0) << "a day of bulls, traded";
  const std::string figure = "$" + GameNumbers::compact(made);
  EXPECT_EQ(run_->view.cash_title->get_text(), "+" + figure);
  ASSERT_TRUE(until([this] { return !layer().presenting() && layer().next_shown(); }));
  EXPECT_EQ(layer().tuto_desc_text->get_text(),
            format_text("SPLENDID!\nHONEST PAY, FOR HONEST WORK.\nYOU MADE [color=gold]" + figure +
                            "[/color], JUST LIKE THAT.",
                        KeywordScreen::Run));
  ASSERT_NO_FATAL_FAILURE(next_until(170));
  ASSERT_NO_FATAL_FAILURE(next());  // the day ends
  ASSERT_NO_FATAL_FAILURE(report_next());
  mouse_click(*run_->day_cycle->next_button);  // a double click opens one shop

  // The shop of day 1.
  ASSERT_TRUE(until([this] { return step() == 180 && shop(); }));
  ASSERT_NO_FATAL_FAILURE(expect_offers(
      {{"212", "2131", "203", "111", "1103", "1102"},
       {"CUB", "THE CONTROLLER", "BEAR: III", "BULLTRAP", "THE OPPORTUNIST", "THE GREEDY"},
       {"2002", "2026", "2049"},
       "3",
       "9"}));
  ASSERT_NO_FATAL_FAILURE(next_until(190));
  expect_rare_shop_refused();
  ASSERT_NO_FATAL_FAILURE(choose_cards());
  ASSERT_EQ(step(), 200);
  ASSERT_NO_FATAL_FAILURE(next_until(230));
  ASSERT_TRUE(until([this] { return !layer().presenting(); }));
  EXPECT_EQ(run_->tokens, TutorialSteps::LESSON_TOKENS);
  ASSERT_NO_FATAL_FAILURE(next());  // the shop is the player's
  EXPECT_FALSE(layer().is_visible());
  // The lesson's tokens buy the pack; with CONFIRM ACTIONS on, the first press only asks,
  // as the pack leaves no tokens.
  {
    run_->confirm_action = true;
    dayend_shop& s = *shop();
    eng::Button& pack = *s.view.real.perk_buy_button;
    ASSERT_NO_FATAL_FAILURE(click_when_usable(pack));
    EXPECT_EQ(run_->tokens, TutorialSteps::LESSON_TOKENS) << "the first press asks";
    EXPECT_TRUE(s.view.real.pack_highlight->is_visible());
    mouse_click(pack);
    EXPECT_EQ(run_->tokens, 0);
    EXPECT_TRUE(s.view.passives_panel->is_visible_in_tree()) << "the pack opens";
    EXPECT_TRUE(run_->view.start_day_button->is_disabled());
    ASSERT_NO_FATAL_FAILURE(click_when_usable(*s.view.real.skip_passive_button));
    EXPECT_FALSE(s.view.passives_panel->is_visible_in_tree());
    run_->confirm_action = false;
  }
  const std::string green = run_->card_hand->tuto_posi_dictkey;
  const std::string red = run_->card_hand->tuto_nega_dictkey;
  ASSERT_NO_FATAL_FAILURE(click_when_usable(*run_->view.start_day_button));

  // Day 2: the combo lengthened by a move.
  ASSERT_TRUE(until([this] { return step() == 240; }));
  EXPECT_EQ(hand_keys(), (std::vector<std::string>{"2", "6", "3", "1", "5", "11", "13", "4", green,
                                                    red}));
  ASSERT_NO_FATAL_FAILURE(next_until(310));
  ASSERT_NO_FATAL_FAILURE(click_when_usable(*run_->view.move_mode_button));
  std::vector<MySkillButton*> slots = run_->card_hand->hand_slots();
  const double tokens = run_->tokens;
  mouse_click(*slots[5]);
  mouse_click(*slots[7]);
  ASSERT_TRUE(until([this] { return step() == 320; }));
  EXPECT_EQ(run_->tokens, tokens) << "the day's first move is free";
  EXPECT_EQ(hand_keys()[5], "4");
  EXPECT_EQ(hand_keys()[7], "11");
  ASSERT_NO_FATAL_FAILURE(next_until(321));
  ASSERT_NO_FATAL_FAILURE(next());  // day 2 is the player's
  ASSERT_NO_FATAL_FAILURE(click_when_usable(*run_->view.deal_button));
  ASSERT_NO_FATAL_FAILURE(report_next());
  ASSERT_NO_FATAL_FAILURE(expect_offers(
      {{"212", "2103", "2102", "1104", "103", "2104"},
       {"CUB", "BOTTOM FISHER", "THE FEARFUL", "SURFER", "BULL: III", "THE POLICE"},
       {"2029", "2011", "2047"},
       "5",
       "4"}));
  expect_rare_shop_refused();
  ASSERT_NO_FATAL_FAILURE(choose_cards());
  ASSERT_NO_FATAL_FAILURE(click_when_usable(*run_->view.start_day_button));

  // Day 3: a bearish hand, skipped.
  ASSERT_TRUE(until([this] { return step() == 330; }));
  EXPECT_TRUE(layer().is_visible());
  ASSERT_NO_FATAL_FAILURE(next_until(371));
  ASSERT_NO_FATAL_FAILURE(next());  // the skip is the player's
  ASSERT_NO_FATAL_FAILURE(click_when_usable(*run_->view.skip_round_button));
  ASSERT_TRUE(until([this] { return step() == 372; }, 60.0));
  EXPECT_TRUE(layer().is_visible());
  EXPECT_FALSE(run_->day_cycle->next_button->is_visible_in_tree()) << "the report waits";
  ASSERT_NO_FATAL_FAILURE(next_until(440));
  ASSERT_TRUE(until([this] { return !layer().presenting(); }));
  EXPECT_TRUE(run_->view.deal_button->is_disabled()) << "the skipped hand is not played again";
  ASSERT_NO_FATAL_FAILURE(next());
  EXPECT_EQ(step(), 450);
  EXPECT_FALSE(run_->tutorial_enabled);
  EXPECT_TRUE(run_->can_save);
  EXPECT_FALSE(layer().is_visible());
  EXPECT_EQ(layer().highlighted_count(), 0u);
  // The day ends as any day does.
  ASSERT_NO_FATAL_FAILURE(report_next());

  // Each step came once, in the script's order: every hook fired its step once.
  std::vector<int> script;
  for (const TutorialRow& row : TutorialSteps::rows()) script.push_back(row.code);
  EXPECT_EQ(presented, script);
}

TEST_F(TutorialWalk, StepsReachedOutOfOrderMoveNothingOn) {
  MetaFile::save_global();
  RunOptions options;
  options.tutorial = true;
  start(options);
  ASSERT_EQ(step(), 10);
  // A press before Next is offered (a stray key during the reveal) changes nothing.
  layer().show_next(false);
  run_->_on_tutorial_next_button_pressed();
  EXPECT_EQ(step(), 10);

  // The move lesson with no hand dealt, and the card choice with no shop open: shown,
  // and Next goes nowhere, as these steps wait for the player.
  for (double out_of_order : {31.0, 19.0}) {
    SCOPED_TRACE(out_of_order);
    run_->tuto_current_step = out_of_order;
    advance(1.0);
    EXPECT_FALSE(layer().presenting());
    layer().show_next(true);
    run_->_on_tutorial_next_button_pressed();
    EXPECT_EQ(step(), TutorialSteps::code_of(out_of_order));
  }
  // A step the script does not have shows nothing and stays where it is.
  run_->tuto_current_step = 42;
  advance(1.0);
  layer().show_next(true);
  run_->_on_tutorial_next_button_pressed();
  EXPECT_EQ(step(), 420);
  // Leaving the lifted controls where they were is the presenter's to undo.
  layer().unhighlight_nodes();
  EXPECT_EQ(run_->view.hand_area->get_parent(), run_);
}

// A pad picked up during the lesson: only the layer takes the focus, Next first.
TEST_F(TutorialWalk, WithAPadTheLayersNextTakesTheFocus) {
  MetaFile::save_global();
  RunOptions options;
  options.tutorial = true;
  start(options);
  ASSERT_TRUE(until([this] { return layer().next_shown(); }));
  run_->controller.set_is_controller(true);
  EXPECT_TRUE(layer().tutorial_next_button->has_focus());
  EXPECT_EQ(run_->view.deal_button->get_focus_mode(), eng::Control::FOCUS_NONE)
      << "the desk under the cover takes no focus";
  // The next step shows Next at the end of its reveal, and it takes the focus again.
  mouse_click(*layer().tutorial_next_button);
  ASSERT_TRUE(until([this] { return step() == 20 && layer().next_shown(); }));
  EXPECT_TRUE(layer().tutorial_next_button->has_focus());
}

// The settings opened by their key during the lesson stand over its cover and take
// the clicks meant for them; a click beside them closes them and leaves the lesson as
// it was.
TEST_F(TutorialWalk, TheSettingsOpenedByKeyStandOverTheLesson) {
  MetaFile::save_global();
  RunOptions options;
  options.tutorial = true;
  start(options);
  ASSERT_TRUE(until([this] { return layer().next_shown(); }));
  const int lesson = step();
  pad("ControllerSettings");
  settings* panel = run_->settings_popup.settings_scene;
  ASSERT_NE(panel, nullptr);
  eng::Button& plus = *panel->volume_row(0).plus;
  EXPECT_EQ(gui_->control_at(centre_of(plus)), &plus) << "the panel is under the cover";
  const double volume = panel->volume_row(0).slider->get_value();
  mouse_click(plus);
  EXPECT_GT(panel->volume_row(0).slider->get_value(), volume);
  // Beside the panel, its own cover takes the click, not the lesson's.
  eng::Button* cover = run_->settings_popup.setting_coverer;
  EXPECT_EQ(gui_->control_at({40.0f, 540.0f}), cover);
  cover->pressed.emit();
  EXPECT_FALSE(run_->settings_popup.is_open());
  EXPECT_EQ(step(), lesson);
  EXPECT_TRUE(layer().next_shown());
}

// Two moves inside the lesson's last second each ask for the next step: it comes once.
TEST_F(TutorialWalk, TheMoveLessonMovesOnOnce) {
  MetaFile::save_global();
  RunOptions options;
  options.tutorial = true;
  start(options);
  run_->tuto_current_step = 31;
  run_->hand_modes.seams.next_tutorial_step();
  run_->hand_modes.seams.next_tutorial_step();
  EXPECT_EQ(step(), 320);
}

}  // namespace
}  // namespace qm
