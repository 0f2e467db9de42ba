// The "chart" screen for screenshots: the market part of the trade screen on its own,
// a stock with a few hundred candles, its row in the stock list (with a note), the
// price lines and the money readouts, so the chart's look can be checked headless.
#include "chart_screen.h"

#include <memory>

#include "engine/io/random.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/vbox_container.h"
#include "game/core/game_start.h"
#include "game/market/chart_readouts.h"
#include "game/market/run_stocks.h"
#include "game/market/select_stock_button.h"
#include "game/market/stock.h"
#include "game/market/stock_chart.h"

namespace {

const qm::ChartArea CHART_AREA{80.0, 1440.0, 160.0, 860.0};

// A run screen that has passed its first day: charts are shown as they are made.
class PreviewRun : public qm::StockListScreen {
 public:
  bool real_main() const override { return true; }
  std::vector<const qm::stock*> all_stocks() const override { return stocks->live_stocks(); }
  const std::vector<std::string>& possible_sectors() const override {
    return stocks->possible_sectors();
  }
  qm::RunStocks* stocks = nullptr;
};

class ChartPreviewScreen : public eng::GuiRoot {
 public:
  explicit ChartPreviewScreen(eng::ScreenContext& context)
      : eng::GuiRoot({1920.0f, 1080.0f}, "ChartPreview") {
    qm::start_game_services(context);
    set_ui_theme(qm::game_theme(context));
    eng::rng().seed(20261231);

    auto* background = add_child_new<eng::ColorRect>(eng::Color::rgb8(12, 16, 24), "Background");
    background->set_size({1920.0f, 1080.0f});
    auto* chart_bg = add_child_new<eng::ColorRect>(eng::Color::rgb8(18, 24, 34), "ChartScreen");
    chart_bg->set_position(
        {static_cast<float>(CHART_AREA.left), static_cast<float>(CHART_AREA.top)});
    chart_bg->set_size(
        {static_cast<float>(CHART_AREA.width()), static_cast<float>(CHART_AREA.height())});

    auto* stock_list = add_child_new<eng::Control>("StockList");
    stock_list->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* rows = add_child_new<eng::VBoxContainer>("StockLabelList");
    rows->set_position({1500.0f, 620.0f});
    rows->set_size({qm::SelectStockButton::ROW_WIDTH, 300.0f});
    rows->set_separation(8.0f);

    stocks_ = std::make_unique<qm::RunStocks>(run_, stock_list, rows, CHART_AREA);
    run_.stocks = stocks_.get();
    qm::stock* s = stocks_->add_new_stock();
    qm::StockChart* chart = stocks_->chart_of(s);
    s->base_volatility = 0.02;
    // The first candle after the opening history closes at 100 by the start rule.
    s->add_stock_data(1);
    s->add_stock_data(259);
    chart->add_bar(29);
    chart->new_day_line();
    chart->add_bar(120);
    chart->new_day_line();
    chart->add_bar(110);
    stocks_->update_wishlist();
    stocks_->stock_button_array.front()->add_tooltip_text("TRAIT", "Moves twice as fast.");

    readouts_ = add_child_new<qm::ChartReadouts>();
    readouts_->place(CHART_AREA, {1500.0f, 200.0f});
    readouts_->update_price_ui(chart->lowest_price, chart->highest_price);
    readouts_->show_total_value(1250);
    readouts_->count_total_value(1250, 1400);
    readouts_->show_today_change(-250, -16.7);
    readouts_->_on_chart_screen_box_mouse_entered();
    readouts_->set_mouse_price(400, chart->lowest_price, chart->highest_price);

    auto* price = add_child_new<eng::RichTextLabel>(
        qm::TradeReadouts::price_text(
            qm::TradeReadouts::read_price(s->my_data.at(s->day).close, 1.0)),
        "PriceVarText");
    price->set_position({1500.0f, 120.0f});
    price->set_size({260.0f, 40.0f});
    price->set_font_size(25);
    readouts_->show_price_warning(qm::TradeReadouts::read_price(s->my_data.at(s->day).close, 1.0),
                                  1, price);
  }

 private:
  PreviewRun run_;
  std::unique_ptr<qm::RunStocks> stocks_;
  qm::ChartReadouts* readouts_ = nullptr;
};

}  // namespace

void register_chart_screen(eng::ScreenRegistry& registry) {
  registry.add("chart", [](eng::ScreenContext& context) -> std::unique_ptr<eng::Node> {
    return std::make_unique<ChartPreviewScreen>(context);
  });
}
