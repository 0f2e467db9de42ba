// The deck viewer on a booted run screen: its three piles in their order, the pages and
// the expand mode, the dimming of the whole deck, the shop's target mode, the controller
// and that looking at the deck changes nothing of the run.

#include "game/turn/deck_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/core/main_screen.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/card_hand.h"
#include "game/turn/card_thumb_button.h"
#include "game/turn/deck_display.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;
using View = DeckViewer::View;

Json entry(int id, double stack = 0, int level = 0) {
  return CardHand::deck_entry(id, stack, Json::object(), level);
}

std::vector<std::string> keys_of(const std::vector<MySkillButton*>& cards) {
  std::vector<std::string> keys;
  for (const MySkillButton* c : cards) keys.push_back(c->mydictkey);
  return keys;
}

struct DeckViewerTest : testing::RunScreenFixture {
  void SetUp() override {
    RunScreenFixture::SetUp();
    boot(1);
    // A deck of five: two in the draw pile, two discarded, one in the hand.
    run_->full_deck = Json::object();
    run_->full_deck["k201"] = entry(201);
    run_->full_deck["k101a"] = entry(101);
    run_->full_deck["k2106"] = entry(2106);
    run_->full_deck["k102"] = entry(102, 0, 1);
    run_->full_deck["k101b"] = entry(101, 3);
    run_->current_remaining_deck = Json::object();
    run_->current_remaining_deck["k2106"] = run_->full_deck["k2106"];
    run_->current_remaining_deck["k101b"] = run_->full_deck["k101b"];
    run_->current_trash_deck = Json::object();
    run_->current_trash_deck["k201"] = run_->full_deck["k201"];
    run_->current_trash_deck["k102"] = run_->full_deck["k102"];
  }
  DeckViewer& viewer() { return run_->deck_viewer; }
  deckdis* open_one() { return viewer().viewer(); }
  // A pile of `n` bull cards with ascending ids, so the grid keeps the pile's order.
  void fill_full_deck(int n) {
    run_->full_deck = Json::object();
    for (int i = 0; i < n; ++i) run_->full_deck["k" + std::to_string(1000 + i)] = entry(101);
    run_->current_remaining_deck = run_->full_deck;
  }
};

TEST_F(DeckViewerTest, EachPileInTypeThenIdOrderWithItsTitleAndButtons) {
  struct Case {
    eng::Button* RunScreenView::*deck_button;
    View view;
    const char* title;
    std::vector<std::string> keys;
  };
  // Bull (0) before bear (1) before system (2); the two BULL: I in pile order.
  const std::vector<Case> cases = {
      {&RunScreenView::all_cards_button, View::Full, "FULL DECK",
       {"k101a", "k101b", "k102", "k201", "k2106"}},
      {&RunScreenView::remaining_cards_button, View::Remaining, "REMAINING", {"k101b", "k2106"}},
      {&RunScreenView::discard_cards_button, View::Discard, "DISCARDED", {"k102", "k201"}},
  };
  for (const Case& c : cases) {
    (run_->view.*c.deck_button)->pressed.emit();
    deckdis* shown = open_one();
    ASSERT_NE(shown, nullptr) << c.title;
    EXPECT_EQ(shown->view(), c.view);
    EXPECT_EQ(shown->deck_name->get_text(), c.title);
    EXPECT_EQ(keys_of(shown->cards()), c.keys) << c.title;
    EXPECT_EQ(shown->shown_cards().size(), c.keys.size());
    EXPECT_EQ(shown->page_num_text->get_text(), "[center]1/1");
    EXPECT_TRUE(shown->next_page_button->is_disabled());
    EXPECT_TRUE(shown->prev_page_button->is_disabled());
    EXPECT_EQ(shown->full_deck_button->is_disabled(), c.view == View::Full);
    EXPECT_EQ(shown->remaining_button->is_disabled(), c.view == View::Remaining);
    EXPECT_EQ(shown->discarded_button->is_disabled(), c.view == View::Discard);
    // The thumbnail is the lowest card id of the pile.
    EXPECT_EQ(shown->card_thumb_button_0->myindex, c.view == View::Discard ? 102 : 101);
    for (const MySkillButton* card : shown->cards()) {
      EXPECT_TRUE(card->view_only);
      EXPECT_EQ(card->hand(), nullptr) << "a copy has no hand to write back to";
    }
    const MySkillButton* k102 = nullptr;
    for (const MySkillButton* card : shown->cards())
      if (card->mydictkey == "k102") k102 = card;
    if (k102) {
      EXPECT_EQ(k102->level, 1);
    }
    // The mode buttons are off while the viewer is open.
    EXPECT_TRUE(run_->view.move_mode_button->is_disabled());
    // Pressing the deck button again closes it; it is gone by the end of the frame.
    (run_->view.*c.deck_button)->pressed.emit();
    EXPECT_FALSE(viewer().is_open());
    advance(0.05);
    EXPECT_EQ(viewer().deck_display_holder->get_child_count(), 0u);
  }
}

