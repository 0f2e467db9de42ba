#include "game/core/discard_chain.h"

#include "game/effects/card_run.h"

namespace qm {

eng::Task DiscardChain::begin(const eng::Node* owner, const void* holder) {
  run_.lock_actions();
  // Every waiting chain wakes on an end; the first to resume takes the turn and the
  // others wait again.
  while (current_ != nullptr && current_ != holder) co_await eng::next(discarding_finished_, owner);
  current_ = holder;
}

void DiscardChain::end(const void* holder) {
  run_.unlock_actions();
  if (current_ != holder) return;
  current_ = nullptr;
  discarding_finished_.emit();
}

}  // namespace qm
