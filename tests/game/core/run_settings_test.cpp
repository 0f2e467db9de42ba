// The run screen applying the settings file, writing back what the player changed on
// it, and counting the play time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/render/software_renderer.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "game/core/game_window.h"
#include "game/core/main_screen.h"
#include "game/core/play_time.h"
#include "game/core/screen_animations.h"
#include "game/core/spinning_backdrop.h"
#include "game/market/draw_line.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_slots.h"
#include "game/turn/card_hand.h"
#include "game/turn/my_skill_button.h"
#include "game/save/global_settings.h"
#include "game/ui/shine_sweep.h"
#include "game/support/run_screen_fixture.h"

namespace qm {
namespace {

using Json = global_settings::Json;

// A patch of the trade screen where only the backdrop shows, crossed by its star.
constexpr eng::Rect2 BARE_BACKDROP{{0.0f, 0.0f}, {40.0f, 1080.0f}};

// Colours come out row by row, left to right, with the right and bottom edges left out and
// fractions of a pixel cut off. BARE_BACKDROP gives 40 * 1080 = 43200 of them. The fixed order
// lets two pictures of the same area be compared index by index.
std::vector<eng::Color> pixels_of(const eng::SoftwareRenderer& screen, eng::Rect2 area) {
  std::vector<eng::Color> out;
  for (int y = static_cast<int>(area.position.y); y < static_cast<int>(area.bottom()); ++y)
    for (int x = static_cast<int>(area.position.x); x < static_cast<int>(area.right()); ++x)
      out.push_back(screen.pixel(x, y));
  return out;
}

// Lists of different length give -1, which fails both kinds of check made on the result: equal to
// 0 and greater than 0. The colours are compared exactly, without a tolerance.
int differing(const std::vector<eng::Color>& a, const std::vector<eng::Color>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] == b[i] ? 0 : 1;
  return n;
}

class RunSettingsTest : public testing::RunScreenFixture {
 protected:
  // Starts from the defaults and lays the changes over them, so a setting not named here goes back
  // to its default: `write(Json::object())` resets the whole file. The screen sees none of it
  // until `setup_settings()` runs. A failed assertion leaves this helper, not the test that called
  // it.
  static void write(const Json& changes) {
    Json dict = global_settings::defaults();
    for (auto it = changes.begin(); it != changes.end(); ++it) dict[it.key()] = it.value();
    ASSERT_TRUE(global_settings::write_file(dict));
  }
  MainScreen* booted() { return boot(1, Root::Bare); }
  float bus(int index) const { return audio_.get_bus_volume_db(index); }
};

// The buses stand at 0 dB because the middle volume, 50, is the neutral one: `db_convert(50)` is
// 0, and 100 is about 6 dB louder.
TEST_F(RunSettingsTest, TheDefaultsOnTheRunScreen) {
  MainScreen* run = booted();
  EXPECT_TRUE(game_window().is_fullscreen());
  EXPECT_DOUBLE_EQ(run->screen_filter.scanlines_opacity, 0.2);
  EXPECT_DOUBLE_EQ(run->screen_filter.scanlines_width, 0.1);
  EXPECT_DOUBLE_EQ(run->screen_filter.grille_opacity, 0.1);
  EXPECT_DOUBLE_EQ(run->screen_filter.static_noise_intensity, 0.06);
  EXPECT_TRUE(run->screen_filter.glow);
  EXPECT_DOUBLE_EQ(run->screen_filter.saturation, 1.2);
  EXPECT_DOUBLE_EQ(tree_->get_game_speed(), 1.0);
  EXPECT_TRUE(run->enable_screenshake);
  EXPECT_TRUE(run->enable_flash);
  EXPECT_FALSE(run->draw_line->is_visible());
  for (int b : {eng::AudioServer::BUS_MASTER, eng::AudioServer::BUS_EFFECTS,
                eng::AudioServer::BUS_MUSIC})
    EXPECT_FLOAT_EQ(bus(b), 0.0f) << b;
}

// Two frames of the screen as the window draws them, from a fresh renderer: the same
// noise pattern for the same frame of every picture.
struct Frames {
  std::unique_ptr<eng::SoftwareRenderer> first;   // a fresh renderer's first frame
  std::unique_ptr<eng::SoftwareRenderer> second;  // a renderer's second frame
  eng::ScreenEffects named;                       // what the screen named for the pass
};

// `second` is drawn twice and keeps its later frame, while `first` is drawn once. The tree is not
// advanced in between, so a difference between the two pictures comes from the renderer and not
// from something that moved on the screen.
Frames draw_frames(eng::Node& root) {
  Frames f{std::make_unique<eng::SoftwareRenderer>(), std::make_unique<eng::SoftwareRenderer>(),
           {}};
  auto frame = [&](eng::SoftwareRenderer& r) {
    r.begin_frame();
    r.clear(eng::Color::rgb8(10, 12, 18));
    eng::draw_tree(root, r);
    // Read after the tree is drawn, since drawing is what names the effects. Each frame overwrites
    // the last one's; the three agree because the tree stays the same.
    f.named = r.screen_effects();
    r.end_frame();
  };
  frame(*f.first);
  frame(*f.second);  // the first frame again
  frame(*f.second);  // and the next one of the same renderer
  return f;
}

// The plain sum of the 8-bit channels, from 0 for black to 765 for white. The margins used with it
// are on that scale.
int brightness(eng::Color c) {
  return c.r8() + c.g8() + c.b8();
}

// The sum of `of` over the pixels of rows `y % 10 == row` (every other column).
long sum_rows(const eng::SoftwareRenderer& r, int row, const std::function<long(eng::Color)>& of) {
  // At most 108 rows of 960 pixels at 765 each, about 79 million, which fits a 32-bit long.
  long total = 0;
  for (int y = row; y < 1080; y += 10) {
    for (int x = 0; x < 1920; x += 2) total += of(r.pixel(x, y));
  }
  return total;
}

// Saturation is (highest - lowest) / highest channel: a pixel of 200, 100, 50 counts as 150 / 200
// = 0.75. The rows start at 1 to stay off the scan lines, which lie on the first of every ten.
// Without a pixel that counts, the mean is 0.
double mean_saturation(const eng::SoftwareRenderer& r) {
  double total = 0;
  int n = 0;
  for (int y = 1; y < 1080; y += 10) {
    for (int x = 0; x < 1920; x += 3) {
      const eng::Color c = r.pixel(x, y);
      const int hi = std::max({c.r8(), c.g8(), c.b8()}), lo = std::min({c.r8(), c.g8(), c.b8()});
      // In a dark pixel a step of a few units makes a large ratio, 10, 5, 5 being already 0.5, so
      // it would drown the real colours. Leaving these out also keeps the division below from
      // meeting a zero. Greys have no saturation to measure.
      if (hi < 40 || hi == lo) continue;
      total += static_cast<double>(hi - lo) / hi;
      ++n;
    }
  }
  return n ? total / n : 0.0;
}

// Looks at every third pixel of every third row, so the highest possible count is 640 * 360 =
// 230400.
int differing_pixels(const eng::SoftwareRenderer& a, const eng::SoftwareRenderer& b) {
  int n = 0;
  for (int y = 0; y < 1080; y += 3) {
    for (int x = 0; x < 1920; x += 3) n += a.pixel(x, y) == b.pixel(x, y) ? 0 : 1;
  }
  return n;
}

// Each setting changed alone, applied again while the run screen is up; for the screen
// filter's settings also what the next frame draws (`drawn`: the frames with the
// defaults, then with the setting).
struct SettingCase {
  const char* key;
  Json value;
  // Must be false with the defaults and true with the setting. The loop checks both, so a
  // condition that is true anyway cannot pass for an effect.
  std::function<bool(const MainScreen&, const eng::SceneTree&)> holds;
  // Left empty for a setting that is not checked in the picture; the loop then skips the drawing,
  // which is the slow part.
  std::function<void(const Frames& defaults, const Frames& changed)> drawn = {};
};

// One run screen serves the whole table. Each round first puts the defaults back, which also tests
// that the setting of the round before can be undone on a live screen.
TEST_F(RunSettingsTest, EachSettingTakesEffectWhenAppliedAgain) {
  const std::vector<SettingCase> cases = {
      {"filter", false,
       [](const MainScreen& r, const eng::SceneTree&) {
         return r.screen_filter.scanlines_opacity == 0 && r.screen_filter.scanlines_width == 0 &&
                r.screen_filter.grille_opacity == 0;
       },
       [](const Frames& on, const Frames& off) {
         EXPECT_TRUE(on.named.lines() && on.named.grille());
         EXPECT_FALSE(off.named.lines() || off.named.grille());
         // With the filter, the scan-line rows (the first of every ten) are darker than
         // without it; a row between them is not (the grille's columns aside).
         const long lined_on = sum_rows(*on.first, 0, brightness);
         const long lined_off = sum_rows(*off.first, 0, brightness);
         // The lines must take away more than a tenth of the light of their rows, so a faint
         // difference is not enough.
         EXPECT_LT(lined_on, lined_off * 0.9);
         // Rows 5, 15, 25 and so on lie midway between the scan lines. The two sums may differ by
         // 1 %.
         const auto lit_columns = [](const eng::SoftwareRenderer& r) {
           long total = 0;
           for (int y = 5; y < 1080; y += 10) {
             for (int x = 0; x < 1920; x += 3) total += brightness(r.pixel(x, y));
           }
           return total;
         };
         EXPECT_NEAR(static_cast<double>(lit_columns(*on.first)),
                     static_cast<double>(lit_columns(*off.first)), lit_columns(*off.first) * 0.01);
       }},
      {"noise", false,
       [](const MainScreen& r, const eng::SceneTree&) {
         return r.screen_filter.static_noise_intensity == 0;
       },
       [](const Frames& on, const Frames& off) {
         // The same screen drawn twice: the noise's new pattern tells the frames apart.
         EXPECT_GT(differing_pixels(*on.first, *on.second), 640 * 360 / 2);
         // Exactly 0 can be asked for because the tree stands still between the frames: with the
         // noise off, nothing else may vary.
         EXPECT_EQ(differing_pixels(*off.first, *off.second), 0);
       }},
      {"glow", false, [](const MainScreen& r, const eng::SceneTree&) { return !r.screen_filter.glow; },
       [](const Frames& on, const Frames& off) {
         EXPECT_TRUE(on.named.glow);
         EXPECT_FALSE(off.named.glow);
         // The glow only adds light.
         long lighter = 0, darker = 0;
         for (int y = 0; y < 1080; y += 2) {
           for (int x = 0; x < 1920; x += 2) {
             // Both pictures are the first frame of a fresh renderer, so their noise is the same
             // and drops out of the difference. A change of up to 3 out of 765 is taken as
             // rounding.
             const int d = brightness(on.first->pixel(x, y)) - brightness(off.first->pixel(x, y));
             lighter += d > 3 ? 1 : 0;
             darker += d < -3 ? 1 : 0;
           }
         }
         EXPECT_GT(lighter, 100);
         EXPECT_EQ(darker, 0);
       }},
      {"desaturate", true,
       [](const MainScreen& r, const eng::SceneTree&) { return r.screen_filter.saturation == 0.8; },
       [](const Frames& vivid, const Frames& dull) {
         EXPECT_FLOAT_EQ(vivid.named.saturation, 1.2f);
         EXPECT_FLOAT_EQ(dull.named.saturation, 0.8f);
         EXPECT_GT(mean_saturation(*vivid.first), mean_saturation(*dull.first) + 0.05);
       }},
      {"big_tooltip", true, [](const MainScreen& r, const eng::SceneTree&) { return r.bigger_tooltips; }},
      {"queued_time_mult", 2,
       [](const MainScreen& r, const eng::SceneTree&) {
         // The multiplier is held in two places, by the screen and by the tick clock, and both
         // must follow.
         return r.queued_time_mult == 2 && r.tick_clock->queued_time_mult() == 2;
       }},
      {"card_popup", false, [](const MainScreen& r, const eng::SceneTree&) { return !r.card_popup; }},
      {"modify_reset", true, [](const MainScreen& r, const eng::SceneTree&) { return r.modify_reset; }},
      {"confirm_action", false,
       [](const MainScreen& r, const eng::SceneTree&) { return !r.confirm_action; }},
      {"mouse_move", true, [](const MainScreen& r, const eng::SceneTree&) { return r.mouse_move; }},
      {"game_speed", 8,
       [](const MainScreen& r, const eng::SceneTree& t) {
         // The speed divides the animation pace: 1 / 8 = 0.125, which a double holds exactly, so
         // `==` is enough here.
         return t.get_game_speed() == 8 && r.screen_motion.animation_speed == 0.125 &&
                r.animations->speed_scale() == 0.125;
       }},
      {"screenshake", false,
       [](const MainScreen& r, const eng::SceneTree&) {
         // The switch has to reach the market step, the camera and the shop trigger's animation as
         // well as the screen's own flag.
         return !r.enable_screenshake && !r.market_step->screenshake && !r.camera.shaking() &&
                !r.animations->shop_trigger_shake();
       }},
      {"flash", false,
       [](const MainScreen& r, const eng::SceneTree&) { return !r.enable_flash && !r.market_step->flash; }},
      {"advanced_chart_options", true,
       [](const MainScreen& r, const eng::SceneTree&) { return r.draw_line->is_visible(); }},
      {"old_bgm", true, [](const MainScreen& r, const eng::SceneTree&) { return r.old_bgm; }},
      {"fullscreen", false,
       [](const MainScreen&, const eng::SceneTree&) {
         return !game_window().is_fullscreen() && game_window().width() == 1600 &&
                game_window().height() == 900;
       }},
  };
  MainScreen* run = booted();
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(c.key);
    write(Json::object());
    run->setup_settings();
    // Stops a case whose value equals the default, which would pass without the setting doing
    // anything.
    ASSERT_FALSE(c.holds(*run, *tree_)) << "the default already holds";
    Frames defaults;
    // Has to be drawn before the changed file is applied, as the same live tree is drawn again
    // afterwards.
    if (c.drawn) defaults = draw_frames(*tree_->get_root());
    write(Json{{c.key, c.value}});
    run->setup_settings();
    EXPECT_TRUE(c.holds(*run, *tree_));
    if (c.drawn) c.drawn(defaults, draw_frames(*tree_->get_root()));
  }
}

