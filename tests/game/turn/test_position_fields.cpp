// The position fields and tokens with their readouts, the pill row, and the deck
// button's cycle.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/hbox_container.h"
#include "engine/ui/rich_text_label.h"
#include "game/turn/deck_view_buttons.h"
#include "game/turn/pill.h"
#include "game/turn/pill_row.h"
#include "game/turn/position_fields.h"

namespace qm {
namespace {

// PositionFields gets price, balance and week through seams that return the fixture's own members,
// so a test changes the surroundings by assigning to a member. Nothing announces such a change:
// the readouts catch up at the next setter call. The English locale is set first because the
// expected texts depend on its number marks.
struct PositionFixture : ::testing::Test {
  PositionFixture() {
    eng::set_locale("en");
    p.seams.current_price = [this] { return price; };
    p.seams.balance = [this] { return balance; };
    p.seams.today_rework_week = [this] { return week; };
    p.displays.share_text = &share_text;
    p.displays.lev_text = &lev_text;
    p.displays.position_text = &position_text;
    p.displays.position_frame = &frame;
    p.displays.token_text = &token_text;
    p.share_changed = &share_changed;
    share_changed.connect([this] { changes += 1; });
  }

  PositionFields p;
  double price = 100;
  double balance = 0;
  int week = 1;
  eng::RichTextLabel share_text, lev_text, position_text, token_text;
  eng::Control frame;
  eng::Signal<> share_changed;
  int changes = 0;
};

TEST_F(PositionFixture, SharesAreWholeAndAnnouncedUnlessZero) {
  struct Case {
    double set;
    double stored;
    const char* text;
    int changes;
  };
  // Halves round upwards, not away from zero: 2.5 becomes 3 but -2.5 becomes -2, where std::round
  // would give -3. The signal depends on the rounded value, so 0.4 is stored as 0 and stays
  // silent. It does not depend on a change: the second row stores 3 over 3 and is still announced.
  const Case cases[] = {
      {2.6, 3, "[right]3", 1}, {2.5, 3, "[right]3", 1}, {-2.5, -2, "[right]-2", 1},
      {0, 0, "[right]0", 0},   {0.4, 0, "[right]0", 0}, {2'500'000, 2'500'000, "[right]2.5M", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    changes = 0;
    p.set_share_stack(c.set);
    EXPECT_EQ(p.share_stack(), c.stored);
    EXPECT_EQ(share_text.get_text(), c.text);
    EXPECT_EQ(changes, c.changes);
  }
}

TEST_F(PositionFixture, TheValueIsAlwaysDerivedAndTheGainMeasuredAgainstTheDayStart) {
  p.day_start_grand_total = 1000;
  p.asset_modifier = 2;
  balance = 500;
  p.set_share_stack(8);  // (2 + 8) x 100 = 1000; (1000 + 500 - 1000) / 1000 = 50%
  // The argument is ignored; the total stays at the derived 1000.
  p.set_total_assets(123456);
  EXPECT_EQ(p.total_assets(), 1000);
  EXPECT_EQ(p.gain_percent(), 50);
  EXPECT_EQ(position_text.get_text(), "[right]$1,000\n[color=green](+50%)");

  // With the balance gone, (1000 + 0 - 1000) / 1000 is 0, and a zero gain is still shown with a
  // plus sign in green.
  balance = 0;
  p.set_total_assets();
  EXPECT_EQ(position_text.get_text(), "[right]$1,000\n[color=green](+0%)");
  price = 33.3333;
  // The call picks up the new price: 10 x 33.3333 = 333.333, and (333.333 - 1000) / 1000 gives
  // -66.67 after rounding to two decimals.
  p.set_total_assets();
  EXPECT_EQ(p.gain_percent(), -66.67);
  EXPECT_NE(position_text.get_text().find("[color=firebrick](-66.67%)"), std::string::npos);

  // Nothing held: no gain, whatever the balance did.
  balance = 5000;
  p.asset_modifier = 0;
  p.set_share_stack(0);
  // The plain formula would give (0 + 5000 - 1000) / 1000 = 400% here, so an empty position needs
  // its own case.
  EXPECT_EQ(p.gain_percent(), 0);
}

TEST_F(PositionFixture, PanelTextSwitchesToTheCompactFormForHugeValues) {
  EXPECT_EQ(PositionFields::position_text(1'500'000, 0), "[right]$1,500,000\n[color=green](+0%)");
  EXPECT_EQ(PositionFields::position_text(2'000'000'000, 0).substr(0, 11), "[right]$2B\n");
  // The minus sign follows the dollar sign. The check stops there and leaves the form of the
  // digits open.
  EXPECT_EQ(PositionFields::position_text(-1'000'000'000, 0).substr(0, 9), "[right]$-");
  // An absurdly large gain is shown as +0% instead of a hundred digits.
  EXPECT_EQ(PositionFields::position_text(10, 1e100), "[right]$10\n[color=green](+0%)");
}

TEST_F(PositionFixture, AGainWithoutADayStartIsStoredAsZero) {
  // The gain divides by the day's starting total, so a start of 0 needs a guard. The position's
  // value does not depend on it and still reads 5 x 100 = $500.
  p.day_start_grand_total = 0;
  p.set_share_stack(5);
  EXPECT_EQ(p.gain_percent(), 0);
  EXPECT_EQ(position_text.get_text(), "[right]$500\n[color=green](+0%)");
  p.set_gain_percent(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(p.gain_percent(), 0);
  // NaN has been replaced by 0, and a zero gain leaves the frame at its base brightness of 0.5.
  EXPECT_EQ(frame.get_modulate().r, 0.5f);
}

TEST_F(PositionFixture, TheFrameGlowsWithTheGainScaledByTheWeek) {
  struct Case {
    double gain;
    int week;
    float value;
  };
  // The rows fit 0.5 + gain / 200 / week, held between 0.5 and 1.5. A gain of 150 adds 0.75 in
  // week 1 but 0.25 in week 3, and 900 stops at the same 1.5 as 200. The huge 1e100 is not capped
  // but treated as no gain, as in the panel text.
  const Case cases[] = {{150, 1, 1.25f}, {150, 3, 0.75f}, {200, 1, 1.5f},  {900, 1, 1.5f},
                        {-40, 1, 0.5f},  {0, 2, 0.5f},    {1e100, 1, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gain);
    const eng::Color color = PositionFields::frame_color(c.gain, c.week);
    EXPECT_NEAR(color.r, c.value, 1e-5);  // hue 0.12: red carries the value
    // At full saturation a hue of 0.12 lies in the first sixth of the colour circle, where green
    // is 6 x 0.12 = 0.72 of red and blue is zero.
    EXPECT_NEAR(color.g, c.value * 0.72f, 1e-5);
    EXPECT_EQ(color.b, 0.0f);
  }
}

TEST_F(PositionFixture, LeverageAndTokens) {
  p.set_lev_stack(2.345);
  EXPECT_DOUBLE_EQ(p.lev_stack(), 2.35);
  EXPECT_EQ(lev_text.get_text(), "[right]x2.35");

  int refreshes = 0;
  bool current = false;
  p.seams.has_current_queue_skill = [&] { return current; };
  p.seams.event_pickers_setup = [&] { refreshes += 1; };
  // A negative count is stored as 0. The pickers are not refreshed, since no queue skill is
  // current yet.
  p.set_tokens(-3);
  EXPECT_EQ(p.tokens(), 0);
  EXPECT_EQ(refreshes, 0);
  current = true;
  p.set_tokens(12'500);
  EXPECT_EQ(token_text.get_text(), "[right]TOKENS: 12.5K");
  EXPECT_EQ(refreshes, 1);

  double bound_tokens = 0, bound_shares = 0, bound_lev = 1;
  // From here on the setters write into the caller's variables, so these must stay alive as long
  // as the setters are used. All three are doubles, so the compiler will not notice a swapped
  // order: shares, leverage, tokens.
  p.bind(bound_shares, bound_lev, bound_tokens);
  p.set_tokens(7);
  p.set_share_stack(4.2);
  EXPECT_EQ(bound_tokens, 7);
  // Rounding still applies to bound storage: 4.2 arrives as 4.
  EXPECT_EQ(bound_shares, 4);
}

TEST(PositionReadouts, TheTokenReadoutIsTranslatedWholeAndTakesTheLocalesMarks) {
  eng::set_locale("de");
  // The key is the whole prefix, with its tag and trailing space; the number is appended after the
  // lookup and so is not part of the key.
  eng::load_translation_csv("\"[right]TOKENS: \",\"[right]MARKEN: \"\n");
  EXPECT_EQ(PositionFields::token_readout(12'500), "[right]MARKEN: 12,5K");
  EXPECT_EQ(PositionFields::token_readout(4), "[right]MARKEN: 4");
  // The translation table is global, so it is reset here to keep the German text out of later
  // tests.
  eng::reset_translation();
}

// ---- pill row ----

struct PillFixture : ::testing::Test {
  PillFixture() { row = tree.get_root()->add_child_new<PillRow>(); }
  // Reads the order from the child nodes, not from all_pill_indexes, so that the tests can hold
  // the two against each other. The cast is unchecked: pill_hbox may contain nothing but pills.
  std::vector<int> row_ids() const {
    std::vector<int> ids;
    for (eng::Node* n : row->pill_hbox->get_children())
      ids.push_back(static_cast<pill*>(n)->myindex);
    return ids;
  }
  eng::SceneTree tree;
  PillRow* row = nullptr;
};

// The index that an empty slot reports, shortened to keep the expected rows readable.
constexpr int E = pill::NO_PILL;

TEST_F(PillFixture, NewPillsGoToTheEndAndEmptySlotsComeFirst) {
  row->add_new_pill(3);
  row->add_new_pill(7);
  row->add_new_pill(9);  // a full row takes nothing
  EXPECT_EQ(row_ids(), (std::vector<int>{3, 7}));
  EXPECT_EQ(row->all_pill_indexes, (std::vector<int>{3, 7}));

  row->set_max_pill(4);
  // The added slots go in at the front, and the pills already held keep their order at the right.
  EXPECT_EQ(row_ids(), (std::vector<int>{E, E, 3, 7}));
  EXPECT_EQ(row->all_pill_buttons.size(), 4u);
  row->add_new_pill(5);
  // A new pill uses up one empty slot and lands at the end, so the row keeps its length of four:
  // E, E, 3, 7 becomes E, 3, 7, 5.
  EXPECT_EQ(row_ids(), (std::vector<int>{E, 3, 7, 5}));

  row->set_max_pill(2);  // the empty slot, then the oldest pill
  EXPECT_EQ(row_ids(), (std::vector<int>{7, 5}));
  EXPECT_EQ(row->all_pill_indexes, (std::vector<int>{7, 5}));
  row->set_max_pill(1);
  EXPECT_EQ(row->all_pill_indexes, (std::vector<int>{5}));

  // A negative size counts as 0 and empties the row together with both lists.
  row->set_max_pill(-1);
  EXPECT_EQ(row->max_pill(), 0);
  EXPECT_TRUE(row->all_pill_buttons.empty());
  EXPECT_TRUE(row->all_pill_indexes.empty());
  // Runs one frame with the row empty, so that any removal put off to the next frame happens
  // within the test.
  tree.advance(0.01);
}

TEST_F(PillFixture, AWideRowTightensItsSpacing) {
  EXPECT_EQ(row->pill_hbox->get_separation(), PillRow::START_SPACING);
  row->set_max_pill(8);  // 8 x 60 = 480 px of pills: 3 px between them
  EXPECT_LE(row->pill_hbox->get_minimum_size().x, PillRow::MAX_WIDTH);
  // Eight pills have seven gaps: 480 + 7 x 3 = 501 px in all.
  EXPECT_EQ(row->pill_hbox->get_separation(), 3.0f);
}

// ---- deck button ----

TEST(DeckViewButtons, NextAndPreviousCycleAndAnOpenViewerFollows) {
  eng::SceneTree tree;
  auto* cycle = tree.get_root()->add_child_new<DeckViewButtons>();
  eng::Button all, remaining, discard;
  std::vector<DeckViewButtons::DeckView> shown;
  bool open = false;
  cycle->seams.viewer_open = [&] { return open; };
  cycle->seams.show_in_viewer = [&](DeckViewButtons::DeckView v) { shown.push_back(v); };
  cycle->set_buttons(&all, &remaining, &discard);
  // Handing over the buttons already applies the starting view, the full deck, so one button shows
  // before anything is pressed.
  EXPECT_TRUE(all.is_visible());
  EXPECT_FALSE(remaining.is_visible());

  using V = DeckViewButtons::DeckView;
  open = true;
  // Three steps forward go through the other two views and wrap back to the full deck; the step
  // back below wraps the other way, from full to discard.
  for (int i = 0; i < 3; ++i) cycle->_on_view_deck_next_button_pressed();
  EXPECT_EQ(shown, (std::vector<V>{V::Remaining, V::Discard, V::Full}));
  cycle->_on_view_deck_prev_button_pressed();
  EXPECT_EQ(cycle->shown(), V::Discard);
  EXPECT_TRUE(discard.is_visible());
  EXPECT_FALSE(all.is_visible());

  std::vector<std::string> steps;
  // Next and previous change what the open viewer shows through show_in_viewer. The direct switch
  // goes through these two seams instead, and the shared list records their order.
  cycle->seams.close_viewer = [&] { steps.push_back("close"); };
  cycle->seams.open_viewer = [&](V v) {
    steps.push_back(v == V::Discard ? "open discard" : "open other");
  };
  cycle->switch_discard();
  // Right after the call the viewer has been closed but not reopened: the opening waits for the
  // tree to advance.
  EXPECT_EQ(steps, std::vector<std::string>{"close"});
  // Four frames of 0.02 s are enough for the delayed opening. It must come once, after the
  // closing, and with the discard view.
  for (int i = 0; i < 4; ++i) tree.advance(0.02);
  EXPECT_EQ(steps, (std::vector<std::string>{"close", "open discard"}));
}

}  // namespace
}  // namespace qm
