// The card's hover: the tooltip's lines (title, cost line, description, types), its
// size and place, the growth, the held-passive icons and the hand mode's mark and cost.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/io/translation.h"
#include "engine/text/font_library.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/hbox_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/catalogue/item_dic.h"
#include "game/catalogue/keyword_colors.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"
#include "game/passives/passive_dic.h"
#include "game/support/hand_cards.h"
#include "game/support/text_theme.h"
#include "game/turn/card_hand.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// Card numbers dealt by the tests. BULL is also the default index of a RowCard, so the cards of a
// row are copies of one another unless the row says otherwise.
constexpr int BULL = 101;
constexpr int BEAR = 201;
constexpr int FILLER = 1000;

// A hand of the test's own catalogue under a GUI root with fonts, read by a run screen
// that is not started.
struct TooltipFixture : ::testing::Test {
  void SetUp() override {
    // The expected texts below are English, so the locale is fixed before any card writes its
    // tooltip.
    eng::set_locale("en");
    gui_ = tree_.get_root()->add_child_new<eng::GuiRoot>();
    // The theme brings the fonts, which the labels need to measure their text; the size checks
    // rest on a real content height.
    gui_->set_ui_theme(testing::text_theme(fonts_));
    fresh_hand(CardHand::DEFAULT_SKILL_SLOT, &run);
  }
  void TearDown() override { eng::Input::singleton().reset(); }  // a hovered card's cursor

  // A new empty hand of `slots` slots read by `screen`, in place of the last one.
  void fresh_hand(int slots, MainScreen* screen) {
    // The last hand is only queued for freeing and stays until the tree advances, so the run
    // screen it points to must live at least that long.
    if (hand) hand->queue_free();
    // The hand reads the fixture's own catalogue, so a test can change a record or register a card
    // function without touching the shared ItemDic::instance().
    hand = gui_->add_child_new<CardHand>(&dic);
    hand->mainscreen = screen;
    hand->queued_skills->set_position({200.0f, 600.0f});
    hand->set_skill_slot(slots);
  }

  // Cards into the first slots, in order.
  std::vector<MySkillButton*> deal(const std::vector<int>& ids) {
    // The draw keys count from 1: the first id goes in under "1".
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const Json entry = CardHand::deck_entry(ids[i], 0, Json::object(), 0);
      testing::draw_entry(*hand, std::to_string(i + 1), entry);
    }
    // Returns the filled slots only, in slot order, so the result can be shorter than the hand.
    // Callers that take front() must deal at least one card.
    std::vector<MySkillButton*> cards;
    for (MySkillButton* s : hand->hand_slots())
      if (s->has_card()) cards.push_back(s);
    return cards;
  }
  void advance(double seconds) {
    // Time passes in whole steps of 0.02 s and may run past the request: advance(0.05) takes three
    // steps, 0.06 s in all.
    for (double t = 0; t < seconds; t += 0.02) tree_.advance(0.02);
  }

  // Members are destroyed in reverse order, so the audio server and the fonts, declared before the
  // tree, outlast its nodes.
  eng::AudioServer audio_{eng::AudioOutput::Null};
  ScopedAudio installed_audio_{&audio_};
  eng::FontLibrary fonts_;
  eng::SceneTree tree_;
  eng::GuiRoot* gui_ = nullptr;
  ItemDic dic;
  // Never started, but its passives, hand modes and tooltip setting are read by the cards, so
  // tests set them directly. GoogleTest builds a new fixture for each test, so no setting carries
  // over.
  MainScreen run;
  // Points to a node that belongs to the tree; fresh_hand replaces it, and with it every card
  // pointer taken from the old hand goes stale.
  CardHand* hand = nullptr;
};

TEST(CardCostLine, TickCountAndModifierColour) {
  struct Case {
    int cost, modify;
    const char* line;
  };
  // The plural starts at 2, so 0 reads "0 TICK". A modifier of 0 counts as a gain and is written
  // +0% in green; only a negative one turns red, with the minus sign that comes from the number
  // itself.
  for (const Case& c :
       {Case{1, 3, "1 TICK x [color=green](+3%)"}, Case{1, 0, "1 TICK x [color=green](+0%)"},
        Case{1, -9, "1 TICK x [color=red](-9%)"}, Case{3, 5, "3 TICKS x [color=green](+5%)"},
        Case{0, -1, "0 TICK x [color=red](-1%)"}, Case{2, 0, "2 TICKS x [color=green](+0%)"}}) {
    EXPECT_EQ(MySkillButton::cost_line(c.cost, c.modify), c.line) << c.cost << " " << c.modify;
  }
}