// The tree runs faster with the game speed, so the paces of things that should look the same are
// divided by it. First the numbers are checked, then the pictures drawn from them.
TEST_F(RunSettingsTest, TheScreensPacesFollowTheGameSpeedBothWays) {
  MainScreen* run = boot(1);  // with the game's fonts, so that the buttons have their size
  ShineSweep& shine = *run->view.start_day_shine;
  ShineSweep& highlight = *run->hand_modes.move_highlight();
  SpinningBackdrop& backdrop = *run->view.backdrop;
  struct Pace {
    int speed;
    double animation, spin, shine;
  };
  // At speed 4: 1 / 4 = 0.25, 10 / 4 = 2.5 and 0.7 / 4 = 0.175. Going from 4 down to 1 and up to 2
  // shows that each pace is worked out from its base value: if it were divided again from the last
  // one, 1 would leave it at 0.25.
  for (const Pace& p : {Pace{4, 0.25, 2.5, 0.175}, Pace{1, 1.0, 10.0, 0.7}, Pace{2, 0.5, 5.0, 0.35}}) {
    SCOPED_TRACE(p.speed);
    write(Json{{"game_speed", p.speed}});
    run->setup_settings();
    EXPECT_DOUBLE_EQ(tree_->get_game_speed(), p.speed);
    EXPECT_DOUBLE_EQ(run->screen_motion.animation_speed, p.animation);
    EXPECT_DOUBLE_EQ(run->animations->speed_scale(), p.animation);
    EXPECT_DOUBLE_EQ(run->screen_motion.spin_speed, p.spin);
    EXPECT_DOUBLE_EQ(run->screen_motion.shine_speed, p.shine);
    EXPECT_DOUBLE_EQ(run->screen_motion.highlight_speed, p.shine);
    // The drawn pictures take those paces.
    EXPECT_DOUBLE_EQ(backdrop.spin_speed, p.spin);
    EXPECT_DOUBLE_EQ(shine.speed, p.shine);
    EXPECT_DOUBLE_EQ(highlight.speed, p.shine);
  }

  // What is drawn: from the same start, the same real time moves the backdrop's star,
  // START DAY's shine and MOVE's highlight as far on screen at speed 4 as at speed 1.
  run->hand_modes.set_hand_mode_move(true);
  advance(0.05);
  // A hidden sweep would leave the pictures below equal for the wrong reason, so both must be
  // showing first.
  ASSERT_TRUE(shine.is_visible_in_tree()) << "START DAY is offered on a fresh run";
  ASSERT_TRUE(highlight.is_visible_in_tree());
  struct Picture {
    double spin = 0, shine = 0, highlight = 0;
    std::vector<eng::Color> backdrop, start_day, move;
  };
  const eng::Rect2 start_day_area = run->view.start_day_button->get_global_rect();
  const eng::Rect2 move_area = run->view.move_mode_button->get_global_rect();
  // The setting is applied first and the three phases are restarted after it, so each picture
  // begins at the same point whatever was drawn before. Only then does time pass, in real seconds.
  auto picture_after = [&](int speed, double real_s) {
    write(Json{{"game_speed", speed}});
    run->setup_settings();
    backdrop.restart();
    shine.restart();
    highlight.restart();
    advance(real_s);
    // A renderer of its own for each picture, so that nothing is carried over from the one before.
    eng::SoftwareRenderer screen;
    eng::draw_tree(*tree_->get_root(), screen);
    return Picture{backdrop.phase(), shine.phase(), highlight.phase(),
                   pixels_of(screen, BARE_BACKDROP), pixels_of(screen, start_day_area),
                   pixels_of(screen, move_area)};
  };
  constexpr double REAL_S = 1.0;
  // No time passes here: this is the starting picture that the others are held against.
  const Picture still = picture_after(1, 0.0);
  const Picture at_1 = picture_after(1, REAL_S);
  // Four game seconds pass in this real second, at a quarter of the pace: 4 * 0.175 = 0.7 sweeps,
  // the same as at speed 1.
  const Picture at_4 = picture_after(4, REAL_S);
  // In real seconds: 0.7 sweeps a second, and the star's turn of 10 spin units a second.
  EXPECT_NEAR(at_1.shine, 0.7 * REAL_S, 1e-9);
  EXPECT_NEAR(at_1.highlight, 0.7 * REAL_S, 1e-9);
  EXPECT_NEAR(at_1.spin, 10.0 * SpinningBackdrop::TURNS_PER_SPIN_UNIT_S * REAL_S, 1e-9);
  EXPECT_NEAR(at_4.shine, at_1.shine, 1e-9);
  EXPECT_NEAR(at_4.highlight, at_1.highlight, 1e-9);
  EXPECT_NEAR(at_4.spin, at_1.spin, 1e-9);
  // The member pointer picks one of the three pixel lists, so the same two checks serve each area.
  struct Area {
    const char* what;
    std::vector<eng::Color> Picture::*pixels;
  };
  for (const Area& a : {Area{"the backdrop", &Picture::backdrop}, Area{"START DAY", &Picture::start_day},
                        Area{"MOVE", &Picture::move}}) {
    SCOPED_TRACE(a.what);
    // Needed beside the next check: a picture that never moved would also be equal at both speeds.
    EXPECT_GT(differing(still.*a.pixels, at_1.*a.pixels), 0) << "it moved";
    EXPECT_EQ(differing(at_1.*a.pixels, at_4.*a.pixels), 0) << "as far at speed 4";
  }

  // At speed 4 a sale's shake still lasts its time on screen, not a quarter of it.
  write(Json{{"game_speed", 4}});
  run->setup_settings();
  run->animations->play("ScreenShake");
  ASSERT_TRUE(run->animations->shaking());
  // Checked at 0.8 and then at 1.2 of the shake's length. Had the game speed shortened it, it
  // would have ended at 0.25, well before the first check.
  advance(ScreenAnimations::SHAKE_S * 0.8);  // real seconds
  EXPECT_TRUE(run->animations->shaking());
  advance(ScreenAnimations::SHAKE_S * 0.4);
  EXPECT_FALSE(run->animations->shaking());
}

