#pragma once
// The post editor of the news channel: the stock the post is about (one of the run's
// stocks, chosen from a list of five buttons), the post type from a drop-down (FAKE
// NEWS, REGULAR NEWS, MARKET PREDICTION) with the panel of that type, and the confirm
// and cancel buttons. Confirming a FAKE NEWS post raises the chosen stock's coming
// candles for `modify_date` to twice `modify_date` candles, starting at 1 +
// `modify_amount`; the other types change nothing in the market. A prediction shows the
// predicted price's distance from the current price in percent.

#include <array>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/panel.h"

namespace eng {
class RichTextLabel;
class SpinBox;
}  // namespace eng

namespace qm {

class NewsChannel;
class stock;

// A stock choice of the editor, in its stock's colour.
class select_stock_button_choice : public eng::Button {
 public:
  explicit select_stock_button_choice(std::string name) : eng::Button("", std::move(name)) {}
  std::string my_color = "gold";
};

class post_article : public eng::Panel {
 public:
  static constexpr eng::Vec2 SIZE{700.0f, 520.0f};
  static constexpr int CHOICES = 5;  // a run never has more stocks
  static constexpr const char* FAKE_NEWS = "FAKE NEWS";
  static constexpr const char* REGULAR_NEWS = "REGULAR NEWS";
  static constexpr const char* MARKET_PREDICTION = "MARKET PREDICTION";

  post_article();

  // The run's first stock chosen, the choices labelled.
  void _ready() override;

  // Choosing the stock
  void setup_choices();
  void _on_select_stock_button_pressed();
  // The n-th stock of the run (1 to 5).
  void choose_stock(int n);
  void _on_selected_stock_button_changed() { choose_stock(1); }
  void _on_selected_stock_button_changed2() { choose_stock(2); }
  void _on_selected_stock_button_changed3() { choose_stock(3); }
  void _on_selected_stock_button_changed4() { choose_stock(4); }
  void _on_selected_stock_button_changed5() { choose_stock(5); }
  // The stock the post is about; none while the run has no stock.
  stock* chosen_stock() const;
  // Its price today: the close of its newest revealed candle times its multiplier; 0
  // without a stock or a candle.
  double current_price() const;

  // Choosing the post type
  void _on_change_post_type_button_pressed();
  void _on_change_post_type_fake_news_pressed();
  void _on_change_post_type_regular_news_pressed();
  void _on_change_post_type_prediction_pressed();

  // A prediction's distance from the current price; the label stays empty while the
  // chosen stock has no price to measure from.
  void _on_select_prediction_spinbox_value_changed(double value);
  static std::string prediction_percent_text(double predicted, double current);

  // Publishing or dropping the post
  void _on_decide_post_y_button_pressed() { post_article_confirm(); }
  void post_article_confirm();
  void _on_decide_post_n_button_pressed();

  NewsChannel* mainscreen = nullptr;  // set by its builder before the editor is shown
  double modify_amount = 0.1;
  int modify_date = 20;
  std::string post_type = FAKE_NEWS;

  eng::Button* select_stock_button = nullptr;
  eng::Control* select_stock_vbox_container = nullptr;
  std::array<select_stock_button_choice*, CHOICES> select_stock_button_choices{};
  eng::Control* change_post_type = nullptr;
  eng::Button* change_post_type_button = nullptr;
  eng::Control* change_post_type_v_box = nullptr;
  eng::Button* change_post_type_fake_news = nullptr;
  eng::Button* change_post_type_regular_news = nullptr;
  eng::Button* change_post_type_prediction = nullptr;
  eng::Button* dropbox_coverer = nullptr;
  eng::Control* select_bias = nullptr;
  eng::Control* select_prediction = nullptr;
  eng::SpinBox* select_prediction_spinbox = nullptr;
  eng::RichTextLabel* select_prediction_percent_text = nullptr;
  eng::Button* decide_post_y_button = nullptr;
  eng::Button* decide_post_n_button = nullptr;

 private:
  void choose_post_type(const char* type, bool bias_shown, bool prediction_shown);
  void remove();
  static void set_stock_look(eng::Button& button, const std::string& name, const std::string& color);

  int chosen_index_ = -1;  // into the run's stock list; -1: none
};

}  // namespace qm