// The cost lines the tooltips show for records of the catalogue: a modifier of each sign
// and of none, a record of three ticks and one of none, and ADAPTIVE's cut in red.
TEST(CardCostLine, RecordsOfTheCatalogue) {
  const std::vector<std::pair<int, std::string>> cases = {
      {2110, "1 TICK x [color=red](-10%)"},  {105, "1 TICK x [color=green](+5%)"},
      {1102, "1 TICK x [color=green](+0%)"}, {201, "1 TICK x [color=red](-1%)"},
      {122, "1 TICK x [color=red](-20%)"},   {13, "3 TICKS x [color=green](+0%)"},
      {21, "0 TICK x [color=green](+0%)"},
  };
  for (const auto& [id, line] : cases) {
    // These records come from the shared catalogue, unlike the ones the fixture's hand deals from.
    const CardRecord& r = ItemDic::instance().item(id);
    EXPECT_EQ(MySkillButton::cost_line(r.cost, r.modify), line) << id;
  }
}

TEST_F(TooltipFixture, AdaptivesTooltipShowsItsCutInRed) {
  MySkillButton* card = deal({122}).front();
  card->_on_mouse_entered();
  EXPECT_EQ(card->tooltip_cost->get_text(), "1 TICK x [color=red](-20%)");
  card->_on_mouse_exited();
}

TEST_F(TooltipFixture, EntryFillsTheTooltipFromTheRecordAndTheCardsText) {
  // A reference into the fixture's catalogue, keyed by the card number as text. The changes are
  // made before the deal, so they hold whether the card reads its record when dealt or when
  // hovered.
  CardRecord& record = dic.norm_items[std::to_string(BULL)];
  record.cost = 3;
  record.modify = -9;
  record.brand = {"BULL", "SYSTEM"};
  const MainScreen* seen_run = nullptr;
  const MySkillButton* seen_card = nullptr;
  CardFunctions f;
  // Keeps the arguments, to prove that the text function gets the hand's run screen and the
  // hovered card itself.
  f.setup_desc = [&](MainScreen* m, MySkillButton* b) {
    seen_run = m;
    seen_card = b;
    return std::string("SELL ALL SHARES, THEN GAIN 2 TOKENS");
  };
  ASSERT_TRUE(dic.effects().register_card(BULL, f));
  MySkillButton* card = deal({BULL}).front();

  card->_on_mouse_entered();
  EXPECT_TRUE(card->mouse_is_in);
  EXPECT_TRUE(card->skill_tooltip->is_visible());
  EXPECT_EQ(seen_run, &run);
  EXPECT_EQ(seen_card, card);
  EXPECT_EQ(card->tooltip_name->get_text(), "[b]" + record.name);
  EXPECT_EQ(card->tooltip_cost->get_text(), "3 TICKS x [color=red](-9%)");
  // English keeps its lines: the text is the coloured description.
  EXPECT_EQ(card->tooltip_desc->get_text(), format_text("SELL ALL SHARES, THEN GAIN 2 TOKENS"));
  EXPECT_NE(card->tooltip_desc->get_text().find("[color="), std::string::npos);
  EXPECT_EQ(card->type_desc_1->get_text(), format_text("BULL, SYSTEM"));

  // Sizes follow the description; a hand card's tooltip stands 8 px above it.
  const float content = card->tooltip_desc->get_content_height();
  // A height of 0 would mean the text was never laid out, and the sums below would then compare
  // constants alone.
  EXPECT_GT(content, 0.0f);
  EXPECT_FLOAT_EQ(card->desc_tooltip_frame->get_size().y, content + 18.0f);
  // With a description 60 px high the frame is 60 + 18 = 78, the tooltip 78 + 104 = 182, and its y
  // is -(182 + 8) = -190, measured from the card's top.
  EXPECT_FLOAT_EQ(card->skill_tooltip->get_size().y, content + 18.0f + 104.0f);
  EXPECT_FLOAT_EQ(card->skill_tooltip->get_position().x, 0.0f);
  EXPECT_FLOAT_EQ(card->skill_tooltip->get_position().y,
                  -(card->skill_tooltip->get_size().y + 8.0f));

  card->_on_mouse_exited();
  EXPECT_FALSE(card->mouse_is_in);
  EXPECT_FALSE(card->skill_tooltip->is_visible());
  EXPECT_TRUE(card->grey_block->is_visible());
}