TEST_F(RunSettingsTest, BigTooltipsRescaleTheHandsThePassivesAndTheWeeksTooltipsAtOnce) {
  MainScreen* run = booted();
  ASSERT_NO_FATAL_FAILURE(open_first_day(4.0, 2.0));
  const PassiveDic& dic = PassiveDic::instance();
  // The pools hold their ids as text, hence the conversion. The first comes from the normal pool
  // and the second from the event pool, which must land in the week's own slot, as checked below.
  MyPassiveButton* perk = run->add_new_passive_button(std::stoi(dic.norm_pool.at(0)));
  MyPassiveButton* weekly = run->add_new_passive_button(std::stoi(dic.all_event_pool.at(0)));
  ASSERT_NE(perk, nullptr);
  ASSERT_EQ(weekly, run->passive_slots().weekly_passive_button);
  std::vector<MySkillButton*> cards;
  for (MySkillButton* c : run->card_hand->hand_slots())
    if (c->has_card()) cards.push_back(c);
  // Two cards are needed for the two ways a tooltip gets its scale: the front one is built before
  // the change, the back one after it.
  ASSERT_GE(cards.size(), 2u);
  // A card's tooltip is built when first needed: one built before the change takes it
  // at once, the others when they build theirs.
  cards.front()->ensure_tooltip_parts();
  ASSERT_FALSE(cards.back()->has_tooltip_parts());

  struct Scale {
    bool big;
    float card, passive;
  };
  // Big comes first, so the back card builds its tooltip under the changed setting. By the second
  // round the tooltips exist already, so going back to 1 tests the rescaling of built ones.
  for (const Scale& k : {Scale{true, 1.15f, 1.2f}, Scale{false, 1.0f, 1.0f}}) {
    SCOPED_TRACE(k.big);
    write(Json{{"big_tooltip", k.big}});
    run->setup_settings();
    for (MySkillButton* c : cards) {
      c->ensure_tooltip_parts();
      EXPECT_FLOAT_EQ(c->skill_tooltip->get_scale().x, k.card);
    }
    EXPECT_FLOAT_EQ(perk->tooltip->get_scale().x, k.passive);
    EXPECT_FLOAT_EQ(weekly->tooltip->get_scale().x, k.passive);
  }
}

