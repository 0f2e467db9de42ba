// The set-up panel's deck preview and the custom deck editor: what the preview shows for
// a character and difficulty, the editor's additions through the collection gallery and
// its removals, the empty custom deck refused at the start, and a custom run started
// with a chosen deck and options.
#include "game/title/deck_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "game/catalogue/item_dic.h"
#include "game/cards/card_registry.h"
#include "game/core/events.h"
#include "game/core/main_screen.h"
#include "game/core/scene_library.h"
#include "game/passives/passive_functions.h"
#include "game/support/thumbnail_ids.h"
#include "game/support/title_fixture.h"
#include "game/title/collection_screen.h"
#include "game/title/cus_deck_settings.h"

namespace qm {
namespace {

using testing::ids_of;

bool has(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// ordered_json keeps the order of insertion, so the result tells in which order entries were added
// as well as which keys are in use.
std::vector<std::string> keys_of(const nlohmann::ordered_json& list) {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : list.items()) keys.push_back(key);
  return keys;
}

// Tests go through the real title screen, with clicks sent as input and some handlers called
// directly. The scene changes asked for along the way are collected in scenes_, so a run that
// starts, or must not start, can be seen without leaving the title.
class DeckPreviewTest : public testing::TitleFixture {
 protected:
  void SetUp() override {
    TitleFixture::SetUp();
    // The card catalogue is a shared instance that outlives a single test, so the effects are
    // registered only when nothing has been registered yet.
    if (ItemDic::instance().effects().registered_ids().empty())
      register_card_files(ItemDic::instance().effects());
    PassiveEffects::instance();
    // The callback captures this fixture while Events is shared by the whole process. The id is
    // kept so that TearDown can disconnect it; otherwise a later test's scene change would write
    // into a destroyed vector.
    listener_ = Events::get().change_scene.connect(
        [this](const std::string& to) { scenes_.push_back(to); });
  }
  void TearDown() override {
    Events::get().change_scene.disconnect(listener_);
    TitleFixture::TearDown();
  }

  // The set-up panel of the empty slot 1 for `character` at `difficulty`, everything
  // unlocked, with the meta file's seen lists as given.
  start_screen* setup(int character, int difficulty, const std::vector<int>& seen_cards = {},
                      const std::vector<int>& seen_perks = {}) {
    // The steps follow the player's way in: title, play, slot 1, character. Seen lists, locks and
    // difficulty are put in place before the play button, so the slot page is built from them.
    start_screen* s = open();
    EXPECT_TRUE(MetaFile::edit([&](Json& d) {
      d["seen_cards"] = seen_cards;
      d["seen_perks"] = seen_perks;
    }));
    // The comparison gives false for characters 1 to 11 and true for 12.
    for (int c = 1; c <= 12; ++c) s->char_lock_status[c] = c == 12;
    for (auto& [key, d] : SaveNum::instance().all_difficulties) d.lock_status = false;
    SaveNum::instance().difficulty = difficulty;
    s->_on_play_button_pressed();
    s->slots._on_save_1_pressed();
    s->slots.set_portrait_id(character);
    return s;
  }

  // A left click at the control's centre, as the window sends it.
  void click(const eng::Control& c) {
    tree_->advance(0.0);
    click_at(c.get_global_rect().center());
  }
  void click_at(eng::Vec2 at) {
    tree_->advance(0.0);
    // The motion goes ahead of the press so that the control under the point is hovered first.
    // Taking a bare point also lets a test click where no particular control is meant, such as the
    // cover around a page.
    mouse_motion(at, {1, 0});
    for (bool down : {true, false}) {
      eng::InputEvent e;
      e.kind = eng::InputEvent::Kind::MouseButton;
      e.button_index = eng::Control::MOUSE_BUTTON_LEFT;
      e.pressed = down;
      e.position = at;
      send(e);
    }
    tree_->advance(0.02);
  }

