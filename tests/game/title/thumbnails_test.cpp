// The title's card, perk and pill thumbnails: their tooltips (the locked placeholders'
// texts, where the tooltip stands) and the custom lists' keys.
#include "game/title/thumbnails.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/io/translation.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "game/catalogue/item_dic.h"
#include "game/cards/card_registry.h"
#include "game/passives/passive_functions.h"
#include "game/title/custom_lists.h"
#include "game/title/save_num.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// The scene tree, the GUI root and the save numbers start anew for each test; SaveNum is shared by
// the whole process, so it is reset on both sides of a test.
class ThumbnailsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::set_locale("en");
    SaveNum::reset();
    // The card registry outlives a single test, so the cards are registered only while it is still
    // empty.
    if (ItemDic::instance().effects().registered_ids().empty())
      register_card_files(ItemDic::instance().effects());
    PassiveEffects::instance();
    gui_ = tree_.get_root()->add_child_new<eng::GuiRoot>();
  }
  void TearDown() override { SaveNum::reset(); }

  // Builds one thumbnail of the wanted kind under the GUI root. No tooltip comes with it: a test
  // has to call an enter handler before it reads the tooltip.
  template <class T>
  T& thumbnail(int id) {
    auto* t = gui_->add_child_new<T>();
    t->set_position({600, 500});
    t->myindex = id;
    t->show_picture();
    return *t;
  }
  // A null label counts as not containing the text, so a missing label fails the expectation
  // instead of crashing the test.
  static bool contains(const eng::RichTextLabel* label, const std::string& text) {
    return label && label->get_parsed_text().find(text) != std::string::npos;
  }

  eng::SceneTree tree_;
  // Plain pointer to a node held in tree_; the fixture never deletes it.
  eng::GuiRoot* gui_ = nullptr;
};

TEST_F(ThumbnailsTest, LockedPlaceholdersSayTheyAreNotFoundYet) {
  temp_skill& card = thumbnail<temp_skill>(999);
  card._on_mouse_entered();
  EXPECT_EQ(card.tooltip->name_label->get_text(), "[b]LOCKED");  // bold, as every name
  EXPECT_TRUE(contains(card.tooltip->desc_label, "CARD NOT FOUND YET."));
  EXPECT_TRUE(contains(card.tooltip->types_label, "NULL"));

  temp_perk& perk = thumbnail<temp_perk>(999);
  perk._on_mouse_entered();
  EXPECT_EQ(perk.tooltip->name_label->get_text(), "[b]LOCKED");
  EXPECT_TRUE(contains(perk.tooltip->desc_label, "NOT FOUND YET."));
  // A perk has no types line, so its pointer stays null where the card's tooltip fills one in.
  EXPECT_EQ(perk.tooltip->types_label, nullptr);

  CollectionPillDisplay0& pill = thumbnail<CollectionPillDisplay0>(999);
  pill._on_mouse_entered();
  EXPECT_TRUE(contains(pill.tooltip->name_label, "LOCKED"));
  EXPECT_TRUE(contains(pill.tooltip->desc_label, "PILL NOT FOUND YET"));
}

TEST_F(ThumbnailsTest, TooltipStandsAboveExceptForACustomListCard) {
  temp_skill& offer = thumbnail<temp_skill>(101);
  offer._on_mouse_entered();
  ASSERT_TRUE(offer.tooltip->is_visible());
  EXPECT_TRUE(contains(offer.tooltip->name_label, eng::tr(ItemDic::instance().item(101).name)));
  // The description frame's height plus the fixed part.
  const float frame = offer.tooltip->desc_frame->get_size().y;
  EXPECT_FLOAT_EQ(frame, offer.tooltip->desc_label->get_content_height() + ThumbnailTooltip::DESC_PAD);
  // A card adds 110 to its frame height and a perk, below, adds 60. With a frame of 90 the card's
  // tooltip is 200 high.
  EXPECT_FLOAT_EQ(offer.tooltip->get_size().y, frame + 110.0f);
  // The position is relative to the thumbnail, its parent: x 0 lines up the left edges, and a y of
  // minus height and gap leaves GAP free between the two.
  EXPECT_EQ(offer.tooltip->get_position(),
            (eng::Vec2{0, -(offer.tooltip->get_size().y + Thumbnail::GAP)}));
  offer._on_mouse_exited();
  EXPECT_FALSE(offer.tooltip->is_visible());

  temp_skill& entry = thumbnail<temp_skill>(101);
  // Set before the focus enters, since the tooltip is placed when it shows. A custom list's card
  // has it to the right, level with its top.
  entry.custom_selected_mode = true;
  entry._on_focus_entered();
  EXPECT_EQ(entry.tooltip->get_position(), (eng::Vec2{entry.get_size().x + Thumbnail::GAP, 0}));
  entry._on_focus_exited();
  EXPECT_FALSE(entry.tooltip->is_visible());

  temp_perk& perk = thumbnail<temp_perk>(20019);
  perk._on_mouse_entered();
  EXPECT_FLOAT_EQ(perk.tooltip->get_size().y, perk.tooltip->desc_frame->get_size().y + 60.0f);
  EXPECT_LT(perk.tooltip->get_position().y, 0.0f);
}