TEST_F(RunSettingsTest, TheSettingsButtonStandsClearOfTheButtonsBesideIt) {
  MainScreen* run = booted();
  const std::vector<eng::Button*> row = {run->settings_popup.settings_button,
                                         run->view.back_to_home_button,
                                         run->tips_window.tips_button, run->view.surrender_button};
  // Starting `j` after `i` takes each pair once: four buttons make six pairs. The null check runs
  // for `i` alone, before its pairs are measured.
  for (std::size_t i = 0; i < row.size(); ++i) {
    ASSERT_NE(row[i], nullptr) << i;
    for (std::size_t j = i + 1; j < row.size(); ++j) {
      const eng::Rect2 a = row[i]->get_global_rect(), b = row[j]->get_global_rect();
      // Strict comparisons, so buttons that merely touch do not overlap: a right edge at 100
      // beside a left edge at 100 is allowed.
      const bool overlap = a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() &&
                           b.top() < a.bottom();
      EXPECT_FALSE(overlap) << row[i]->get_name() << " and " << row[j]->get_name();
    }
  }
}

TEST_F(RunSettingsTest, DamagedValuesFallBackAndVolumesAreClamped) {
  MainScreen* run = booted();
  write(Json{{"game_speed", 0}, {"master_vol", 250}, {"sfx_vol", -3}, {"queued_time_mult", 5}});
  run->setup_settings();
  EXPECT_DOUBLE_EQ(tree_->get_game_speed(), 1.0);
  // Volume 100 is twice the neutral 50, and 20 * log10(2) is 6.02 dB. An unclamped 250 would come
  // to about 14 dB.
  EXPECT_NEAR(bus(eng::AudioServer::BUS_MASTER), 6.02f, 0.01f) << "250 is read as 100";
  EXPECT_TRUE(std::isinf(bus(eng::AudioServer::BUS_EFFECTS))) << "-3 is read as 0: silence";
  // A multiplier of 5 is not pulled to the nearest allowed value, as a volume is, but falls back
  // to 1.
  EXPECT_EQ(run->tick_clock->queued_time_mult(), 1);

  // A file missing keys: each takes its default.
  ASSERT_TRUE(global_settings::write_file(Json{{"game_speed", 2}}));
  run->setup_settings();
  EXPECT_DOUBLE_EQ(tree_->get_game_speed(), 2.0);
  EXPECT_TRUE(run->enable_flash);
}