TEST_F(TooltipFixture, BiggerTooltipsAndViewOnlyCopiesPlaceItElsewhere) {
  run.bigger_tooltips = true;
  MySkillButton* card = deal({BULL}).front();
  card->_on_mouse_entered();
  const float h = card->skill_tooltip->get_size().y;
  EXPECT_FLOAT_EQ(card->skill_tooltip->get_scale().x, 1.15f);
  // get_size leaves the scale out, so both the height and the 8 px gap are multiplied here: a
  // height of 182 gives -(182 + 8) * 1.15 = -218.5. The tolerance allows for float rounding.
  EXPECT_NEAR(card->skill_tooltip->get_position().y, -(h + 8.0f) * 1.15f, 1e-3);
  card->_on_mouse_exited();

  // The bigger setting stays on, yet a view-only card's tooltip stands at a plain 90, 0 beside the
  // card, with no factor on its place.
  card->view_only = true;
  card->_on_mouse_entered();
  EXPECT_FLOAT_EQ(card->skill_tooltip->get_position().x, 90.0f);
  EXPECT_FLOAT_EQ(card->skill_tooltip->get_position().y, 0.0f);
  EXPECT_TRUE(card->applied_passive_ids().empty());
}

TEST_F(TooltipFixture, TheCardGrowsOnlyFromItsRestingSizeAndAlwaysReturnsToIt) {
  std::vector<MySkillButton*> cards = deal({BULL, BEAR});
  cards[0]->_on_mouse_entered();
  // Growth is animated, so the scale is read only after time has passed; the same wait follows
  // each exit.
  advance(0.2);
  EXPECT_FLOAT_EQ(cards[0]->get_scale().x, 1.1f);
  EXPECT_EQ(cards[0]->get_z_index(), 1);
  EXPECT_FALSE(cards[0]->grey_block->is_visible());
  cards[0]->_on_mouse_exited();
  advance(0.2);
  EXPECT_FLOAT_EQ(cards[0]->get_scale().x, 1.0f);
  EXPECT_EQ(cards[0]->get_z_index(), 0);

  // Grown by its triggers: no growth on entry, back to 1 on exit.
  cards[1]->set_scale({1.21f, 1.21f});
  cards[1]->_on_mouse_entered();
  advance(0.2);
  // An entry that grew this card to the usual 1.1 would in fact shrink it from 1.21.
  EXPECT_FLOAT_EQ(cards[1]->get_scale().x, 1.21f);
  cards[1]->_on_mouse_exited();
  advance(0.2);
  // The exit goes to the fixed resting size and not to the size the card had on entry, so an
  // interrupted growth cannot leave it enlarged.
  EXPECT_FLOAT_EQ(cards[1]->get_scale().x, 1.0f);
}