  // The first shown thumbnail of `grid` standing for `id`.
  static Thumbnail* find(const eng::Control& grid, int id) {
    // Thumbnails that are not shown are passed over. With several copies of an id the first one is
    // returned, and with none the result is null, which callers have to check before using it.
    for (Thumbnail* t : ThumbnailGrid::shown(grid))
      if (t->myindex == id) return t;
    return nullptr;
  }
  void press_card_offer(start_screen& s, int id) {
    Thumbnail* t = find(*s.collection.card_grid, id);
    // A fatal assertion leaves only this helper, not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, which stops them as well.
    ASSERT_NE(t, nullptr) << "no offer " << id;
    click(*t);
  }

  std::vector<std::string> scenes_;
  eng::ConnectionId listener_ = 0;
};

TEST_F(DeckPreviewTest, PreviewShowsTheStartingListsAndTheDifficultysPerks) {
  // The two perk lists are partial: perks_in must be among those shown and perks_out must not,
  // while other ids are let through.
  struct Case {
    int character;
    int difficulty;
    std::vector<int> perks_in;
    std::vector<int> perks_out;
  };
  const Case cases[] = {
      {1, 2, {20100, 30000, 30001}, {}},
      {9, 2, {30001}, {30000}},
      {1, 0, {30006}, {30000}},
      {4, 0, {30006}, {30000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("character " + std::to_string(c.character) + ", difficulty " +
                 std::to_string(c.difficulty));
    start_screen* s = setup(c.character, c.difficulty);
    DeckPreview& p = s->preview;
    p._on_preview_hover_button_pressed();
    ASSERT_TRUE(p.is_open());
    EXPECT_FALSE(p.is_customizing);
    EXPECT_FALSE(p.cus_deck_settings->is_visible());
    EXPECT_FALSE(p.custom_add_cards_button->is_visible());

    // The last entry of the list first; a first run at the lowest difficulties may be
    // the tutorial's.
    const SaveNum& num = SaveNum::instance();
    // Inserting at the front turns entries a, b, c into c, b, a, the order the preview is expected
    // to show. The source is the tutorial's list when that is enabled, else the character's own.
    std::vector<int> deck;
    for (const auto& [key, entry] :
         (num.tutorial_enabled ? num.deck_tuto : *num.deck(c.character)).items())
      deck.insert(deck.begin(), entry["index"].get<int>());
    EXPECT_EQ(ids_of(*p.CharCardsContainer), deck);
    const std::vector<int> perks = ids_of(*p.CharPerksContainer);
    for (int id : c.perks_in) EXPECT_TRUE(has(perks, id)) << id;
    for (int id : c.perks_out) EXPECT_FALSE(has(perks, id)) << id;
    // The preview reads copies: nothing of the tables changes.
    const nlohmann::ordered_json before = *SaveNum::instance().deck(c.character);
    p._on_close_preview_button_pressed();
    EXPECT_FALSE(p.is_open());
    EXPECT_TRUE(ThumbnailGrid::shown(*p.CharCardsContainer).empty());
    EXPECT_EQ(*SaveNum::instance().deck(c.character), before);
  }
}

// Every control behind the blocker: the character list and the set-up page's buttons, and
// the unlock alert's confirm, named for the trace.
std::vector<std::pair<std::string, eng::Control*>> controls_behind_the_preview(start_screen& s) {
  // The buttons are held in a zero-based array while characters count from 1, hence c - 1. The
  // pointers belong to the screen, so the list is good only while that screen lives.
  std::vector<std::pair<std::string, eng::Control*>> rows;
  for (int c = 1; c <= 11; ++c) rows.push_back({"Char" + std::to_string(c), s.slots.char_buttons[c - 1]});
  rows.push_back({"tutorial toggle", s.slots.tutorial_toggle});
  rows.push_back({"deck preview", s.preview.preview_hover_button});
  rows.push_back({"close", s.slots.confirm_close});
  rows.push_back({"back", s.slots.confirm_back});
  rows.push_back({"load", s.slots.confirm_load});
  rows.push_back({"delete", s.slots.confirm_delete});
  rows.push_back({"alert confirm", s.alerts.confirm_button});
  return rows;
}

TEST_F(DeckPreviewTest, NoControlBehindTheOpenPopOutTakesTheFocusUntilItCloses) {
  for (int character : {1, DeckPreview::CUSTOM_CHAR}) {
    SCOPED_TRACE("character " + std::to_string(character));
    start_screen* s = setup(character, 0);
    // The nested braces make a JSON object with the one key index, so the custom character has a
    // deck of one card here.
    if (character == DeckPreview::CUSTOM_CHAR) SaveNum::instance().custom_deck["0"] = {{"index", 1}};
    // Pad mode is switched on before the focus modes are recorded, so that what is compared later
    // are the modes the controls have with a pad in use.
    pad_button();
    const auto rows = controls_behind_the_preview(*s);
    std::vector<eng::Control::FocusMode> before;
    // One mode per row in the same order, so before[i] belongs to rows[i] when the pop-out has
    // closed. Comparing with the recorded mode also fits a control that took no focus to begin
    // with.
    for (const auto& [name, control] : rows) before.push_back(control->get_focus_mode());
    press(*s->preview.preview_hover_button);
    ASSERT_TRUE(s->preview.is_open());
    for (const auto& [name, control] : rows) {
      SCOPED_TRACE(name);
      // Both sides are checked: the mode has to be FOCUS_NONE, and a direct request for the focus
      // has to be refused.
      EXPECT_EQ(control->get_focus_mode(), eng::Control::FOCUS_NONE);
      EXPECT_FALSE(control->grab_focus());
    }
    s->preview._on_preview_blocker_pressed();
    ASSERT_FALSE(s->preview.is_open());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(rows[i].first);
      EXPECT_EQ(rows[i].second->get_focus_mode(), before[i]);
    }
    EXPECT_TRUE(s->slots.char_buttons[3]->grab_focus()) << "a character button takes it again";
  }
}

TEST_F(DeckPreviewTest, ThePadWalksOnlyThePopOutAndCannotChangeTheCharacterBehindIt) {
  start_screen* s = setup(1, 0);
  pad_button();
  press(*s->preview.preview_hover_button);
  ASSERT_TRUE(s->preview.is_open());
  const auto rows = controls_behind_the_preview(*s);
  // Down twice once reached the last character button, and down again the start button.
  for (int step = 1; step <= 3; ++step) {
    action("ui_down");
    for (const auto& [name, control] : rows) EXPECT_NE(focused(), control) << name << " after " << step;
  }
  EXPECT_TRUE(s->preview.is_open());
  for (const char* alt : {"ControllerAltDown", "ControllerAltUp", "ControllerAltNext"}) action(alt);
  // Time for the alternative actions to take effect, so that a change of character or difficulty
  // would show in the checks below.
  tree_->advance(0.02);
  EXPECT_EQ(SaveNum::instance().current_char, 1);
  EXPECT_EQ(s->slots.portrait_id, 1);
  EXPECT_EQ(SaveNum::instance().difficulty, 0);
}

TEST_F(DeckPreviewTest, TutorialPreviewShowsItsTwelveCardsInReverseAndOnlyTheDifficultyPerks) {
  for (const auto& [difficulty, perks] :
       std::vector<std::pair<int, std::vector<int>>>{{0, {30006}}, {-1, {}}}) {
    start_screen* s = setup(1, difficulty);
    // Set after setup() but before the preview is opened, because the preview picks its list when
    // it opens.
    SaveNum::instance().tutorial_enabled = true;
    s->preview._on_preview_hover_button_pressed();
    const std::vector<int> cards = ids_of(*s->preview.CharCardsContainer);
    ASSERT_EQ(cards.size(), 12u);
    // Twelve cards are listed, yet the last entry's key is 16, so keys are not positions. The
    // check names the entries that must come first and last in the reversed list.
    EXPECT_EQ(cards.front(), SaveNum::instance().deck_tuto["16"]["index"].get<int>());
    EXPECT_EQ(cards.back(), SaveNum::instance().deck_tuto["1"]["index"].get<int>());
    EXPECT_EQ(ids_of(*s->preview.CharPerksContainer), perks);
    // At difficulty -1 there is no perk to show, and the panel is hidden rather than left standing
    // empty.
    EXPECT_EQ(s->preview.perk_panel->is_visible(), !perks.empty());
  }
}

TEST_F(DeckPreviewTest, ALockedDifficultyOpensNothing) {
  start_screen* s = setup(1, 2);
  SaveNum::instance().all_difficulties["2"].lock_status = true;
  // The lock was changed after the slot page had been set up, so the page has to work out again
  // whether a run can start. The preview must then stay shut, and its blocker too, which would
  // otherwise cover the page.
  s->slots.check_can_start();
  s->preview._on_preview_hover_button_pressed();
  EXPECT_FALSE(s->preview.is_open());
  EXPECT_FALSE(s->preview.preview_blocker->is_visible());
}

TEST_F(DeckPreviewTest, GalleryAddsMetCardsUnderTheFirstFreeKeyAndTheEditorRemovesThem) {
  // Cards 101 and 201 are the ones met; the gallery shows the rest of the page under the locked id
  // 999.
  start_screen* s = setup(11, 0, {101, 201});
  DeckPreview& p = s->preview;
  p._on_preview_hover_button_pressed();
  ASSERT_TRUE(p.is_customizing);
  EXPECT_TRUE(p.cus_deck_settings->is_visible());
  EXPECT_TRUE(ThumbnailGrid::shown(*p.CharCardsContainer).empty());
  p._on_custom_add_cards_button_pressed();
  ASSERT_TRUE(s->collection.is_open());
  EXPECT_FALSE(s->collection.cards_back->is_visible());

  // The bull/bear page: met cards as themselves, the rest locked.
  const std::vector<int> offers = ids_of(*s->collection.card_grid);
  EXPECT_EQ(offers.front(), 201);
  // Both met cards are on this page, so the locked ones number two fewer than the offers. A page
  // of 40 offers, for example, would hold 38 times 999.
  EXPECT_EQ(std::count(offers.begin(), offers.end(), 999),
            static_cast<long>(offers.size()) - 2);
  // A card may be added more than once: three presses on 101 make three separate entries under the
  // keys 0, 1 and 2.
  for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(press_card_offer(*s, 101));
  ASSERT_NO_FATAL_FAILURE(press_card_offer(*s, 999));  // a locked offer adds nothing
  // A reference to the live deck, not a copy, so the checks further down see what the editor does
  // to it.
  nlohmann::ordered_json& deck = SaveNum::instance().custom_deck;
  EXPECT_EQ(keys_of(deck), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(deck["0"], SaveNum::deck_entry(101, ItemDic::instance().item(101).start_stack.value_or(0)));

  // Back in the editor, the entry under "1" pressed away; the next card takes its key.
  click_at({20, 1060});  // the cover around the page
  EXPECT_FALSE(s->collection.is_open());
  EXPECT_TRUE(p.is_open());
  EXPECT_FALSE(s->main_menu->is_visible());
  ASSERT_EQ(ThumbnailGrid::shown(*p.CharCardsContainer).size(), 3u);
  // The three thumbnails share the id 101, so the one to press is told apart by its deck key.
  for (Thumbnail* t : ThumbnailGrid::shown(*p.CharCardsContainer))
    if (static_cast<temp_skill*>(t)->custom_deck_key == "1") click(*t);
  // The removal is given a moment to finish before the entries and thumbnails are counted.
  advance(0.1);
  EXPECT_EQ(keys_of(deck), (std::vector<std::string>{"0", "2"}));
  EXPECT_EQ(ThumbnailGrid::shown(*p.CharCardsContainer).size(), 2u);
  p._on_custom_add_cards_button_pressed();
  ASSERT_NO_FATAL_FAILURE(press_card_offer(*s, 201));
  // With 0 and 2 in use, the first free key is 1, not 3.
  EXPECT_EQ(deck["1"]["index"], 201);
  EXPECT_EQ(ids_of(*p.CharCardsContainer).size(), 3u);

  // Closing and opening again shows the same list.
  s->collection._on_collection_cards_close_pressed();
  p._on_close_preview_button_pressed();
  EXPECT_FALSE(p.is_customizing);
  p._on_preview_hover_button_pressed();
  // Insertion order decides, not the key: the deck now runs 0, 2, 1, and since the last entry is
  // shown first, 201 leads the two copies of 101.
  EXPECT_EQ(ids_of(*p.CharCardsContainer), (std::vector<int>{201, 101, 101}));
}

// The custom run's options keep the panel's margin on the right, as the lists do on the
// left: the multipliers' readouts end short of the edge, and the close button ends on it.
TEST_F(DeckPreviewTest, TheCustomOptionsAndTheCloseButtonKeepThePanelsMargin) {
  start_screen* s = setup(11, 0);
  DeckPreview& p = s->preview;
  p._on_preview_hover_button_pressed();
  ASSERT_TRUE(p.is_customizing);
  tree_->advance(0.0);
  const eng::Rect2 panel = p.deck_preview->get_global_rect();
  // The left gap of the card list serves as the measure for the right side. With a panel from 200
  // to 1200 and a list starting at 240, the margin is 40 and content has to end by 1160.
  const float margin = p.CharCardsContainer->get_global_rect().position.x - panel.position.x;
  ASSERT_GT(margin, 0.0f);
  const float right = panel.position.x + panel.size.x - margin;
  const eng::Rect2 close = p.close_preview_button->get_global_rect();
  EXPECT_FLOAT_EQ(close.position.x + close.size.x, right);
  // A walk over the whole subtree with a stack. Children are pushed before the visibility test, so
  // a plain node or a hidden control does not cut the walk short; is_visible_in_tree() then also
  // drops what a hidden parent covers.
  std::vector<eng::Node*> nodes = {p.cus_deck_settings};
  while (!nodes.empty()) {
    eng::Node* n = nodes.back();
    nodes.pop_back();
    for (eng::Node* child : n->get_children()) nodes.push_back(child);
    const auto* c = dynamic_cast<const eng::Control*>(n);
    if (!c || !c->is_visible_in_tree()) continue;
    const eng::Rect2 r = c->get_global_rect();
    EXPECT_LE(r.position.x + r.size.x, right + 0.5f) << c->get_name();
  }
  // An empty readout could keep the margin without showing anything, so each of the two must hold
  // a multiplier's text.
  for (const eng::RichTextLabel* readout :
       {p.cus_deck_settings->target_early_text, p.cus_deck_settings->target_modi_current})
    EXPECT_NE(readout->get_text().find("x"), std::string::npos) << readout->get_text();
}

TEST_F(DeckPreviewTest, PerksAddedFromTheGalleryCanBeRemovedButTheFixedOnesCannot) {
  start_screen* s = setup(11, 2, {}, {2001});
  DeckPreview& p = s->preview;
  p._on_preview_hover_button_pressed();
  // The character's own perk, then the difficulty's.
  EXPECT_EQ(ids_of(*p.CharPerksContainer), (std::vector<int>{30001, 30000, 20019}));
  p._on_custom_add_perks_button_pressed();
  Thumbnail* offer = find(*s->collection.perk_grid, 2001);
  ASSERT_NE(offer, nullptr);
  click(*offer);
  nlohmann::ordered_json& perks = SaveNum::instance().custom_passives;
  // The list starts with 20019 under the key 0, so the added perk gets 1. In the preview the later
  // entry comes first, which puts 2001 ahead of 20019.
  EXPECT_EQ(keys_of(perks), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(perks["1"]["id"], 2001);
  s->collection._on_collection_perks_close_pressed();
  EXPECT_EQ(ids_of(*p.CharPerksContainer), (std::vector<int>{30001, 30000, 2001, 20019}));

  // Three perks are fixed: the character's own 20019, which lies in the same list as the added
  // one, and the two shown ahead of it. The wait afterwards lets a removal, if one had started,
  // reach the list.
  for (int fixed : {20019, 30000, 30001}) click(*find(*p.CharPerksContainer, fixed));
  advance(0.1);
  EXPECT_EQ(keys_of(perks), (std::vector<std::string>{"0", "1"}));
  click(*find(*p.CharPerksContainer, 2001));
  advance(0.1);
  EXPECT_EQ(keys_of(perks), (std::vector<std::string>{"0"}));
  EXPECT_EQ(ids_of(*p.CharPerksContainer), (std::vector<int>{30001, 30000, 20019}));
}

TEST_F(DeckPreviewTest, TheCustomListsLastUntilTheProgramEnds) {
  start_screen* s = setup(11, 0, {101});
  s->preview._on_preview_hover_button_pressed();
  s->preview._on_custom_add_cards_button_pressed();
  ASSERT_NO_FATAL_FAILURE(press_card_offer(*s, 101));
  // A new title screen (back from a run) keeps them; a new program does not.
  start_screen* again = setup(11, 0, {101});
  again->preview._on_preview_hover_button_pressed();
  EXPECT_EQ(ids_of(*again->preview.CharCardsContainer), (std::vector<int>{101}));
  // The reset stands in for a new program start. The deck becomes empty, but the perk list does
  // not: it goes back to the single entry 20019.
  SaveNum::reset();
  EXPECT_TRUE(SaveNum::instance().custom_deck.empty());
  EXPECT_EQ(keys_of(SaveNum::instance().custom_passives), (std::vector<std::string>{"0"}));
  EXPECT_EQ(SaveNum::instance().custom_passives["0"]["id"], 20019);
}

TEST_F(DeckPreviewTest, AnEmptyCustomDeckCannotStartARun) {
  start_screen* s = setup(11, 0, {101});
  SlotScreens& slots = s->slots;
  EXPECT_TRUE(slots.confirm_load->is_disabled());
  EXPECT_TRUE(slots.custom_hint->is_visible());
  // The handler is called directly, past the disabled button, so it has to refuse an empty deck by
  // itself. Waiting longer than the load animation makes sure that a late scene change would have
  // been recorded.
  slots._on_confirm_load_pressed();
  advance(SlotScreens::LOAD_ANIMATION_S + 0.2);
  EXPECT_TRUE(scenes_.empty());

  // The editor still opens; one card is enough.
  s->preview._on_preview_hover_button_pressed();
  ASSERT_TRUE(s->preview.is_open());
  s->preview._on_custom_add_cards_button_pressed();
  ASSERT_NO_FATAL_FAILURE(press_card_offer(*s, 101));
  s->collection._on_collections_coverer_pressed();
  s->preview._on_close_preview_button_pressed();
  EXPECT_FALSE(slots.confirm_load->is_disabled());
  EXPECT_FALSE(slots.custom_hint->is_visible());
  // Another character needs no custom deck.
  SaveNum::instance().custom_deck = nlohmann::ordered_json::object();
  slots.set_portrait_id(1);
  EXPECT_FALSE(slots.confirm_load->is_disabled());
}

TEST_F(DeckPreviewTest, ACustomRunStartsWithTheChosenDeckAndOptions) {
  using Toggle = eng::Button* CusDeckSettings::*;
  // A case is a list of inputs followed by the option values the run must begin with. The toggles
  // are pointers to members, because the panel they belong to is made anew in each round.
  struct Case {
    std::vector<Toggle> pressed;  // in order, each clicked once
    int early_steps;              // plus (above 0) or minus presses
    int late_steps;
    std::vector<int> cards;
    bool all_pool, short_sell, can_skip, stacking, fluid, deduct;
    double early, late;
  };
  const Case cases[] = {
      {{&CusDeckSettings::cus_all_pool_button, &CusDeckSettings::cus_short_button},
       3, -2, {101, 201}, true, true, false, false, false, false, 0.3, -0.2},
      {{&CusDeckSettings::cus_stacking_balance_button, &CusDeckSettings::cus_fluid_target_button,
        &CusDeckSettings::cus_deduct_balance_button, &CusDeckSettings::cus_can_skip_button_button},
       0, 5, {1101, 1101}, false, false, true, true, true, true, 0.0, 0.5},
      // Stacking switched off again takes both balance options with it.
      {{&CusDeckSettings::cus_stacking_balance_button, &CusDeckSettings::cus_fluid_target_button,
        &CusDeckSettings::cus_deduct_balance_button, &CusDeckSettings::cus_stacking_balance_button},
       -1, 0, {201}, false, false, false, false, false, false, -0.1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("deck of " + std::to_string(c.cards.size()));
    // Clears the deck, the options and the multipliers of the round before; otherwise its toggles
    // would still be on and a click would switch them off.
    SaveNum::reset();
    scenes_.clear();
    std::vector<int> seen = c.cards;
    start_screen* s = setup(11, 0, seen);
    DeckPreview& p = s->preview;
    p._on_preview_hover_button_pressed();
    CusDeckSettings& o = *p.cus_deck_settings;
    for (Toggle t : c.pressed) click(*(o.*t));
    // The sign picks the button and the size gives the number of presses. At 0.1 a press, 3 leads
    // to 0.3, -2 to -0.2, and 0 presses nothing.
    for (int i = 0; i < std::abs(c.early_steps); ++i)
      click(c.early_steps > 0 ? *o.target_early_slider_button_plus
                              : *o.target_early_slider_button_minus);
    for (int i = 0; i < std::abs(c.late_steps); ++i)
      click(c.late_steps > 0 ? *o.target_modi_button_plus : *o.target_modi_button_minus);
    for (int id : c.cards) {
      p._on_custom_add_cards_button_pressed();
      // The gallery is split into pages by card type, so the pages are tried in turn until one
      // offers the card. If none does, press_card_offer() below fails and names the id.
      for (int tab = 0; tab < static_cast<int>(CollectionScreen::card_tabs().size()); ++tab) {
        s->collection._on_type_button_pressed(tab);
        if (find(*s->collection.card_grid, id)) break;
      }
      ASSERT_NO_FATAL_FAILURE(press_card_offer(*s, id));
      s->collection._on_collections_coverer_pressed();
    }
    p._on_close_preview_button_pressed();
    s->slots._on_confirm_load_pressed();
    advance(SlotScreens::LOAD_ANIMATION_S + 0.2);
    ASSERT_EQ(scenes_, std::vector<std::string>{std::string(scenes::MAIN)});

    // The run screen the scene change leads to, over the same choice.
    tree_ = std::make_unique<eng::SceneTree>();
    auto* run = static_cast<MainScreen*>(tree_->get_root()->add_child(std::make_unique<MainScreen>()));
    // The run screen needs time to boot, and the assertion after it stops the test if it has not,
    // before fields are read that would not be filled yet.
    advance(3.1);
    ASSERT_TRUE(run->has_booted());
    EXPECT_EQ(run->portrait_id, 11);
    EXPECT_EQ(run->cus_all_pool, c.all_pool);
    EXPECT_EQ(run->cus_short_sell, c.short_sell);
    EXPECT_EQ(run->cus_can_skip_card_sel, c.can_skip);
    EXPECT_EQ(run->cus_stacking_balance, c.stacking);
    EXPECT_EQ(run->cus_fluid_target_based_on_balance, c.fluid);
    EXPECT_EQ(run->cus_deduct_balance, c.deduct);
    EXPECT_NEAR(run->cus_early_week_debt_mult, c.early, 1e-9);
    EXPECT_NEAR(run->cus_week_debt_mult, c.late, 1e-9);
    std::vector<int> deck;
    for (const auto& [key, entry] : run->full_deck.items()) deck.push_back(entry["index"].get<int>());
    // Order in the run's deck is not part of the promise, so both lists are sorted. Copies still
    // count: 1101 twice must arrive as two entries.
    std::vector<int> expected = c.cards;
    std::sort(deck.begin(), deck.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(deck, expected);
    if (c.all_pool) {
      EXPECT_EQ(run->id_pool(), *SaveNum::instance().prof_names.at(7).starting_pool);
    }
    // The run screen goes before the next round resets SaveNum, so it does not live on over
    // changed options.
    tree_.reset();
  }
}

}  // namespace
}  // namespace qm
