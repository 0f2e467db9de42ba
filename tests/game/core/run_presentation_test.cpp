// What the run screen shows of the values its parts compute: the week's target under its
// title, the day's tick counter with its hourglass, the victory's unlock list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rich_text_label.h"
#include "engine/ui/shaking_label.h"
#include "game/core/main_screen.h"
#include "game/core/run_screen_view.h"
#include "game/support/run_screen_fixture.h"
#include "game/turn/calendar.h"

namespace qm {
namespace {

bool overlap(const eng::Rect2& a, const eng::Rect2& b) {
  const eng::Rect2 both = a.intersection(b);
  return both.size.x > 0.0f && both.size.y > 0.0f;
}

class RunPresentation : public testing::RunScreenFixture {
 protected:
  RunPresentation() : RunScreenFixture(7) {}
};

TEST_F(RunPresentation, TheTargetStandsUnderItsTitleAndTheDayShowsItsTicks) {
  boot(1);
  RunScreenView& v = run_->view;
  // The title is there from the start, the amount under it.
  EXPECT_EQ(v.target_title->get_text(), "[left]THIS WEEK'S TARGET");
  EXPECT_EQ(v.target_text->get_text(), "[color=red]$1,400");
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 2.3));
  EXPECT_EQ(v.remaining_tick_text->get_text(), "05");
  EXPECT_TRUE(v.remaining_tick_text->is_visible_in_tree());
  EXPECT_TRUE(v.tick_hourglass->is_visible_in_tree());

  const eng::Rect2 title = v.target_title->get_global_rect();
  const eng::Rect2 amount = v.target_text->get_global_rect();
  ASSERT_TRUE(v.target_title->fit_place.has_value());
  EXPECT_FLOAT_EQ(v.target_title->fit_place->base_y, 300.0f) << "fitted where the title stands";
  EXPECT_GE(amount.position.y, title.position.y + title.size.y) << "the amount under its title";
  // The new pieces cover none of the readouts on their side of the desk.
  struct Piece {
    const char* name;
    eng::Control* control;
  };
  const std::vector<Piece> mine = {{"title", v.target_title},
                                   {"amount", v.target_text},
                                   {"counter", v.remaining_tick_text},
                                   {"hourglass", v.tick_hourglass}};
  const std::vector<Piece> others = {{"tokens", v.token_text},   {"position", v.position_frame},
                                     {"weekday", v.day_text},    {"slots", v.slot_text},
                                     {"boost", v.boost_text},    {"cash", v.cash_text}};
  for (std::size_t i = 0; i < mine.size(); ++i) {
    for (std::size_t j = i + 1; j < mine.size(); ++j)
      EXPECT_FALSE(overlap(mine[i].control->get_global_rect(), mine[j].control->get_global_rect()))
          << mine[i].name << " over " << mine[j].name;
    for (const Piece& o : others)
      EXPECT_FALSE(overlap(mine[i].control->get_global_rect(), o.control->get_global_rect()))
          << mine[i].name << " over " << o.name;
  }

  // A change of the gate rewrites the counter and shakes it with its hourglass.
  advance(1.0);
  ASSERT_FALSE(v.remaining_tick_text->is_shaking());
  const eng::Vec2 glass_rest = v.tick_hourglass->get_global_position();
  run_->calendar.set_remaining_tick(12);
  EXPECT_EQ(v.remaining_tick_text->get_text(), "12");
  EXPECT_TRUE(v.remaining_tick_text->is_shaking());
  advance(0.05);
  EXPECT_NE(v.tick_hourglass->get_global_position(), glass_rest) << "the hourglass shakes too";
  advance(1.0);
  EXPECT_EQ(v.tick_hourglass->get_global_position(), glass_rest) << "and comes back";
}

}  // namespace
}  // namespace qm
