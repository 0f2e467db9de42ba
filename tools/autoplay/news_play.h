// The autoplay's news channel: on the first day, while the start history is still
// being revealed and a fake news post has candles to bend, the player opens the
// channel through the news button, starts a post about one of the run's stocks, picks
// its type (and, for a prediction, a price), and publishes it, or now and then drops it
// and closes the channel. A pop-up the post raises is cleared.
#pragma once

namespace eng {
class Rng;
}
namespace qm {
class MainScreen;
}

namespace autoplay {

struct NewsCounts {
  int posts = 0;      // published
  int fake_news = 0;  // of them, FAKE NEWS
  int refused = 0;    // fake news that could not move the market
  int dropped = 0;    // posts cancelled

  NewsCounts& operator+=(const NewsCounts& o);
};

class NewsPlay {
 public:
  // Once a run; true when the channel was used.
  bool step(qm::MainScreen& run, eng::Rng& choices);
  const NewsCounts& counts() const { return counts_; }

 private:
  bool done_ = false;
  NewsCounts counts_;
};

}  // namespace autoplay