TEST_F(TooltipFixture, ADisabledCardShowsItsMarksButNoTooltipAndAnEmptySlotNothing) {
  int combo_highlights = 0;
  run.hand_modes.seams.show_combos_visually = [&] { ++combo_highlights; };
  run.all_passive_indexes = {2002};
  std::vector<MySkillButton*> cards = deal({BULL});
  run.hand_modes.set_hand_mode_move(true);
  // Disabling holds back the tooltip and the combo highlight, while the mode mark and the passive
  // icons still appear.
  cards[0]->set_disabled(true);
  cards[0]->_on_mouse_entered();
  EXPECT_FALSE(cards[0]->skill_tooltip->is_visible());
  EXPECT_TRUE(cards[0]->mode_mark_shown());
  EXPECT_EQ(cards[0]->applied_passive_ids(), std::vector<int>{2002});
  EXPECT_EQ(combo_highlights, 0);
  cards[0]->set_disabled(false);
  cards[0]->_on_mouse_exited();
  cards[0]->_on_mouse_entered();
  // The count of 1 belongs to the second entry alone, since the disabled one added nothing.
  EXPECT_EQ(combo_highlights, 1);

  // One card was dealt, so the last slot is empty. It still tracks the pointer through mouse_is_in
  // but shows nothing.
  MySkillButton* empty = hand->hand_slots().back();
  ASSERT_FALSE(empty->has_card());
  empty->_on_mouse_entered();
  EXPECT_TRUE(empty->mouse_is_in);
  EXPECT_FALSE(empty->skill_tooltip->is_visible());
  EXPECT_FALSE(empty->mode_mark_shown());
  empty->_on_mouse_exited();
  EXPECT_FALSE(empty->mouse_is_in);
}

TEST_F(TooltipFixture, TheModeMarkNamesTheModeAndItsCost) {
  struct Case {
    int portrait;
    HandModes::Mode mode;
    int hand_modify_cost, rot_cost;
    const char* title;
    const char* amount;
  };
  // Remove is titled REPLACE. Portrait 6 turns a modify cost of 1 into 10 tokens for a merge, and
  // 0 stays 0. Portrait 8 titles the merge ROT and charges rot_cost instead, so costs of 5 and 1
  // read "1 TOKEN". As with ticks, 0 takes the singular.
  for (const Case& c : {Case{1, HandModes::Mode::Move, 2, 3, "MOVE", "2 TOKENS"},
                        Case{1, HandModes::Mode::Remove, 1, 3, "REPLACE", "1 TOKEN"},
                        Case{6, HandModes::Mode::Merge, 1, 3, "MERGE", "10 TOKENS"},
                        Case{6, HandModes::Mode::Merge, 0, 3, "MERGE", "0 TOKEN"},
                        Case{8, HandModes::Mode::Merge, 1, 3, "ROT", "3 TOKENS"},
                        Case{8, HandModes::Mode::Merge, 5, 1, "ROT", "1 TOKEN"}}) {
    SCOPED_TRACE(c.title);
    // A new screen for each case, so neither the mode nor the costs of the previous one remain.
    MainScreen screen;
    screen.portrait_id = c.portrait;
    fresh_hand(CardHand::DEFAULT_SKILL_SLOT, &screen);
    MySkillButton* card = deal({BULL}).front();
    screen.hand_modes.set_hand_modify_cost(c.hand_modify_cost);
    screen.hand_modes.set_rot_cost(c.rot_cost);
    if (c.mode == HandModes::Mode::Move) screen.hand_modes.set_hand_mode_move(true);
    if (c.mode == HandModes::Mode::Remove) screen.hand_modes.set_hand_mode_remove(true);
    if (c.mode == HandModes::Mode::Merge) screen.hand_modes.set_hand_mode_merge(true);
    card->_on_mouse_entered();
    EXPECT_TRUE(card->mode_mark_shown());
    EXPECT_TRUE(card->skillmode_thumb_outline->is_visible());
    EXPECT_EQ(card->modify_type_text->get_text(), c.title);
    EXPECT_EQ(card->modify_cost_text->get_text(), c.amount) << c.hand_modify_cost;
    // The mark's cost box lines up with the tooltip's left edge. Global positions are compared, so
    // the check does not depend on which parent each control has.
    EXPECT_FLOAT_EQ(card->modify_cost_tooltip->get_global_rect().position.x,
                    card->skill_tooltip->get_global_rect().position.x);
    card->_on_mouse_exited();
    EXPECT_FALSE(card->mode_mark_shown());
    // The hand points at the local screen, which dies at the end of this pass. Swapping in a hand
    // on run and then advancing frees the old one while its screen still exists.
    fresh_hand(CardHand::DEFAULT_SKILL_SLOT, &run);
    advance(0.05);  // the old hand and its run screen go
  }
  // In the normal mode there is no mark.
  MySkillButton* card = deal({BULL}).front();
  run.hand_modes.set_hand_mode_norm(true);
  card->_on_mouse_entered();
  EXPECT_FALSE(card->mode_mark_shown());
}

