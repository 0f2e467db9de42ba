// The card's actions in the hand: the click in each hand mode, the low-token prompt,
// the click-outside cancel and the gamepad focus.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/hbox_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scale_tween.h"
#include "engine/ui/texture_rect.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"
#include "game/turn/card_hand.h"
#include "game/turn/hand_modes.h"
#include "game/turn/my_skill_button.h"
#include "game/tutorial/tutorial_steps.h"

namespace qm {
namespace {

// Carries out a click on a card and the focus changes around it. The click goes first to the shop
// or to target selection, then by hand mode to a move, upgrade, rot or discard handler. Those
// handlers read a price from HandModes, refuse or take the tokens, change the hand and raise the
// price for the next use. Move and discard may put a prompt in between, so that the first click
// asks and the second acts. Gamepad focus runs the same entry and exit code as the pointer, then
// works out the neighbours again.
constexpr const char* MOVE_QUESTION =
    "[center][color=firebrick]DO YOU REALLY WISH TO MOVE?[/color]\n\n(THIS WILL LEAVE YOU WITH "
    "LOW AMOUNT OF TOKENS!)";
constexpr const char* DISCARD_QUESTION =
    "[center][color=firebrick]DO YOU REALLY WISH TO DISCARD?[/color]\n\n(THIS WILL LEAVE YOU WITH "
    "LOW AMOUNT OF TOKENS!)";
constexpr const char* PROMPT_NAME = "ConfirmPrompt";
constexpr double TUTORIAL_ADVANCE_S = 1.0;
// Step codes are compared in tenths, so the step number is scaled by ten once here.
constexpr int TUTORIAL_MOVE_TENTHS = HandModes::TUTORIAL_MOVE_STEP * 10;
constexpr int GRID_COLUMNS = 10;  // the deck viewer's copies per row
constexpr float BOUNCE_SCALE = 0.85f;
constexpr double BOUNCE_S = 0.12;
constexpr double FOCUS_RETURN_MARGIN_S = 0.01;

// Where the focus goes from `from` to `to`: a sibling by name, anything else by its
// path in the tree; "." (the card itself) keeps the focus where it is.
std::string focus_path(const eng::Control& from, const eng::Control* to) {
  // A null target gives "." too, so callers can pass the missing neighbour at either end of a row
  // without a test of their own.
  if (!to || to == &from) return ".";
  if (to->get_parent() == from.get_parent()) return "../" + to->get_name();
  return to->is_inside_tree() ? to->get_path() : std::string();
}

// The prompt above and to the right of its card: its bottom edge on the holder's, which
// stands at the card's top right corner.
void setup_tooltip_top_right(eng::Control& prompt, const eng::Control& holder) {
  // With a holder 120 high and a prompt 150 high, y is -30: a long question grows upwards and its
  // bottom edge stays at 120.
  prompt.set_position({0.0f, holder.get_size().y - prompt.get_size().y});
}

}  // namespace

// ---- the click ---------------------------------------------------------------------

void MySkillButton::_on_pressed() {
  // Shop and target selection come before the view_only and disabled test, so a card in either of
  // those states still answers these two clicks.
  if (shop_mode) {
    if (mainscreen_ && mainscreen_->hand_modes.seams._on_all_cards_button_pressed)
      mainscreen_->hand_modes.seams._on_all_cards_button_pressed();
    return;
  }
  if (target_select_mode) {
    if (mainscreen_) mainscreen_->deck_viewer.choose_target(*this);
    return;
  }
  if (view_only || !mainscreen_ || is_disabled()) return;
  MainScreen& run = *mainscreen_;
  const HandModes::Mode mode = run.hand_modes.mode();
  if (mode != HandModes::Mode::Normal) clear_applied_perk_tooltip();
  // The mark is the permission to act. Only show_mode_mark raises it, and only for a card of the
  // hand row, so a click on a card without it changes nothing in the hand. cancel_prompt takes the
  // mark away for the same effect.
  if (mode != HandModes::Mode::Normal && mode_mark_shown()) {
    switch (mode) {
      case HandModes::Mode::Move:
        move_click();
        break;
      case HandModes::Mode::Merge:
        if (run.portrait_id == HandModes::UPGRADE_CHARACTER) upgrade_click();
        if (run.portrait_id == HandModes::ROT_CHARACTER) rot_click();
        break;
      case HandModes::Mode::Remove:
        discard_click();
        break;
      case HandModes::Mode::Normal:
        break;
    }
  }
  // Hovering raised the card to 1; after a click it goes back level with its neighbours, even when
  // the action was refused.
  set_z_index(0);
  if (hand_ && hand_->seams.event_pickers_setup) hand_->seams.event_pickers_setup();
}

// Swaps two cards in two clicks. The first click only stores the card as target 1, without looking
// at the price; the second pays and swaps, or cancels if it lands on the same card. Needs
// mainscreen_, which _on_pressed has already tested.
void MySkillButton::move_click() {
  MainScreen& run = *mainscreen_;
  HandModes& modes = run.hand_modes;
  MySkillButton* first = modes.mode_move_target_1();
  const int price = modes.hand_modify_cost();
  if (!first) {
    modes.set_mode_move_target_1(this);
    play_blip();
    return;
  }
  if (run.tokens >= price && first != this) {
    // When the question has just been opened, target 1 stays stored. The next click on this card
    // finds the prompt open, gets false here and goes on to pay.
    if (ask_first(price, MOVE_QUESTION)) return;
    close_prompt();
    modes.take_tokens(price);
    run.signals.moved_card.emit();
    eng::Node* parent = get_parent();
    if (parent && first->get_parent() == parent) {
      // The own index is saved before the first move shifts the children. With first at 1 and this
      // card at 4, A B C D E becomes A E B C D and then A E C D B: the cards in between keep their
      // places.
      const int mine = get_index();
      parent->move_child(this, first->get_index());
      parent->move_child(first, mine);
    }
    hide_mode_mark();
    // The other card needs this explicitly, because _on_mouse_exited leaves the mark on target 1
    // when the pointer moves away.
    first->hide_mode_mark();
    // After the swap, first stands where the click landed, so the focus stays at that place in the
    // row.
    first->grab_focus();
    modes.set_mode_move_target_1(nullptr);
    // Raised only after payment: this move costs the old price and the next one the new.
    modes.raise_price();
    play_blip();
    if (run.modify_reset) modes.set_hand_mode_norm(true);
    if (run.tutorial_enabled &&
        TutorialSteps::code_of(run.tuto_current_step) == TUTORIAL_MOVE_TENTHS) {
      if (modes.seams.reset_tutorial_highlights) modes.seams.reset_tutorial_highlights();
      if (eng::SceneTree* tree = run.get_tree()) {
        MainScreen* screen = &run;
        // The seam is looked up when the wait ends, not when it starts.
        tree->wait(screen, TUTORIAL_ADVANCE_S, [screen] {
          if (screen->hand_modes.seams.next_tutorial_step)
            screen->hand_modes.seams.next_tutorial_step();
        });
      }
    }
    return;
  }
  // Reached whatever the token count: a second click on the same card drops the selection and
  // leaves the mode free of charge.
  if (first == this) {
    modes.set_mode_move_target_1(nullptr);
    modes.set_hand_mode_norm(true);
    return;
  }
  // What remains is a second card with too few tokens. The selection is dropped, so the move has
  // to start again from its first card.
  modes.set_mode_move_target_1(nullptr);
  modes.refuse(this);
  run.trigger_simple_popup(eng::tr("NOT ENOUGH TOKENS"),
                           eng::tr("YOU NEED MORE TOKENS TO PERFORM THIS ACTION."));
}

void MySkillButton::upgrade_click() {
  MainScreen& run = *mainscreen_;
  HandModes& modes = run.hand_modes;
  const int price = modes.upgrade_cost();
  if (run.tokens < price) {
    modes.refuse(this);
    return;
  }
  modes.take_tokens(price);
  // Hovering hid the grey block; it returns here although the pointer may still be on the card.
  grey_block->show();
  hide_mode_mark();
  set_level(level + 1);
  remaining_repeat_count += 1;  // the extra trigger counts this day already
  // Runs set_level once more with the level unchanged, now that the repeat count has grown.
  set_level(level);
  setup_button();
  modes.raise_price();
  play_blip();
  if (run.modify_reset) modes.set_hand_mode_norm(true);
}

// Works in two halves. The first pays, locks the hand and leaves the mode; the second, finish,
// runs after ROT_WAIT_S, takes the card out and undoes the lock.
void MySkillButton::rot_click() {
  MainScreen& run = *mainscreen_;
  HandModes& modes = run.hand_modes;
  const int price = modes.rot_cost();
  if (run.tokens < price) {
    modes.refuse(this);
    return;
  }
  modes.take_tokens(price);
  // on_pill and the disabled hand actions hold for the whole wait. Only finish clears them here,
  // so each path past this line has to reach it.
  run.on_pill = true;
  modes.set_hand_actions_disabled(true);
  modes.set_hand_mode_norm(true);
  grey_block->show();
  hide_mode_mark();
  run.signals.removed_card.emit();
  if (is_inside_tree()) {
    auto bounce = create_tween();
    eng::tween_scale(*bounce, *this, 1.0f, BOUNCE_SCALE, BOUNCE_S);
    eng::tween_scale(*bounce, *this, BOUNCE_SCALE, 1.0f, BOUNCE_S);
  }
  set_remove_queued(true);
  // A card that stays (eternal, or its delete hook kept it) keeps its deck entry and
  // goes to the discard pile as any card leaving the hand.
  if (remove_queued && hand_) hand_->full_deck().erase(mydictkey);

  MainScreen* screen = &run;
  MySkillButton* card = this;
  // The card may be destroyed during the wait. The raw pointer may be used only while this token
  // has not expired, which finish tests before it touches the card.
  const std::weak_ptr<const void> card_life = life_token();
  auto finish = [screen, card, card_life] {
    // Only the removal depends on the card. The unlocking, the return to merge mode and the new
    // rot cost follow even if the card is gone, otherwise the hand would stay locked.
    HandModes& m = screen->hand_modes;
    CardHand* hand = screen->card_hand;
    // A card trimmed from the hand meanwhile has left it already.
    if (!card_life.expired() && card->has_card() && hand &&
        card->get_parent() == hand->queued_skills)
      hand->remove_skill(*card, true);
    m.set_hand_actions_disabled(false);
    if (m.seams.enable_pills) m.seams.enable_pills();
    screen->on_pill = false;
    if (!screen->modify_reset) m.set_hand_mode_merge(true);
    m.set_rot_cost(m.rot_cost() + HandModes::ROT_COST_STEP);
    audio().play_sound("blip");
  };
  // Real seconds: the card leaves as fast at every game speed.
  if (eng::SceneTree* tree = run.get_tree()) {
    tree->wait(screen, ROT_WAIT_S, finish, eng::Clock::REAL);
  } else {
    // Without a tree there is no timer, so the second half follows at once.
    finish();
  }
}

void MySkillButton::discard_click() {
  MainScreen& run = *mainscreen_;
  HandModes& modes = run.hand_modes;
  const int price = modes.hand_modify_cost();
  // A locked card is refused here, before the prompt, so that no question is asked about a discard
  // that cannot happen.
  if (run.tokens < price || is_locked) {
    modes.refuse(this);
    return;
  }
  if (ask_first(price, DISCARD_QUESTION)) return;
  close_prompt();
  modes.take_tokens(price);
  run.signals.discarded_card.emit();
  modes.set_discarded_cards_today(modes.discarded_cards_today + 1);
  grey_block->show();
  hide_mode_mark();
  // The next card is looked up while this one is still in the row. In a row of seven, index 6 has
  // no successor and next stays null, as it does for a card outside the row.
  const std::vector<MySkillButton*> slots = row();
  const auto at = std::find(slots.begin(), slots.end(), this);
  MySkillButton* next = at != slots.end() && at + 1 != slots.end() ? *(at + 1) : nullptr;
  const bool focused = next && next->grab_focus();
  if (hand_) hand_->remove_skill(*this, true);
  // Taking the card out switches the hand off for a moment, which drops the focus; it
  // comes back to the next card once the hand is on again.
  if (focused && !next->has_focus()) {
    if (eng::SceneTree* tree = get_tree()) {
      tree->wait(next, CardHand::COLLAPSE_S * 2 + FOCUS_RETURN_MARGIN_S, [next] {
        const eng::GuiRoot* root = next->get_gui_root();
        // Takes the focus back only if nothing else has gained it during the wait.
        if (root && !root->get_focus_owner()) next->grab_focus();
      });
    }
  }
  modes.raise_price();
  play_blip();
  if (run.modify_reset) modes.set_hand_mode_norm(true);
}

void MySkillButton::play_blip() {
  audio().play_sound("blip");
}

// ---- the low-token prompt ----------------------------------------------------------

bool MySkillButton::ask_first(int price, const char* question) {
  const MainScreen& run = *mainscreen_;
  // True when the tokens cover the price with at most the margin left over. If the margin were 5,
  // a price of 8 would ask at 8 to 13 tokens, and a price of 5 or less would not ask.
  const bool low =
      run.tokens >= price && run.tokens <= price + LOW_TOKEN_MARGIN && price > LOW_TOKEN_MARGIN;
  // An open prompt counts as the question already asked, which is how the second click gets
  // through.
  if (!low || prompt_open() || !run.confirm_action) return false;
  open_prompt(question);
  return true;
}

void MySkillButton::open_prompt(const char* question) {
  ensure_tooltip_parts();
  auto* prompt = skill_tooltip_holder->add_child_new<eng::Panel>(PROMPT_NAME);
  prompt->set_mouse_filter(MOUSE_FILTER_IGNORE);
  auto* text = prompt->add_child_new<eng::RichTextLabel>(eng::tr(question), "Text");
  text->set_mouse_filter(MOUSE_FILTER_IGNORE);
  text->set_font_size(16);
  text->set_position({8.0f, 6.0f});
  // The width has to be set first, since the wrapped text's height depends on it. In the 260 wide
  // holder the text gets 244; a content height of 60 then makes a prompt 72 high, with 6 above and
  // 6 below.
  text->set_size({skill_tooltip_holder->get_size().x - 16.0f, 0.0f});
  text->set_size({text->get_size().x, text->get_content_height()});
  prompt->set_size({skill_tooltip_holder->get_size().x, text->get_size().y + 12.0f});
  setup_tooltip_top_right(*prompt, *skill_tooltip_holder);
  skill_tooltip_holder->show();
  // The prompt stands in for the tooltip; _on_mouse_entered does not show the tooltip again while
  // the prompt is open.
  skill_tooltip->hide();
  audio().play_sound("clickAudio");
  skillmode_thumb_outline->show();
}

// There is no separate flag: a child in the holder is the open prompt. Nothing else may be added
// to the holder.
bool MySkillButton::prompt_open() const {
  return skill_tooltip_holder && skill_tooltip_holder->get_child_count() > 0;
}

void MySkillButton::close_prompt() {
  if (!skill_tooltip_holder) return;
  while (skill_tooltip_holder->get_child_count() > 0) {
    std::unique_ptr<eng::Node> gone =
        skill_tooltip_holder->remove_child(skill_tooltip_holder->get_child(0));
    // The prompt leaves the holder at once, so prompt_open is false straight away, but inside a
    // tree the node lives on until the deferred call is released. The shared pointer lets the
    // lambda be copied, which a captured unique pointer would prevent.
    if (eng::SceneTree* tree = get_tree()) {
      std::shared_ptr<eng::Node> later(gone.release());
      tree->call_deferred([later] {});
    }
  }
  skill_tooltip_holder->hide();
}

// Hiding the mark as well means that the next click does nothing until the card is entered again.
void MySkillButton::cancel_prompt() {
  close_prompt();
  hide_mode_mark();
}

void MySkillButton::_input(eng::InputEvent& event) {
  if (!has_card() || view_only) return;
  if (!event.is_action_pressed("left_click") && !event.is_action_pressed("right_click")) return;
  // The click itself goes on to whatever it lands on.
  if (!mouse_is_in && prompt_open()) cancel_prompt();
}

// ---- gamepad focus -----------------------------------------------------------------

void MySkillButton::_on_focus_entered() {
  // Focus counts as hovering, so a gamepad player gets the tooltip and also the mark without which
  // a mode click is ignored.
  _on_mouse_entered();
  setup_focuses();
}

void MySkillButton::_on_focus_exited() {
  _on_mouse_exited();
  // Losing the focus cancels the question, while the pointer leaving alone keeps it open along
  // with its mark.
  if (prompt_open()) cancel_prompt();
}

// Runs at each focus entry, because moves and discards change who stands next to whom. Deck viewer
// copies form a grid, hand cards a single row.
void MySkillButton::setup_focuses() {
  if (view_only) {
    eng::Node* parent = get_parent();
    if (!parent) return;
    std::vector<MySkillButton*> grid;
    for (eng::Node* child : parent->get_children())
      if (auto* copy = dynamic_cast<MySkillButton*>(child)) grid.push_back(copy);
    const auto at = std::find(grid.begin(), grid.end(), this);
    const int i = static_cast<int>(at - grid.begin());
    const int n = static_cast<int>(grid.size());
    // A hidden neighbour fails this test, and the path set before is then left as it was.
    auto visible = [&](int k) { return k >= 0 && k < n && grid[k]->is_visible(); };
    // With 23 copies, card 12 leads right to 13, left to 11, down to 22 and up to 2. Card 15 has
    // nothing below, since 25 is past the end, and keeps the focus. Card 9 leads right to 10, the
    // start of the next row. In the first row the upward path is left untouched.
    if (i + 1 >= n)
      focus_neighbor_right = ".";
    else if (visible(i + 1))
      focus_neighbor_right = focus_path(*this, grid[i + 1]);
    if (i == 0)
      focus_neighbor_left = ".";
    else if (visible(i - 1))
      focus_neighbor_left = focus_path(*this, grid[i - 1]);
    if (i + GRID_COLUMNS >= n)
      focus_neighbor_bottom = ".";
    else if (visible(i + GRID_COLUMNS))
      focus_neighbor_bottom = focus_path(*this, grid[i + GRID_COLUMNS]);
    if (i >= GRID_COLUMNS && visible(i - GRID_COLUMNS))
      focus_neighbor_top = focus_path(*this, grid[i - GRID_COLUMNS]);
    return;
  }
  const std::vector<MySkillButton*> slots = row();
  // An empty row means that this card is not in the hand; past this line the search below is sure
  // to find it.
  if (slots.empty()) return;
  const int i = static_cast<int>(std::find(slots.begin(), slots.end(), this) - slots.begin());
  const int n = static_cast<int>(slots.size());
  MySkillButton* right = i + 1 < n ? slots[i + 1] : nullptr;
  MySkillButton* left = i > 0 ? slots[i - 1] : nullptr;
  // The tutorial's MOVE lesson skips the card between the two it swaps.
  if (mainscreen_ && mainscreen_->tutorial_enabled &&
      TutorialSteps::code_of(mainscreen_->tuto_current_step) == TUTORIAL_MOVE_TENTHS) {
    // Card 6 is the one passed over. The step to the right needs at least eight cards for slots[7]
    // to exist; from 7 to the left, slots[5] is there in any case.
    if (i == 5 && n > 7) right = slots[7];
    if (i == 7) left = slots[5];
  }
  focus_neighbor_right = focus_path(*this, right);
  focus_neighbor_left = focus_path(*this, left);
  if (mainscreen_) {
    const HandModes& modes = mainscreen_->hand_modes;
    if (modes.seams.guide_combo) {
      if (eng::Control* guide = modes.seams.guide_combo())
        focus_neighbor_bottom = focus_path(*this, guide);
    }
    focus_neighbor_top = focus_path(*this, mainscreen_->view.remove_mode_button);
  }
}

}  // namespace qm