TEST_F(DeckViewerTest, TheWholeDeckDimsWhatIsNotInTheDrawPileOrOnceItIsSpentTheDiscards) {
  auto brightness = [&] {
    std::vector<std::string> bright;
    for (const MySkillButton* card : open_one()->cards())
      if (card->get_modulate().r == 1.0f) {
        bright.push_back(card->mydictkey);
      } else {
        EXPECT_FLOAT_EQ(card->get_modulate().r, deckdis::DIMMED);
      }
    return bright;
  };
  viewer().open(View::Full);
  EXPECT_EQ(brightness(), (std::vector<std::string>{"k101b", "k2106"}));
  viewer().close();
  run_->current_remaining_deck = Json::object();
  viewer().open(View::Full);
  EXPECT_EQ(brightness(), (std::vector<std::string>{"k102", "k201"}));
}

TEST_F(DeckViewerTest, AnEmptyPileShowsItsNoticeAndNoGridNorThumbnail) {
  run_->current_trash_deck = Json::object();
  viewer().open(View::Discard);
  deckdis* shown = open_one();
  EXPECT_TRUE(shown->cards().empty());
  EXPECT_TRUE(shown->deck_info->is_visible());
  EXPECT_FALSE(shown->card_scroll->is_visible());
  EXPECT_EQ(shown->card_thumb_0->get_texture_path(), "");
  // Switching to a full pile in place brings the grid back.
  shown->change_to_full();
  EXPECT_FALSE(shown->deck_info->is_visible());
  EXPECT_TRUE(shown->card_scroll->is_visible());
  EXPECT_EQ(shown->cards().size(), 5u);
}

TEST_F(DeckViewerTest, FortyFiveCardsTurnOverThreePagesAndExpandToEveryRow) {
  fill_full_deck(45);
  viewer().open(View::Full);
  deckdis* shown = open_one();
  auto shown_keys = [&] { return keys_of(shown->shown_cards()); };
  auto keys_from = [&](int from, int count) {
    std::vector<std::string> keys;
    for (int i = from; i < from + count; ++i) keys.push_back("k" + std::to_string(1000 + i));
    return keys;
  };
  EXPECT_EQ(shown->page_num_text->get_text(), "[center]1/3");
  EXPECT_EQ(shown_keys(), keys_from(0, 20));
  shown->_on_next_page_button_pressed();
  EXPECT_EQ(shown_keys(), keys_from(20, 20));
  EXPECT_EQ(shown->page_num_text->get_text(), "[center]2/3");
  EXPECT_FALSE(shown->prev_page_button->is_disabled());
  shown->_on_next_page_button_pressed();
  EXPECT_EQ(shown_keys(), keys_from(40, 5));
  EXPECT_TRUE(shown->next_page_button->is_disabled());
  shown->_on_next_page_button_pressed();  // past the end: nothing
  EXPECT_EQ(shown->current_page(), 3);
  shown->_on_prev_page_button_pressed();
  EXPECT_EQ(shown_keys(), keys_from(20, 20));

  // Three more rows: 25 cards past the first two rows.
  shown->_on_expand_button_pressed();
  advance(0.3);
  const float grown = deckdis::FRAME_HEIGHT + 3 * deckdis::ROW_HEIGHT;
  EXPECT_FLOAT_EQ(shown->deck_display_frame->get_size().y, grown);
  EXPECT_FLOAT_EQ(shown->color_rect->get_size().y, deckdis::BACKDROP_HEIGHT + 3 * deckdis::ROW_HEIGHT);
  EXPECT_EQ(shown->shown_cards().size(), 45u);
  EXPECT_TRUE(shown->unexpand_arrow->is_visible());
  EXPECT_FALSE(shown->expand_arrow->is_visible());
  shown->_on_unexpand_button_pressed();
  advance(0.3);
  EXPECT_FLOAT_EQ(shown->deck_display_frame->get_size().y, deckdis::FRAME_HEIGHT);
  EXPECT_EQ(shown_keys(), keys_from(0, 20));
  EXPECT_TRUE(shown->expand_arrow->is_visible());
}

