/*
 * Plays one visit to the news channel by emitting the presses of its buttons: open the channel,
 * start a post, pick a stock and a type, then publish or drop it. Each press may change what is
 * loaded, so the order matters and loaded_channel is read again after the button that replaces it.
 * The random picks come from the caller's generator.
 */
#include "news_play.h"

#include "engine/io/random.h"
#include "engine/ui/button.h"
#include "engine/ui/spin_box.h"
#include "game/core/main_screen.h"
#include "game/profile/mychannel.h"
#include "game/profile/post_article.h"

namespace autoplay {

NewsCounts& NewsCounts::operator+=(const NewsCounts& o) {
  posts += o.posts;
  fake_news += o.fake_news;
  refused += o.refused;
  dropped += o.dropped;
  return *this;
}

bool NewsPlay::step(qm::MainScreen& run, eng::Rng& choices) {
  if (done_ || run.calendar.today_rework_day() != 1 || !run.news.news_button ||
      !run.news.news_button->is_visible_in_tree())
    return false;
  // Set before the first press, so a visit that stops early at a failed cast is not tried again,
  // though it still returns true.
  done_ = true;
  qm::NewsChannel& news = run.news;
  news.news_button->pressed.emit();
  auto* channel = dynamic_cast<qm::mychannel*>(news.loaded_channel);
  if (!channel) return true;
  channel->new_post_button->pressed.emit();
  auto* post = dynamic_cast<qm::post_article*>(news.loaded_channel);
  if (!post) return true;
  post->select_stock_button->pressed.emit();
  const std::size_t stocks = run.all_stocks().size();
  // With 8 stocks the range is 1 to 5, with 3 it is 1 to 3; with none, n is 1 and no number is
  // drawn.
  const int n = stocks > 0 ? static_cast<int>(choices.randi_range(1, static_cast<std::int64_t>(
                                                 std::min<std::size_t>(stocks, 5))))
                           : 1;
  post->select_stock_button_choices[n - 1]->pressed.emit();
  post->change_post_type_button->pressed.emit();
  switch (choices.randi_range(1, 4)) {
    case 1:
      post->change_post_type_regular_news->pressed.emit();
      break;
    case 2:
      post->change_post_type_prediction->pressed.emit();
      post->select_prediction_spinbox->set_value(post->current_price() *
                                                 choices.randf_range(0.5, 1.5));
      break;
    default:  // FAKE NEWS, the post that moves the market, half the time
      post->change_post_type_fake_news->pressed.emit();
      break;
  }
  if (choices.randi_range(1, 5) == 1) {
    post->decide_post_n_button->pressed.emit();
    news.news_coverer->pressed.emit();
    // A dropped post is not counted in `posts`.
    counts_.dropped += 1;
    return true;
  }
  // Read before the press, so the counts below need nothing more from `post`.
  const bool fake = post->post_type == qm::post_article::FAKE_NEWS;
  post->decide_post_y_button->pressed.emit();
  counts_.posts += 1;
  if (fake) counts_.fake_news += 1;
  // An open popup is cleared whatever the post's type, but counts as a refusal for fake news
  // alone.
  if (run.simple_popup.is_open()) {
    if (fake) counts_.refused += 1;
    run.simple_popup.pop_up_clear_button->pressed.emit();
  }
  return true;
}

}  // namespace autoplay
