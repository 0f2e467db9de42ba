/*
 * Strips the held perks copy by copy and pays tokens for each copy gone, either spread over time
 * as a task or in one pass. Both ways work from a list taken at the start and share strip_one,
 * which checks that a button still holds the perk it was listed with.
 */
#include "game/passives/annihilate.h"

#include <utility>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/task.h"
#include "game/core/click_blocker.h"
#include "game/core/main_screen.h"
#include "game/core/services.h"
#include "game/passives/my_passive_button.h"
#include "game/passives/passive_idioms.h"

namespace qm {
namespace {

constexpr int FIRST_KEPT_ID = 10000;

struct Held {
  MyPassiveButton* button;
  int id;
};

std::vector<Held> snapshot(const MainScreen& run) {
  std::vector<Held> held;
  for (MyPassiveButton* b : run.all_passive_buttons) held.push_back({b, b->myindex});
  return held;
}

// One copy of `h` goes; false when the button holds that perk no more (another
// sequence took it, or it left by itself).
bool strip_one(MainScreen& run, const Held& h, const MyPassiveButton& own) {
  MyPassiveButton& b = *h.button;
  if (!b.has_passive() || b.myindex != h.id) return false;
  // Spare copies pay on ANNIHILATE's own button too; only its last copy is refused below, so 3
  // copies of it pay 60 tokens.
  if (b.perk_count > 1) {
    b.set_perk_count(b.perk_count - 1);
    gain_tokens(run, ANNIHILATE_TOKENS_PER_COPY);
    return true;
  }
  if (&b == &own) return false;
  audio().play_sound("click");
  remove_self(run, b);
  gain_tokens(run, ANNIHILATE_TOKENS_PER_COPY);
  return true;
}

bool strippable(const Held& h) {
  return h.id != MyPassiveButton::NO_PASSIVE && h.id < FIRST_KEPT_ID;
}

// `held` is taken by value so that the list lives on in the coroutine after start_annihilate has
// returned.
eng::Task annihilate_task(MainScreen& run, MyPassiveButton& own, std::vector<Held> held) {
  ClickBlocker& blocker = ClickBlocker::of(run);
  blocker.hold();
  for (const Held& h : held) {
    if (!strippable(h)) continue;
    const int copies = static_cast<int>(h.button->perk_count);
    for (int i = 0; i < copies; ++i) {
      // The wait below lets other code change the button, so the perk is checked before the bounce
      // and again in strip_one.
      if (!h.button->has_passive() || h.button->myindex != h.id) break;
      h.button->bounce();
      co_await eng::wait_real(&run, ANNIHILATE_STEP_REAL_S);
      if (!strip_one(run, h, own)) break;
    }
  }
  blocker.release();
}

}  // namespace

void start_annihilate(MainScreen& run, MyPassiveButton& own) {
  std::vector<Held> held = snapshot(run);
  if (run.get_tree()) {
    eng::start(&run, annihilate_task(run, own, std::move(held)));
    return;
  }
  for (const Held& h : held) {
    if (!strippable(h)) continue;
    const int copies = static_cast<int>(h.button->perk_count);
    for (int i = 0; i < copies; ++i)
      if (!strip_one(run, h, own)) break;
  }
}

}  // namespace qm
