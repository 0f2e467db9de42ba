/*
 * Gathers picture paths from the catalogue tables, the button classes' constants and a local list
 * into one set, then tests that set against an icon registry. The check builds the list anew at
 * each call, so it follows whatever the tables hold at that moment. Nothing is cached between
 * calls.
 */
#include "game/core/image_paths.h"

#include <set>

#include "engine/io/log.h"
#include "engine/render/icon_registry.h"
#include "game/catalogue/catalogue_tables.h"
#include "game/dayend/upgrade_tables.h"
#include "game/market/select_stock_button.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_tables.h"
#include "game/pills/pill_tables.h"
#include "game/title/save_num_tables.h"
#include "game/turn/my_skill_button.h"
#include "game/turn/pill.h"

namespace qm {
namespace {

// Pictures named in code rather than in a table: the cards whose picture follows the
// sign of their stack, the hand's mode marks, the shop's mark and its two packs, the tutorial's supervisor.
constexpr const char* CODE_PICTURES[] = {
    "Graphics/UI/remakeskillicons/scale_in_pos.png",
    "Graphics/UI/remakeskillicons/surfer_nega.png",
    "Graphics/UI/remakeskillicons/bottom_fisher_green.png",
    "Graphics/UI/mode_move.png",
    "Graphics/UI/mode_merge.png",
    "Graphics/UI/mode_rot.png",
    "Graphics/UI/mode_trash.png",
    "Graphics/UI/shop/bird_mark.png",
    "Graphics/UI/shop/pack.png",
    "Graphics/UI/shop/pack_cursed.png",
    "Graphics/UI/tutorial/supervisor.png",
};

}  // namespace

// The set does the sorting and merging: a picture shared by two records, or by a record and a
// constant, ends up as one entry.
std::vector<std::string> named_image_paths() {
  std::set<std::string> paths;
  for (const CardRecord& r : card_table()) paths.insert(r.thumbnail);
  for (const auto& [_, row] : type_table()) paths.insert(row.thumbnail);
  for (const PassiveRecord& r : passive_table()) paths.insert(r.thumbnail);
  for (const PillRecord& r : pill_table()) paths.insert(r.thumbnail);
  for (const UpgradeRow& r : upgrade_table()) paths.insert(r.record.thumbnail);
  for (const CharacterRow& r : character_table()) paths.insert(r.ui_img);
  // Taken from the classes' own constants, so a path changed there is followed here without an
  // edit.
  paths.insert(MySkillButton::LOCK_PICTURE);
  paths.insert(MySkillButton::BROKEN_LOCK_PICTURE);
  paths.insert(MySkillButton::BROKEN_PICTURE);
  paths.insert(pill::EMPTY_PICTURE);
  paths.insert(MyPassiveButton::EMPTY_PICTURE);
  paths.insert(SelectStockButton::SMALLCAP_ICON);
  paths.insert(SelectStockButton::LARGECAP_ICON);
  for (const char* p : CODE_PICTURES) paths.insert(p);
  // One erase is enough because a set holds a key at most once, but it must come after the last
  // insert.
  paths.erase("");
  // Order is by character value, not by source: "mode_merge.png" comes before "mode_move.png",
  // though CODE_PICTURES lists them the other way round.
  return {paths.begin(), paths.end()};
}

// A missing picture only warns and the loop goes on, so one call reports them all; an empty result
// means every path was found.
std::vector<std::string> check_pictures(const eng::IconRegistry& icons) {
  std::vector<std::string> missing;
  for (const std::string& p : named_image_paths()) {
    if (icons.has_picture(p)) continue;
    eng::log_warn("[icons] no picture for \"" + p + "\"");
    missing.push_back(p);
  }
  return missing;
}

}  // namespace qm
