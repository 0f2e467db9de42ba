/*
 * Builds the chart's readout nodes once, then only moves, fills, shows or hides them. Figures come
 * in through the show, count and update methods, are turned into text by TradeReadouts, and end in
 * the labels; the plain total, today's change and the price lines go through a kept copy first.
 * The high and low lines are more than decoration: the mouse price is worked out from their places
 * on screen, so place has to run before set_mouse_price can give a meaningful price.
 */
#include "game/market/chart_readouts.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/io/translation.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"

namespace qm {

namespace {

eng::RichTextLabel* add_label(eng::Control& parent, const char* name, int font_size) {
  auto* label = parent.add_child_new<eng::RichTextLabel>("", name);
  label->set_size({ChartReadouts::LABEL_WIDTH, ChartReadouts::LABEL_HEIGHT});
  label->set_font_size(font_size);
  label->set_autowrap(false);
  // The labels let the pointer through, so they do not take mouse events from what lies beneath
  // them.
  label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return label;
}

eng::ColorRect* add_line(eng::Control& parent, const char* name) {
  auto* line = parent.add_child_new<eng::ColorRect>(eng::Color{0.58f, 0.71f, 0.98f, 0.35f}, name);
  line->set_size({1.0f, 1.0f});
  line->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return line;
}

bool same_bits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

ChartReadouts::ChartReadouts() : eng::Control("ChartReadouts") {
  set_mouse_filter(MOUSE_FILTER_IGNORE);

  // The one node here that is not told to ignore the mouse: its entered and exited signals open
  // and close the tooltip.
  PriceWarning = add_child_new<eng::RichTextLabel>("[center][b]![/b]", "PriceWarning");
  PriceWarning->set_size({24.0f, 24.0f});
  PriceWarning->hide();
  PriceWarning->mouse_entered.connect(this, [this] { _on_price_warning_mouse_entered(); });
  PriceWarning->mouse_exited.connect(this, [this] { _on_price_warning_mouse_exited(); });
  PriceWarningTooltip = add_child_new<eng::Panel>("PriceWarningTooltip");
  PriceWarningTooltip->set_size({520.0f, 90.0f});
  PriceWarningTooltip->set_mouse_filter(MOUSE_FILTER_IGNORE);
  PriceWarningTooltip->set_z_index(100);
  PriceWarningTooltip->hide();
  PriceWarningText = PriceWarningTooltip->add_child_new<eng::RichTextLabel>("", "PriceWarningText");
  PriceWarningText->set_position({10.0f, 10.0f});
  PriceWarningText->set_size({500.0f, 70.0f});
  PriceWarningText->set_font_size(16);
  PriceWarningText->set_mouse_filter(MOUSE_FILTER_IGNORE);

  TotalValueText = add_label(*this, "TotalValueText", 24);
  TotalValueText->set_size({260.0f, 30.0f});
  TodayValueText = add_label(*this, "TodayValueText", 18);
  TodayValueText->set_size({260.0f, 24.0f});

  lowLine = add_line(*this, "lowLine");
  highLine = add_line(*this, "highLine");
  lowPrice = add_label(*this, "lowPrice", 16);
  avgPrice = add_label(*this, "avgPrice", 16);
  highPrice = add_label(*this, "highPrice", 16);

  mousePrice = add_child_new<eng::ColorRect>(eng::Color{1.0f, 1.0f, 1.0f, 0.25f}, "mousePrice");
  mousePrice->set_mouse_filter(MOUSE_FILTER_IGNORE);
  mousePrice->hide();
  // The price under the pointer stands on a dark tag inside the chart's right end, so the
  // candles behind it do not hide it and it never covers the price labels beside the chart.
  mousePriceTag =
      mousePrice->add_child_new<eng::ColorRect>(eng::Color{0.05f, 0.07f, 0.10f, 0.9f}, "mousePriceTag");
  mousePriceTag->set_mouse_filter(MOUSE_FILTER_IGNORE);
  // The text is a child of the tag, and the tag of the marker, so moving, showing or hiding the
  // marker carries both along.
  mousePriceTxt = add_label(*mousePriceTag, "mousePriceTxt", 16);
  mousePriceTxt->set_position({TAG_PADDING, 0.0f});
}

void ChartReadouts::place(const ChartArea& area, eng::Vec2 values_at) {
  const float left = static_cast<float>(area.left);
  const float width = static_cast<float>(area.width());
  const float top = static_cast<float>(area.top);
  const float bot = static_cast<float>(area.bot);
  const float label_x = static_cast<float>(area.right) + 8.0f;
  highLine->set_position({left, top});
  highLine->set_size({width, 1.0f});
  lowLine->set_position({left, bot});
  lowLine->set_size({width, 1.0f});
  highPrice->set_position({label_x, top - LABEL_HEIGHT / 2.0f});
  // Half a label height is taken off to centre the text on its price: with top 100 and bottom 300
  // the middle is 200, and the 24 high label starts at 188.
  avgPrice->set_position({label_x, (top + bot) / 2.0f - LABEL_HEIGHT / 2.0f});
  lowPrice->set_position({label_x, bot - LABEL_HEIGHT / 2.0f});
  // A new layout puts the marker back at the chart's top, where it stays until set_mouse_price
  // moves it.
  mousePrice->set_position({left, top});
  mousePrice->set_size({width, 1.0f});
  // Comes after the high line and the marker are set, because the tag is placed from the position
  // of both and the marker's width.
  place_mouse_price_tag();
  TotalValueText->set_position(values_at);
  TodayValueText->set_position(values_at + eng::Vec2{0.0f, 32.0f});
  PriceWarning->set_position(values_at + eng::Vec2{-32.0f, -40.0f});
  PriceWarningTooltip->set_position(values_at + eng::Vec2{-520.0f, -140.0f});
}

void ChartReadouts::show_price_warning(double price, int portrait_id, eng::Control* price_readout) {
  const auto warning = TradeReadouts::price_warning(price, portrait_id);
  if (!warning) return;
  PriceWarning->set_visible(warning->shown);
  if (price_readout) price_readout->set_modulate(warning->color);
  // A warning without a text leaves the tooltip's earlier text in place.
  if (warning->text) PriceWarningText->set_text(*warning->text);
}

void ChartReadouts::_on_price_warning_mouse_entered() {
  PriceWarningTooltip->show();
}

void ChartReadouts::_on_price_warning_mouse_exited() {
  PriceWarningTooltip->hide();
}

void ChartReadouts::count(double from, double to, std::function<void(double)> step) {
  const double start = count_start(from);
  const double end = count_end(to);
  // Here the step runs before count returns; with a tree it is handed to the tween, so whatever it
  // captures must live as long as the count.
  if (!get_tree()) {
    step(end);
    return;
  }
  // Each count runs on its own; a newer one started meanwhile simply writes later.
  create_tween()->tween_method<double>(this, std::move(step), start, end,
                                       TradeReadouts::COUNT_TIME);
}

void ChartReadouts::count_total_value(double value, double week_due_debt) {
  TotalValueText->set_text(TradeReadouts::total_value_text(value, week_due_debt));
}

void ChartReadouts::start_total_value_count(double from, double to, double week_due_debt) {
  // The debt is captured by value, so each step of this count uses the debt given at its start.
  count(from, to, [this, week_due_debt](double x) { count_total_value(x, week_due_debt); });
}

void ChartReadouts::show_total_value(double value) {
  KeptTotal& k = kept_total_;
  const std::string& locale = eng::locale();
  // The locale is part of the key because the same value can read differently in another language.
  if (!k.made || !same_bits(k.value, value) || k.locale != locale) {
    k.text = TradeReadouts::total_value_plain_text(value, locale);
    k.value = value;
    k.locale = locale;
    k.made = true;
  }
  // Set even when the kept text was reused, since count_total_value writes the same label without
  // touching the kept copy.
  TotalValueText->set_text(k.text);
}

void ChartReadouts::show_today_change(double change, double percent) {
  KeptChange& k = kept_change_;
  const std::string& locale = eng::locale();
  if (!k.made || !same_bits(k.change, change) || !same_bits(k.percent, percent) ||
      k.locale != locale) {
    // Text and colour are kept as a pair, so the colour on the label belongs to the figures shown.
    k.shown = TradeReadouts::today_change(change, percent, locale);
    k.change = change;
    k.percent = percent;
    k.locale = locale;
    k.made = true;
  }
  TodayValueText->set_text(k.shown.text);
  TodayValueText->set_default_color(k.shown.color);
}

void ChartReadouts::update_price_ui(double lowest_price, double highest_price) {
  KeptLines& k = kept_lines_;
  // Without the made flag, a first call with 0 and 0 would match the starting figures and show
  // lines that were not built yet.
  if (!k.made || !same_bits(k.lowest, lowest_price) || !same_bits(k.highest, highest_price)) {
    k.lines = TradeReadouts::price_lines(lowest_price, highest_price);
    k.lowest = lowest_price;
    k.highest = highest_price;
    k.made = true;
  }
  lowPrice->set_text(k.lines.low);
  avgPrice->set_text(k.lines.avg);
  highPrice->set_text(k.lines.high);
}

bool ChartReadouts::set_mouse_price(double y, double lowest_price, double highest_price) {
  // Read from the lines' places on screen, because y is a screen height too, while place works in
  // this node's own coordinates.
  const double y_low = lowLine->get_global_position().y;
  const double y_high = highLine->get_global_position().y;
  const auto price = TradeReadouts::mouse_price(y, y_low, y_high, lowest_price, highest_price);
  if (!price) return false;
  const eng::Vec2 at = mousePrice->get_global_position();
  // Only the height changes; the marker keeps its left end.
  mousePrice->set_global_position({at.x, static_cast<float>(y)});
  mousePriceTxt->set_text(TradeReadouts::mouse_price_text(*price));
  // Must follow set_text, as the tag's width is measured from the new text.
  place_mouse_price_tag();
  return true;
}

void ChartReadouts::place_mouse_price_tag() {
  // As wide as the text (a fixed width where no font measures it), at the right end of
  // the marker; above the line, or below it where the chart's top leaves no room.
  const float measured = mousePriceTxt->get_content_width();
  // The fallback is 72 - 12 = 60, which brings the tag to exactly its least width; a measured text
  // of 80 gives a tag of 92.
  const float text_width = measured > 0.0f ? measured : MOUSE_TAG_MIN_WIDTH - 2 * TAG_PADDING;
  const float tag_width = std::max(MOUSE_TAG_MIN_WIDTH, text_width + 2 * TAG_PADDING);
  const float width = mousePrice->get_size().x;
  const float top = highLine->get_global_position().y;
  const float y = mousePrice->get_global_position().y;
  const float above = -LABEL_HEIGHT - TAG_GAP;
  // Tag positions are relative to the marker. Above is -24 - 3 = -27: with the chart's top at 100,
  // a pointer at 120 would put the tag at 93, so it goes 3 below the line instead.
  const float tag_y = y + above < top ? TAG_GAP : above;
  mousePriceTag->set_size({tag_width, LABEL_HEIGHT});
  mousePriceTag->set_position({width - tag_width - TAG_GAP, tag_y});
  // The text starts one padding in, so taking off a single padding ends it at the tag's right
  // edge.
  mousePriceTxt->set_size({tag_width - TAG_PADDING, LABEL_HEIGHT});
}

// The flag and the marker's visibility change together here and in the exit handler;
// set_mouse_price does not show a hidden marker.
void ChartReadouts::_on_chart_screen_box_mouse_entered() {
  mousePrice->show();
  mouse_in_chart = true;
}

void ChartReadouts::_on_chart_screen_box_mouse_exited() {
  mousePrice->hide();
  mouse_in_chart = false;
}

}  // namespace qm
