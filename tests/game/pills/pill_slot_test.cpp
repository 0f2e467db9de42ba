// The pill slot on a real run screen: its tooltip, the USE and SELL menu (one open at a
// time), the quick sale, the use order, the gamepad path, and where emptied slots go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/base_button.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/hbox_container.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/pills/pill_dic.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"

namespace qm {
namespace {

// Plays on a booted run screen with mouse, pad and seam calls, then checks the slots, the tokens
// and the row's list of held ids. Tests fill the row through add and keep the slot it returns,
// acting on that slot's picture and buttons. Positions are read separately, through slot_at and
// row_ids, because a slot moves within the row when it is filled or emptied. Waits are simulated
// time, and some checks depend on their length.
class PillSlotTest : public testing::RunScreenFixture {
 protected:
  // The base fixture comes first, then the boot, then the open day; row_ can only be read once the
  // run exists. A fatal failure here makes gtest skip the test body, so no test runs with row_
  // unset.
  void SetUp() override {
    RunScreenFixture::SetUp();
    boot(1);
    ASSERT_NO_FATAL_FAILURE(open_first_day(0.1, 2.5));
    row_ = run_->pill_row;
  }
  // Index 0 is the first child of the row, where the empty slots gather. The cast is unchecked, so
  // the box may hold nothing but pill nodes.
  pill* slot_at(int i) { return static_cast<pill*>(row_->pill_hbox->get_child(i)); }
  pill* add(int id) { return row_->add_new_pill(id); }
  // Events are pushed by hand, so both forms are sent for press and release: the raw button event
  // and the "right_click" action. The pointer moves first, so the control is already hovered when
  // the press arrives.
  void right_click(const eng::Control& c) {
    mouse_to(c);
    for (bool down : {true, false}) {
      eng::InputEvent e;
      e.kind = eng::InputEvent::Kind::MouseButton;
      e.button_index = 3;
      e.pressed = down;
      e.position = centre_of(c);
      push(e);
      eng::InputEvent a;
      a.kind = eng::InputEvent::Kind::Action;
      a.action = "right_click";
      a.pressed = down;
      push(a);
    }
    advance(0.02);
  }
  // Ids in display order, an empty slot giving NO_PILL; all_pill_indexes, by contrast, lists only
  // the pills held.
  std::vector<int> row_ids() {
    std::vector<int> ids;
    for (eng::Node* n : row_->pill_hbox->get_children()) ids.push_back(static_cast<pill*>(n)->myindex);
    return ids;
  }

