// Deck viewer cost lines and type lines built from card records.

#include <gtest/gtest.h>

#include "game/catalogue/card_lines.h"
#include "game/catalogue/item_dic.h"

namespace qm {
namespace {

const CardRecord& rec(int id) {
  return ItemDic::instance().item(id);
}

TEST(CardLines, DeckViewerArrowFollowsThePriceMode) {
  EXPECT_EQ(deck_viewer_cost_line(rec(1102)), "[right]1 TICK ↗");
  EXPECT_EQ(deck_viewer_cost_line(rec(2129)), "[right]1 TICK ↗");
  EXPECT_EQ(deck_viewer_cost_line(rec(22)), "[right]1 TICK 🠊");
  EXPECT_EQ(deck_viewer_cost_line(rec(19)), "[right]2 TICKS ↗");
  const std::vector<std::pair<int, std::string>> arrows = {
      {1, "🠉"}, {-1, "🠋"}, {999, "🠊?"}, {7, "↗"}};
  for (const auto& [dir, arrow] : arrows) {
    CardRecord r;
    r.cost_dir = dir;
    EXPECT_EQ(deck_viewer_cost_line(r), "[right]1 TICK " + arrow) << dir;
  }
}

TEST(CardLines, TypeLineJoinsTheTypeNames) {
  const std::vector<std::pair<int, std::string>> cases = {
      {2018, "GLITCH, ALL"},
      {2111, "SYSTEM, GLITCH"},
      {1160, "APE"},
      {1000, "NULL"},
      {122, ""},
      {1018, ""},
      {12, ""},
      {1104, "INVESTOR"},
  };
  for (const auto& [id, line] : cases) EXPECT_EQ(type_line(rec(id)), line) << id;
  // The card tooltip looks each name up on its own.
  auto lookup = [](const std::string& s) { return "<" + s + ">"; };
  EXPECT_EQ(type_line(rec(2111), lookup), "<SYSTEM>, <GLITCH>");
}

// What a tooltip shows under TYPE: the names translated, and a word where the record
// names no type; the collection's locked card keeps its "NULL".
TEST(CardLines, ShownTypeLineNeverLeavesTheLineBlank) {
  const std::vector<std::pair<int, std::string>> cases = {
      {122, "NONE"},  // no type list at all
      {11, "NONE"},   // "null" only
      {12, "NONE"},   // no brand
      {999, "NULL"},
      {1000, "NULL"},
      {2018, "GLITCH, ALL"},
      {1104, "INVESTOR"},
  };
  for (const auto& [id, line] : cases) EXPECT_EQ(shown_type_line(rec(id)), line) << id;
}

}  // namespace
}  // namespace qm
