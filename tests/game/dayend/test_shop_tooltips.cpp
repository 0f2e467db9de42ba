// The card offers' tooltips and the shop's fitted labels, measured with the installed
// fonts: what a tooltip says about its card, how it grows with the description, and the
// shrink steps of the one- and two-line fits in two locales.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/temp_data_dir.h"
#include "engine/io/translation.h"
#include "engine/text/font_library.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "fake_shop_run.h"
#include "game/cards/card_registry.h"
#include "game/catalogue/card_effects.h"
#include "game/catalogue/item_dic.h"
#include "game/catalogue/keyword_colors.h"
#include "game/catalogue/korean_wrap.h"
#include "game/core/run_text_fit.h"
#include "game/dayend/dayend_shop.h"
#include "game/passives/passive_dic.h"
#include "game/passives/passive_functions.h"
#include "game/pills/pill_dic.h"
#include "game/support/text_theme.h"
#include "game/turn/my_skill_button.h"

namespace qm {
namespace {

using Tip = ShopView::CardTooltip;

// The first playable card (with its text written, unless `any_text`) that `pick` accepts.
std::string find_card(bool (*pick)(const CardRecord&), bool any_text = false) {
  // Ids are tried in ascending order from 1 to 4999, so the lowest match wins and the choice is
  // stable for a given catalogue. With no match the result is an empty string, which the tests
  // assert against before using it as an offer.
  const ItemDic& dic = ItemDic::instance();
  for (int id = 1; id < 5000; ++id) {
    const CardRecord* record = dic.find_item(id);
    // The null test must stay first, since ids without a record are skipped by it. With `any_text`
    // true the has_function test is short-circuited, so the card returned may have no setup_desc
    // hook and callers can't count on a description.
    if (record && record->role == CardRecord::Role::Play &&
        (any_text || dic.effects().has_function(id, CardHook::setup_desc)) && pick(*record))
      return std::to_string(id);
  }
  return {};
}

// Opens a shop against a fake run inside a real scene tree, with the fonts loaded. Members are
// destroyed in reverse order, so the tree and its labels go before the font library their theme
// was built from; keep fonts_ declared above tree_.
class ShopTooltipTest : public ::testing::Test {
 protected:
  // The card catalogue is a singleton that outlives each test, so its run state is reset before
  // the pool is rebuilt. The type pool is copied into a local first, which gives rebuild_pool a
  // list separate from the member it was read from.
  void SetUp() override {
    eng::set_locale("en");
    ItemDic::instance().reset_run_state();
    std::vector<std::string> offerable = ItemDic::instance().type_pool;
    ItemDic::instance().rebuild_pool({0, 1, 2}, offerable);
    // Registration lasts as long as the singleton does: the first test to run fills the effects
    // table, and later ones find ids there and skip this.
    if (ItemDic::instance().effects().registered_ids().empty())
      register_card_files(ItemDic::instance().effects());
    gui_ = tree_.get_root()->add_child_new<eng::GuiRoot>();
    gui_->set_ui_theme(testing::text_theme(fonts_));
  }
  // Both the catalogue's run state and the locale are global, so a test that switched to Korean or
  // rerolled the shop would otherwise leak into the next one.
  void TearDown() override {
    ItemDic::instance().reset_run_state();
    eng::set_locale("en");
  }

  // The locale and the theme have to change together, because the theme is built for one locale's
  // fonts. Call this before open(), so the shop's labels are measured with the right ones from the
  // start.
  void use_locale(const char* locale) {
    eng::set_locale(locale);
    gui_->set_ui_theme(testing::text_theme(fonts_, locale));
  }

  // Presets and the run are handed over before add_child, because the tests read the shop's view
  // as soon as this returns. The tree takes ownership; the pointer returned is for use only while
  // the shop stays in it.
  dayend_shop* open(const ShopPresets& presets = {}) {
    auto shop = std::make_unique<dayend_shop>();
    shop->apply_presets(presets);
    shop->set_mainscreen(&run_);
    return static_cast<dayend_shop*>(gui_->add_child(std::move(shop)));
  }