TEST_F(TooltipFixture, TheFirstMoveCardKeepsItsMarkAfterThePointerLeaves) {
  std::vector<MySkillButton*> cards = deal({BULL, BEAR});
  run.hand_modes.set_hand_mode_move(true);
  cards[0]->_on_mouse_entered();
  cards[0]->_on_pressed();
  // The checks below hold only if the press made this card the first move target; any other card
  // loses its mark when the pointer leaves.
  ASSERT_EQ(run.hand_modes.mode_move_target_1(), cards[0]);
  cards[0]->_on_mouse_exited();
  EXPECT_TRUE(cards[0]->mode_mark_shown());
  // Dropping the choice hides it.
  run.hand_modes.set_mode_move_target_1(nullptr);
  // Clearing the target updates the card at once, with no pointer event or tree advance in
  // between.
  EXPECT_FALSE(cards[0]->mode_mark_shown());
}

TEST_F(TooltipFixture, ACardWithoutARunScreenStillHidesItsTooltip) {
  MySkillButton* card = deal({BULL}).front();
  // Cleared after the deal, because the hand it was dealt into has a run screen. Entry and exit
  // must both work without one, the exit's return to resting size included.
  card->set_mainscreen(nullptr);
  card->_on_mouse_entered();
  EXPECT_TRUE(card->skill_tooltip->is_visible());
  card->_on_mouse_exited();
  EXPECT_FALSE(card->skill_tooltip->is_visible());
  advance(0.2);
  EXPECT_FLOAT_EQ(card->get_scale().x, 1.0f);
}

TEST_F(TooltipFixture, DeckViewerCopiesWalkAGridOfTen) {
  auto* grid = gui_->add_child_new<eng::Control>("Grid");
  std::vector<MySkillButton*> copies;
  // Rows of ten: 0 to 9, 10 to 19, and 20 to 22. The names carry the index because the focus paths
  // are built from them as "../Copy" and a number.
  for (int i = 0; i < 23; ++i) {
    auto* copy = grid->add_child_new<MySkillButton>("Copy" + std::to_string(i));
    copy->view_only = true;
    copies.push_back(copy);
  }
  // Hidden before any setup_focuses call, so its neighbours 4, 13 and 15 must not lead to it.
  copies[14]->hide();
  struct Case {
    int at;
    const char *right, *left, *down, *up;
  };
  // A hidden neighbour gives an empty path: copy 4 has none below and copy 13 none to its right,
  // as both would reach 14. Where no copy exists to the right, to the left or below, the path is
  // ".", as below copy 13, where 23 is missing. Above the first row the path is empty.
  for (const Case& c :
       {Case{0, "../Copy1", ".", "../Copy10", ""}, Case{4, "../Copy5", "../Copy3", "", ""},
        Case{13, "", "../Copy12", ".", "../Copy3"}, Case{22, ".", "../Copy21", ".", "../Copy12"},
        Case{15, "../Copy16", "", ".", "../Copy5"}}) {
    SCOPED_TRACE(c.at);
    MySkillButton* copy = copies[static_cast<std::size_t>(c.at)];
    copy->setup_focuses();
    EXPECT_EQ(copy->focus_neighbor_right, c.right);
    EXPECT_EQ(copy->focus_neighbor_left, c.left);
    EXPECT_EQ(copy->focus_neighbor_bottom, c.down);
    EXPECT_EQ(copy->focus_neighbor_top, c.up);
  }
}

// ---- held-passive icons --------------------------------------------------------------

struct RowCard {
  // Written over the dealt card's own colour, so a row can test a colour rule without needing a
  // matching record.
  const char* colour;
  // The card's type numbers, which the type rules look up; a black card in these rows often has
  // none.
  std::vector<long long> types;
  // Rows deal the same card by default; only a case where the number should differ names another.
  int index = BULL;
  // Whether conditional_arrow is visible on the card: 2058 appears in its row with the arrow and
  // not in the same row without it.
  bool arrow = false;
};