  PillRow* row_ = nullptr;
};

TEST_F(PillSlotTest, HoverShowsTheNameAndDescriptionAndGrowsTheSlot) {
  pill* slot = add(7);
  mouse_to(*slot->pill_image);
  advance(0.2);
  EXPECT_TRUE(slot->mousein);
  EXPECT_TRUE(slot->tooltip_shown());
  EXPECT_EQ(static_cast<eng::ColorRect*>(slot->pill_tooltip)->color.a, 1.0f)
      << "the hand-mode buttons above the row never show through";
  EXPECT_EQ(slot->pill_tooltip_name->get_text(), "[b]COCKTAIL");
  // The description, its game terms coloured for the run screen.
  EXPECT_NE(slot->pill_tooltip_desc->get_text().find("EMPTY [color=gold]PILL[/color] SLOTS"),
            std::string::npos);
  EXPECT_FLOAT_EQ(slot->get_scale().x, pill::HOVER_SCALE);
  // The frame follows the text with 18 to spare: a content height of 60 needs a frame of 78.
  EXPECT_EQ(slot->pill_desc_tooltip_frame->get_size().y,
            slot->pill_tooltip_desc->get_content_height() + 18);

  mouse_to(*run_->view.start_day_button);
  advance(0.2);
  EXPECT_FALSE(slot->tooltip_shown());
  EXPECT_FLOAT_EQ(slot->get_scale().x, 1.0f);
}

TEST_F(PillSlotTest, AClickOpensOneMenuAtATimeWithUseByItsTest) {
  pill* a = add(8);  // usable whenever no pill acts
  pill* b = add(6);  // only in the shop's card choice
  // Set before the menu opens, so the label has the price to show: 3 reads as "SELL (+3)".
  row_->pill_sell_price = 3;
  mouse_click(*a->pill_image);
  ASSERT_TRUE(a->menu_open());
  EXPECT_FALSE(a->tooltip_shown());
  EXPECT_FALSE(a->use_button->is_disabled());
  EXPECT_EQ(a->sell_button->get_text(), "SELL (+3)");

  mouse_click(*b->pill_image);
  EXPECT_FALSE(a->menu_open()) << "another slot's menu closes";
  ASSERT_TRUE(b->menu_open());
  EXPECT_TRUE(b->use_button->is_disabled());
  EXPECT_FALSE(b->sell_button->is_disabled()) << "a pill that cannot be used can be sold";

  mouse_click(*b->pill_image);
  EXPECT_FALSE(b->menu_open()) << "a second click closes it";
  // Opened again, or the click elsewhere would have no open menu to close and the check would
  // prove nothing.
  mouse_click(*b->pill_image);
  mouse_click(*run_->view.start_day_button);
  EXPECT_FALSE(b->menu_open()) << "a click elsewhere closes it";
}

TEST_F(PillSlotTest, DisablingTheSlotsClosesTheirMenusAndKeepsThemShut) {
  pill* slot = add(8);
  mouse_click(*slot->pill_image);
  ASSERT_TRUE(slot->menu_open());
  row_->set_slots_disabled(true);  // a pill acting, the game's end
  EXPECT_FALSE(slot->menu_open());
  mouse_click(*slot->pill_image);
  EXPECT_FALSE(slot->menu_open());
  row_->set_slots_disabled(false);
  // Enabling must not reopen the menu by itself: this click would then shut it and the check below
  // would fail.
  mouse_click(*slot->pill_image);
  EXPECT_TRUE(slot->menu_open());
}

TEST_F(PillSlotTest, SellingPaysThePriceAndPutsTheEmptySlotFirst) {
  // Three slots for three pills, two of them with the same id, and the middle one is sold.
  row_->set_max_pill(3);
  add(4);
  pill* b = add(4);
  add(9);
  run_->position_fields.set_tokens(5);
  mouse_click(*b->pill_image);
  mouse_click(*b->sell_button);
  // 5 tokens and a sale price of 2, the row's price being left alone, make 7.
  EXPECT_DOUBLE_EQ(run_->tokens, 7);
  // The row goes from 4, 4, 9 to empty, 4, 9: the sold slot moves from the middle to the front and
  // the others keep their order.
  EXPECT_EQ(row_ids(), (std::vector<int>{pill::NO_PILL, 4, 9}));
  EXPECT_EQ(row_->all_pill_indexes, (std::vector<int>{4, 9})) << "one entry of the id left";
}

TEST_F(PillSlotTest, ARightClickSellsAtOnceUnlessTheSlotIsEmptyOrDisabled) {
  pill* slot = add(3);
  run_->position_fields.set_tokens(0);
  slot->is_disabled = true;
  right_click(*slot->pill_image);
  EXPECT_TRUE(slot->has_pill());
  right_click(*slot_at(0)->pill_image);  // the empty slot
  EXPECT_DOUBLE_EQ(run_->tokens, 0);

  slot->is_disabled = false;
  right_click(*slot->pill_image);
  EXPECT_FALSE(slot->has_pill());
  EXPECT_FALSE(slot->menu_open());
  EXPECT_DOUBLE_EQ(run_->tokens, PillRow::DEFAULT_SELL_PRICE);
}

TEST_F(PillSlotTest, UseAnnouncesOnceEmptiesTheSlotThenStartsTheEffect) {
  pill* slot = add(8);
  int used = 0;
  bool held_when_announced = false;
  // The lambda looks at the slot while the signal runs, which shows that the announcement comes
  // before the slot is emptied. It stays connected, so the sale at the end would be counted too.
  run_->signals.pill_used.connect([&] {
    ++used;
    held_when_announced = slot->has_pill();
  });
  mouse_click(*slot->pill_image);
  mouse_click(*slot->use_button);
  EXPECT_EQ(used, 1);
  EXPECT_TRUE(held_when_announced);
  EXPECT_FALSE(slot->has_pill());
  EXPECT_EQ(slot->last_index, 8);
  EXPECT_EQ(slot_at(0), slot) << "the emptied slot stands first";
  // Short enough to catch the effect still running: the lock is held after 0.2 s, and the
  // multiplier and the release are checked 0.5 s later.
  advance(0.2);
  EXPECT_FLOAT_EQ(slot->get_scale().x, 1.0f) << "and back to rest";
  EXPECT_TRUE(row_->all_pill_indexes.empty());
  EXPECT_TRUE(run_->on_pill) << "the effect holds the pill lock";
  advance(0.5);
  EXPECT_DOUBLE_EQ(run_->card_run.card_modif_mult(), 1.01);
  EXPECT_FALSE(run_->on_pill);

  add(3);
  mouse_click(*slot_at(1)->pill_image);
  mouse_click(*slot_at(1)->sell_button);
  EXPECT_EQ(used, 1) << "a sale announces nothing";
}

TEST_F(PillSlotTest, TheGamepadOpensTheMenuOnUseAndCancelsWithoutSelling) {
  pill* slot = add(8);
  pad("ControllerPill");
  ASSERT_TRUE(slot->focus_button->has_focus()) << "the pill action focuses the last slot";
  EXPECT_TRUE(slot->tooltip_shown());
  pad("ui_accept");
  ASSERT_TRUE(slot->menu_open());
  EXPECT_TRUE(slot->use_button->has_focus());
  pad("ControllerCancel");
  EXPECT_FALSE(slot->menu_open());
  EXPECT_TRUE(slot->has_pill()) << "the picture had lost the focus";

  // The same pad button sells now, because the focus is back on the picture instead of the USE
  // button.
  slot->focus_button->grab_focus();
  pad("ControllerCancel");
  EXPECT_FALSE(slot->has_pill()) << "cancel on a focused pill sells it";
}

TEST_F(PillSlotTest, MoreSlotsComeFirstAndANewPillTakesTheFirstFreeOne) {
  add(3);
  add(4);
  // From two slots to four: the two new ones go in front and the held pills keep their order.
  row_->set_max_pill(4);
  EXPECT_EQ(row_ids(), (std::vector<int>{pill::NO_PILL, pill::NO_PILL, 3, 4}));
  add(5);
  EXPECT_EQ(row_ids(), (std::vector<int>{pill::NO_PILL, 3, 4, 5}));
  for (pill* s : row_->all_pill_buttons) EXPECT_EQ(s->mainscreen, run_);
}

// EVERGREENING's wipe, as the cards reach it: every pill gone, the emptied slots locked
// until the day's play ends, one more free slot in front.
TEST_F(PillSlotTest, AWipeEmptiesAndLocksEverySlotThenAddsAFreeOne) {
  add(3);
  add(4);
  ASSERT_TRUE(run_->card_run.seams.wipe_pills);
  run_->card_run.seams.wipe_pills();
  EXPECT_EQ(row_ids(), (std::vector<int>{pill::NO_PILL, pill::NO_PILL, pill::NO_PILL}));
  EXPECT_TRUE(row_->all_pill_indexes.empty());
  EXPECT_EQ(row_->max_pill(), 3);
  EXPECT_FALSE(slot_at(0)->is_disabled) << "the new slot";
  EXPECT_TRUE(slot_at(1)->is_disabled);
  EXPECT_TRUE(slot_at(2)->is_disabled);
  // Slots 1 and 2 are empty too but locked, so the pill has to go to slot 0.
  EXPECT_NE(add(5), nullptr) << "a pill still finds the free slot";
}

}  // namespace
}  // namespace qm