TEST_F(RunSettingsTest, AMutedMusicBusIsSilentAndTheOthersStay) {
  MainScreen* run = booted();
  write(Json{{"bgm_vol", 0}, {"master_vol", 100}});
  run->setup_settings();
  // Accepts minus infinity or anything under -60 dB.
  EXPECT_TRUE(std::isinf(bus(eng::AudioServer::BUS_MUSIC)) || bus(eng::AudioServer::BUS_MUSIC) < -60);
  EXPECT_NEAR(bus(eng::AudioServer::BUS_MASTER), 6.02f, 0.01f);
  // Left at its default, so a change of the music or the master volume must not spill over to it.
  EXPECT_FLOAT_EQ(bus(eng::AudioServer::BUS_EFFECTS), 0.0f);
  EXPECT_DOUBLE_EQ(MainScreen::db_convert(50), 0.0);
  // Half of 50 is half the amplitude: 20 * log10(25 / 50) = -6.0206.
  EXPECT_NEAR(MainScreen::db_convert(25), -6.0206, 1e-3);
}

// The delay already set is rescaled in place. Returning to exactly the first value shows that a
// second call does not multiply what was multiplied before.
TEST_F(RunSettingsTest, CardSpeedDoublesTheDelayOfAHandUnderWay) {
  MainScreen* run = booted();
  const double before = run->tick_clock->queued_time;
  write(Json{{"queued_time_mult", 2}});
  run->setup_settings();
  EXPECT_DOUBLE_EQ(run->tick_clock->queued_time, before * 2);
  write(Json::object());
  run->setup_settings();
  EXPECT_DOUBLE_EQ(run->tick_clock->queued_time, before);
}

