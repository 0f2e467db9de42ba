// The news channel: the holder keeps the screen it shows across closings, a new post
// replaces the channel screen by the editor, confirming or cancelling drops the editor;
// the editor's stock choices follow the run's stocks, its post types show their panels,
// a prediction reads as a percentage of today's price, and only a FAKE NEWS post asks
// the market to move, saying so when it could not.

#include "game/profile/news_channel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/translation.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_root.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/spin_box.h"
#include "game/market/stock.h"
#include "game/profile/mychannel.h"
#include "game/profile/post_article.h"

namespace qm {
namespace {

// Tries the news channel without a run: it is built on a bare scene tree, and its seams are
// replaced by lambdas that supply stocks and a fixed draw and record what is asked of them. Tests
// press buttons or call the handlers directly, then look at loaded_channel, which holds the
// channel screen, the post editor or nothing. A confirmed FAKE NEWS post draws a length, asks for
// the price change and opens a pop-up if that is refused; rewrites, drawn_from and popups keep the
// traces. Frames are advanced between steps so that replaced screens can leave the tree.
struct Rewrite {
  std::string stock;
  double multiplier = 0;
  int length = 0;
};

struct NewsChannelTest : ::testing::Test {
  // The locale is set first because the checks compare English texts, and the screen must exist
  // before the channel is built on it.
  void SetUp() override {
    eng::set_locale("en");
    gui_ = tree_.get_root()->add_child_new<eng::GuiRoot>();
    screen_ = gui_->add_child_new<eng::Control>("Screen");
    news.build(*screen_);
    // The list is made anew on each call, so a stock added in mid-test is found the next time the
    // channel asks.
    news.seams.all_stocks = [this] {
      std::vector<stock*> list;
      for (auto& s : stocks) list.push_back(s.get());
      return list;
    };
    // Records the request before answering, so a refused rewrite is counted as well.
    news.seams.modify_stock_price = [this](stock& s, double m, int d) {
      rewrites.push_back({s.full_name, m, d});
      return market_moves;
    };
    // Gives the upper bound instead of a random number, which makes the length predictable, and
    // keeps the range that was asked for.
    news.seams.randi_range = [this](std::int64_t a, std::int64_t b) {
      drawn_from = {a, b};
      return b;
    };
    news.seams.trigger_simple_popup = [this](const std::string& title, const std::string&) {
      popups.push_back(title);
    };
  }
  // The stock stands on day 3 with one candle, for that same day, so today's price comes from the
  // given close. The reference stays good when more stocks are added, since the vector moves only
  // the owning pointers.
  stock& add_stock(const std::string& name, const std::string& color, double close) {
    auto s = std::make_unique<stock>();
    s->full_name = name;
    s->my_color = color;
    s->day = 3;
    s->my_data[3] = Candle{close, 100, close, close, close};
    stocks.push_back(std::move(s));
    return *stocks.back();
  }
  void frame() { tree_.advance(0.02); }
  // Null when the holder is empty or shows the editor; editor() below works the same way round, so
  // the two tell which screen is loaded.
  mychannel* channel() const { return dynamic_cast<mychannel*>(news.loaded_channel); }
  post_article* editor() const { return dynamic_cast<post_article*>(news.loaded_channel); }
  // Open the channel and start a post.
  post_article* new_post() {
    // The holder must be empty or show the channel screen: with an editor still loaded, channel()
    // would be null on the next step.
    news._on_news_button_pressed();
    frame();
    channel()->_on_new_post_button_pressed();
    frame();
    return editor();
  }
  // The screens the holder shows, the cover left out.
  int held_screens() const {
    int n = 0;
    // Hidden children are left out, so a replaced screen that is still in the tree does not count.
    for (eng::Node* child : news.news_holder->get_children())
      if (child != news.news_coverer && child->as_control()->is_visible()) ++n;
    return n;
  }

