/*
 * Builds the post editor and carries a post from the choices to the market. The stock is kept as
 * an index into the run's list, not as a pointer, and `chosen_stock` looks it up anew at each use;
 * the type is kept as the untranslated `post_type` string. Drop-down handlers change these two and
 * the visible panels, while the market is touched only in `post_article_confirm`. Both ways out
 * hide the holder, clear the channel's `loaded_channel` and remove the editor; cancelling then
 * opens a new channel screen.
 */
#include "game/profile/post_article.h"

#include <cmath>
#include <vector>

#include "engine/io/translation.h"
#include "engine/text/color_names.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/spin_box.h"
#include "game/core/game_numbers.h"
#include "game/market/stock.h"
#include "game/profile/news_channel.h"

namespace qm {
namespace {

constexpr float MARGIN = 40.0f;
// 700 - 2 * 40 = 620.
constexpr float ROW_W = post_article::SIZE.x - 2 * MARGIN;
constexpr float ROW_H = 44.0f;
// The rows are stacked by hand: stock 90 to 134, type 160 to 204, type panel 230 to 380, and the
// post and cancel buttons from 430. Moving one means checking its neighbours.
constexpr float STOCK_Y = 90.0f;
constexpr float TYPE_Y = 160.0f;
constexpr float PANEL_Y = 230.0f;
constexpr double PREDICTION_MAX = 1e12;

eng::RichTextLabel* add_label(eng::Control& parent, const char* name, const std::string& text,
                              eng::Rect2 rect, int font_size) {
  auto* label = parent.add_child_new<eng::RichTextLabel>(text, name);
  label->set_position(rect.position);
  label->set_size(rect.size);
  label->set_font_size(font_size);
  label->set_mouse_filter(eng::Control::MOUSE_FILTER_IGNORE);
  return label;
}

// A plain button is built from text and name, but another button class only from its name. For
// such a class `text` is not used, and the caller labels the button later, as `setup_choices`
// does.
template <class B = eng::Button>
B* add_button(eng::Control& parent, const char* name, const std::string& text, eng::Rect2 rect) {
  B* b = nullptr;
  if constexpr (std::is_same_v<B, eng::Button>)
    b = parent.add_child_new<eng::Button>(text, name);
  else
    b = parent.add_child_new<B>(name);
  b->set_position(rect.position);
  b->set_size(rect.size);
  b->set_font_size(22);
  return b;
}

// In the order of the run's stocks: the name at index i belongs to the choice for stock i.
constexpr const char* CHOICE_NAMES[post_article::CHOICES] = {
    "select_stock_button_choice_1", "select_stock_button_choice_2", "select_stock_button_choice_3",
    "select_stock_button_choice_4", "select_stock_button_choice_5"};

}  // namespace

post_article::post_article() : eng::Panel("PostArticle") {
  set_size(SIZE);
  add_label(*this, "PostTitle", "[center]" + eng::tr("NEW POST"), {{20, 20}, {SIZE.x - 40, 44}}, 32);

  select_stock_button =
      add_button(*this, "SelectStockButton", eng::tr("SELECT STOCK"), {{MARGIN, STOCK_Y}, {ROW_W, ROW_H}});
  // The list opens in the place of the button, which is hidden meanwhile. Its five rows of 44
  // reach from 90 to 310, over the type row and part of the type panel, so its z index of 2 is
  // above the 1 that the type drop-down gets while open.
  select_stock_vbox_container = add_child_new<eng::Control>("SelectStockVBoxContainer");
  select_stock_vbox_container->set_position({MARGIN, STOCK_Y});
  select_stock_vbox_container->set_size({ROW_W, CHOICES * ROW_H});
  select_stock_vbox_container->set_z_index(2);
  select_stock_vbox_container->hide();
  for (int i = 0; i < CHOICES; ++i) {
    auto* choice = add_button<select_stock_button_choice>(*select_stock_vbox_container,
                                                          CHOICE_NAMES[i], "",
                                                          {{0, i * ROW_H}, {ROW_W, ROW_H}});
    // `n` is copied for each button, since the loop variable is gone when a press arrives. It
    // counts from 1, as `choose_stock` expects.
    choice->pressed.connect(this, [this, n = i + 1] { choose_stock(n); });
    select_stock_button_choices[i] = choice;
  }

  // Shown from the start while the prediction panel is hidden, which matches the initial
  // `post_type` of FAKE NEWS. A different initial type needs a different panel visible here.
  select_bias = add_child_new<eng::Control>("SelectBias");
  select_bias->set_position({MARGIN, PANEL_Y});
  select_bias->set_size({ROW_W, 150});
  add_label(*select_bias, "BiasText",
            "[center]" + eng::tr("BIAS: [color=green]BULLISH[/color]\n[font_size=18][color=gray]THE "
                                 "STORY LIFTS THE STOCK FOR THE COMING HOURS."),
            {{0, 0}, {ROW_W, 150}}, 24);

  select_prediction = add_child_new<eng::Control>("SelectPrediction");
  select_prediction->set_position({MARGIN, PANEL_Y});
  select_prediction->set_size({ROW_W, 150});
  select_prediction->hide();
  add_label(*select_prediction, "PredictionTitle", "[center]" + eng::tr("PREDICTED PRICE"),
            {{0, 0}, {ROW_W, 36}}, 24);
  select_prediction_spinbox = select_prediction->add_child_new<eng::SpinBox>("SelectPredictionSpinbox");
  select_prediction_spinbox->set_position({(ROW_W - 260) / 2, 48});
  select_prediction_spinbox->set_size({260, ROW_H});
  select_prediction_spinbox->set_min(0.0);
  select_prediction_spinbox->set_max(PREDICTION_MAX);
  select_prediction_spinbox->set_step(0.01);
  select_prediction_spinbox->prefix = "$";
  // Connected after the range and step are set, because the handler writes to the percent label,
  // which does not exist until the next statement.
  select_prediction_spinbox->value_changed.connect(
      this, [this](double value) { _on_select_prediction_spinbox_value_changed(value); });
  select_prediction_percent_text =
      add_label(*select_prediction, "SelectPredictionPercentText", "", {{0, 104}, {ROW_W, 36}}, 24);

  decide_post_y_button = add_button(*this, "DecidePostYButton", eng::tr("POST"),
                                    {{MARGIN, SIZE.y - 90}, {240, 56}});
  decide_post_n_button = add_button(*this, "DecidePostNButton", eng::tr("CANCEL"),
                                    {{SIZE.x - MARGIN - 240, SIZE.y - 90}, {240, 56}});
  decide_post_y_button->pressed.connect(this, [this] { _on_decide_post_y_button_pressed(); });
  decide_post_n_button->pressed.connect(this, [this] { _on_decide_post_n_button_pressed(); });

  // Over everything but the drop-down while its list is open; it does nothing itself.
  dropbox_coverer = add_button(*this, "DropboxCoverer", "", {{0, 0}, SIZE});
  dropbox_coverer->flat = true;
  // The cover takes no focus, so showing it does not draw keyboard or gamepad focus to a button
  // that does nothing.
  dropbox_coverer->set_focus_mode(FOCUS_NONE);
  dropbox_coverer->hide();

  // The button and its list share this parent, so raising the parent's z index lifts both above
  // the cover together.
  change_post_type = add_child_new<eng::Control>("ChangePostType");
  change_post_type->set_position({MARGIN, TYPE_Y});
  change_post_type->set_size({ROW_W, ROW_H});
  change_post_type->set_mouse_filter(MOUSE_FILTER_IGNORE);
  change_post_type_button =
      add_button(*change_post_type, "ChangePostTypeButton", eng::tr(FAKE_NEWS), {{0, 0}, {ROW_W, ROW_H}});
  change_post_type_v_box = change_post_type->add_child_new<eng::Control>("ChangePostTypeVBox");
  // Directly below the button, three rows of 44 high, which lays the open list over the type
  // panel.
  change_post_type_v_box->set_position({0, ROW_H});
  change_post_type_v_box->set_size({ROW_W, 3 * ROW_H});
  change_post_type_v_box->hide();
  change_post_type_fake_news = add_button(*change_post_type_v_box, "ChangePostTypeFakeNews",
                                          eng::tr(FAKE_NEWS), {{0, 0}, {ROW_W, ROW_H}});
  change_post_type_regular_news = add_button(*change_post_type_v_box, "ChangePostTypeRegularNews",
                                             eng::tr(REGULAR_NEWS), {{0, ROW_H}, {ROW_W, ROW_H}});
  change_post_type_prediction = add_button(*change_post_type_v_box, "ChangePostTypePrediction",
                                           eng::tr(MARKET_PREDICTION), {{0, 2 * ROW_H}, {ROW_W, ROW_H}});

  select_stock_button->pressed.connect(this, [this] { _on_select_stock_button_pressed(); });
  change_post_type_button->pressed.connect(this, [this] { _on_change_post_type_button_pressed(); });
  change_post_type_fake_news->pressed.connect(this, [this] { _on_change_post_type_fake_news_pressed(); });
  change_post_type_regular_news->pressed.connect(
      this, [this] { _on_change_post_type_regular_news_pressed(); });
  change_post_type_prediction->pressed.connect(this, [this] { _on_change_post_type_prediction_pressed(); });
}

// The index is set before the price is read, since `current_price` goes through `chosen_stock`.
// With no stocks, or an empty first entry, the index stays -1 and the prediction starts at 0. The
// start value is set without a signal, so the percent label stays empty until the value changes.
void post_article::_ready() {
  const std::vector<stock*> stocks = mainscreen ? mainscreen->all_stocks() : std::vector<stock*>{};
  if (!stocks.empty() && stocks.front()) {
    chosen_index_ = 0;
    set_stock_look(*select_stock_button, stocks.front()->full_name, stocks.front()->my_color);
  }
  setup_choices();
  // A prediction starts from the price of today.
  select_prediction_spinbox->set_value_no_signal(current_price());
}

double post_article::current_price() const {
  const stock* s = chosen_stock();
  if (!s) return 0.0;
  // The candle of the stock's current day, not the last one in the map, which may also hold coming
  // days. A day without a candle gives 0, and `prediction_percent_text` turns that into an empty
  // label.
  const auto today = s->my_data.find(s->day);
  return today == s->my_data.end() ? 0.0 : today->second.close * s->price_multiplier;
}

void post_article::set_stock_look(eng::Button& button, const std::string& name,
                                  const std::string& color) {
  button.set_text(name);
  // A colour that cannot be parsed leaves the button's earlier font colour in place.
  if (std::optional<eng::Color> c = eng::parse_color(color)) button.set_font_color(*c);
}

// The list is fetched again on each call, so an index past its end gives no stock instead of a bad
// access: index 2 in a list of two returns null. Callers must handle null, also because an entry
// itself can be null.
stock* post_article::chosen_stock() const {
  if (!mainscreen || chosen_index_ < 0) return nullptr;
  const std::vector<stock*> stocks = mainscreen->all_stocks();
  return chosen_index_ < static_cast<int>(stocks.size()) ? stocks[chosen_index_] : nullptr;
}

void post_article::setup_choices() {
  const std::vector<stock*> stocks = mainscreen ? mainscreen->all_stocks() : std::vector<stock*>{};
  // With three stocks, choices 0 to 2 are labelled and 3 and 4 are hidden. Stocks beyond the fifth
  // get no button.
  const int count = std::min<int>(CHOICES, static_cast<int>(stocks.size()));
  for (int i = 0; i < count; ++i) {
    select_stock_button_choice& choice = *select_stock_button_choices[i];
    if (!stocks[i]) continue;
    set_stock_look(choice, stocks[i]->full_name, stocks[i]->my_color);
    choice.my_color = stocks[i]->my_color;
  }
  // A choice hidden once stays hidden: a run's stocks only ever grow in number.
  for (int i = count; i < CHOICES; ++i) select_stock_button_choices[i]->hide();
}

void post_article::_on_select_stock_button_pressed() {
  // The labels are written again at each opening, so they follow a stock's present name and
  // colour.
  setup_choices();
  select_stock_vbox_container->show();
  select_stock_button->hide();
}

void post_article::choose_stock(int n) {
  // Keeps n - 1 inside the array: 1 maps to index 0 and 5 to index 4; everything else is ignored.
  if (n < 1 || n > CHOICES) return;
  const select_stock_button_choice& choice = *select_stock_button_choices[n - 1];
  // Name and colour are copied from the choice button, so the closed selector shows just what was
  // pressed. This relies on `setup_choices` having labelled it in the same order as the run's
  // stocks.
  set_stock_look(*select_stock_button, choice.get_text(), choice.my_color);
  chosen_index_ = n - 1;
  select_stock_vbox_container->hide();
  select_stock_button->show();
}

void post_article::_on_change_post_type_button_pressed() {
  change_post_type_v_box->show();
  // Over the cover, which stays at the default level. While the list is open the cover catches
  // presses meant for the other controls, so one of the three types has to be picked to go on.
  change_post_type->set_z_index(1);
  dropbox_coverer->show();
}

// Undoes all that opening the drop-down did, then applies the type. The flags say which panel is
// shown; a regular post has neither.
void post_article::choose_post_type(const char* type, bool bias_shown, bool prediction_shown) {
  dropbox_coverer->hide();
  change_post_type->set_z_index(0);
  change_post_type_v_box->hide();
  change_post_type_button->set_text(eng::tr(type));
  // The untranslated constant is stored and only the button gets the translation, because
  // `post_article_confirm` compares `post_type` with FAKE_NEWS and must work in every language.
  post_type = type;
  select_bias->set_visible(bias_shown);
  select_prediction->set_visible(prediction_shown);
}

void post_article::_on_change_post_type_fake_news_pressed() {
  choose_post_type(FAKE_NEWS, true, false);
}

void post_article::_on_change_post_type_regular_news_pressed() {
  choose_post_type(REGULAR_NEWS, false, false);
}

void post_article::_on_change_post_type_prediction_pressed() {
  choose_post_type(MARKET_PREDICTION, false, true);
}

// Returns marked-up text for the label. The test `!(current > 0.0)` also catches a NaN, which
// `current <= 0.0` would let through.
std::string post_article::prediction_percent_text(double predicted, double current) {
  // A price of 0 (or none) has no distance to measure.
  if (!(current > 0.0) || !std::isfinite(current) || !std::isfinite(predicted)) return "";
  // From 100 to 125 this is 25, and from 100 to 80 it is -20.
  const double diff = (predicted - current) / current * 100.0;
  // Hundredths: a percentage with fifteen digits reads as noise.
  const std::string shown = GameNumbers::text(std::round(diff * 100.0) / 100.0 + 0.0);  // no -0
  // The sign comes from the unrounded difference. A fall brings its own minus, so only a rise
  // needs a plus added; an unchanged price falls to the second form, without a sign.
  if (diff > 0) return "[center][color=green](+" + shown + ")%";
  return "[center][color=firebrick](" + shown + ")%";
}

void post_article::_on_select_prediction_spinbox_value_changed(double value) {
  select_prediction_percent_text->set_text(prediction_percent_text(value, current_price()));
}

void post_article::remove() {
  hide();
  queue_free();
}

// Stock, type and length are settled first, then the holder is closed and the editor let go, and
// publishing comes last, so that a failure pop-up appears with the channel already closed.
// `modify_amount` is still read after `remove()`, which relies on `queue_free` not destroying the
// editor at once.
void post_article::post_article_confirm() {
  if (!mainscreen) return;
  NewsChannel& channel = *mainscreen;
  stock* target = chosen_stock();
  const bool fake = post_type == FAKE_NEWS;
  // With a `modify_date` of 20 this draws from 20 to 40. The other types draw nothing and so leave
  // the random sequence as it was.
  const int length = fake ? static_cast<int>(channel.randi_range(modify_date, 2 * modify_date)) : 0;
  channel._on_news_coverer_pressed();
  // Clearing the pointer makes the next news press build a new channel screen instead of showing
  // an editor that is being removed.
  if (channel.loaded_channel == this) channel.loaded_channel = nullptr;
  remove();
  // An amount of 0.1 becomes a multiplier of 1.1. `target` may be null here; `publish_fake_news`
  // treats that as a failed post.
  if (fake) channel.publish_fake_news(target, 1.0 + modify_amount, length);
}

void post_article::_on_decide_post_n_button_pressed() {
  if (!mainscreen) return;
  NewsChannel& channel = *mainscreen;
  channel._on_news_coverer_pressed();
  // Must be null before `_on_news_button_pressed` below, which builds a channel screen only then;
  // otherwise it would just show the holder again with this editor. The holder hidden above is
  // shown again by the same call.
  channel.loaded_channel = nullptr;
  remove();
  channel._on_news_button_pressed();
}

}  // namespace qm
