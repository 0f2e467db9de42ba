// The card's hover: growth, tooltip, held-passive icons and the hand mode's mark.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/io/translation.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/hbox_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scale_tween.h"
#include "engine/ui/texture_rect.h"
#include "game/catalogue/card_lines.h"
#include "game/catalogue/item_dic.h"
#include "game/catalogue/keyword_colors.h"
#include "game/core/game_numbers.h"
#include "game/core/main_screen.h"
#include "game/core/run_text_fit.h"
#include "game/passives/passive_dic.h"
#include "game/turn/card_hand.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"
#include "game/tutorial/tutorial_steps.h"
#include "game/ui/tooltip_text.h"

namespace qm {
namespace {

// Builds the card's hover parts at first need and fills them on each entry of the pointer or the
// focus. Entry grows the card, adds the icons of the passives that apply, fills and places the
// tooltip and then sets the mode mark; exit takes these back. The mark comes after the tooltip
// because its cost panel is placed from the tooltip's position and scale. The part pointers are
// null until ensure_tooltip_parts has run, so code that can run earlier tests them or calls it
// first. The hand row decides which icons and marks a card gets.
constexpr float TOOLTIP_GAP = 8.0f;      // between a hand card and its tooltip
constexpr float VIEW_TOOLTIP_X = 90.0f;  // a deck viewer copy's tooltip, to its right
constexpr float DESC_FRAME_PAD = 18.0f;  // the frame around the description
constexpr float TOOLTIP_FIXED = 104.0f;  // the tooltip's height above the frame
constexpr float ICON_SIZE = 24.0f;
constexpr float ICON_FRAME_MARGIN = 4.0f;
constexpr float ICON_GAP = 8.0f;  // between the card and its passive icons
constexpr float COST_PANEL_HEIGHT = 48.0f;
constexpr float COST_PANEL_GAP = 24.0f;  // clear of the tooltip's name tab
constexpr float MARK_SIZE = 28.0f;
constexpr int TUTORIAL_HOVER_STEP = 8;
constexpr eng::Color OUTLINE_COLOR{1.0f, 1.0f, 1.0f, 0.35f};

// The held-passive icon rules, in the order they are tested.
constexpr std::array<int, 26> ICON_RULES = {2002, 2502,  2032, 2049, 2055,  2054, 2056, 2057, 2048,
                                            2023, 10014, 2501, 2030, 10022, 2058, 2034, 2005, 2038,
                                            2015, 2040,  2019, 2037, 2035,  2036, 2006, 2018};

// What a hand mode shows on a card. The title is kept untranslated and goes through eng::tr when
// the mark is shown.
struct ModeMark {
  const char* picture;
  const char* title;
};
constexpr ModeMark MOVE_MARK{"Graphics/UI/mode_move.png", "MOVE"};
constexpr ModeMark MERGE_MARK{"Graphics/UI/mode_merge.png", "MERGE"};
constexpr ModeMark ROT_MARK{"Graphics/UI/mode_rot.png", "ROT"};
constexpr ModeMark TRASH_MARK{"Graphics/UI/mode_trash.png", "REPLACE"};

// Adds a child that ignores the mouse, so that the part does not take the hover away from the
// card. The owner keeps the node; the returned pointer does not own it.
template <class T>
T* add_label_part(eng::Control& owner, std::string name, eng::Rect2 rect) {
  T* part = owner.add_child_new<T>();
  part->set_name(std::move(name));
  part->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  part->set_position(rect.position);
  part->set_size(rect.size);
  return part;
}

// A label inside its own holder: the fitting rule places labels by their vertical
// position inside the holder.
eng::RichTextLabel* held_label(eng::Control& owner, const char* name, float holder_y,
                               eng::Rect2 rect, int font_size) {
  // The two vertical offsets add up: a holder at -35 with its label at 17 puts the text at -18,
  // above the tooltip's top edge. Moving a label without changing its place for the fitting rule
  // means changing holder_y only.
  auto* holder =
      add_label_part<eng::Control>(owner, std::string(name) + "Holder",
                                   {{0.0f, holder_y}, {MySkillButton::TOOLTIP_WIDTH, 0.0f}});
  auto* label = add_label_part<eng::RichTextLabel>(*holder, name, rect);
  label->set_font_size(font_size);
  return label;
}

bool in_row(const std::vector<MySkillButton*>& row, const MySkillButton* card) {
  return std::find(row.begin(), row.end(), card) != row.end();
}

}  // namespace

// ---- parts -----------------------------------------------------------------------

void MySkillButton::ensure_tooltip_parts() {
  // skill_tooltip doubles as the flag for all the parts, which are built together. A request made
  // before that was only remembered, and is applied below.
  if (skill_tooltip) return;
  build_tooltip_parts();
  // Outside a tree the fitting is left to _enter_tree.
  if (is_inside_tree()) fit_headers();
  if (view_tooltip_scale_ > 0) skill_tooltip->set_scale({view_tooltip_scale_, view_tooltip_scale_});
  if (placed_before_built_) place_tooltip();
}

// The value is stored in either case, so a scale set before the parts exist is applied when they
// are built. Zero or less counts as not set there.
void MySkillButton::set_view_tooltip_scale(float scale) {
  view_tooltip_scale_ = scale;
  if (skill_tooltip) skill_tooltip->set_scale({scale, scale});
}

void MySkillButton::refresh_tooltip_scale() {
  // Placing reads the description label, which is null before the build, so an early call only
  // leaves a note for ensure_tooltip_parts.
  if (skill_tooltip)
    place_tooltip();
  else
    placed_before_built_ = true;
}

// Must run only once per card, since a second run would add a second set of children.
// ensure_tooltip_parts sees to that. The parts shown on demand start hidden.
void MySkillButton::build_tooltip_parts() {
  const float w = TOOLTIP_WIDTH;
  skill_tooltip = add_label_part<eng::Panel>(*this, "SkillTooltip", {{0, 0}, {w, 200}});
  skill_tooltip->set_z_index(100);
  // The deck viewer scrolls its copies in a clipped view; their tooltips reach past it.
  skill_tooltip->set_escape_clip(true);
  skill_tooltip->hide();
  eng::Panel& tip = *skill_tooltip;
  name_header = held_label(tip, "NameHeader", -35, {{0, 17}, {w, 20}}, 16);
  name_header->set_text("[center]" + eng::tr("CARD"));
  tooltip_name = held_label(tip, "TooltipName", -12, {{10, 16}, {w - 20, 26}}, 20);
  tooltip_cost = add_label_part<eng::RichTextLabel>(tip, "TooltipCost", {{10, 30}, {w - 20, 16}});
  tooltip_cost->set_font_size(14);
  type_header = held_label(tip, "TypeHeader", 30, {{0, 16}, {w, 18}}, 16);
  type_header->set_text("[center]" + eng::tr("TYPE"));
  type_desc_1 = held_label(tip, "TypeDesc1", 45, {{10, 17}, {w - 20, 18}}, 16);
  desc_header = held_label(tip, "DescHeader", -23, {{0, 105}, {w, 18}}, 16);
  desc_header->set_text("[center]" + eng::tr("DESCRIPTION"));
  desc_tooltip_frame =
      add_label_part<eng::Panel>(tip, "DescTooltipFrame", {{6, TOOLTIP_FIXED}, {w - 12, 40}});
  // The text is inset by 8 on both sides of a frame that is itself w - 12 wide, hence w - 28. Half
  // of the padding, 9, lies above it and the other half below.
  tooltip_desc = add_label_part<eng::RichTextLabel>(*desc_tooltip_frame, "TooltipDesc",
                                                    {{8, DESC_FRAME_PAD / 2}, {w - 28, 22}});
  tooltip_desc->set_font_size(16);

  // A badge in the card's top right corner; the outline frames the whole card.
  skillmode_thumb = add_label_part<eng::TextureRect>(
      *this, "SkillmodeThumb", {{CARD_SIZE.x - MARK_SIZE - 3, 3}, {MARK_SIZE, MARK_SIZE}});
  skillmode_thumb->set_ignore_texture_size(true);
  skillmode_thumb->set_z_index(2);
  skillmode_thumb->hide();
  skillmode_thumb_outline = add_label_part<eng::ColorRect>(
      *this, "SkillmodeThumbOutline", {{-3, -3}, {CARD_SIZE.x + 6, CARD_SIZE.y + 6}});
  // The member is not typed as a colour rectangle, but the object was created as one just above,
  // so the cast holds.
  static_cast<eng::ColorRect*>(skillmode_thumb_outline)->color = OUTLINE_COLOR;
  skillmode_thumb_outline->set_z_index(-1);
  skillmode_thumb_outline->hide();
  // The cost panel rides on the mark: it is on screen exactly while the mark is.
  modify_cost_tooltip = add_label_part<eng::Panel>(*skillmode_thumb, "ModifyCostTooltip",
                                                   {{0, 0}, {w, COST_PANEL_HEIGHT}});
  modify_cost_tooltip->set_z_index(100);
  modify_type_text = add_label_part<eng::RichTextLabel>(*modify_cost_tooltip, "ModifyTypeText",
                                                        {{8, 2}, {w - 16, 20}});
  modify_cost_text = add_label_part<eng::RichTextLabel>(*modify_cost_tooltip, "ModifyCostText",
                                                        {{8, 24}, {w - 16, 20}});

  // Begins at the card's right edge and 120 above its top, with a height of 120, so its bottom is
  // level with the card's top. open_prompt takes its width from here.
  skill_tooltip_holder =
      add_label_part<eng::Control>(*this, "SkillTooltipHolder", {{CARD_SIZE.x, -120}, {260, 120}});
  skill_tooltip_holder->set_z_index(100);
  skill_tooltip_holder->hide();

  // Starts without a size; setup_applied_perk_tooltip places and sizes the row and its frame once
  // the icons are known.
  applied_passives = add_label_part<eng::Control>(*this, "AppliedPassives", {{0, 0}, {0, 0}});
  applied_passives->set_z_index(100);
  applied_passives->hide();
  applied_passive_frame =
      add_label_part<eng::Panel>(*applied_passives, "AppliedPassiveFrame", {{0, 0}, {0, 0}});
  applied_passive_frame->hide();
  applied_passive_h_box_container = add_label_part<eng::HBoxContainer>(
      *applied_passives, "AppliedPassiveHBoxContainer", {{0, 0}, {0, 0}});
  applied_passive_h_box_container->set_separation(2);
  // Never shown itself: it only supplies the size for the icons.
  applied_passive_template = add_label_part<eng::TextureRect>(
      *applied_passives, "AppliedPassiveTemplate", {{0, 0}, {ICON_SIZE, ICON_SIZE}});
  applied_passive_template->set_ignore_texture_size(true);
  applied_passive_template->hide();
}

void MySkillButton::_enter_tree() {
  if (skill_tooltip) fit_headers();
}

// Once, at the first time the headers exist inside a tree.
void MySkillButton::fit_headers() {
  if (headers_fitted_) return;
  headers_fitted_ = true;
  RunTextFit::adjust_font_size(*name_header, 16, 8, 17);
  RunTextFit::adjust_font_size(*type_header, 16, 8, 16);
}

// ---- entry and exit ----------------------------------------------------------------

std::string MySkillButton::cost_line(int cost, int modify) {
  // Zero and one take the singular. A cost of 3 with a modify of 20 reads "3 TICKS x" and then a
  // green "(+20%)".
  std::string line =
      GameNumbers::text(cost) + (cost <= 1 ? eng::tr(" TICK x ") : eng::tr(" TICKS x "));
  // Zero counts as positive and reads "+0%" in green. A negative number brings its own minus sign,
  // so none is added in the red branch.
  if (modify >= 0) {
    line += "[color=green](+" + GameNumbers::text(modify) + "%)";
  } else {
    line += "[color=red](" + GameNumbers::text(modify) + "%)";
  }
  return line;
}

// Can run twice for one hover, once for the pointer and once for the focus, so its steps have to
// bear repeating.
void MySkillButton::_on_mouse_entered() {
  ensure_tooltip_parts();
  mouse_is_in = true;
  MainScreen* run = mainscreen_;
  // The hover step is 8 and codes are in tenths, so the code to match is 80.
  if (run && run->tutorial_enabled &&
      TutorialSteps::code_of(run->tuto_current_step) == TUTORIAL_HOVER_STEP * 10 &&
      run->hand_modes.seams.show_tutorial_next) {
    run->hand_modes.seams.show_tutorial_next();
  }
  // Combos are shown only for a playable card of a run, not for disabled cards, shop cards or deck
  // viewer copies.
  if (run && !is_disabled() && !view_only && !shop_mode &&
      run->hand_modes.seams.show_combos_visually)
    run->hand_modes.seams.show_combos_visually();
  if (has_card()) {
    // Growth starts only from exactly 1, so a second entry, or one during another scale animation,
    // does not start it again.
    if (get_scale().x == 1.0f && get_scale().y == 1.0f) {
      if (is_inside_tree()) {
        eng::tween_scale(*create_tween(), *this, 1.0f, HOVER_SCALE, HOVER_SECONDS);
      } else {
        set_scale({HOVER_SCALE, HOVER_SCALE});
      }
    }
    // Lifts the grown card above its neighbours, which stay at 0; the exit puts it back.
    set_z_index(1);
    grey_block->hide();
    if (!view_only) setup_applied_perk_tooltip();
    // While the question is open it takes the tooltip's place.
    if (!is_disabled() && !prompt_open()) {
      fill_tooltip();
      skill_tooltip->show();
    }
    // Has to follow the tooltip, whose visibility, position and scale decide where the cost panel
    // goes.
    show_mode_mark();
  }
  // Fitting comes last, once the name and type texts are in place.
  if (run) setup_text_size();
}

void MySkillButton::_on_mouse_exited() {
  mouse_is_in = false;
  MainScreen* run = mainscreen_;
  // An instance without a run screen showed its tooltip on entry too; it must not stay.
  clear_applied_perk_tooltip();
  // From the hover size back to 1, whatever the triggers made of it meanwhile.
  if (is_inside_tree()) {
    eng::tween_scale(*create_tween(), *this, HOVER_SCALE, 1.0f, HOVER_SECONDS);
  } else {
    set_scale({1.0f, 1.0f});
  }
  set_z_index(0);
  if (skill_tooltip) skill_tooltip->hide();
  grey_block->show();
  // The mark survives the exit in two cases: on the first card of a move, so the player sees what
  // was picked, and under an open prompt, where the confirming click still needs it.
  if (run && run->hand_modes.mode_move_target_1() != this && !prompt_open()) hide_mode_mark();
}

void MySkillButton::fill_tooltip() {
  ensure_tooltip_parts();
  const CardRecord& record = catalogue().item(myindex);
  tooltip_name->set_text("[b]" + eng::tr(record.name));
  tooltip_cost->set_text(cost_line(record.cost, record.modify));

  // The description is worked out anew on each fill from the run and this card, so it follows
  // changes made since the last hover.
  set_tooltip_description(*tooltip_desc,
                          catalogue().effects().setup_desc(myindex, mainscreen_, this));
  type_desc_1->set_text(format_text(shown_type_line(record)));
  // Comes after the texts, because the tooltip's height is taken from the description's content.
  place_tooltip();
}

void MySkillButton::place_tooltip() {
  // Sizes run from the inside out: a content height of 60 gives a frame of 78 and a tooltip of
  // 182.
  const float desc_height = tooltip_desc->get_content_height();
  tooltip_desc->set_size({tooltip_desc->get_size().x, desc_height});
  desc_tooltip_frame->set_size({desc_tooltip_frame->get_size().x, desc_height + DESC_FRAME_PAD});
  skill_tooltip->set_size({TOOLTIP_WIDTH, desc_tooltip_frame->get_size().y + TOOLTIP_FIXED});
  if (view_only) {
    // The deck viewer sets the scale of its copies' tooltips itself.
    skill_tooltip->set_position({VIEW_TOOLTIP_X, 0.0f});
    return;
  }
  const float scale = mainscreen_ && mainscreen_->bigger_tooltips ? BIG_TOOLTIP_SCALE : 1.0f;
  skill_tooltip->set_scale({scale, scale});
  skill_tooltip->set_pivot_offset({0.0f, 0.0f});
  // With the pivot in the top left corner a scaled tooltip grows down and to the right, so the
  // whole offset is multiplied by the scale. A height of 182 at scale 1 gives -190, which leaves
  // the gap of 8 above the card.
  skill_tooltip->set_position({0.0f, -(skill_tooltip->get_size().y + TOOLTIP_GAP) * scale});
}

void MySkillButton::setup_text_size() {
  ensure_tooltip_parts();
  // The last argument repeats the label's vertical position inside its holder and the second its
  // font size, both from build_tooltip_parts. Change them there and here together.
  RunTextFit::adjust_font_size(*desc_header, 16, 8, 105);
  RunTextFit::adjust_font_size(*tooltip_name, 20, 8, 16);
  RunTextFit::adjust_font_size(*type_desc_1, 16, 8, 17);
}

// ---- mode mark ---------------------------------------------------------------------

void MySkillButton::show_mode_mark() {
  MainScreen* run = mainscreen_;
  // Only the cards of the hand row take part in the modes; the character card stands
  // outside it.
  if (!run || row().empty()) return;
  const HandModes& modes = run->hand_modes;
  // Stays null in normal mode, and in merge mode for a portrait that can neither upgrade nor rot;
  // then no mark appears and a click does nothing to the hand.
  const ModeMark* mark = nullptr;
  int amount = 0;
  if (modes.hand_mode_move()) {
    mark = &MOVE_MARK;
    amount = modes.hand_modify_cost();
  } else if (modes.hand_mode_merge() && run->portrait_id == HandModes::UPGRADE_CHARACTER) {
    mark = &MERGE_MARK;
    // upgrade_click charges upgrade_cost(), so this product has to stay in step with it for the
    // panel to show the price really taken.
    amount = modes.hand_modify_cost() * HandModes::UPGRADE_COST_FACTOR;
  } else if (modes.hand_mode_merge() && run->portrait_id == HandModes::ROT_CHARACTER) {
    mark = &ROT_MARK;
    amount = modes.rot_cost();
  } else if (modes.hand_mode_remove()) {
    mark = &TRASH_MARK;
    amount = modes.hand_modify_cost();
  }
  if (!mark) return;
  ensure_tooltip_parts();
  skillmode_thumb->set_texture_path(mark->picture);
  skillmode_thumb->show();
  skillmode_thumb_outline->show();
  modify_type_text->set_text(eng::tr(mark->title));
  modify_cost_text->set_text(GameNumbers::text(amount) +
                             (amount <= 1 ? eng::tr(" TOKEN") : eng::tr(" TOKENS")));
  // Above the tooltip (and its name tab), level with the tooltip's left edge; the panel
  // rides on the mark, so it is placed from the mark's corner.
  const float scale = skill_tooltip->get_scale().x;
  const eng::Vec2 corner = skillmode_thumb->get_position();
  // A hidden tooltip counts as the card's top edge, so the panel then sits just above the card.
  const float top = skill_tooltip->is_visible() ? skill_tooltip->get_position().y : 0.0f;
  // Subtracting the corner turns card coordinates into the mark's. With the tooltip at -190, scale
  // 1 and the mark at y 3, the result is -190 - 72 - 3 = -265. The panel's 48 and the gap of 24
  // then fit exactly between its top and the tooltip.
  modify_cost_tooltip->set_position(
      {skill_tooltip->get_position().x - corner.x,
       top - (COST_PANEL_HEIGHT + COST_PANEL_GAP) * scale - corner.y});
  modify_cost_tooltip->set_scale({scale, scale});
}

bool MySkillButton::mode_mark_shown() const {
  // Before the parts are built this is false, so a click on a card that was never hovered is not
  // taken as a mode action.
  return skillmode_thumb && skillmode_thumb->is_visible();
}

void MySkillButton::hide_mode_mark() {
  if (!skillmode_thumb) return;
  skillmode_thumb->hide();
  skillmode_thumb_outline->hide();
}

// ---- passive icons -----------------------------------------------------------------

std::vector<MySkillButton*> MySkillButton::row() const {
  // Returns the whole row if this card stands in it, and nothing otherwise. Callers use an empty
  // result to recognise a card outside the hand.
  if (!hand_) return {};
  std::vector<MySkillButton*> slots = hand_->hand_slots();
  if (!in_row(slots, this)) return {};
  return slots;
}

bool MySkillButton::passive_applies(int passive_id, int position,
                                    const std::vector<MySkillButton*>& row) const {
  // A card outside the row comes with position -1 and an empty row. The rules on place then fail,
  // while those on its own colour or type can still hold.
  const int size = static_cast<int>(row.size());
  // Looks only at the cards strictly before this one, so its own colour does not count.
  auto colour_before = [&](const char* colour) {
    for (int i = 0; i < position && i < size; ++i)
      if (row[i]->mycolor == colour) return true;
    return false;
  };
  auto others_with_colour = [&](const char* colour) {
    return std::any_of(row.begin(), row.end(),
                       [&](const MySkillButton* c) { return c != this && c->mycolor == colour; });
  };
  auto others_with_type = [&](long long type) {
    return std::any_of(row.begin(), row.end(),
                       [&](const MySkillButton* c) { return c != this && c->has_type(type); });
  };
  auto from_end = [&](int n) {
    // In a row of seven, n = 2 accepts positions 5 and 6; when n exceeds the row, each card in it
    // passes. The test for zero is needed because with an empty row -1 would satisfy both other
    // conditions.
    return position >= 0 && position >= size - n && position <= size - 1;
  };
  switch (passive_id) {
    case 2002:
    case 2502:
    case 2032:
      return position == 0;
    case 2049:
      return position == 1;
    case 2055:
      // In a row RED, GREEN, GREEN only the middle card passes: the first is RED and the last has
      // a GREEN before it. The next rule is the same with the colours exchanged.
      return mycolor != "RED" && !colour_before("GREEN");
    case 2054:
      return mycolor != "GREEN" && !colour_before("RED");
    case 2056:
      // A GREEN or RED card must be the only one of its colour in the row; a card of another
      // colour passes at once.
      if (mycolor == "GREEN") return !others_with_colour("GREEN");
      if (mycolor == "RED") return !others_with_colour("RED");
      return true;
    case 2057:
      // Holds from the third equal card in succession: with four alike at positions 0 to 3, both 2
      // and 3 pass. The bounds are tested first because the row is read at position - 1 and
      // position - 2.
      return position >= 2 && position < size && row[position - 1]->myindex == myindex &&
             row[position - 2]->myindex == myindex;
    case 2048:
    case 10014:
    case 2030:
      return from_end(1);
    case 2023:
      return from_end(2);
    case 2501:
      return from_end(4);
    case 10022:
      return mycolor == "RED";
    case 2058:
      return conditional_arrow->is_visible();
    case 2034:
      // The card must be the only one in the row with this type. The rules for types 2 and 12 work
      // the same way, while the other type rules ask only about the card itself.
      return has_type(6) && !others_with_type(6);
    case 2005:
      return has_type(3);
    case 2038:
      return has_type(2) && !others_with_type(2);
    case 2015:
      return has_type(4);
    case 2040:
      return has_type(7);
    case 2019:
      return has_type(8);
    case 2037:
      return has_type(9);
    case 2035:
      return has_type(11);
    case 2036:
      return has_type(12) && !others_with_type(12);
    case 2006:
    case 2018:
      return has_type(0) || has_type(1);
    default:
      // An id without a case gets no icon, so a new entry in ICON_RULES needs its rule here as
      // well.
      return false;
  }
}

void MySkillButton::setup_applied_perk_tooltip() {
  // A second entry (focus and pointer together) must not add the icons twice.
  clear_applied_perk_tooltip();
  MainScreen* run = mainscreen_;
  if (!run) return;
  const std::vector<MySkillButton*> slots = row();
  const auto at = std::find(slots.begin(), slots.end(), this);
  const int position = at == slots.end() ? -1 : static_cast<int>(at - slots.begin());
  // Owned passives are only searched. The icons follow the order of ICON_RULES, and a passive
  // owned twice still gives one icon.
  const std::vector<int>& owned = run->all_passive_indexes;
  const PassiveDic& passives = PassiveDic::instance();
  for (int id : ICON_RULES) {
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) continue;
    if (!passive_applies(id, position, slots)) continue;
    ensure_tooltip_parts();
    applied_passive_ids_.push_back(id);
    auto* icon = applied_passive_h_box_container->add_child_new<eng::TextureRect>("AppliedPassive");
    icon->set_mouse_filter(MOUSE_FILTER_IGNORE);
    icon->set_ignore_texture_size(true);
    icon->set_custom_minimum_size(applied_passive_template->get_size());
    icon->set_size(applied_passive_template->get_size());
    const PassiveRecord* record = passives.find_item(id);
    icon->set_texture_path(record ? record->thumbnail : std::string());
  }
  // With no icon the container stays hidden and the combo guide stays as the clearing above left
  // it.
  if (applied_passive_ids_.empty()) return;
  applied_passives->show();
  if (run->hand_modes.seams.show_guide_combo) run->hand_modes.seams.show_guide_combo(false);
  eng::HBoxContainer* icons = applied_passive_h_box_container;
  icons->set_size({0.0f, 0.0f});  // down to the icons
  const eng::Vec2 size = icons->get_size();
  // Centres the row under the card; a row wider than the card gets a negative x and sticks out
  // equally on both sides.
  icons->set_position({(CARD_SIZE.x - size.x) / 2.0f, CARD_SIZE.y + ICON_GAP});
  applied_passive_frame->set_position(
      {icons->get_position().x - ICON_FRAME_MARGIN, icons->get_position().y - ICON_FRAME_MARGIN});
  // Three icons of 24 with gaps of 2 make a row of 76 by 24, and the margin of 4 on each side
  // makes the frame 84 by 32.
  applied_passive_frame->set_size({size.x + 2 * ICON_FRAME_MARGIN, size.y + 2 * ICON_FRAME_MARGIN});
  applied_passive_frame->show();
}

// Works before the parts exist as well: the null tests skip the nodes, and the combo guide is
// switched back on in either case.
void MySkillButton::clear_applied_perk_tooltip() {
  if (applied_passives) {
    applied_passives->hide();
    applied_passive_frame->hide();
  }
  if (mainscreen_ && mainscreen_->hand_modes.seams.show_guide_combo)
    mainscreen_->hand_modes.seams.show_guide_combo(true);
  // Out of the row at once so the next build starts empty; freed at the frame's end.
  while (applied_passive_h_box_container && applied_passive_h_box_container->get_child_count() > 0) {
    std::unique_ptr<eng::Node> gone = applied_passive_h_box_container->remove_child(
        applied_passive_h_box_container->get_child(0));
    // Inside a tree the deferred call holds the icon until it is released; without one the icon is
    // freed at the end of this pass.
    if (eng::SceneTree* tree = get_tree()) {
      std::shared_ptr<eng::Node> later(gone.release());
      tree->call_deferred([later] {});
    }
  }
  // The ids stand for the icons in the row, so both are emptied together.
  applied_passive_ids_.clear();
}

}  // namespace qm
