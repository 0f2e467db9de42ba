#pragma once
// Discard chains: effects that discard several cards one after another with short waits
// (the discard hook of COMMUNISM, pill 10) run one at a time. A chain takes the run's
// action lock at once (no pill, no trade, no hand mode meanwhile), waits while another
// card or pill is discarding, then marks itself as the one discarding; at its end it
// lets the lock go, clears the mark and announces `discarding_finished`, which starts
// the next chain that waits. The lock counts its holders, so a chain waiting its turn
// keeps the controls locked across the end of the one before it.

#include "engine/core/signal.h"
#include "engine/core/task.h"

namespace eng {
class Node;
}

namespace qm {

class CardRun;

class DiscardChain {
 public:
  DiscardChain(CardRun& run, eng::Signal<>& discarding_finished)
      : run_(run), discarding_finished_(discarding_finished) {}

  // Awaited by a chain before its first discard; `holder` is its card or pill.
  eng::Task begin(const eng::Node* owner, const void* holder);
  // The chain of `holder` is done. A holder that is not the one discarding only lets
  // go of the lock it took.
  void end(const void* holder);

  // The card or pill whose chain runs now, or null.
  const void* is_currently_discarding() const { return current_; }

 private:
  CardRun& run_;
  eng::Signal<>& discarding_finished_;
  const void* current_ = nullptr;
};

}  // namespace qm
