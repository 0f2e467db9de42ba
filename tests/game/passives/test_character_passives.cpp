// VANTREL's passive QUILLMORE: three tokens for every combo, one passive step per copy,
// and a new VANTREL run showing it in its slot with its tooltip.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/catalogue/korean_wrap.h"
#include "game/passives/character_passives.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_functions.h"
#include "game/passives/passive_slots.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/day_play.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/tick_clock.h"

namespace qm {
namespace {

// Compared whole, with its markup and blank line, wherever setup_desc() is asked. The run test
// further down compares the same words after strip_bbcode(), so a change of wording has to be made
// in both places.
constexpr const char* QUILLMORE_TEXT =
    "[color=aqua][b]UNIQUE[/b][/color]\n\nEVERY TIME A COMBO IS TRIGGERED, +3 TOKENS.";

class QuillmoreTest : public ::testing::Test {
 protected:
  // PassiveEffects is one object shared by the whole process, so it is reset before the screen is
  // built; what an earlier test left in it would otherwise reach this one.
  void SetUp() override {
    eng::set_locale("en");
    PassiveEffects::instance().reset();
    run_ = std::make_unique<MainScreen>();
    // The screen only gets the address of the fixture's card. The guard test puts that same
    // address into applied_nodes to make the card count as served.
    run_->day_play->current_queue_skill = &card_;
    // The card play that resumes after the last step is the day's business, not this
    // passive's: count the hand-backs instead.
    run_->passive_slots().seams.play_next_skill2 = [this] { ++handed_back_; };
  }
  // Destroys the screen while the card it points to and the counter its seam writes to still
  // exist.
  void TearDown() override { run_.reset(); }

  // Runs every pending passive step as the clock would, one per firing.
  int run_steps() {
    int steps = 0;
    run_->tick_clock->is_play_queued = true;
    // The limit of 100 turns a queue that never empties into a wrong step count instead of a test
    // that hangs.
    while (run_->queued_passive_tick() > 0 && steps < 100) {
      run_->tick_clock->_on_new_day_timer_timeout();
      ++steps;
    }
    return steps;
  }

