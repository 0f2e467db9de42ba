// The tutorial layer on its own: lifting controls and putting them back, the message
// box's layout, the portrait's lean and one presentation at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/core/services.h"
#include "game/tutorial/tutorial_class.h"

namespace qm {
namespace {

// These tests place a `tutorial_class` layer on a 1920 by 1080 screen inside a real scene tree and
// work on it without the rest of the game. The layer asks for the step, the difficulty and the
// kind of input through `seams`, so a test steers it by changing captured variables and triggering
// it again. Text arrives over time, and therefore checks on a presentation come after `advance`.
// Audio goes to a null output.
class TutorialLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_locale("en");
    gui_ = tree_.get_root()->add_child_new<eng::GuiRoot>();
    screen_ = gui_->add_child_new<eng::Control>("Screen");
    screen_->set_size({1920, 1080});
    layer_ = screen_->add_child_new<tutorial_class>();
  }
  // Moves the tree in steps of 0.05 seconds, because a presentation needs repeated updates and not
  // one long jump. The sum of the steps is subject to rounding, so treat the argument as an
  // approximate duration.
  void advance(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) tree_.advance(0.05);
  }

  // Members are destroyed in reverse order: the tree and its controls go first, then the installed
  // audio is released, and the server goes last. Keep this order so that no control outlives the
  // audio it may use.
  eng::AudioServer audio_{eng::AudioOutput::Null};
  ScopedAudio installed_audio_{&audio_};
  eng::SceneTree tree_;
  eng::GuiRoot* gui_ = nullptr;
  eng::Control* screen_ = nullptr;
  tutorial_class* layer_ = nullptr;
};

TEST_F(TutorialLayer, LiftedControlsGoBackToTheirPlacesAndOrder) {
  // Three counters of one block, between two siblings that stay, and a chart beside.
  auto* block = screen_->add_child_new<eng::Control>("DayInfo");
  // The offset makes local and global positions differ. The third label, at local y 580 + 2 * 20 =
  // 620, stands at global (1300, 360), so a lift that copied the local position would visibly move
  // it.
  block->set_position({1300, -260});
  std::vector<eng::Control*> children;
  for (const char* name : {"Before", "DayText", "DayText3", "DayText4", "After"}) {
    auto* c = block->add_child_new<eng::Label>(name, name);
    c->set_position({0, 580.0f + 20.0f * static_cast<float>(children.size())});
    children.push_back(c);
  }
  auto* chart = screen_->add_child_new<eng::Control>("Chart");
  chart->set_position({40, 90});
  std::vector<eng::Vec2> places;
  for (eng::Control* c : children) places.push_back(c->get_global_position());

  // Three neighbours are lifted together because that is the hard case for the way back: each
  // removal shifts the indices of those behind it, and the original order has to be rebuilt
  // between the two that stayed.
  layer_->highlight_node(*children[1]);
  layer_->highlight_node(*children[2]);
  layer_->highlight_node(*children[3]);
  layer_->highlight_node(*chart);
  layer_->highlight_node(*chart);  // twice is once
  EXPECT_EQ(layer_->highlighted_count(), 4u);
  EXPECT_EQ(children[2]->get_parent(), layer_->highlighted_nodes);
  EXPECT_EQ(children[2]->get_global_position(), places[2]) << "lifted where it stood";

  layer_->unhighlight_nodes();
  EXPECT_EQ(layer_->highlighted_count(), 0u);
  for (std::size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(children[i]->get_name());
    EXPECT_EQ(children[i]->get_parent(), block);
    EXPECT_EQ(children[i]->get_index(), static_cast<int>(i));
    EXPECT_EQ(children[i]->get_global_position(), places[i]);
  }
  EXPECT_EQ(chart->get_parent(), screen_);
  EXPECT_EQ(chart->get_position(), (eng::Vec2{40, 90}));
  layer_->unhighlight_nodes();  // nothing lifted: nothing happens
  EXPECT_EQ(children[1]->get_parent(), block);
}

TEST_F(TutorialLayer, UnderTheBlockerLiftedButtonsTakeNoFocus) {
  // With a controller in use, lifting a button makes it focusable even if it was not before; the
  // blocker is what cancels this for the second button.
  layer_->seams.is_controller = [] { return true; };
  auto* open = screen_->add_child_new<eng::Button>("A", "Open");
  auto* blocked = screen_->add_child_new<eng::Button>("B", "Blocked");
  open->set_focus_mode(eng::Control::FOCUS_NONE);
  blocked->set_focus_mode(eng::Control::FOCUS_NONE);
  layer_->highlight_node(*open);
  EXPECT_EQ(open->get_focus_mode(), eng::Control::FOCUS_ALL);
  layer_->show_blocker(true);
  layer_->highlight_node(*blocked);
  EXPECT_EQ(blocked->get_focus_mode(), eng::Control::FOCUS_NONE);
  layer_->unhighlight_nodes();
  EXPECT_EQ(open->get_focus_mode(), eng::Control::FOCUS_NONE) << "back to the run's rule";
}

