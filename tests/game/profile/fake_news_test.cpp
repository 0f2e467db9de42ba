// A fake news post on the run screen: it raises the stock's coming candles and writes
// them to the stock's candle file at once, so they survive a save and a reload; a post
// that finds the candles it needs missing, or a run without a candle file (the
// tutorial), changes nothing and says so in the pop-up.

#include <gtest/gtest.h>

#include <optional>

#include "engine/io/files.h"
#include "game/market/stock.h"
#include "game/market/stock_file.h"
#include "game/profile/mychannel.h"
#include "game/profile/post_article.h"
#include "game/support/run_screen_fixture.h"

namespace qm {
namespace {

class FakeNewsTest : public testing::RunScreenFixture {
 protected:
  stock& first_stock() { return *run_->all_stocks().front(); }
  std::optional<CandleDic> candle_file() {
    const std::string path = StockFile::slot_path(1, first_stock().rand_id);
    return eng::exists(path) ? StockFile::read(path) : std::nullopt;
  }
  // Through the channel's buttons: a new post, FAKE NEWS on the first stock, POST.
  void post_fake_news() {
    run_->news.news_button->pressed.emit();
    advance(0.05);
    auto* channel = dynamic_cast<mychannel*>(run_->news.loaded_channel);
    ASSERT_NE(channel, nullptr);
    channel->new_post_button->pressed.emit();
    advance(0.05);
    auto* post = dynamic_cast<post_article*>(run_->news.loaded_channel);
    ASSERT_NE(post, nullptr);
    ASSERT_EQ(post->chosen_stock(), &first_stock());
    ASSERT_EQ(post->post_type, post_article::FAKE_NEWS);
    posted_day = first_stock().day;
    post->decide_post_y_button->pressed.emit();
    advance(0.05);
  }
  std::int64_t posted_day = 0;  // the stock's newest revealed day at the post
};

bool same(const CandleDic& a, const CandleDic& b) {
  if (a.size() != b.size()) return false;
  for (const auto& [day, c] : a) {
    const auto other = b.find(day);
    if (other == b.end()) return false;
    const Candle& d = other->second;
    if (c.open != d.open || c.close != d.close || c.high != d.high || c.low != d.low ||
        c.volume != d.volume)
      return false;
  }
  return true;
}

TEST_F(FakeNewsTest, ThePostRaisesTheComingCandlesInTheFileAndAfterAReload) {
  boot(1);
  ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
  stock& s = first_stock();
  // More candles stored than the longest post bends.
  s.add_stock_data(50);
  run_->save();
  const CandleDic before = s.my_data;

  ASSERT_NO_FATAL_FAILURE(post_fake_news());
  const std::int64_t today = posted_day;
  EXPECT_FALSE(run_->simple_popup.is_open());
  EXPECT_FALSE(run_->news.is_open());
  // The first coming candle closes 10 % higher; what was revealed stays as it was.
  EXPECT_DOUBLE_EQ(s.my_data.at(today + 1).close, before.at(today + 1).close * 1.1);
  for (std::int64_t day = 1; day <= today; ++day)
    EXPECT_EQ(s.my_data.at(day).close, before.at(day).close) << day;
  int raised = 0;
  for (const auto& [day, c] : s.my_data) {
    EXPECT_GE(c.high, std::max(c.open, c.close)) << day;
    EXPECT_LE(c.low, std::min(c.open, c.close)) << day;
    if (c.close != before.at(day).close) ++raised;
  }
  EXPECT_GE(raised, 21);  // 20 to 40 candles and the join after them
  EXPECT_LE(raised, 41);
  // In the file at once, before any save.
  const std::optional<CandleDic> file = candle_file();
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(same(*file, s.my_data));

  const CandleDic rewritten = s.my_data;
  run_->save();
  run_->queue_free();
  advance(0.1);
  enter(Root::ThemedGui);
  advance(3.1);
  ASSERT_TRUE(run_->has_booted());
  EXPECT_TRUE(same(first_stock().my_data, rewritten));
  EXPECT_EQ(run_->news.loaded_channel, nullptr) << "nothing of the channel is saved";
}

TEST_F(FakeNewsTest, APostWithoutTheCandlesItNeedsChangesNothingAndSaysSo) {
  struct Case {
    const char* name;
    bool tutorial;
    int stored_ahead;  // candles stored past today
  };
  const Case cases[] = {
      {"the file ends at today", false, 0},
      {"one candle short of the shortest post", false, 21},
      {"a tutorial run keeps no candle file", true, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new run each time: the last case's run screen leaves and its slot goes.
    tree_.reset();
    eng::remove_dir("save1");
    SaveNum::reset();
    ItemDic::instance().reset_run_state();
    RunOptions options;
    options.tutorial = c.tutorial;
    start(options);
    ASSERT_TRUE(run_->has_booted());
    // Into the day (not in the tutorial, which has its own steps).
    if (!c.tutorial) {
      ASSERT_NO_FATAL_FAILURE(open_first_day(1.5, 0.5));
    }
    // Exactly `stored_ahead` candles stored past today, in memory and in the file.
    stock& s = first_stock();
    while (s.my_data.rbegin()->first > s.day + c.stored_ahead) s.my_data.erase(s.my_data.rbegin()->first);
    s.add_stock_data(c.stored_ahead - static_cast<int>(s.my_data.rbegin()->first - s.day));
    run_->save();
    const CandleDic before = s.my_data;
    const std::optional<CandleDic> file_before = candle_file();
    EXPECT_EQ(file_before.has_value(), !c.tutorial);

    ASSERT_NO_FATAL_FAILURE(post_fake_news());
    EXPECT_TRUE(same(s.my_data, before));
    const std::optional<CandleDic> file_after = candle_file();
    EXPECT_EQ(file_after.has_value(), file_before.has_value());
    if (file_after && file_before) {
      EXPECT_TRUE(same(*file_after, *file_before));
    }
    EXPECT_TRUE(run_->simple_popup.is_open());
    EXPECT_FALSE(run_->news.is_open());
  }
}

}  // namespace
}  // namespace qm