  // Declared before news, so it is destroyed after it: news holds pointers to nodes of this tree.
  eng::SceneTree tree_;
  eng::GuiRoot* gui_ = nullptr;
  eng::Control* screen_ = nullptr;
  NewsChannel news;
  std::vector<std::unique_ptr<stock>> stocks;
  std::vector<Rewrite> rewrites;
  std::vector<std::string> popups;
  std::pair<std::int64_t, std::int64_t> drawn_from{};
  // What the price seam answers; false stands for a market that refuses the rewrite.
  bool market_moves = true;
};

TEST_F(NewsChannelTest, TheHolderKeepsItsScreenAcrossClosings) {
  add_stock("ULTRA MIX", "gold", 100);
  ASSERT_FALSE(news.is_open());
  EXPECT_EQ(news.loaded_channel, nullptr);

  news._on_news_button_pressed();
  frame();
  // Kept to compare addresses later: a rebuilt screen would be another object.
  mychannel* first = channel();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(news.is_open());
  news.news_coverer->pressed.emit();
  EXPECT_FALSE(news.is_open());
  news.news_button->pressed.emit();
  EXPECT_TRUE(news.is_open());
  EXPECT_EQ(channel(), first) << "a channel screen is built only on the first opening";

  // A half-written post survives the holder's closing.
  first->new_post_button->pressed.emit();
  frame();
  post_article* post = editor();
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(held_screens(), 1) << "the editor replaced the channel screen";
  // The editor starts on FAKE NEWS, so a different type is chosen; an editor rebuilt on reopening
  // would give itself away.
  post->_on_change_post_type_regular_news_pressed();
  news._on_news_coverer_pressed();
  news._on_news_button_pressed();
  frame();
  EXPECT_EQ(editor(), post);
  EXPECT_EQ(post->post_type, "REGULAR NEWS");
  EXPECT_EQ(post->chosen_stock(), stocks[0].get());
}

TEST_F(NewsChannelTest, CancelShowsAFreshChannelAndConfirmEmptiesTheHolder) {
  add_stock("ULTRA MIX", "gold", 100);
  post_article* post = new_post();
  ASSERT_NE(post, nullptr);
  post->decide_post_n_button->pressed.emit();
  EXPECT_TRUE(news.is_open());
  ASSERT_NE(channel(), nullptr);
  EXPECT_EQ(held_screens(), 1);
  // held_screens can be read at once, but the child count waits a frame for the dropped editor to
  // leave the holder.
  frame();
  EXPECT_EQ(news.news_holder->get_child_count(), 2) << "the cover and the new channel";

  post = new_post();
  ASSERT_NE(post, nullptr);
  // REGULAR NEWS, so that confirming does not ask the market for anything; rewrites is checked to
  // be empty at the end.
  post->_on_change_post_type_regular_news_pressed();
  post->decide_post_y_button->pressed.emit();
  EXPECT_FALSE(news.is_open());
  EXPECT_EQ(news.loaded_channel, nullptr);
  frame();
  news._on_news_button_pressed();
  frame();
  EXPECT_NE(channel(), nullptr) << "the next opening builds a fresh channel screen";
  EXPECT_TRUE(rewrites.empty());
}

TEST_F(NewsChannelTest, TheChoicesFollowTheRunsStocks) {
  add_stock("ULTRA MIX", "gold", 100);
  post_article* post = new_post();
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->select_stock_button->get_text(), "ULTRA MIX");
  post->_on_select_stock_button_pressed();
  EXPECT_TRUE(post->select_stock_vbox_container->is_visible());
  EXPECT_FALSE(post->select_stock_button->is_visible());
  EXPECT_TRUE(post->select_stock_button_choices[0]->is_visible());
  // One stock fills one choice; the remaining buttons exist but stay hidden.
  for (int i = 1; i < post_article::CHOICES; ++i)
    EXPECT_FALSE(post->select_stock_button_choices[i]->is_visible()) << i;
  post->select_stock_button_choices[0]->pressed.emit();
  EXPECT_EQ(post->chosen_stock(), stocks[0].get());
  EXPECT_TRUE(post->select_stock_button->is_visible());
  EXPECT_FALSE(post->select_stock_vbox_container->is_visible());