TEST_F(RunSettingsTest, SavingWritesTheWindowedSizeAndTheSeparatorSwitch) {
  write(Json{{"fullscreen", false}, {"screen_res_x", 1600}, {"screen_res_y", 900},
             {"day_separator", true}, {"lang", "de"}});
  MainScreen* run = booted();
  // The window is resized without touching the file, which still says 1600 by 900. The new size
  // can reach the file only through `save()`.
  game_window().set_size(1024, 600);
  run->save();
  Json dict = global_settings::load_file();
  EXPECT_EQ(dict["screen_res_x"], 1024);
  EXPECT_EQ(dict["screen_res_y"], 600);
  EXPECT_EQ(dict["day_separator"], true);
  EXPECT_EQ(dict["lang"], "de") << "every other key survives";

  // Fullscreen keeps the size last used in a window.
  write(Json{{"fullscreen", true}, {"screen_res_x", 1600}, {"screen_res_y", 900}});
  // This file again starts from the defaults, so its separator switch is off. It must be applied
  // before saving, because `save()` writes the switch as the screen holds it.
  run->setup_settings();
  run->save();
  dict = global_settings::load_file();
  EXPECT_EQ(dict["screen_res_x"], 1600);
  EXPECT_EQ(dict["screen_res_y"], 900);
  EXPECT_EQ(dict["day_separator"], false) << "the file turned the separators off";
}