// A thumbnail has no tooltip until it first shows; leaving, scrolling and showing again
// work the same before and after, and the one tooltip is filled anew for its id.
TEST_F(ThumbnailsTest, TooltipIsBuiltWhenItFirstShows) {
  temp_skill& card = thumbnail<temp_skill>(999);
  EXPECT_EQ(card.tooltip, nullptr);
  EXPECT_EQ(card.get_child_count(), 1u);  // the picture alone
  // Leaving, and the scroll pushed below, must neither crash on the null tooltip nor build one.
  card._on_mouse_exited();
  eng::InputEvent scroll;
  scroll.kind = eng::InputEvent::Kind::Action;
  scroll.action = "scroll_down";
  scroll.pressed = true;
  tree_.push_input(scroll);
  EXPECT_EQ(card.tooltip, nullptr);

  card._on_mouse_entered();
  ThumbnailTooltip* tip = card.tooltip;
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->is_visible());
  EXPECT_EQ(tip->get_parent(), &card);
  EXPECT_EQ(tip->name_label->get_text(), "[b]LOCKED");
  tree_.push_input(scroll);
  EXPECT_FALSE(tip->is_visible());

  // Only the id changes here, without show_picture(), so the new name can come only from the
  // tooltip being refilled on enter.
  card.myindex = 101;
  card._on_mouse_entered();
  EXPECT_EQ(card.tooltip, tip);
  EXPECT_TRUE(tip->is_visible());
  EXPECT_TRUE(contains(tip->name_label, eng::tr(ItemDic::instance().item(101).name)));
  // Still the picture and one tooltip: a second tooltip per hover would make this 3.
  EXPECT_EQ(card.get_child_count(), 2u);
}

TEST_F(ThumbnailsTest, CustomListsTakeTheFirstFreeKeyAndOnlyEditablePerks) {
  Json deck = Json::object();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CustomLists::add_card(deck, 101), std::to_string(i));
  // Keys "0" and "2" remain, so the next card takes the gap at "1" and not "3". Removing a missing
  // key only returns false.
  EXPECT_TRUE(CustomLists::remove(deck, "1"));
  EXPECT_FALSE(CustomLists::remove(deck, "1"));
  EXPECT_EQ(CustomLists::add_card(deck, 201), "1");
  // An empty key means refused. Neither the placeholder 999 nor an unknown id is added, so the
  // size stays 3 - 1 + 1 = 3.
  EXPECT_EQ(CustomLists::add_card(deck, 999), "");
  EXPECT_EQ(CustomLists::add_card(deck, 123456), "");
  EXPECT_EQ(deck.size(), 3u);
  EXPECT_EQ(CustomLists::first_free_key(Json::object()), "0");

  // Works on a copy, so the shared list keeps its content. It starts with one entry under "0",
  // which is why the first perk added gets "1".
  Json perks = SaveNum::instance().custom_passives;
  EXPECT_EQ(CustomLists::add_perk(perks, 2001), "1");
  EXPECT_EQ(perks["1"]["alt_stack"], 0);
  // None of these four may be put in a list; the size of 2 below proves that the refusals left
  // nothing behind.
  for (int fixed : {999, 10001, 20019, 30000}) EXPECT_EQ(CustomLists::add_perk(perks, fixed), "");
  EXPECT_EQ(perks.size(), 2u);
}

}  // namespace
}  // namespace qm