  // A stock added later shows on the next opening of the list.
  add_stock("BLAZE PARTS", "Cornflowerblue", 50);
  post->_on_select_stock_button_pressed();
  EXPECT_EQ(post->select_stock_button_choices[1]->get_text(), "BLAZE PARTS");
  EXPECT_EQ(post->select_stock_button_choices[1]->my_color, "Cornflowerblue");
  // The handler's number counts from 1, the lists from 0: changed2 picks stocks[1].
  post->_on_selected_stock_button_changed2();
  EXPECT_EQ(post->chosen_stock(), stocks[1].get());
  EXPECT_EQ(post->select_stock_button->get_text(), "BLAZE PARTS");
}

TEST_F(NewsChannelTest, EachPostTypeShowsItsPanel) {
  add_stock("ULTRA MIX", "gold", 100);
  post_article* post = new_post();
  ASSERT_NE(post, nullptr);
  EXPECT_TRUE(post->select_bias->is_visible());
  EXPECT_FALSE(post->select_prediction->is_visible());
  struct Case {
    void (post_article::*entry)();
    const char* type;
    bool bias, prediction;
  };
  // FAKE NEWS comes last because the editor already starts on it; in this order each pick really
  // changes the type.
  const Case cases[] = {
      {&post_article::_on_change_post_type_regular_news_pressed, "REGULAR NEWS", false, false},
      {&post_article::_on_change_post_type_prediction_pressed, "MARKET PREDICTION", false, true},
      {&post_article::_on_change_post_type_fake_news_pressed, "FAKE NEWS", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    post->_on_change_post_type_button_pressed();
    EXPECT_TRUE(post->change_post_type_v_box->is_visible());
    EXPECT_TRUE(post->dropbox_coverer->is_visible());
    // Raised while the list is open, so that it is drawn over its neighbours, and back to 0 once a
    // type is picked.
    EXPECT_EQ(post->change_post_type->get_z_index(), 1);
    (post->*c.entry)();
    EXPECT_EQ(post->post_type, c.type);
    EXPECT_EQ(post->change_post_type_button->get_text(), c.type);
    EXPECT_EQ(post->select_bias->is_visible(), c.bias);
    EXPECT_EQ(post->select_prediction->is_visible(), c.prediction);
    EXPECT_FALSE(post->change_post_type_v_box->is_visible());
    EXPECT_FALSE(post->dropbox_coverer->is_visible());
    EXPECT_EQ(post->change_post_type->get_z_index(), 0);
  }
}

TEST_F(NewsChannelTest, APredictionReadsAsAPercentageOfTodaysPrice) {
  stock& s = add_stock("ULTRA MIX", "gold", 40);
  s.price_multiplier = 2.5;  // today's price: 100
  post_article* post = new_post();
  ASSERT_NE(post, nullptr);
  EXPECT_DOUBLE_EQ(post->select_prediction_spinbox->get_value(), 100.0);
  struct Case {
    double predicted;
    const char* text;
  };
  // Measured from 100: 200 gives 200 / 100 - 1 = +100 %, 50 gives -50 %, and 100.333 is rounded to
  // two decimals as +0.33. Only a rise is green and has a plus sign; no change takes the colour of
  // a fall.
  const Case cases[] = {
      {100, "[center][color=firebrick](0)%"},
      {200, "[center][color=green](+100)%"},
      {50, "[center][color=firebrick](-50)%"},
      {100.0 + 1.0 / 3.0, "[center][color=green](+0.33)%"},
  };
  for (const Case& c : cases) {
    post->_on_select_prediction_spinbox_value_changed(c.predicted);
    EXPECT_EQ(post->select_prediction_percent_text->get_text(), c.text) << c.predicted;
  }
  // No price to measure from: no percentage rather than a division by 0.
  EXPECT_EQ(post_article::prediction_percent_text(120, 0), "");
  // Without candles there is no price today, so the handler has to end at the same empty text as a
  // price of 0.
  s.my_data.clear();
  post->_on_select_prediction_spinbox_value_changed(120);
  EXPECT_EQ(post->select_prediction_percent_text->get_text(), "");
}

TEST_F(NewsChannelTest, OnlyFakeNewsAsksTheMarketToMove) {
  add_stock("ULTRA MIX", "gold", 100);
  add_stock("BLAZE PARTS", "khaki", 80);
  for (void (post_article::*entry)() : {&post_article::_on_change_post_type_regular_news_pressed,
                                        &post_article::_on_change_post_type_prediction_pressed}) {
    post_article* post = new_post();
    ASSERT_NE(post, nullptr);
    (post->*entry)();
    post->post_article_confirm();
    // Lets the closed editor leave before the next turn opens the channel again.
    frame();
  }
  EXPECT_TRUE(rewrites.empty());

  post_article* post = new_post();
  ASSERT_NE(post, nullptr);
  // The second stock, so a post that simply took the first in the list would fail.
  post->_on_selected_stock_button_changed2();
  post->post_article_confirm();
  ASSERT_EQ(rewrites.size(), 1u);
  EXPECT_EQ(rewrites[0].stock, "BLAZE PARTS");
  EXPECT_DOUBLE_EQ(rewrites[0].multiplier, 1.1);
  // The editor asks for 20 to 40 and the seam returns the upper end, hence the length of 40 below.
  EXPECT_EQ(drawn_from, (std::pair<std::int64_t, std::int64_t>{20, 40}));
  EXPECT_EQ(rewrites[0].length, 40);
  EXPECT_TRUE(popups.empty());
}

TEST_F(NewsChannelTest, AFakeNewsPostThatCannotMoveTheMarketSaysSo) {
  // No stock at all: the editor keeps its text and the post changes nothing.
  post_article* post = new_post();
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->chosen_stock(), nullptr);
  EXPECT_EQ(post->select_stock_button->get_text(), "SELECT STOCK");
  // With no stock chosen the post stops before the price seam, yet the pop-up still opens and the
  // holder closes.
  post->post_article_confirm();
  EXPECT_TRUE(rewrites.empty());
  EXPECT_EQ(popups, std::vector<std::string>{"FAKE NEWS"});
  EXPECT_FALSE(news.is_open());

  // The market refuses the rewrite: the editor closes all the same, and says so.
  add_stock("ULTRA MIX", "gold", 100);
  market_moves = false;
  frame();
  post = new_post();
  ASSERT_NE(post, nullptr);
  post->post_article_confirm();
  // One request in all: the first post made none, and this one was recorded although refused. The
  // two pop-ups are one from each post.
  EXPECT_EQ(rewrites.size(), 1u);
  EXPECT_EQ(popups.size(), 2u);
  EXPECT_FALSE(news.is_open());
  EXPECT_EQ(news.loaded_channel, nullptr);
}

}  // namespace
}  // namespace qm