TEST_F(TutorialLayer, TheBoxGrowsUpwardsFromThePortrait) {
  const auto check = [this] {
    // The frame is 50 taller than its text and its lower edge stays 10 above the portrait. With a
    // text height of 70 and the portrait at y 800, the frame is 120 high and the box starts at
    // 670, so longer text moves the top edge up and leaves the portrait free.
    const float frame_h = layer_->tuto_message_frame->get_size().y;
    EXPECT_EQ(frame_h, layer_->tuto_desc_frame->get_size().y + 50.0f);
    EXPECT_EQ(layer_->tuto_message->get_position().y,
              layer_->tuto_portrait->get_position().y - frame_h - 10.0f);
    EXPECT_EQ(layer_->tuto_message_dir->get_position().y, frame_h + 5.0f);
    return frame_h;
  };
  layer_->tuto_desc_text->set_text("ONE LINE");
  layer_->resize_tuto_text();
  const float short_h = check();
  layer_->tuto_desc_text->set_text("A\nLONGER\nTEXT\nOF\nMANY\nLINES");
  layer_->resize_tuto_text();
  const float long_h = check();
  // Equality is allowed, since a short text may already fill a minimum height.
  EXPECT_GE(long_h, short_h);
}

TEST_F(TutorialLayer, ThePortraitLeansTowardsThePointer) {
  TutoPortrait& p = *layer_->tuto_portrait;
  const eng::Vec2 centre = p.get_global_position() + p.get_size() * 0.5f;
  p.look_at(centre + eng::Vec2{200, 100});
  // The offsets are 200 to the right and 100 down, and both angles come to a twentieth of them.
  // The vertical one changes sign, so a pointer below the centre gives a negative `x_rot`.
  EXPECT_FLOAT_EQ(p.y_rot, 10.0f);
  EXPECT_FLOAT_EQ(p.x_rot, -5.0f);
}

TEST_F(TutorialLayer, ANewerStepStopsTheOlderPresentation) {
  // Captured by reference, so assigning a new code and triggering again is all it takes to present
  // another step.
  int code = 130;  // offers Next at once, while its text still comes in
  layer_->seams.step = [&code] { return code; };
  layer_->show();
  layer_->trigger_next_tutorial();
  advance(0.1);
  EXPECT_TRUE(layer_->next_shown());
  layer_->show_next(false);  // pressed during the reveal
  code = 140;
  layer_->trigger_next_tutorial();
  // Long enough for the older presentation to show Next again if it were still running, and too
  // short for the newer one to have reached that point.
  advance(0.1);
  EXPECT_FALSE(layer_->next_shown()) << "the older step does not offer Next again";
  advance(1.0);
  EXPECT_TRUE(layer_->next_shown());
  EXPECT_FALSE(layer_->presenting());
  EXPECT_NE(layer_->tuto_desc_text->get_text().find("AFTERWARDS"), std::string::npos);
  EXPECT_FLOAT_EQ(layer_->tuto_desc_text->get_visible_ratio(), 1.0f);
}

TEST_F(TutorialLayer, AtDifficultyMinusOneThePlayerIsATrainee) {
  int code = 10;
  int difficulty = -1;
  layer_->seams.step = [&code] { return code; };
  layer_->seams.difficulty = [&difficulty] { return difficulty; };
  // The difficulty is read when a step is presented, so changing it between two calls changes the
  // wording on the same layer.
  const auto shown = [&] {
    layer_->trigger_next_tutorial();
    advance(1.0);
    return layer_->tuto_desc_text->get_text();
  };
  EXPECT_NE(shown().find("HELLO, TRAINEE!"), std::string::npos);
  code = 50;
  // The article has to change with the noun, "A TRAINEE" but "AN INTERN". The search includes the
  // colour tag because `get_text` returns the text with its markup.
  EXPECT_NE(shown().find("AS A [color=gold]TRAINEE"), std::string::npos);
  difficulty = 0;
  EXPECT_NE(shown().find("AS AN [color=gold]INTERN"), std::string::npos);
  code = 10;
  EXPECT_NE(shown().find("HELLO, INTERN!"), std::string::npos);
}

}  // namespace
}  // namespace qm
