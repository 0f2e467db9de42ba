// The title's collection: the met counts of each category from the meta file's seen
// lists, the pages with met entries shown and the rest locked, the back and close
// buttons, and unlock-all.
#include "game/title/collection_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/texture_rect.h"
#include "game/cards/card_registry.h"
#include "game/catalogue/item_dic.h"
#include "game/passives/passive_functions.h"
#include "game/support/thumbnail_ids.h"
#include "game/support/title_fixture.h"

namespace qm {
namespace {

using Category = CollectionScreen::Category;

using testing::ids_of;

class CollectionScreenTest : public testing::TitleFixture {
 protected:
  void SetUp() override {
    TitleFixture::SetUp();
    if (ItemDic::instance().effects().registered_ids().empty())
      register_card_files(ItemDic::instance().effects());
    PassiveEffects::instance();
  }
  // The title with the meta file's seen lists as given, the collection opened.
  CollectionScreen& open_with(const Json& cards, const Json& perks, const Json& pills) {
    start_screen* s = open();
    EXPECT_TRUE(MetaFile::edit([&](Json& d) {
      d["seen_cards"] = cards;
      d["seen_perks"] = perks;
      d["seen_pills"] = pills;
    }));
    title_ = s;
    press(*s->collection_button);
    return s->collection;
  }
  start_screen* title_ = nullptr;
};

TEST_F(CollectionScreenTest, CaptionsCountTheMetEntriesOfEachCategory) {
  struct Case {
    const char* what;
    Json cards, perks, pills;
    std::vector<std::string> captions;
  };
  const Case cases[] = {
      {"fresh", Json::array(), Json::array(), Json::array(),
       {"CARDS\n\n(0/143)", "PERKS\n\n(0/43)", "EVENTS\n\n(0/16)", "CURSED\nPERKS\n\n(0/11)",
        "PILLS\n\n(0/14)"}},
      // Twice listed counts once; ids of no list (an old card, 999) count nowhere.
      {"some", Json{101, 101, 201, 5, 999}, Json{2001, 10001, 20019}, Json{"1", 2, 999},
       {"CARDS\n\n(2/143)", "PERKS\n\n(1/43)", "EVENTS\n\n(1/16)", "CURSED\nPERKS\n\n(0/11)",
        "PILLS\n\n(2/14)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CollectionScreen& col = open_with(c.cards, c.perks, c.pills);
    ASSERT_TRUE(col.categories->is_visible());
    EXPECT_FALSE(title_->main_menu->is_visible());
    const eng::Button* buttons[] = {col.collection_cards_button, col.collection_perks_button,
                                    col.collection_events_button, col.collection_cursed_button,
                                    col.collection_pills_button};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(buttons[i]->get_text(), c.captions[i]);
    EXPECT_FALSE(col.unlock_collections_button->is_disabled());
  }
}

TEST_F(CollectionScreenTest, PagesShowMetEntriesAndLockTheRestInReverseOrder) {
  CollectionScreen& col = open_with(Json{101, 201}, Json{2001}, Json{1});
  col.collection_cards_button->pressed.emit();
  ASSERT_TRUE(col.card_page->is_visible());
  EXPECT_TRUE(col.cards_back->is_visible());
  std::vector<int> bullbear = ItemDic::instance().bullbear_pool;
  std::vector<int> expected;
  for (auto it = bullbear.rbegin(); it != bullbear.rend(); ++it)
    expected.push_back(*it == 101 || *it == 201 ? *it : 999);
  EXPECT_EQ(ids_of(*col.card_grid), expected);
  EXPECT_EQ(ids_of(*col.card_grid).front(), 201);  // the bear cards before the bull ones
  // Another tab replaces the entries.
  col.type_buttons[1]->pressed.emit();
  EXPECT_EQ(ids_of(*col.card_grid).size(), ItemDic::instance().investor_pool.size());
  EXPECT_TRUE(col.type_buttons[1]->is_pressed());
  EXPECT_FALSE(col.type_buttons[0]->is_pressed());
  // Nothing is a gallery outside the editor: pressing adds nothing.
  ThumbnailGrid::shown(*col.card_grid).front()->pressed.emit();
  EXPECT_TRUE(SaveNum::instance().custom_deck.empty());

  // Back to the categories, then a perk page: its own back button shows too.
  col.cards_back->pressed.emit();
  EXPECT_TRUE(col.categories->is_visible());
  EXPECT_TRUE(ThumbnailGrid::shown(*col.card_grid).empty());
  col.collection_perks_button->pressed.emit();
  EXPECT_TRUE(col.perks_back->is_visible());
  EXPECT_EQ(ids_of(*col.perk_grid).size(), 43u);
  EXPECT_EQ(ids_of(*col.perk_grid).front(), 999);  // the last common perk, not met
  col.perks_back->pressed.emit();
  col.collection_events_button->pressed.emit();
  EXPECT_TRUE(col.perks_back->is_visible());
  EXPECT_EQ(ids_of(*col.perk_grid).size(), 16u);
  col.perks_back->pressed.emit();
  col.collection_pills_button->pressed.emit();
  const std::vector<int> pills = ids_of(*col.pill_grid);
  EXPECT_EQ(pills.size(), 14u);
  EXPECT_EQ(std::count(pills.begin(), pills.end(), 1), 1);
  EXPECT_EQ(std::count(pills.begin(), pills.end(), 999), 13);

  // Leaving frees every entry and gives the menu back.
  col.pills_close->pressed.emit();
  EXPECT_FALSE(col.is_open());
  EXPECT_TRUE(ThumbnailGrid::shown(*col.pill_grid).empty());
  EXPECT_TRUE(title_->main_menu->is_visible());
}

// A tab change fills the grid with the copies the last tab left: whatever that tab
// held, the page must show what a freshly made page of the new tab shows.
TEST_F(CollectionScreenTest, ATabChangeShowsWhatAFreshPageOfThatTabShows) {
  CollectionScreen& col = open_with(Json{101, 201, 301}, Json::array(), Json::array());
  col.collection_cards_button->pressed.emit();
  const auto& tabs = CollectionScreen::card_tabs();
  const Thumbnail* prototype = static_cast<const Thumbnail*>(col.card_grid->get_child(0));
  // Up and down the tabs, so each change meets both longer and shorter lists.
  std::vector<int> order;
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) order.push_back(i);
  for (int i = static_cast<int>(tabs.size()) - 1; i >= 0; i -= 3) order.push_back(i);
  for (int tab : order) {
    SCOPED_TRACE(tabs[static_cast<std::size_t>(tab)].title);
    // The pointer went over the first entry of the last tab: its tooltip was built.
    const std::vector<Thumbnail*> before = ThumbnailGrid::shown(*col.card_grid);
    if (!before.empty()) before.front()->mouse_entered.emit();
    col.type_buttons[static_cast<std::size_t>(tab)]->pressed.emit();
    const std::vector<int>& cards = ItemDic::instance().*(tabs[static_cast<std::size_t>(tab)].list);
    std::vector<int> expected;
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
      expected.push_back(*it == 101 || *it == 201 || *it == 301 ? *it : 999);
    EXPECT_EQ(ids_of(*col.card_grid), expected);
    for (const Thumbnail* t : ThumbnailGrid::shown(*col.card_grid)) {
      const auto* card = static_cast<const temp_skill*>(t);
      EXPECT_TRUE(card->is_visible());
      EXPECT_EQ(card->tooltip, nullptr) << "no tooltip is left from the last tab's entry";
      EXPECT_FALSE(card->custom_gallery_mode);
      EXPECT_EQ(card->start_screen, prototype->start_screen);
      EXPECT_EQ(card->get_focus_mode(), prototype->get_focus_mode());
      EXPECT_EQ(card->picture->get_texture_path(), card->picture_path());
    }
  }
  // A focused entry is left alone: the page is made afresh, the focus lost with it (a
  // pad's entries take the focus).
  static_cast<Thumbnail*>(col.card_grid->get_child(0))->set_focus_mode(eng::Control::FOCUS_ALL);
  col.type_buttons[1]->pressed.emit();
  Thumbnail* focused_entry = ThumbnailGrid::shown(*col.card_grid).front();
  ASSERT_EQ(focused_entry->get_focus_mode(), eng::Control::FOCUS_ALL);
  ASSERT_TRUE(focused_entry->grab_focus());
  col.type_buttons[0]->pressed.emit();
  const std::vector<Thumbnail*> after = ThumbnailGrid::shown(*col.card_grid);
  EXPECT_EQ(after.size(), ItemDic::instance().bullbear_pool.size());
  for (const Thumbnail* t : after) EXPECT_FALSE(t->has_focus()) << "the focus stayed on a reused entry";
}

TEST_F(CollectionScreenTest, UnlockAllFillsEveryCategoryAndStaysDisabled) {
  // A number already listed as a whole or a real is not listed again; a text is no number.
  CollectionScreen& col = open_with(Json{101, 102.0, "103"}, Json{2001}, Json::array());
  col.unlock_collections_button->pressed.emit();
  EXPECT_TRUE(col.unlock_collections_button->is_disabled());
  EXPECT_EQ(col.collection_cards_button->get_text(), "CARDS\n\n(143/143)");
  EXPECT_EQ(col.collection_cursed_button->get_text(), "CURSED\nPERKS\n\n(11/11)");
  EXPECT_EQ(col.collection_pills_button->get_text(), "PILLS\n\n(14/14)");
  const Json m = meta();
  EXPECT_EQ(std::count(m["seen_cards"].begin(), m["seen_cards"].end(), Json(101)), 1);
  EXPECT_EQ(std::count(m["seen_cards"].begin(), m["seen_cards"].end(), Json(102)), 1);
  EXPECT_EQ(std::count(m["seen_cards"].begin(), m["seen_cards"].end(), Json("103")), 1);
  EXPECT_EQ(std::count(m["seen_cards"].begin(), m["seen_cards"].end(), Json(103)), 1);
  // Perks, events and cursed perks share one list: still every id once.
  for (const char* list : {"seen_cards", "seen_perks", "seen_pills"}) {
    std::set<double> numbers;
    int count = 0;
    for (const Json& v : m[list])
      if (v.is_number()) numbers.insert(v.get<double>()), ++count;
    EXPECT_EQ(static_cast<int>(numbers.size()), count) << list;
  }
  col._on_collections_coverer_pressed();
  press(*title_->collection_button);
  EXPECT_TRUE(col.unlock_collections_button->is_disabled());
  col.collection_events_button->pressed.emit();
  const std::vector<int> events = ids_of(*col.perk_grid);
  EXPECT_EQ(std::count(events.begin(), events.end(), 999), 0);
}

TEST_F(CollectionScreenTest, CancelLeavesTheCollectionFromAnyPage) {
  CollectionScreen& col = open_with(Json::array(), Json::array(), Json::array());
  col.collection_cursed_button->pressed.emit();
  action("ControllerCancel");
  EXPECT_FALSE(col.is_open());
  EXPECT_TRUE(title_->main_menu->is_visible());
}

}  // namespace
}  // namespace qm