struct IconCase {
  const char* what;
  std::vector<int> owned;
  std::vector<RowCard> row;
  // Counted from 0, while some rules count from the end. In five cards, position 3 is second from
  // the end: it gets 2023, which covers the last two, but not 2048, which is for the last alone.
  // Position 1 is fourth from the end and gets only 2501.
  int position;
  // The exact icons in the order shown, which is the rules' own and not that of owned: 2048,
  // 10014, 2030, 2023, 2501 come out as 2048, 2023, 10014, 2501, 2030.
  std::vector<int> icons;
};

TEST_F(TooltipFixture, PassiveIconsFollowTheirRulesInTableOrder) {
  const RowCard g{"GREEN", {0}}, r{"RED", {1}}, b{"BLACK", {}};
  // The colour and type cases come in pairs around a limit. 2056 wants the only card of its
  // colour, so one green of two gets nothing and the single red does, while black always
  // qualifies. 2034, 2038 and 2036 want the only card of their type in the row: one card of type 6
  // shows 2034, and two of them do not.
  const std::vector<IconCase> cases = {
      {"first", {2002, 2502, 2032, 2049}, {g, g, g}, 0, {2002, 2502, 2032}},
      {"second", {2002, 2049}, {g, g, g}, 1, {2049}},
      {"last",
       {2048, 10014, 2030, 2023, 2501},
       {g, g, g, g, g},
       4,
       {2048, 2023, 10014, 2501, 2030}},
      {"fourth from the end", {2048, 2023, 2501}, {g, g, g, g, g}, 1, {2501}},
      {"third from the end", {2023, 2501}, {g, g, g, g, g}, 2, {2501}},
      {"second from the end", {2048, 2023}, {g, g, g, g, g}, 3, {2023}},
      {"long: first green", {2055, 2054}, {g, r, b}, 0, {2055}},
      {"short: first red", {2055, 2054}, {g, r, b}, 1, {2054}},
      {"black after both", {2055, 2054}, {g, r, b}, 2, {}},
      {"long: black before any green", {2055}, {b, g}, 0, {2055}},
      {"underdog: one green of two", {2056}, {g, g, r, b}, 0, {}},
      {"underdog: the only red", {2056}, {g, g, r, b}, 2, {2056}},
      {"underdog: black always", {2056}, {g, g, r, {"BLACK", {}, FILLER}}, 3, {2056}},
      {"oil shock", {10022}, {g, r}, 1, {10022}},
      {"archer", {2058}, {g, {"GREEN", {0}, BULL, true}}, 1, {2058}},
      {"archer without the arrow", {2058}, {g, g}, 1, {}},
      {"pharma alone", {2034}, {{"GREEN", {6}}, {"GREEN", {3}}}, 0, {2034}},
      {"pharma twice", {2034, 2005}, {{"GREEN", {6}}, {"GREEN", {6, 3}}}, 1, {2005}},
      {"system alone", {2038}, {{"RED", {2}}, r}, 0, {2038}},
      {"tool twice", {2036}, {{"RED", {12}}, {"RED", {12}}}, 0, {}},
      {"types",
       {2015, 2040, 2019, 2037, 2035},
       {{"RED", {4, 7, 8, 9, 11}}, b},
       0,
       {2015, 2040, 2019, 2037, 2035}},
      {"bull and bear", {2006, 2018}, {g, r, {"BLACK", {12}}}, 1, {2006, 2018}},
      {"not a bull or bear", {2006, 2018}, {g, r, {"BLACK", {12}}}, 2, {}},
      {"not owned", {}, {g, g, g}, 0, {}},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The row is exactly these cards.
    fresh_hand(static_cast<int>(c.row.size()), &run);
    std::vector<int> ids;
    for (const RowCard& rc : c.row) ids.push_back(rc.index);
    std::vector<MySkillButton*> cards = deal(ids);
    ASSERT_EQ(cards.size(), c.row.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
      // Every card of the row is overwritten, not just the hovered one, because the rules also
      // look at its neighbours.
      cards[i]->mycolor = c.row[i].colour;
      cards[i]->id = c.row[i].types;
      cards[i]->conditional_arrow->set_visible(c.row[i].arrow);
    }
    // An extra empty slot would shift the rules that count from the end, so the slot count is
    // checked along with the card count.
    ASSERT_EQ(hand->hand_slots().size(), c.row.size());
    run.all_passive_indexes = c.owned;
    MySkillButton* card = cards[static_cast<std::size_t>(c.position)];
    card->_on_mouse_entered();
    EXPECT_EQ(card->applied_passive_ids(), c.icons);
    EXPECT_EQ(card->applied_passives->is_visible(), !c.icons.empty());
    card->_on_mouse_exited();
    // The exit drops the list itself as well as hiding the row, so the next entry starts from
    // none.
    EXPECT_TRUE(card->applied_passive_ids().empty());
  }
}

