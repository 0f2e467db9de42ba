// Engine core hot paths: signal emission and one frame of a busy scene tree.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/core/timer.h"
#include "engine/core/tween.h"

namespace {

void BM_SignalEmit100Listeners(benchmark::State& state) {
  eng::Signal<int> signal;
  // The vector keeps the listeners alive for the whole run, since every connection is made in the
  // name of its node.
  std::vector<std::unique_ptr<eng::Node>> owners;
  long long sum = 0;
  for (int i = 0; i < 100; ++i) {
    owners.push_back(std::make_unique<eng::Node>("Listener"));
    signal.connect(owners.back().get(), [&sum](int v) { sum += v; });
  }
  for (auto _ : state) {
    signal.emit(1);
    benchmark::DoNotOptimize(sum);
  }
  // One emit reaches 100 listeners, so the reported rate is per listener call, not per emit.
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SignalEmit100Listeners);

// A node that does a little work each frame, like a control updating itself.
class Worker : public eng::Node {
 public:
  using eng::Node::Node;
  // Public because the tweens below write to it through its address, on top of what `_process`
  // adds.
  double acc = 0.0;

 protected:
  void _process(double dt) override { acc += dt; }
};

void BM_AdvanceTree1000Nodes100Timers100Tweens(benchmark::State& state) {
  eng::SceneTree tree;
  // 10 panels of 10 rows of 9 leaves, plus their parents: 1000 nodes below the root.
  int made = 0;
  std::vector<Worker*> leaves;
  while (made < 1000) {
    auto* panel = tree.get_root()->add_child_new<Worker>("Panel");
    ++made;
    // A full panel adds 91 nodes: itself, 10 rows and 80 leaves. Ten panels make 910, and the
    // `made < 1000` checks cut the eleventh off after 90, which leaves 879 leaves to index below.
    for (int r = 0; r < 10 && made < 1000; ++r) {
      auto* row = panel->add_child_new<Worker>("Row");
      ++made;
      for (int l = 0; l < 8 && made < 1000; ++l) {
        leaves.push_back(row->add_child_new<Worker>("Leaf"));
        ++made;
      }
    }
  }
  int fired = 0;
  for (int i = 0; i < 100; ++i) {
    auto* t = leaves[static_cast<std::size_t>(i)]->add_child_new<eng::Timer>();
    // Waits run from 0.05 s to 1.04 s, which spreads the timeouts over different frames.
    t->set_wait_time(0.05 + 0.01 * i);
    t->timeout.connect(t, [&fired] { ++fired; });
    t->start();
  }
  for (int i = 0; i < 100; ++i) {
    // Every third leaf up to index 297 gets a tween. The timers sit on leaves 0 to 99, so 34
    // leaves carry both.
    Worker* w = leaves[static_cast<std::size_t>(i * 3)];
    auto tw = w->create_tween();
    tw->set_loops(0);
    tw->tween_property(w, &w->acc, 1.0, 0.5).set_trans(eng::Tween::TRANS_EXPO);
    tw->tween_property(w, &w->acc, 0.0, 0.5);
  }
  for (auto _ : state) {
    // The step is a fixed 1/60 s of simulated time, so the work done per iteration does not depend
    // on the machine's speed.
    tree.advance(1.0 / 60.0);
    benchmark::DoNotOptimize(fired);
  }
}
BENCHMARK(BM_AdvanceTree1000Nodes100Timers100Tweens);

}  // namespace