  eng::TempDataDir data_;
  eng::FontLibrary fonts_;
  eng::SceneTree tree_;
  eng::GuiRoot* gui_ = nullptr;
  FakeShopRun run_;
};

TEST_F(ShopTooltipTest, EachSlotsTooltipDescribesItsOwnCard) {
  // Every card of the table costs one tick; the cost line's other forms are the hand
  // tooltip's, which the card tooltip tests cover.
  const std::string plain = find_card([](const CardRecord& r) { return r.brand.size() == 1; });
  // Passing true for `any_text` widens the search to cards without a description hook, which is
  // why the loop below asks has_function before it expects any description text.
  const std::string two_types =
      find_card([](const CardRecord& r) { return r.brand.size() >= 2; }, true);
  ASSERT_FALSE(plain.empty() || two_types.empty());
  ShopPresets p;
  p.index1 = plain;
  p.index2 = two_types;
  p.index3 = "122";  // the rare reroll's card without a type list
  p.index4 = "111";
  p.index5 = two_types;
  p.index6 = "1103";
  dayend_shop* shop = open(p);
  const ItemDic& dic = ItemDic::instance();
  // Slots count from 1 while the tooltip and slot arrays count from 0, hence the `slot - 1`
  // indexing: slot 3 is `tooltips[2]`, the one checked again after the loop.
  for (int slot = 1; slot <= 6; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const Tip& tip = shop->view.tooltips[static_cast<std::size_t>(slot - 1)];
    const CardRecord& card = dic.item(shop->card_offer(slot));
    // Before any hover, slots 2 to 6 may have either no panel yet or a hidden one, and both count
    // as not shown. Slot 1 is already open, and its exit signal at the end of the first pass
    // closes it.
    EXPECT_EQ(tip.panel && tip.panel->is_visible(), slot == 1)
        << "slot 1 waits focused, with its tooltip";
    shop->view.slots[static_cast<std::size_t>(slot - 1)].button->mouse_entered.emit();
    EXPECT_TRUE(tip.panel->is_visible());
    EXPECT_EQ(tip.panel->get_style().bg_color.a, 1.0f) << "the offers beside never show through";
    EXPECT_EQ(tip.name->get_text(), "[b]" + card.name);
    EXPECT_EQ(tip.cost->get_text(), MySkillButton::cost_line(card.cost, card.modify));
    std::string types;
    // Types are joined with a comma and a space: a brand of {A, B} gives "A, B", one type gives
    // just its name, and an empty list falls through to "NONE" below.
    for (const std::string& name : card.brand) types += (types.empty() ? "" : ", ") + name;
    EXPECT_EQ(tip.type_desc->get_text(), format_text(types.empty() ? "NONE" : types));
    if (ItemDic::instance().effects().has_function(card.card_id, CardHook::setup_desc)) {
      EXPECT_FALSE(tip.desc->get_text().empty());
    }
    // The frame follows the description, the panel the frame.
    EXPECT_FLOAT_EQ(tip.desc_frame->get_size().y, tip.desc->get_content_height() + 15.0f);
    // The two heights chain: a description 40 high gives a frame of 55 and a panel of 160.
    // Changing either padding in the shop means changing it here and in the target card's test,
    // which uses the same 15 and 105.
    EXPECT_FLOAT_EQ(tip.panel->get_size().y, tip.desc_frame->get_size().y + 105.0f);
    shop->view.slots[static_cast<std::size_t>(slot - 1)].button->mouse_exited.emit();
    EXPECT_FALSE(tip.panel->is_visible());
  }
  EXPECT_EQ(shop->view.tooltips[2].type_desc->get_text(), "NONE") << "no line left blank";
}

TEST_F(ShopTooltipTest, ATooltipOpenedAfterARerollShowsTheNewCard) {
  run_.tokens_held = 10;
  dayend_shop* shop = open();
  // The tooltip is opened and closed once before the reroll, so anything built for the old card
  // already exists when the offer changes. Without this the test would pass even if a built
  // tooltip kept its first card's text.
  shop->_on_slot_1_button_mouse_entered();
  shop->_on_slot_1_button_mouse_exited();
  const std::string first = shop->card_offer(1);
  // A reroll may draw the same card again, so up to 20 are made until slot 1 differs; the
  // assertion after the loop stops the test if it never did.
  for (int i = 0; i < 20 && shop->card_offer(1) == first; ++i) shop->_on_reroll_shop_pressed(true);
  ASSERT_NE(shop->card_offer(1), first);
  shop->_on_slot_1_button_mouse_entered();
  EXPECT_EQ(shop->view.tooltips[0].name->get_text(),
            "[b]" + ItemDic::instance().item(shop->card_offer(1)).name);
}

TEST_F(ShopTooltipTest, FittingTheShopsLabelsTwiceChangesNothing) {
  dayend_shop* shop = open();
  eng::RichTextLabel* labels[] = {shop->view.reroll_text, shop->view.nega_text,
                                  shop->view.posi_text, shop->view.confirm_text,
                                  shop->view.tooltips[0].name_header, shop->view.tooltips[0].name};
  // Two labels get texts too long for their boxes, so the pass covers labels that really shrink
  // and move as well as ones that keep their size.
  shop->view.confirm_text->set_text("[center]CONFIRM THE CARDS YOU HAVE CHOSEN FOR TOMORROW");
  shop->view.tooltips[0].name->set_text("[b]A CARD NAME FAR TOO LONG FOR ITS TOOLTIP");
  shop->setup_text_ui();
  shop->setup_tooltip_ui();
  std::vector<std::pair<int, float>> first;
  // Size and height are both recorded because a fit also moves the label. If a second fit took the
  // shifted y as its new base, the size could match while the label drifted further down.
  for (eng::RichTextLabel* l : labels) first.emplace_back(l->get_font_size(), l->get_position().y);
  shop->setup_text_ui();
  shop->setup_tooltip_ui();
  for (std::size_t i = 0; i < std::size(labels); ++i) {
    EXPECT_EQ(labels[i]->get_font_size(), first[i].first) << labels[i]->get_name();
    EXPECT_FLOAT_EQ(labels[i]->get_position().y, first[i].second) << labels[i]->get_name();
    EXPECT_EQ(labels[i]->get_line_count(), 1) << labels[i]->get_name();
  }
  EXPECT_LT(shop->view.confirm_text->get_font_size(), 20);
  EXPECT_EQ(shop->view.nega_text->get_font_size(), 20);
}

// ---- the passive offers', the pills' and the weekly event's tooltips ----

std::string without_breaks(std::string text) {
  // Tags go first, then each line break becomes a space, so "a b" and "a\nb" compare equal. That
  // lets the Korean check accept breaks put in place of spaces while still catching a lost or
  // split word.
  text = strip_bbcode(text);
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

long breaks(const std::string& text) {
  return std::count(text.begin(), text.end(), '\n');
}

TEST_F(ShopTooltipTest, OfferPillAndEventTooltipsNameTheOfferAndGrowWithItsText) {
  // One row per tooltip, driven through member pointers. `tip` is a function of the shop rather
  // than a stored reference, because each locale and size combination opens a new shop and the
  // same rows serve them all.
  struct Kind {
    const char* what;
    void (dayend_shop::*show)();
    void (dayend_shop::*hide)();
    OfferTooltip& (*tip)(dayend_shop&);
    std::string name;
    std::string desc;  // as the catalogue writes it
    // `frame_pad` is added to the text height and `panel_pad` on top of that. For a description 40
    // high, a pill's frame is 58 and its panel 116; a passive's are 60 and 120.
    float frame_pad;
    float panel_pad;
    float large;
  };
  const PassiveDic& passives = PassiveDic::instance();
  const PillsDic& pills = PillsDic::instance();
  auto passive = [&](int id) { return PassiveEffects::instance().setup_desc(id); };
  auto passive_name = [&](int id) { return eng::tr(passives.item(id).name); };
  // The expected names and descriptions are evaluated once, here, while the locale is still
  // English from SetUp. Both locale passes below compare against these same strings.
  const Kind kinds[] = {
      {"pill 1", &dayend_shop::_on_pill_button_mouse_entered,
       &dayend_shop::_on_pill_button_mouse_exited,
       [](dayend_shop& s) -> OfferTooltip& { return s.view.real.pills[0].tooltip; },
       pills.name_of(1), pills.setup_desc(1), 18.0f, 58.0f, 1.2f},
      {"pill 2", &dayend_shop::_on_pill_button_2_mouse_entered,
       &dayend_shop::_on_pill_button_2_mouse_exited,
       [](dayend_shop& s) -> OfferTooltip& { return s.view.real.pills[1].tooltip; },
       pills.name_of(10), pills.setup_desc(10), 18.0f, 58.0f, 1.2f},
      {"passive offer 1", &dayend_shop::_on_slot_p_1_button_mouse_entered,
       &dayend_shop::_on_slot_p_1_button_mouse_exited,
       [](dayend_shop& s) -> OfferTooltip& { return s.view.real.perks[0].tooltip; },
       passive_name(2001), passive(2001), 20.0f, 60.0f, 1.2f},
      {"passive offer 2", &dayend_shop::_on_slot_p_2_button_mouse_entered,
       &dayend_shop::_on_slot_p_2_button_mouse_exited,
       [](dayend_shop& s) -> OfferTooltip& { return s.view.real.perks[1].tooltip; },
       passive_name(2012), passive(2012), 20.0f, 60.0f, 1.2f},
      {"passive offer 3", &dayend_shop::_on_slot_p_3_button_mouse_entered,
       &dayend_shop::_on_slot_p_3_button_mouse_exited,
       [](dayend_shop& s) -> OfferTooltip& { return s.view.real.perks[2].tooltip; },
       passive_name(2030), passive(2030), 20.0f, 60.0f, 1.2f},
      {"weekly event", &dayend_shop::_on_slot_event_button_mouse_entered,
       &dayend_shop::_on_slot_event_button_mouse_exited,
       [](dayend_shop& s) -> OfferTooltip& { return s.view.event.tooltip; }, passive_name(10003),
       passive(10003), 20.0f, 60.0f, 1.2f},
  };
  ShopPresets p;
  p.indexpill1 = "1";
  p.indexpill2 = "10";
  p.indexp1 = "2001";
  p.indexp2 = "2012";
  p.indexp3 = "2030";
  p.indexevent = "10003";
  run_.day = 6;  // a week's first shop opens on its event
  for (const char* locale : {"en", "ko"}) {
    for (bool large : {false, true}) {
      use_locale(locale);
      run_.big_tooltips = large;
      dayend_shop* shop = open(p);
      ASSERT_EQ(shop->phase(), dayend_shop::Phase::WeeklyEvent);
      for (const Kind& k : kinds) {
        SCOPED_TRACE(std::string(k.what) + ", " + locale + (large ? ", larger tooltips" : ""));
        (shop->*k.show)();
        const OfferTooltip& tip = k.tip(*shop);
        ASSERT_TRUE(tip.panel && tip.panel->is_visible());
        EXPECT_EQ(tip.name->get_text(), "[b]" + k.name);
        const std::string shown = tip.desc->get_text();
        EXPECT_NE(shown.find("[color="), std::string::npos) << "keywords coloured: " << shown;
        if (std::string(locale) == "en") {
          EXPECT_EQ(shown, format_text(k.desc)) << "other languages keep the text's lines";
        } else {
          EXPECT_GT(breaks(shown), breaks(k.desc)) << "Korean is broken at spaces: " << shown;
          EXPECT_EQ(without_breaks(shown), without_breaks(k.desc));
        }
        const float content = tip.desc->get_content_height();
        EXPECT_GT(content, 20.0f) << "a description of several lines";
        EXPECT_FLOAT_EQ(tip.desc_frame->get_size().y, content + k.frame_pad);
        EXPECT_FLOAT_EQ(tip.panel->get_size().y, content + k.frame_pad + k.panel_pad);
        // Larger tooltips change the panel's scale and leave its size alone, so the size checks
        // above hold unchanged in both passes.
        const float scale = large ? k.large : 1.0f;
        EXPECT_FLOAT_EQ(tip.panel->get_scale().x, scale);
        EXPECT_FLOAT_EQ(tip.panel->get_scale().y, scale);
        EXPECT_EQ(tip.panel->get_style().bg_color.a, 1.0f) << "nothing behind shows through";
        (shop->*k.hide)();
        EXPECT_FALSE(tip.panel->is_visible());
      }
      // The shop is queued for freeing and the tree stepped by zero seconds, which ends this pass
      // before the next combination opens its own shop under the same GUI root.
      shop->queue_free();
      tree_.advance(0.0);
    }
  }
}

TEST_F(ShopTooltipTest, TheTargetCardShowsTheChosenCardsTooltipAndGrowsLessWhenLarger) {
  // At least two types are required because the test later looks for `brand[1]` in the type line;
  // a card with one type would be read out of range.
  const std::string id = find_card([](const CardRecord& r) { return r.brand.size() >= 2; });
  ASSERT_FALSE(id.empty());
  const CardRecord& card = ItemDic::instance().item(id);
  for (bool large : {false, true}) {
    SCOPED_TRACE(large ? "larger tooltips" : "tooltips as they are");
    run_.big_tooltips = large;
    dayend_shop* shop = open();
    eng::Button& target = *shop->view.real.select_upgrade_card;
    // Hovering with no card chosen must leave the panel null, not merely hidden: this tooltip is
    // built once there is a card to describe.
    target.mouse_entered.emit();
    EXPECT_EQ(shop->view.target_tooltip.panel, nullptr) << "no card chosen, no tooltip";
    target.mouse_exited.emit();
    // A card the deck no longer holds still shows as the saved visit names it.
    shop->restore_target_card("gone", id);
    ASSERT_EQ(shop->select_upgrade_card().myindex, id);
    target.focus_entered.emit();
    const Tip& tip = shop->view.target_tooltip;
    ASSERT_TRUE(tip.panel && tip.panel->is_visible());
    EXPECT_EQ(tip.name->get_text(), "[b]" + eng::tr(card.name));
    EXPECT_EQ(tip.cost->get_text(), MySkillButton::cost_line(card.cost, card.modify));
    EXPECT_EQ(tip.desc->get_text(),
              format_text(ItemDic::instance().effects().setup_desc(card.card_id)));
    EXPECT_NE(tip.type_desc->get_text().find(card.brand[1]), std::string::npos);
    EXPECT_FLOAT_EQ(tip.desc_frame->get_size().y, tip.desc->get_content_height() + 15.0f);
    EXPECT_FLOAT_EQ(tip.panel->get_size().y, tip.desc_frame->get_size().y + 105.0f);
    const float scale = large ? 1.15f : 1.0f;
    EXPECT_FLOAT_EQ(tip.panel->get_scale().x, scale);
    // The setting changed while the shop is open: the target's own larger size, or none.
    shop->set_all_scales(!large);
    EXPECT_FLOAT_EQ(tip.panel->get_scale().y, large ? 1.0f : 1.15f);
    target.focus_exited.emit();
    EXPECT_FALSE(tip.panel->is_visible());
    target.mouse_entered.emit();
    EXPECT_TRUE(tip.panel->is_visible());
    target.mouse_exited.emit();
    EXPECT_FALSE(tip.panel->is_visible());
    shop->queue_free();
    tree_.advance(0.0);
  }
}

// ---- the two fits in two locales ----

struct FitCase {
  const char* locale;
  const char* text;
};

// Runs each test once per locale, with the theme built for that locale in SetUp, since line counts
// and fitted sizes depend on the fonts measured.
class ShopTextFit : public ::testing::TestWithParam<FitCase> {
 protected:
  void SetUp() override {
    eng::set_locale(GetParam().locale);
    root_ = tree_.get_root()->add_child_new<eng::GuiRoot>();
    root_->set_ui_theme(testing::text_theme(fonts_, GetParam().locale));
  }
  void TearDown() override {
    eng::set_locale("en");
    ItemDic::instance().reset_run_state();
  }
  eng::RichTextLabel* label(const std::string& text, float width, float y) {
    auto* l = root_->add_child_new<eng::RichTextLabel>(text);
    l->set_size({width, 40.0f});
    l->set_position({0.0f, y});
    return l;
  }
  // A first night's shop, opening on the card-type screen, with the weekly event screen
  // built too: every screen with fitted labels stands.
  dayend_shop* open_every_screen() {
    ItemDic::instance().reset_run_state();
    std::vector<std::string> offerable = ItemDic::instance().type_pool;
    ItemDic::instance().rebuild_pool({0, 1, 2}, offerable);
    if (ItemDic::instance().effects().registered_ids().empty())
      register_card_files(ItemDic::instance().effects());
    run_.day = 1;
    auto shop = std::make_unique<dayend_shop>();
    shop->set_mainscreen(&run_);
    auto* opened = static_cast<dayend_shop*>(root_->add_child(std::move(shop)));
    opened->open_weekly_event();
    // Asking for slot 1's tooltip makes sure its labels exist; the table of fitted labels below
    // reads them from `tooltips[0]`.
    opened->card_tooltip(1);
    return opened;
  }
  eng::TempDataDir data_;
  eng::FontLibrary fonts_;
  eng::SceneTree tree_;
  eng::GuiRoot* root_ = nullptr;
  FakeShopRun run_;
};

TEST_P(ShopTextFit, ShrinksOnePointAtATimeToTheFirstSizeThatFits) {
  const std::string text = GetParam().text;
  for (int lines : {1, 2}) {
    SCOPED_TRACE(std::to_string(lines) + " line(s)");
    auto fit = [lines](eng::RichTextLabel& l, int start, float base) {
      if (lines == 1) {
        RunTextFit::adjust_font_size(l, start, 8, base);
      } else {
        RunTextFit::adjust_font_size_2_line(l, start, 8, base);
      }
    };
    // A box that takes the text at a middle size: the fit stops at the largest size
    // within the line count.
    eng::RichTextLabel* probe = label("[center]" + text, 10000.0f, 0.0f);
    probe->set_font_size(14);
    // The probe's box is 10000 wide, so its text stays on one line and its width is the whole
    // text's. If that is 280 at size 14, the box becomes 294 for one line and 147 for two, the 5%
    // leaving room for uneven word breaks.
    const float width = probe->get_content_width() / static_cast<float>(lines) * 1.05f;
    eng::RichTextLabel* l = label("[center]" + text, width, 84.0f);
    fit(*l, 24, 84.0f);
    const int fitted = l->get_font_size();
    EXPECT_LT(fitted, 24);
    EXPECT_GE(fitted, 8);
    EXPECT_LE(l->get_line_count(), lines);
    // Going one size up must overflow the line count, which proves the fit stopped at the largest
    // size that works and not merely at one that does. The fitted size is put back before
    // positions are compared.
    l->set_font_size(fitted + 1);
    EXPECT_GT(l->get_line_count(), lines) << "a size above would have fitted";
    l->set_font_size(fitted);
    // A smaller text stands lower, centred where the start size would stand.
    EXPECT_GT(l->get_position().y, 84.0f);
    // The same call again, and a call without a base, give the same label.
    const float y = l->get_position().y;
    fit(*l, 24, 84.0f);
    EXPECT_EQ(l->get_font_size(), fitted);
    EXPECT_FLOAT_EQ(l->get_position().y, y);
    // A base of 0 stands for none given, so the label must fall back on the 84 it was fitted from.
    // Two calls are made because taking the lowered y as a base would push the label down again
    // each time.
    fit(*l, 24, 0.0f);
    fit(*l, 24, 0.0f);
    EXPECT_EQ(l->get_font_size(), fitted);
    EXPECT_FLOAT_EQ(l->get_position().y, y);

    // A text that fills its lines at the start size keeps its size and its base.
    eng::RichTextLabel* fits = label(lines == 1 ? "[center]0" : "[center]0\n0", width, 84.0f);
    fit(*fits, 24, 84.0f);
    EXPECT_EQ(fits->get_font_size(), 24);
    EXPECT_FLOAT_EQ(fits->get_position().y, 84.0f);

    // Too long even at the minimum: the minimum stays and the label rises.
    eng::RichTextLabel* never = label(text + " " + text + " " + text, 30.0f, 84.0f);
    // At 30 wide, three copies of the text overflow even at size 8. The fit stops there and the
    // block, taller than the space it is centred on, starts above the base.
    fit(*never, 24, 84.0f);
    EXPECT_EQ(never->get_font_size(), 8);
    EXPECT_GT(never->get_line_count(), lines);
    EXPECT_LT(never->get_position().y, 84.0f);
  }
}

// Every fitted label of the shop, at its start size and line count: a text too long for
// the label shrinks one point at a time to the first size that fits, and a short one
// keeps the start size where the label stands.
TEST_P(ShopTextFit, EveryShopLabelFitsFromItsOwnStartSize) {
  dayend_shop* shop = open_every_screen();
  ShopView& v = shop->view;
  using Get = eng::RichTextLabel* (*)(ShopView&);
  // Names the shop call that refits a row's label. Each call refits its whole group of labels, not
  // just the one under test.
  enum class By { TextUi, TooltipUi };
  // `start` and `lines` are expectations only: they are never passed to the shop, so a row fails
  // when the shop's own setup uses a different start size or line count.
  struct Row {
    const char* name;
    Get get;
    int start;
    int lines;
    By by;
  };
  const Row rows[] = {
      {"reroll cost", [](ShopView& w) { return w.reroll_text; }, 18, 1, By::TextUi},
      {"negative row", [](ShopView& w) { return w.nega_text; }, 20, 1, By::TextUi},
      {"positive row", [](ShopView& w) { return w.posi_text; }, 20, 1, By::TextUi},
      {"card confirm", [](ShopView& w) { return w.confirm_text; }, 20, 1, By::TextUi},
      {"pill heading", [](ShopView& w) { return w.real.pills_title; }, 48, 1, By::TextUi},
      {"pack heading", [](ShopView& w) { return w.real.pack_desc; }, 48, 1, By::TextUi},
      {"pill price 1", [](ShopView& w) { return w.real.pills[0].price; }, 16, 1, By::TextUi},
      {"pill price 2", [](ShopView& w) { return w.real.pills[1].price; }, 16, 1, By::TextUi},
      {"pack price", [](ShopView& w) { return w.real.pack_price; }, 18, 1, By::TextUi},
      {"gift take", [](ShopView& w) { return w.pool.take_text; }, 20, 1, By::TextUi},
      {"gift skip", [](ShopView& w) { return w.pool.skip_text; }, 20, 2, By::TextUi},
      {"event confirm", [](ShopView& w) { return w.event.confirm_text; }, 20, 1, By::TextUi},
      {"type removal confirm", [](ShopView& w) { return w.pool.delete_confirm_text; }, 20, 1,
       By::TextUi},
      {"type offer 1 title", [](ShopView& w) { return w.pool.offers[0].name; }, 24, 1, By::TextUi},
      {"type offer 2 title", [](ShopView& w) { return w.pool.offers[1].name; }, 24, 1, By::TextUi},
      {"type offer 1 line", [](ShopView& w) { return w.pool.offers[0].desc; }, 16, 2, By::TextUi},
      {"type offer 2 line", [](ShopView& w) { return w.pool.offers[1].desc; }, 16, 2, By::TextUi},
      {"perk confirm", [](ShopView& w) { return w.real.confirm_passive_text; }, 24, 1, By::TextUi},
      {"perk skip", [](ShopView& w) { return w.real.skip_text; }, 24, 2, By::TextUi},
      {"card tooltip name heading", [](ShopView& w) { return w.tooltips[0].name_header; }, 16, 1,
       By::TooltipUi},
      {"card tooltip type heading", [](ShopView& w) { return w.tooltips[0].type_header; }, 16, 1,
       By::TooltipUi},
      {"card tooltip description heading", [](ShopView& w) { return w.tooltips[0].desc_header; },
       16, 1, By::TooltipUi},
      {"card tooltip name", [](ShopView& w) { return w.tooltips[0].name; }, 20, 1, By::TooltipUi},
      {"event tooltip name", [](ShopView& w) { return w.event.tooltip.name; }, 20, 1,
       By::TooltipUi},
      {"gift tooltip name", [](ShopView& w) { return w.pool.gift_name; }, 16, 1, By::TooltipUi},
  };
  const std::string word = GetParam().text;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    eng::RichTextLabel* l = row.get(v);
    ASSERT_NE(l, nullptr);
    auto refit = [&] {
      if (row.by == By::TextUi) {
        shop->setup_text_ui();
      } else {
        shop->setup_tooltip_ui();
      }
    };
    // Text that fills its lines exactly keeps the start size and stands at the base.
    const std::string fills = row.lines == 1 ? "[center]0" : "[center]0\n0";
    l->set_text(fills);
    refit();
    EXPECT_EQ(l->get_font_size(), row.start);
    // Labels stand at different heights, so the base is read from the label itself while short
    // text keeps it at its start size.
    const float base = l->get_position().y;

    // Just too long at the start size, by whole words.
    l->set_font_size(row.start);
    std::string text = "[center]" + word;
    l->set_text(text);
    // Words are added until the text needs one line more than allowed, measured at the start size
    // set above. That leaves it barely too long, so it can shrink to fit well before the minimum
    // size of 8.
    while (l->get_line_count() <= row.lines) {
      text += " " + word;
      l->set_text(text);
    }
    refit();
    const int fitted = l->get_font_size();
    EXPECT_LT(fitted, row.start);
    EXPECT_GE(fitted, 8);
    EXPECT_LE(l->get_line_count(), row.lines);
    EXPECT_GT(l->get_position().y, base) << "a smaller text stands lower, centred";
    l->set_font_size(fitted + 1);
    EXPECT_GT(l->get_line_count(), row.lines) << "a size above would have fitted";
    l->set_font_size(fitted);

    l->set_text(fills);
    // With short text back, the label must return to its start size and base, so a refit has to
    // begin from the start size and not from the shrunken one it finds.
    refit();
    EXPECT_EQ(l->get_font_size(), row.start);
    EXPECT_FLOAT_EQ(l->get_position().y, base) << "back at the base it left";
  }
}

// The locale also names each test instance. Both phrases contain spaces, and the second test
// repeats the whole phrase as its unit when lengthening a label's text.
INSTANTIATE_TEST_SUITE_P(Locales, ShopTextFit,
                         ::testing::Values(FitCase{"en", "REROLL COST 12 TOKENS"},
                                           FitCase{"ja", "カードを引き直す 12 トークン"}),
                         [](const auto& info) { return std::string(info.param.locale); });

}  // namespace
}  // namespace qm