  MySkillButton card_;
  std::unique_ptr<MainScreen> run_;
  int handed_back_ = 0;
};

// Steps expected are copies times combos, and tokens are three times that: {3, 2} gives 6 steps
// and 18 tokens.
struct ComboCase {
  int copies;
  int combos;  // in one play, before the steps run
};

class QuillmoreCombos : public QuillmoreTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(QuillmoreCombos, EveryComboPaysThreeTokensPerCopyEachInItsOwnStep) {
  const ComboCase c = GetParam();
  MyPassiveButton* b = nullptr;
  for (int i = 0; i < c.copies; ++i) b = run_->add_new_passive_button(QUILLMORE_PASSIVE);
  // Stops the test for a case with no copies, because b is dereferenced at the end.
  ASSERT_NE(b, nullptr);
  const double before = run_->tokens;
  // The combos are emitted back to back before a single step runs, so this also checks that
  // pending steps add up instead of merging.
  for (int i = 0; i < c.combos; ++i) run_->signals.combo_triggered.emit();
  EXPECT_EQ(run_->tokens, before) << "nothing is paid inside the notice";
  EXPECT_EQ(run_steps(), c.copies * c.combos);
  EXPECT_EQ(handed_back_, c.copies * c.combos > 0 ? 1 : 0) << "the last step hands back once";
  EXPECT_EQ(run_->tokens, before + 3.0 * c.copies * c.combos);
  EXPECT_TRUE(b->applied_nodes.empty()) << "the card is never marked, so every combo counts";
  EXPECT_FALSE(b->queued_trigger);
}

INSTANTIATE_TEST_SUITE_P(Copies, QuillmoreCombos,
                         ::testing::Values(ComboCase{1, 1}, ComboCase{1, 2}, ComboCase{2, 1},
                                           ComboCase{3, 2}));

TEST_F(QuillmoreTest, TheGuardSkipsASleepingPassiveAndAServedCard) {
  // The second argument adds the passive asleep, and reset_passive_flags() below is what wakes it.
  MyPassiveButton* b = run_->add_new_passive_button(QUILLMORE_PASSIVE, true);
  run_->signals.combo_triggered.emit();
  EXPECT_EQ(run_->queued_passive_tick(), 0) << "asleep until the day reset";
  run_->passive_slots().reset_passive_flags();
  // Marked by hand, because this passive does not mark the card itself, as the combo test checks.
  b->applied_nodes.push_back(&card_);
  run_->signals.combo_triggered.emit();
  EXPECT_EQ(run_->queued_passive_tick(), 0) << "the card was served today";
  run_->signals.card_triggered.emit();
  run_->signals.five_row.emit();
  b->applied_nodes.clear();
  EXPECT_EQ(run_->queued_passive_tick(), 0) << "only combos count";
  // With the mark cleared the same card counts again: one copy and one combo leave one step
  // waiting.
  run_->signals.combo_triggered.emit();
  EXPECT_EQ(run_->queued_passive_tick(), 1);
}

TEST_F(QuillmoreTest, TokensArePaidThroughTheSetterThatKeepsThemANumber) {
  run_->add_new_passive_button(QUILLMORE_PASSIVE);
  int markers = 0;
  run_->position_fields.seams.has_current_queue_skill = [] { return true; };
  run_->position_fields.seams.event_pickers_setup = [&markers] { ++markers; };
  // Written straight to the field, past the setter. Adding 3 to NaN gives NaN again, so the first
  // payment ends at 0 and its three tokens are lost; the second starts from 0 and ends at 3.
  run_->tokens = std::numeric_limits<double>::quiet_NaN();
  run_->signals.combo_triggered.emit();
  run_steps();
  EXPECT_EQ(run_->tokens, 0) << "a count of no number is cleared, not carried on";
  EXPECT_EQ(markers, 1) << "the card markers follow the new count";
  run_->signals.combo_triggered.emit();
  run_steps();
  EXPECT_EQ(run_->tokens, 3);
}

TEST_F(QuillmoreTest, TheTextIsTheSameForTheCollectionAndTheSlot) {
  MyPassiveButton* b = run_->add_new_passive_button(QUILLMORE_PASSIVE);
  // Asked without a run or a button, as for the collection; the next call passes both, as for a
  // slot.
  EXPECT_EQ(PassiveEffects::instance().setup_desc(QUILLMORE_PASSIVE), QUILLMORE_TEXT);
  EXPECT_EQ(PassiveEffects::instance().setup_desc(QUILLMORE_PASSIVE, run_.get(), b),
            QUILLMORE_TEXT);
  EXPECT_EQ(PassiveDic::instance().setup_desc(QUILLMORE_PASSIVE), QUILLMORE_TEXT);
  EXPECT_EQ(b->tooltip_title(), "[b]QUILLMORE");
}

// ---- A new VANTREL run ----

class VantrelRunTest : public testing::RunScreenFixture {
 protected:
  VantrelRunTest() : RunScreenFixture(7) {}
  void SetUp() override {
    RunScreenFixture::SetUp();
    PassiveEffects::instance().reset();
  }
};

TEST_F(VantrelRunTest, TheStartingPassiveStandsInTheFirstSlotWithItsTooltip) {
  // Set before enter(), so that the run is built for this character.
  SaveNum::instance().current_char = 1;
  MainScreen* run = enter(Root::Bare);
  advance(3.2);
  ASSERT_TRUE(run->has_booted());

  std::vector<MyPassiveButton*> slots = run->passive_slots().grid_slots();
  // An ASSERT, because slots[0] and slots[1] are read below without a further check.
  ASSERT_GE(slots.size(), 2u);
  MyPassiveButton* quillmore = slots[0];
  EXPECT_EQ(quillmore->myindex, QUILLMORE_PASSIVE);
  EXPECT_EQ(quillmore->perk_count, 1);
  EXPECT_EQ(quillmore->thumbnail->get_texture_path(),
            PassiveDic::instance().item(QUILLMORE_PASSIVE).thumbnail);
  EXPECT_TRUE(
      quillmore->is_subscribed("combo_triggered", MyPassiveButton::Handler::reserve_passive));
  EXPECT_EQ(slots[1]->myindex, run->all_passive_indexes.at(1))
      << "the difficulty's modifier follows";

  quillmore->_on_mouse_entered();
  EXPECT_TRUE(quillmore->tooltip_shown());
  EXPECT_EQ(quillmore->name_label->get_text(), "[b]QUILLMORE");
  EXPECT_EQ(strip_bbcode(quillmore->desc_label->get_text()),
            "UNIQUE\n\nEVERY TIME A COMBO IS TRIGGERED, +3 TOKENS.");
  quillmore->_on_mouse_exited();
  // A quarter of a second in five frames, enough for the hover's scaling to run back.
  for (int i = 0; i < 5; ++i) tree_->advance(0.05);
  EXPECT_FLOAT_EQ(quillmore->get_scale().x, 1.0f) << "back to its size after the hover";
  EXPECT_EQ(run->passive_slots().passive_module_count->get_text(), "[right]ADVISOR SLOTS:  2/999");
}

}  // namespace
}  // namespace qm