TEST_F(DeckViewerTest, TwentyCardsAreOnePageThatDoesNotExpand) {
  fill_full_deck(20);
  viewer().open(View::Full);
  deckdis* shown = open_one();
  EXPECT_EQ(shown->page_num_text->get_text(), "[center]1/1");
  EXPECT_TRUE(shown->next_page_button->is_disabled());
  EXPECT_FALSE(shown->expand_arrow->is_visible());
  shown->_on_expand_button_pressed();
  advance(0.3);
  EXPECT_FALSE(shown->expanded());
  EXPECT_FLOAT_EQ(shown->deck_display_frame->get_size().y, deckdis::FRAME_HEIGHT);
}

// The copies build their tooltips when first hovered: the big-tooltips scale the viewer
// gave them before is the one a tooltip built afterwards shows, and one built already
// follows a later change at once.
TEST_F(DeckViewerTest, TheTooltipScaleReachesCopiesWhateverTheirTooltipsExist) {
  fill_full_deck(20);
  viewer().open(View::Full);
  deckdis* shown = open_one();
  advance(0.3);
  MySkillButton* first = shown->cards().front();
  MySkillButton* last = shown->cards().back();
  ASSERT_FALSE(first->has_tooltip_parts());
  shown->set_all_scales(true);
  last->_on_mouse_entered();
  EXPECT_FLOAT_EQ(last->skill_tooltip->get_scale().x, deckdis::BIG_TOOLTIP_SCALE);
  shown->set_all_scales(false);
  EXPECT_FLOAT_EQ(last->skill_tooltip->get_scale().x, 1.0f);
  first->_on_mouse_entered();
  EXPECT_FLOAT_EQ(first->skill_tooltip->get_scale().x, 1.0f);
}