TEST_F(TooltipFixture, JokerNeedsTwoCopiesJustBeforeAndOtherRulesStillApply) {
  fresh_hand(4, &run);
  std::vector<MySkillButton*> cards = deal({BEAR, BEAR, BEAR, BULL});
  run.all_passive_indexes = {2057, 2002, 2049};
  // Position 2 is the only one with two copies of itself directly before it. Position 1 has one,
  // and position 3 follows three cards of another number. 2002 goes to the first card and 2049 to
  // the second, as in any row.
  const std::vector<std::vector<int>> expected = {{2002}, {2049}, {2057}, {}};
  for (std::size_t i = 0; i < cards.size(); ++i) {
    cards[i]->_on_mouse_entered();
    EXPECT_EQ(cards[i]->applied_passive_ids(), expected[i]) << i;
    cards[i]->_on_mouse_exited();
  }
}

TEST_F(TooltipFixture, IconsShowThePassivesPicturesAndSwapWithTheComboGuide) {
  std::vector<bool> guide;
  run.hand_modes.seams.show_guide_combo = [&](bool shown) { guide.push_back(shown); };
  // 2049 is for the second card, so it drops out for this first one. 2005 needs type 3, which the
  // card is given below. The result also reverses nothing from owned but follows the rules' order.
  run.all_passive_indexes = {2049, 2002, 2005};
  MySkillButton* card = deal({BULL, BEAR}).front();
  card->id = {3};
  card->_on_mouse_entered();
  // A second entry (the gamepad's focus with the pointer) builds the row once.
  card->_on_mouse_entered();
  ASSERT_EQ(card->applied_passive_ids(), (std::vector<int>{2002, 2005}));
  std::vector<std::string> pictures;
  for (eng::Node* n : card->applied_passive_h_box_container->get_children())
    pictures.push_back(static_cast<eng::TextureRect*>(n)->get_texture_path());
  // The pictures are compared in the same order as the ids, so a right set of icons in the wrong
  // places fails.
  EXPECT_EQ(pictures, (std::vector<std::string>{PassiveDic::instance().item(2002).thumbnail,
                                                PassiveDic::instance().item(2005).thumbnail}));
  EXPECT_TRUE(card->applied_passive_frame->is_visible());
  // The frame is 4 px outside the row, and the row is centred over the card.
  const eng::Vec2 row_pos = card->applied_passive_h_box_container->get_position();
  const eng::Vec2 row_size = card->applied_passive_h_box_container->get_size();
  EXPECT_FLOAT_EQ(card->applied_passive_frame->get_position().x, row_pos.x - 4.0f);
  // Four pixels on each side: a row at x 20 and 60 wide gets a frame at x 16, 68 wide, ending at
  // 84.
  EXPECT_FLOAT_EQ(card->applied_passive_frame->get_size().x, row_size.x + 8.0f);
  EXPECT_FLOAT_EQ(row_pos.x + row_size.x / 2, MySkillButton::CARD_SIZE.x / 2);
  card->_on_mouse_exited();
  // The icons are gone as soon as the exit returns, with no tree advance needed.
  EXPECT_EQ(card->applied_passive_h_box_container->get_child_count(), 0);
  EXPECT_FALSE(card->applied_passive_frame->is_visible());
  // The icons and the combo guide take turns: the guide must have been switched off at some point,
  // and the last call, after the exit, must switch it on again.
  ASSERT_FALSE(guide.empty());
  EXPECT_TRUE(guide.back());
  EXPECT_NE(std::find(guide.begin(), guide.end(), false), guide.end());
}

}  // namespace
}  // namespace qm
