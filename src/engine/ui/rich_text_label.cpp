/*
 * Parses text into runs and serves measuring and drawing from cached layouts of them. revision_
 * rises when the text, the markup switch, the font size or the face changes, which marks layouts
 * and broken runs of an older revision as stale. Measuring uses the whole text in runs_; drawing
 * and the line count go through broken_runs, which fixes the line breaks, and then shown_layout,
 * which cuts to the visible characters. The visible part is stored as a ratio, so it keeps its
 * proportion when the text changes.
 */
#include "engine/ui/rich_text_label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/ui/gui_root.h"

namespace eng {
namespace {

bool is_lead_byte(unsigned char c) {
  return (c & 0xC0) != 0x80;
}

int count_characters(const std::vector<TextRun>& runs) {
  int n = 0;
  for (const TextRun& r : runs)
    for (unsigned char c : r.text)
      if (is_lead_byte(c) && c != '\n') ++n;
  return n;
}

// The first `count` characters of the runs (line breaks are free).
std::vector<TextRun> first_characters(const std::vector<TextRun>& runs, int count) {
  std::vector<TextRun> out;
  for (const TextRun& r : runs) {
    if (count <= 0) break;
    std::size_t cut = 0;
    while (cut < r.text.size()) {
      const auto c = static_cast<unsigned char>(r.text[cut]);
      // For "a\nbc" and count 2, "a" and "b" use up the count, the line break passes free and "c"
      // stops the loop, leaving "a\nb". Continuation bytes never stop it, so a character stays
      // whole.
      if (is_lead_byte(c) && c != '\n') {
        if (count == 0) break;
        --count;
      }
      ++cut;
    }
    out.push_back(r);
    out.back().text.resize(cut);
  }
  return out;
}

}  // namespace

RichTextLabel::RichTextLabel(std::string text, std::string name) : Control(std::move(name)) {
  set_text(std::move(text));
}

// The runs depend on the text and the markup switch alone, so setting what is already
// there keeps them and the layouts made from them (readouts set their text every step).
void RichTextLabel::set_text(std::string text) {
  if (text == text_) return;
  if (has_previous_ && text == previous_.text) {
    // Back to the text before: a readout that counts in markup and then shows its plain
    // figure flips between two texts every candle, and each is parsed once.
    std::swap(text_, previous_.text);
    std::swap(runs_, previous_.runs);
    std::swap(total_characters_, previous_.total_characters);
    // The swapped-in runs are already parsed, but layouts made from the other text must not be
    // reused.
    ++revision_;
  } else {
    // The old text, runs and count move out together before reparse overwrites them, so a later
    // swap restores a matching set.
    previous_.text = std::move(text_);
    previous_.runs = std::move(runs_);
    previous_.total_characters = total_characters_;
    has_previous_ = true;
    text_ = std::move(text);
    reparse();
  }
  update_minimum_size();
}

void RichTextLabel::set_bbcode_enabled(bool enabled) {
  if (enabled == bbcode_enabled_) return;
  bbcode_enabled_ = enabled;
  has_previous_ = false;  // its runs were read the other way
  reparse();
  update_minimum_size();
}

void RichTextLabel::set_autowrap(bool autowrap) {
  set_measured(autowrap_, autowrap);
}

void RichTextLabel::set_fit_content(bool fit) {
  set_measured(fit_content_, fit);
}

void RichTextLabel::set_line_spacing(float spacing) {
  set_measured(line_spacing_, spacing);
}

std::vector<TextRun> RichTextLabel::runs_of(std::string_view text) const {
  if (bbcode_enabled_) return parse_markup(text);
  std::vector<TextRun> runs(1);
  runs[0].text = std::string(text);
  return runs;
}

void RichTextLabel::reparse() {
  runs_ = runs_of(text_);
  total_characters_ = count_characters(runs_);
  ++revision_;
}

std::string RichTextLabel::get_parsed_text() const {
  std::string out;
  for (const TextRun& r : runs_) out += r.text;
  return out;
}

int RichTextLabel::get_font_size() const {
  return font_size_in(get_theme(), font_size_);
}

void RichTextLabel::set_font_size(int size) {
  const int next = size > 0 ? size : 0;
  if (next == font_size_) return;
  font_size_ = next;
  ++revision_;  // words wrap anew at the new size
  update_minimum_size();
}

Color RichTextLabel::get_default_color() const {
  return default_color_.value_or(get_theme().font_color);
}

void RichTextLabel::set_visible_ratio(float ratio) {
  visible_ratio_ = std::isnan(ratio) ? 1.0f : std::clamp(ratio, 0.0f, 1.0f);
}

int RichTextLabel::get_visible_characters() const {
  // -1 stands for the whole text; shown_layout takes any value from 0 up as a partial one.
  if (visible_ratio_ >= 1.0f) return -1;
  return static_cast<int>(std::floor(static_cast<float>(total_characters_) * visible_ratio_));
}

void RichTextLabel::set_visible_characters(int count) {
  // Taking count >= total here also covers an empty text, so the division below never has a zero
  // divisor.
  if (count < 0 || count >= total_characters_)
    visible_ratio_ = 1.0f;
  else
    visible_ratio_ = static_cast<float>(count) / static_cast<float>(total_characters_);
}

int RichTextLabel::get_total_character_count() const {
  return total_characters_;
}

LayoutOptions RichTextLabel::options(float width) const {
  LayoutOptions o = text_box_options(get_theme(), font_size_, width, autowrap_, line_spacing_);
  if (face_) o.face = *face_;
  return o;
}

void RichTextLabel::set_face(std::optional<FontFace> face) {
  if (face_ == face) return;
  face_ = std::move(face);
  ++revision_;  // laid out anew in the new face
  update_minimum_size();
}

Vec2 RichTextLabel::measure(float width) const {
  const UiTheme& theme = get_theme();
  if (const TextLayout* l = measure_.get(theme.fonts, runs_, options(width), revision_))
    return l->size();
  return CachedLayout::estimate(runs_, get_font_size());
}

// Measures another text with this label's settings, leaving its runs and cached layouts untouched;
// the layout is built anew on each call.
Vec2 RichTextLabel::measure_text(std::string_view text) const {
  const std::vector<TextRun> runs = runs_of(text);
  const UiTheme& theme = get_theme();
  if (!theme.fonts) return CachedLayout::estimate(runs, get_font_size());
  return TextLayout::build(*theme.fonts, runs, options(wrap_width())).size();
}

Vec2 RichTextLabel::get_minimum_size() const {
  if (!fit_content_) return {};
  const Vec2 content = measure(wrap_width());
  // A wrapping label asks for no width of its own, only for the height its text takes at the wrap
  // width.
  return {autowrap_ ? 0.0f : content.x, content.y};
}

// Wraps the whole marked-up text and parses the result, so the breaks become part of the runs
// before any cut. Without wrapping, width, fonts or markup it returns runs_ as they are. The
// reference may point at broken_, which a later call can rewrite.
const std::vector<TextRun>& RichTextLabel::broken_runs(float width) const {
  FontLibrary* fonts = get_theme().fonts;
  if (!autowrap_ || width <= 0.0f || !fonts || !bbcode_enabled_) return runs_;
  if (width != broken_width_ || revision_ != broken_revision_ || fonts != broken_fonts_) {
    broken_ = parse_markup(wrap_words(*fonts, text_, options(width)));
    broken_width_ = width;
    broken_revision_ = revision_;
    broken_fonts_ = fonts;
  }
  return broken_;
}

const TextLayout* RichTextLabel::shown_layout() const {
  FontLibrary* fonts = get_theme().fonts;
  if (!fonts) return nullptr;
  const float width = get_size().x;
  const int visible = get_visible_characters();
  const bool partial = visible >= 0, steady = !effects_enabled;
  // Lines are broken the same way whether the text is whole or partly typed in.
  const std::vector<TextRun>& broken = broken_runs(width);
  // Packs all that changes the shown runs, apart from width and fonts, into one number. The factor
  // 4 leaves room for the two flags: revision 5, partial, effects on and 12 visible give 21 *
  // 1000003 + 12 = 21000075. The visible count tells the steps of a typing text apart.
  const std::uint64_t key = (revision_ * 4 + (partial ? 1 : 0) + (steady ? 2 : 0)) * 1000003u +
                            static_cast<std::uint64_t>(partial ? visible : 0);
  // Whole text with effects needs no edited copy, so the broken runs are laid out directly.
  if (!partial && !steady) return shown_layout_.get(fonts, broken, options(width), key);
  // The copy is made again only when the key, width or fonts differ, so a still label does not
  // copy its runs on every draw.
  if (key != shown_key_ || width != shown_width_ || fonts != shown_fonts_) {
    shown_ = partial ? first_characters(broken, visible) : broken;
    if (steady)
      for (TextRun& r : shown_) r.shake.reset();  // screen shake off: still text
    shown_key_ = key;
    shown_width_ = width;
    shown_fonts_ = fonts;
  }
  return shown_layout_.get(fonts, shown_, options(width), key);
}

int RichTextLabel::get_line_count() const {
  // While text is partly typed in, this counts the lines shown so far, not those of the whole
  // text.
  const TextLayout* l = shown_layout();
  return l ? l->line_count() : 1;
}

void RichTextLabel::_draw(Renderer& renderer) {
  const TextLayout* l = shown_layout();
  if (!l) return;
  const GuiRoot* root = get_gui_root();
  // Outside a GuiRoot the text is drawn as at time 0.
  const float time = root ? static_cast<float>(root->get_time()) : 0.0f;
  renderer.push_clip({{}, get_size()});
  renderer.draw_text(*l, {}, get_default_color(), time);
  renderer.pop_clip();
}

}  // namespace eng