// ---- Play time ----

TEST(PlayTime, CountsRealSecondsAtEveryGameSpeed) {
  // A tick comes once per game second, so it is worth 1 / speed real seconds: at speed 4, four
  // ticks of 0.25 make one. These fractions are exact in binary, so the sums are too.
  for (double speed : {1.0, 2.0, 4.0, 8.0}) {
    PlayTime t;
    for (int i = 0; i < static_cast<int>(speed); ++i) t._on_play_time_timeout(speed);
    EXPECT_DOUBLE_EQ(t.playtime_sec, 1.0) << speed;
  }
  PlayTime t;
  // 480 ticks of 0.125 are 60 seconds, which carry into one minute and leave 0. The text shows
  // hours and minutes, not seconds.
  for (int i = 0; i < 60 * 8; ++i) t._on_play_time_timeout(8);
  EXPECT_EQ(t.playtime_min, 1);
  EXPECT_DOUBLE_EQ(t.playtime_sec, 0.0);
  EXPECT_EQ(t.playtime_total, "0:01");
}

TEST(PlayTime, CarriesIntoHoursAndFormats) {
  PlayTime t;
  t.playtime_min = 59;
  t.playtime_sec = 59;
  // One more second has to carry twice in the same call: 59 seconds into the minute, and 59
  // minutes into the hour.
  t._on_play_time_timeout(1);
  EXPECT_EQ(t.playtime_hr, 1);
  EXPECT_EQ(t.playtime_min, 0);
  EXPECT_DOUBLE_EQ(t.playtime_sec, 0.0);
  EXPECT_EQ(t.playtime_total, "1:00");
  for (auto [hr, min, text] : std::vector<std::tuple<int, int, const char*>>{
           {2, 7, "2:07"}, {10, 45, "10:45"}, {0, 0, "0:00"}}) {
    t.playtime_hr = hr;
    t.playtime_min = min;
    // The fields are set by hand here, without a tick, so the text has to be made anew. Minutes
    // are padded to two digits and hours are not: 2 and 7 read 2:07.
    t.playtime_format();
    EXPECT_EQ(t.playtime_total, text);
  }
}

TEST_F(RunSettingsTest, TheRunScreenCountsPlayTimeAfterBootingAtAnySpeed) {
  // Written before booting, so the timer runs at speed 4 from the start, not after a change.
  write(Json{{"game_speed", 4}});
  MainScreen* run = booted();
  const double before = run->play_time.playtime_sec;
  EXPECT_LT(before, 1.0) << "the timer starts with the booted screen";
  advance(10.0);  // real seconds
  // The margin is one tick: at speed 4 a tick adds 0.25 seconds, and the ten seconds may begin
  // anywhere between two of them.
  EXPECT_NEAR(run->play_time.playtime_sec - before, 10.0, 0.25);
}

}  // namespace
}  // namespace qm