// The grid scrolls in a clipped view: a card's tooltip, which stands to its right and
// runs below it, is drawn whole even on the bottom row, description included.
TEST_F(DeckViewerTest, ACardsTooltipIsNotCutByTheGridsEdge) {
  fill_full_deck(20);
  viewer().open(View::Full);
  deckdis* shown = open_one();
  advance(0.3);
  MySkillButton* last = shown->cards().back();
  last->_on_mouse_entered();
  ASSERT_TRUE(last->skill_tooltip->is_visible_in_tree());
  bool found = false;
  for (const eng::CanvasItem& item : eng::collect_canvas(*shown)) {
    if (item.control != last->desc_tooltip_frame) continue;
    found = true;
    const eng::Rect2 drawn{item.transform.offset,
                           item.control->get_size() * item.transform.scale};
    if (item.clip) {
      EXPECT_EQ(item.clip->intersection(drawn), drawn);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(DeckViewerTest, CyclingBackFromPageTwoOpensTheDiscardsOnPageOneInPlace) {
  fill_full_deck(25);
  run_->current_trash_deck = Json::object();
  run_->current_trash_deck["t"] = entry(201);
  run_->view.all_cards_button->pressed.emit();
  deckdis* shown = open_one();
  shown->_on_next_page_button_pressed();
  run_->view.view_deck_prev_button->pressed.emit();
  EXPECT_EQ(open_one(), shown) << "switched in place";
  EXPECT_EQ(shown->view(), View::Discard);
  EXPECT_EQ(shown->current_page(), 1);
  EXPECT_EQ(keys_of(shown->cards()), (std::vector<std::string>{"t"}));
  EXPECT_TRUE(run_->view.discard_cards_button->is_visible());
  EXPECT_FALSE(run_->view.all_cards_button->is_visible());
  // The viewer's own buttons reopen it on another pile after a short wait.
  shown->full_deck_button->pressed.emit();
  EXPECT_FALSE(viewer().is_open());
  advance(0.1);
  ASSERT_TRUE(viewer().is_open());
  EXPECT_NE(open_one(), shown);
  EXPECT_EQ(open_one()->view(), View::Full);
}

TEST_F(DeckViewerTest, LookingAtTheDeckChangesNothingOfTheRun) {
  // FANATICS (1152) resets its streak when drawn: a copy in the viewer must not. It
  // stays out of the draw pile, so the hand dealt here never draws it for real.
  run_->full_deck["k1152"] = entry(1152, 5);
  run_->card_hand->starting_hand();
  advance(0.5);
  const Json full = run_->full_deck, remaining = run_->current_remaining_deck,
             trash = run_->current_trash_deck, hand = run_->current_hand;
  const double tokens = run_->tokens, balance = run_->balance;
  for (View view : {View::Full, View::Remaining, View::Discard}) {
    viewer().open(view);
    deckdis* shown = open_one();
    for (MySkillButton* card : shown->cards()) {
      card->_on_mouse_entered();
      card->_on_mouse_exited();
    }
    shown->card_thumb_button_0->_on_mouse_entered();
    shown->card_thumb_button_0->_on_mouse_exited();
    shown->_on_next_page_button_pressed();
    shown->close_button->pressed.emit();
    advance(0.2);
  }
  EXPECT_EQ(run_->full_deck, full);
  EXPECT_EQ(run_->current_remaining_deck, remaining);
  EXPECT_EQ(run_->current_trash_deck, trash);
  EXPECT_EQ(run_->current_hand, hand);
  EXPECT_EQ(run_->tokens, tokens);
  EXPECT_EQ(run_->balance, balance);
  EXPECT_EQ(run_->full_deck["k1152"]["stack"], 5);
}

TEST_F(DeckViewerTest, ClosingGivesTheModeButtonsBackUnlessTheRunIsArchived) {
  for (bool archived : {false, true}) {
    run_->is_archived = archived;
    run_->view.move_mode_button->set_disabled(false);
    run_->hand_modes.set_hand_mode_move(true);
    viewer().open(View::Full);
    EXPECT_TRUE(run_->hand_modes.hand_mode_norm()) << "the hand is held in its normal mode";
    viewer().close();
    advance(0.05);
    for (eng::Button* b : {run_->view.move_mode_button, run_->view.remove_mode_button})
      EXPECT_EQ(b->is_disabled(), archived);
  }
}

TEST_F(DeckViewerTest, TheShopsSlotOpensTheDeckInTargetModeAndTheChosenCardFillsTheTarget) {
  auto* target = run_->add_child_new<MySkillButton>("ShopTarget");
  target->shop_mode = true;
  target->set_mainscreen(run_);
  viewer().set_edit_target_skill(target);
  MySkillButton* chosen = nullptr;
  viewer().target_chosen.connect(run_, [&](MySkillButton& card) { chosen = &card; });
  const Json full = run_->full_deck;

  target->pressed.emit();  // the shop's slot
  deckdis* shown = open_one();
  ASSERT_NE(shown, nullptr);
  for (MySkillButton* card : shown->cards()) EXPECT_TRUE(card->target_select_mode);
  auto copy_of = [&](const std::string& key) -> MySkillButton* {
    for (MySkillButton* card : shown->cards())
      if (card->mydictkey == key) return card;
    return nullptr;
  };
  // LIMIT ORDER (2106) can't be taken: nothing changes.
  copy_of("k2106")->pressed.emit();
  EXPECT_TRUE(viewer().is_open());
  EXPECT_EQ(chosen, nullptr);
  EXPECT_FALSE(target->has_card());

  copy_of("k101b")->pressed.emit();
  EXPECT_EQ(chosen, target);
  EXPECT_EQ(target->mydictkey, "k101b");
  EXPECT_EQ(target->myindex, 101);
  EXPECT_EQ(target->stack, 3);
  EXPECT_FALSE(viewer().is_open());
  EXPECT_EQ(run_->full_deck, full);
  // The remaining and discard views never take a target.
  viewer().open(View::Remaining, true);
  for (MySkillButton* card : open_one()->cards()) EXPECT_FALSE(card->target_select_mode);
}

// A copy an earlier view left is taken back for the next one (the shop opens the viewer
// every night): it must show and act as a copy built new, whatever the earlier view made
// of it (dimmed, in target mode, big tooltips, a card with a stack), and one that was
// hovered is not taken back at all.
TEST_F(DeckViewerTest, ACopyKeptFromAnEarlierViewShowsAndActsAsANewOne) {
  run_->full_deck["k1104"] = entry(1104, -2);  // SURFER below 0: its flipped picture
  run_->current_remaining_deck = Json::object();
  run_->current_remaining_deck["k201"] = run_->full_deck["k201"];
  run_->current_remaining_deck["k102"] = run_->full_deck["k102"];
  run_->current_remaining_deck["k101a"] = run_->full_deck["k101a"];
  viewer().open(View::Full, true);
  advance(0.05);
  std::vector<const MySkillButton*> earlier;
  for (const MySkillButton* card : open_one()->cards()) earlier.push_back(card);
  open_one()->set_all_scales(true);
  MySkillButton* hovered = nullptr;
  for (MySkillButton* card : open_one()->cards())
    if (card->mydictkey == "k201") hovered = card;
  ASSERT_NE(hovered, nullptr);
  hovered->_on_mouse_entered();
  viewer().close();
  advance(0.05);

  // The same pile built by a viewer with nothing kept, beside the one built from kept copies.
  viewer().open(View::Remaining);
  advance(0.3);
  auto* fresh = run_->add_child_new<deckdis>();
  fresh->set_main_screen(run_);
  fresh->setup_remain();
  advance(0.3);
  const std::vector<MySkillButton*> kept = open_one()->cards();
  const std::vector<MySkillButton*> made = fresh->cards();
  ASSERT_EQ(kept.size(), 3u);
  ASSERT_EQ(made.size(), kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const MySkillButton& a = *kept[i];
    const MySkillButton& b = *made[i];
    SCOPED_TRACE(b.mydictkey);
    EXPECT_NE(std::find(earlier.begin(), earlier.end(), &a), earlier.end())
        << "the view takes the copies the earlier one left";
    EXPECT_NE(&a, hovered) << "a hovered copy is not taken back";
    EXPECT_EQ(a.get_name(), b.get_name());
    EXPECT_EQ(a.mydictkey, b.mydictkey);
    EXPECT_EQ(a.myindex, b.myindex);
    EXPECT_EQ(a.tags, b.tags);
    EXPECT_EQ(a.stack, b.stack);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.brand, b.brand);
    EXPECT_EQ(a.mycolor, b.mycolor);
    EXPECT_EQ(a.thumbnail, b.thumbnail);
    EXPECT_EQ(a.skill_thumbnail->get_texture_path(), b.skill_thumbnail->get_texture_path());
    EXPECT_EQ(a.price_modifier_mult, b.price_modifier_mult);
    EXPECT_EQ(a.target_select_mode, b.target_select_mode);
    EXPECT_EQ(a.already_drawn, b.already_drawn);
    EXPECT_EQ(a.mainscreen(), b.mainscreen());
    EXPECT_EQ(a.get_modulate(), b.get_modulate());
    EXPECT_EQ(a.is_visible(), b.is_visible());
    EXPECT_EQ(a.get_focus_mode(), b.get_focus_mode());
    EXPECT_EQ(a.get_scale(), b.get_scale());
    EXPECT_EQ(a.get_z_index(), b.get_z_index());
    EXPECT_EQ(a.get_position(), b.get_position());
    EXPECT_EQ(a.get_size(), b.get_size());
    EXPECT_EQ(a.has_tooltip_parts(), b.has_tooltip_parts());
    EXPECT_EQ(a.stack_display->is_visible(), b.stack_display->is_visible());
    EXPECT_EQ(a.stack_display->get_text(), b.stack_display->get_text());
    EXPECT_EQ(a.level_display->is_visible(), b.level_display->is_visible());
    EXPECT_EQ(a.level_display->get_text(), b.level_display->get_text());
  }
  // Hovered, a kept copy's tooltip has the scale of a new copy's, not the earlier view's.
  kept.front()->_on_mouse_entered();
  made.front()->_on_mouse_entered();
  EXPECT_EQ(kept.front()->skill_tooltip->get_scale(), made.front()->skill_tooltip->get_scale());
  EXPECT_EQ(kept.front()->skill_tooltip->get_position(), made.front()->skill_tooltip->get_position());
  // Pressed, it takes no target: that was the earlier view's mode.
  MySkillButton* chosen = nullptr;
  viewer().target_chosen.connect(run_, [&](MySkillButton& card) { chosen = &card; });
  kept.front()->pressed.emit();
  EXPECT_EQ(chosen, nullptr);
  EXPECT_TRUE(viewer().is_open());
}

TEST_F(DeckViewerTest, APadFocusesTheFirstCardCancelClosesAndTheShouldersCycle) {
  run_->controller.set_is_controller(true);
  viewer().open(View::Full);
  deckdis* shown = open_one();
  EXPECT_EQ(gui_->get_focus_owner(), shown->cards().front());
  EXPECT_EQ(shown->close_button->get_focus_mode(), eng::Control::FOCUS_ALL);
  pad("ControllerAltNext");
  EXPECT_EQ(shown->view(), View::Remaining);
  pad("ControllerAltPrev");
  EXPECT_EQ(shown->view(), View::Full);
  // The settings panel goes first, then the viewer.
  run_->settings_popup._on_settings_button_pressed();
  pad("ControllerCancel");
  EXPECT_FALSE(run_->settings_popup.is_open());
  EXPECT_TRUE(viewer().is_open());
  pad("ControllerCancel");
  EXPECT_FALSE(viewer().is_open());
}

TEST_F(DeckViewerTest, ATradeActionClosesTheViewer) {
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.0, 1.0));
  open_desk();
  viewer().open(View::Full);
  run_->view.deal_button->pressed.emit();
  EXPECT_FALSE(viewer().is_open());
}

}  // namespace
}  // namespace qm
