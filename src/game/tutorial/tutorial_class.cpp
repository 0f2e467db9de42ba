/*
 * Builds the tutorial's overlay and plays its steps on it. A trigger cancels what is running,
 * looks up the row for the current step and starts a coroutine that glides the box, sets the text,
 * lifts the row's controls above the cover, reveals the text and then offers Next. Lifted controls
 * are borrowed from their own parents and put back later, so their old parent and index are
 * recorded. Because the coroutine outlives a change of step, it carries a generation number and
 * checks it after each wait. What concerns the run screen itself goes through seams.
 */
#include "game/tutorial/tutorial_class.h"

#include <algorithm>

#include "engine/core/input_event.h"
#include "engine/core/tween.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/style_box.h"
#include "engine/ui/texture_rect.h"
#include "engine/audio/audio_server.h"
#include "game/core/services.h"

namespace qm {
namespace {

constexpr const char* PORTRAIT_PICTURE = "Graphics/UI/tutorial/supervisor.png";
constexpr eng::Vec2 PORTRAIT_SIZE{150.0f, 150.0f};
constexpr float MESSAGE_WIDTH = 640.0f;
constexpr float TEXT_MARGIN = 16.0f;
constexpr eng::Vec2 NEXT_SIZE{130.0f, 32.0f};
constexpr float MAX_LEAN_PX = 6.0f;
constexpr const char* ARROW_SIDEWAYS = "[color=gold]\u25B6";
constexpr const char* ARROW_DOWN = "[color=gold]\u25BC";
// The cover lets the lifted controls stand out without hiding the screen.
constexpr eng::Color COVER{0.0f, 0.0f, 0.0f, 0.72f};
// Over the hand, the desk and the pill buttons; under the pop-ups and side windows, so
// the settings and the give-up box still open over the lesson.
constexpr int LAYER = 55;

// Makes a control that ignores the mouse, for holders that span an area without catching the
// clicks meant for what lies under them.
eng::Control* plain(eng::Control& parent, const char* name) {
  auto* c = parent.add_child_new<eng::Control>(name);
  c->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return c;
}

eng::Panel* framed(eng::Control& parent, const char* name, eng::Color bg, eng::Color border) {
  auto* p = parent.add_child_new<eng::Panel>(name);
  eng::StyleBox style;
  style.bg_color = bg;
  style.border_color = border;
  style.border_width = 3.0f;
  style.corner_radius = 6.0f;
  p->set_style(style);
  return p;
}

eng::RichTextLabel* arrow_label(eng::Control& arrow) {
  auto* label = arrow.add_child_new<eng::RichTextLabel>(ARROW_SIDEWAYS, "ArrowTexture");
  label->set_size({60.0f, 60.0f});
  label->set_font_size(40);
  label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return label;
}

// Every button below `node` takes the gamepad focus or none does.
void set_buttons_focus(eng::Node& node, eng::Control::FocusMode mode) {
  // The node itself is tested too, so a lifted control that is a button is covered as well as one
  // that merely contains buttons.
  if (auto* b = dynamic_cast<eng::BaseButton*>(&node)) b->set_focus_mode(mode);
  for (eng::Node* child : node.get_children()) set_buttons_focus(*child, mode);
}

}  // namespace

// ---- The portrait

TutoPortrait::TutoPortrait(std::string name) : Control(std::move(name)) {
  set_size(PORTRAIT_SIZE);
  set_mouse_filter(MOUSE_FILTER_IGNORE);
  picture_ = add_child_new<eng::TextureRect>("Picture");
  picture_->set_texture_path(PORTRAIT_PICTURE);
  picture_->set_size(PORTRAIT_SIZE);
  picture_->set_mouse_filter(MOUSE_FILTER_IGNORE);
}

// Turns the pointer's distance from the portrait's centre into two angles and a small shift. A
// y_rot of 10 moves the picture 3 px to the right; 30 would give 9 and is held at 6. A pointer
// above the centre makes x_rot positive, and the minus sign then moves the picture up.
void TutoPortrait::look_at(eng::Vec2 pointer) {
  const eng::Vec2 centre = get_global_position() + get_size() * 0.5f;
  y_rot = (pointer.x - centre.x) / TILT_DIVISOR;
  x_rot = (centre.y - pointer.y) / TILT_DIVISOR;
  // The picture leans a few pixels the way it turns.
  picture_->set_position({std::clamp(y_rot * 0.3f, -MAX_LEAN_PX, MAX_LEAN_PX),
                          std::clamp(-x_rot * 0.3f, -MAX_LEAN_PX, MAX_LEAN_PX)});
}

void TutoPortrait::_input(eng::InputEvent& event) {
  if (event.kind == eng::InputEvent::Kind::MouseMotion && is_visible_in_tree())
    look_at(event.position);
}

// ---- The layer

tutorial_class::tutorial_class(std::string name) : Control(std::move(name)) {
  set_size({1920.0f, 1080.0f});
  set_mouse_filter(MOUSE_FILTER_IGNORE);
  set_z_index(LAYER);
  hide();
  // The order of the children matters: the cover comes before the holder of the lifted controls,
  // so it lies behind them, and the blocker comes after the holder, so it can cover them.
  tut_color_rect = add_child_new<eng::ColorRect>(COVER, "TutColorRect");
  tut_color_rect->set_size(get_size());  // takes every click that misses what is lifted
  highlighted_nodes = plain(*this, "HighlightedNodes");
  highlighted_nodes->set_size(get_size());
  // Not made with plain(), which would let the mouse through.
  tut_mouse_blocker = add_child_new<eng::Control>("TutMouseBlocker");
  tut_mouse_blocker->set_size(get_size());
  tut_mouse_blocker->hide();
  arrow = plain(*this, "Arrow");
  arrow_texture = arrow_label(*arrow);
  arrow->hide();
  arrow_2 = plain(*this, "Arrow2");
  arrow_texture_2 = arrow_label(*arrow_2);
  arrow_2->hide();

  tuto_body = plain(*this, "TutoBody");
  tuto_body->set_position(TutorialSteps::HOME_BOX);
  tuto_portrait = tuto_body->add_child_new<TutoPortrait>();
  tuto_message = plain(*tuto_body, "TutoMessage");
  tuto_message->set_size({MESSAGE_WIDTH, 0.0f});
  tuto_message_frame = framed(*tuto_message, "TutoMessageFrame", eng::Color::rgb8(14, 18, 26),
                              eng::Color::rgb8(240, 200, 60));
  tuto_message_frame->set_size({MESSAGE_WIDTH, 120.0f});
  tuto_desc_frame = framed(*tuto_message_frame, "TutoDescFrame", eng::Color::rgb8(22, 28, 40),
                           eng::Color::rgb8(58, 64, 76));
  tuto_desc_frame->set_position({TEXT_MARGIN, 10.0f});
  tuto_desc_frame->set_size({MESSAGE_WIDTH - 2 * TEXT_MARGIN, 60.0f});
  tuto_desc_text = tuto_desc_frame->add_child_new<eng::RichTextLabel>("", "TutoDescText");
  tuto_desc_text->set_position({10.0f, 5.0f});
  tuto_desc_text->set_size({MESSAGE_WIDTH - 2 * TEXT_MARGIN - 20.0f, 50.0f});
  tuto_desc_text->set_autowrap(true);
  tuto_desc_text->set_font_size(22);
  tuto_desc_text->set_mouse_filter(MOUSE_FILTER_IGNORE);
  // The speech box's tail, pointing down at the portrait.
  tuto_message_dir = tuto_message->add_child_new<eng::ColorRect>(eng::Color::rgb8(240, 200, 60),
                                                                  "TutoMessageDir");
  tuto_message_dir->set_size({18.0f, 5.0f});
  tuto_message_dir->set_mouse_filter(MOUSE_FILTER_IGNORE);
  tuto_next = plain(*tuto_message_frame, "TutoNext");
  tuto_next->set_size(NEXT_SIZE);
  tutorial_next_button = tuto_next->add_child_new<eng::Button>(eng::tr("NEXT"),
                                                               "TutorialNextButton");
  tutorial_next_button->set_size(NEXT_SIZE);
  tuto_next->hide();
  // Comes last because the layout reads the portrait, both frames, the tail and the Next holder,
  // which must all exist by now.
  resize_tuto_text();
}

// ---- Lifting controls

void tutorial_class::highlight_node(eng::Control& target_node) {
  // A second lift of the same control would record the holder as its parent, and the way home
  // would be lost. A control without a parent has no place to return to.
  if (is_highlighted(target_node) || !target_node.get_parent()) return;
  eng::Node* parent = target_node.get_parent();
  const eng::Vec2 at = target_node.get_global_position();
  // Parent and index have to be noted before the control is taken out on the next line.
  highlighted_nodes_.push_back({&target_node, parent, target_node.get_index()});
  highlighted_nodes->add_child(parent->remove_child(&target_node));
  // The new parent may have another origin, so the global position is set again to keep the
  // control from jumping on screen.
  target_node.set_global_position(at);
  // While the blocker is up, the lifted buttons are not opened to the gamepad either.
  if (!tut_mouse_blocker->is_visible() && seams.is_controller && seams.is_controller())
    set_buttons_focus(target_node, FOCUS_ALL);
}

void tutorial_class::unhighlight_nodes() {
  // Last lifted first, so that siblings go back to their own places in order.
  while (!highlighted_nodes_.empty()) {
    const Lifted lifted = highlighted_nodes_.back();
    highlighted_nodes_.pop_back();
    eng::Control& node = *lifted.node;
    if (node.get_parent() != highlighted_nodes) continue;  // freed or moved meanwhile
    set_buttons_focus(node, FOCUS_NONE);
    const eng::Vec2 at = node.get_global_position();
    lifted.prev_parent->add_child(highlighted_nodes->remove_child(&node));
    // add_child() alone would not restore the old place among the siblings. Say A and B sit at 2
    // and 3: lifting A moves B to 2, so both are recorded with index 2. Going back, B is put at 2
    // first, then A at 2, which pushes B to 3 again.
    lifted.prev_parent->move_child(&node, lifted.child_index);
    node.set_global_position(at);
  }
}

bool tutorial_class::is_highlighted(const eng::Control& node) const {
  return std::any_of(highlighted_nodes_.begin(), highlighted_nodes_.end(),
                     [&node](const Lifted& l) { return l.node == &node; });
}

// ---- The message box

void tutorial_class::resize_tuto_text() {
  if (seams.wrap_text) tuto_desc_text->set_text(seams.wrap_text(*tuto_desc_text));
  const float text_h = std::max(tuto_desc_text->get_content_height(), 24.0f);
  // The height is never below 24, so an empty text still gets a box.
  tuto_desc_text->set_size({tuto_desc_text->get_size().x, text_h});
  tuto_desc_frame->set_size({tuto_desc_frame->get_size().x, text_h + 10.0f});
  // The box grows upwards: it always ends just above the portrait, the tail under it.
  const float frame_h = tuto_desc_frame->get_size().y + 50.0f;
  tuto_message_frame->set_size({MESSAGE_WIDTH, frame_h});
  tuto_message_dir->set_position({40.0f, frame_h + 5.0f});
  // With a text height of 24 the inner frame is 34 and the outer one 84 high. For a portrait at y
  // 0 the message starts at -94; the tail, 5 high at 89, then ends exactly at the portrait's top.
  // Next sits at 84 - 32 - 6 = 46, just below the inner frame, which ends at 44.
  tuto_message->set_position({0.0f, tuto_portrait->get_position().y - (frame_h + 10.0f)});
  tuto_next->set_position({MESSAGE_WIDTH - NEXT_SIZE.x - TEXT_MARGIN, frame_h - NEXT_SIZE.y - 6.0f});
}

void tutorial_class::tween_position(eng::Vec2 target_pos) {
  // Two glides at once would both write the box's position. The new one starts from where the box
  // stands now, so an interrupted glide does not jump.
  if (glide_) glide_->kill();
  glide_ = create_tween();
  eng::Control* body = tuto_body;
  glide_->tween_property<eng::Vec2>(
      body, [body](eng::Vec2 p) { body->set_position(p); }, body->get_position(), target_pos,
      GLIDE_S);
  glide_->tween_callback(this, [this] { tween_position_finished.emit(); });
}

void tutorial_class::set_arrow_pos(eng::Vec2 arrow_pos) {
  arrow->set_position(arrow_pos);
  arrow->show();
}

void tutorial_class::set_arrow_pos2(eng::Vec2 arrow_pos) {
  arrow_2->set_position(arrow_pos);
  arrow_2->show();
}

void tutorial_class::set_arrow_turned(bool turned) {
  // Turns the first arrow; the second keeps pointing sideways.
  arrow_texture->set_text(turned ? ARROW_DOWN : ARROW_SIDEWAYS);
}

void tutorial_class::hide_arrows() {
  arrow->hide();
  arrow_2->hide();
}

void tutorial_class::show_next(bool shown) {
  tuto_next->set_visible(shown);
  if (!shown) return;
  // The button takes the focus as it comes, so a key or a pad presses it as the mouse
  // does.
  tutorial_next_button->set_focus_mode(FOCUS_ALL);
  // Focus can be taken only inside the tree, so a layer that is not yet added just shows the
  // button.
  if (tutorial_next_button->is_inside_tree()) tutorial_next_button->grab_focus();
}

bool tutorial_class::next_shown() const {
  // Also false while the body or the whole layer is hidden, even if Next itself is set visible.
  return tuto_next->is_visible_in_tree();
}

void tutorial_class::show_blocker(bool shown) {
  tut_mouse_blocker->set_visible(shown);
}

// ---- Presenting

void tutorial_class::trigger_next_tutorial() {
  const int code = seams.step ? seams.step() : 0;
  // Killing the tweens does not end a coroutine that is waiting. The raised number does: after its
  // wait it finds itself superseded and returns.
  ++generation_;
  if (reveal_) reveal_->kill();
  if (glide_) glide_->kill();
  presenting_ = false;
  // An unknown code still cancels the step that was running, but starts nothing in its place.
  if (!TutorialSteps::find(code)) return;
  presenting_ = true;
  eng::start(this, present(code, generation_));
}

std::string tutorial_class::step_text(const TutorialRow& row) const {
  const bool trainee = seams.difficulty && seams.difficulty() == -1;
  const std::vector<const char*>& pieces =
      trainee && !row.trainee_texts.empty() ? row.trainee_texts : row.texts;
  std::string text;
  // Each piece is translated by itself and then joined, so the pieces are separate translation
  // keys.
  for (const char* piece : pieces) text += eng::tr(piece);
  if (trainee && row.has(FX_TRAINEE_NAME)) {
    const std::string intern = eng::tr("INTERN");
    const std::string trainee_name = eng::tr("TRAINEE");
    // The search resumes behind the inserted name, so a name that contained the replaced word
    // would not be replaced again. The test for an empty word is needed because an empty string is
    // found at every position and the loop would not end.
    for (auto at = text.find(intern); !intern.empty() && at != std::string::npos;
         at = text.find(intern, at + trainee_name.size()))
      text.replace(at, intern.size(), trainee_name);
  }
  // Filled in after the renaming, so inserted values keep their wording, and before the
  // formatting, which sees the finished text.
  if (seams.fill_in) text = seams.fill_in(row.code, std::move(text));
  return seams.format_text ? seams.format_text(text) : text;
}

void tutorial_class::lift(const TutorialRow& row) {
  if (!seams.element) return;
  for (TutorialElement e : row.highlighted)
    for (eng::Control* c : seams.element(e))
      if (c) highlight_node(*c);
}

void tutorial_class::apply(const TutorialRow& row, Moment moment) {
  if (seams.apply) seams.apply(row, moment);
}

void tutorial_class::sound(std::string_view name) {
  if (seams.play_sound)
    seams.play_sound(name);
  else
    audio().play_sound(name);
}

eng::Task tutorial_class::present(int code, unsigned generation) {
  // The caller has already checked that the code exists. The reference is used across the waits,
  // so the table's rows must stay in place.
  const TutorialRow& row = *TutorialSteps::find(code);
  if (seams.is_controller && seams.is_controller()) {
    if (seams.set_run_focusable) seams.set_run_focusable(false);
    // Goes over the layer as it is now; controls lifted further down get their focus mode in
    // highlight_node().
    set_buttons_focus(*this, FOCUS_ALL);
  }
  // 1. What comes first, then the glide.
  if (row.has(FX_TURN_ARROW)) set_arrow_turned(true);
  if (row.has(FX_BLOCKER_ON)) show_blocker(true);
  if (row.has(FX_SHOW_LAYER)) show();
  apply(row, Moment::First);
  if (row.has(FX_DEAL_COVER)) {
    hide();
    if (seams.show_mouse_blocker) seams.show_mouse_blocker(true);
    co_await eng::wait(this, DEAL_COVER_S);
    // Lowered before the generation check: a superseded step would otherwise return and leave the
    // run screen's blocker up.
    if (seams.show_mouse_blocker) seams.show_mouse_blocker(false);
    if (superseded(generation)) co_return;
    show();
  }
  if (row.has(FX_LAYER_AFTER_PAUSE)) {
    co_await eng::wait(this, LAYER_PAUSE_S);
    if (superseded(generation)) co_return;
    show();
    tuto_body->show();
  }
  if (row.box) {
    tween_position(*row.box);
    // The first step glides while its text comes in.
    if (code != TutorialSteps::FIRST) {
      co_await eng::wait(this, GLIDE_S);
      if (superseded(generation)) co_return;
    }
  }
  // A row without Next handling ends here: the box may have moved, but the old text, arrows and
  // lifted controls stay.
  if (row.next == TutorialNext::None) {
    presenting_ = false;
    apply(row, Moment::AfterReveal);
    co_return;
  }
  // 2. The text, 3. the lifted controls and the arrows.
  tuto_desc_text->clear();
  tuto_desc_text->set_text(step_text(row));
  // From step 5 on, the earlier controls go home before new ones are lifted, so one that both
  // steps use is recorded afresh from its real parent. Below step 5 they stay lifted.
  if (code >= 50) unhighlight_nodes();
  if (!row.has(FX_HIGHLIGHT_AFTER_REVEAL)) lift(row);
  if (row.arrow) set_arrow_pos(*row.arrow);
  if (row.arrow_2) set_arrow_pos2(*row.arrow_2);
  if (row.has(FX_HIDE_ARROWS)) hide_arrows();
  if (row.has(FX_BLOCKER_OFF)) show_blocker(false);
  if (row.has(FX_SHOW_BODY)) tuto_body->show();
  apply(row, Moment::BeforeReveal);
  if (row.next == TutorialNext::AtOnce) show_next(true);
  // 4. The layout, 5. the reveal.
  resize_tuto_text();
  // The text is hidden only after the layout, so the box already has its final size when the
  // letters start to appear.
  tuto_desc_text->set_visible_ratio(0.0f);
  sound("message");
  reveal_ = create_tween();
  eng::RichTextLabel* text = tuto_desc_text;
  reveal_->tween_property<float>(
      text, [text](float r) { text->set_visible_ratio(r); }, 0.0f, 1.0f, REVEAL_S);
  co_await eng::wait(this, REVEAL_S);
  if (superseded(generation)) co_return;
  // The wait and the tween run side by side, so the last tween update may still be due when the
  // wait ends; this makes the text complete either way.
  tuto_desc_text->set_visible_ratio(1.0f);
  // Cleared before the closing hook, so code run from there sees the step as fully presented.
  presenting_ = false;
  // 6. What comes after, then the Next button.
  if (row.has(FX_HIGHLIGHT_AFTER_REVEAL)) lift(row);
  apply(row, Moment::AfterReveal);
  switch (row.next) {
    case TutorialNext::AfterReveal:
    case TutorialNext::AtOnce:
      show_next(true);
      break;
    case TutorialNext::OnCardHover:
      // With a controller Next comes at once; with a mouse this step leaves it hidden or shown as
      // it was.
      if (seams.is_controller && seams.is_controller()) show_next(true);
      break;
    default:
      break;
  }
}

}  // namespace qm
