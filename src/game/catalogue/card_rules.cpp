// The rules every card shares: activity, position signals, colour and the condition
// marker. They read a card instance and the run screen's view of the queue, and write
// only the instance's colour and picture.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/io/log.h"
#include "game/catalogue/item_dic.h"

namespace qm {
namespace {

constexpr const char* GREEN = "GREEN";
constexpr const char* RED = "RED";
constexpr const char* BLACK = "BLACK";
// The largest size_t, so it can never be a real index, but it misleads bare arithmetic: adding 1
// wraps to 0, which equals the size of an empty queue, and it passes any "position >= 3" test. Ask
// queued() before using the position.
constexpr std::size_t NOT_QUEUED = std::numeric_limits<std::size_t>::max();

constexpr int FILLER_ID = 1000;
constexpr int POLICE_ID = 2104;

// Cards whose colour is not the one of their series.
const char* fixed_colour(long long n) {
  switch (n) {
    case 1000:
      return BLACK;
    case 1106:
    case 1120:
    case 1126:
    case 1140:
      return RED;
    case 2104:
    case 2109:
    case 2124:
    case 2127:
    case 2140:
      return GREEN;
    default:
      return nullptr;
  }
}

const char* colour_of(long long n) {
  if (const char* c = fixed_colour(n)) {
    return c;
  }
  // 1001 to 1999 is green and 2000 upwards red; 1000 itself never gets here, being in the fixed
  // list. Below that, ids up to 199 are green and 200 to 999 red, so 111 is green and 211 red.
  if (n > 1000) {
    return n <= 1999 ? GREEN : RED;
  }
  return n <= 199 ? GREEN : RED;
}

std::string icon(const char* stem) {
  return std::string("Graphics/UI/remakeskillicons/") + stem + ".png";
}

// Where the card stands among the queue's cards, and its neighbours there.
struct Place {
  std::size_t position = NOT_QUEUED;
  const CardInstance* previous = nullptr;
  const CardInstance* next = nullptr;

  bool queued() const { return position != NOT_QUEUED; }
  // One matching side is enough. Both pointers are null for a card outside the queue or alone in
  // it, so the answer is then false.
  bool neighbour_has_type(long long type) const {
    return (previous && previous->has_type(type)) || (next && next->has_type(type));
  }
};

Place place_of(const CardRulesRun& run, const CardInstance& card) {
  Place p;
  for (std::size_t i = 0; i < run.queue.size(); ++i) {
    // Compared by address, not by card id, so two instances of the same card each find their own
    // place. A copy of a queued instance counts as not queued.
    if (run.queue[i] == &card) {
      p.position = i;
      p.previous = i > 0 ? run.queue[i - 1] : nullptr;
      p.next = i + 1 < run.queue.size() ? run.queue[i + 1] : nullptr;
      break;
    }
  }
  return p;
}

void emit(eng::Signal<>* signal) {
  if (signal) {
    signal->emit();
  }
}

// The cross-day tag: the card triggered on the day before this one.
bool triggered_yesterday(const CardRulesRun& run, const CardInstance& card) {
  if (!card.tags.is_object()) {
    return false;
  }
  auto it = card.tags.find("last_trigger_day");
  // The number test comes first because get<double>() throws on a tag of another type. On day 5
  // only a tag of 4 passes.
  return it != card.tags.end() && it->is_number() && it->get<double>() == run.today_rework_day - 1;
}

}  // namespace

bool ItemDic::is_mybutton_active(const CardInstance& mybutton) const {
  return !mybutton.remove_queued && !mybutton.deactivate && !mybutton.long_deactivate;
}

// One card can send several signals: alone in the queue it sends first and last, and as the second
// of two it sends second and last. The place is worked out before any signal goes out, so a
// handler does not shift the position used by the later tests.
void ItemDic::check_signal(const CardRulesRun& mainscreen, const CardInstance& mybutton) const {
  if (!is_mybutton_active(mybutton)) {
    return;
  }
  const Place p = place_of(mainscreen, mybutton);
  if (p.queued()) {
    // A card alone in the queue is both the first and the last.
    if (p.position == 0) {
      emit(mainscreen.pre_first_card_trigger);
    }
    if (p.position == 1) {
      emit(mainscreen.pre_second_card_trigger);
    }
    if (p.position + 1 == mainscreen.queue.size()) {
      emit(mainscreen.pre_last_card_trigger);
    }
  }
  // Outside the queue test, so this signal goes out for an active card even when it is not queued.
  if (mybutton.myindex == POLICE_ID) {
    emit(mainscreen.pre_card_the_police_trigger);
  }
}

std::string ItemDic::check_skill_color(int card_id) const {
  return colour_of(card_id);
}

std::string ItemDic::check_skill_color(std::string_view card_id) const {
  long long n = 0;
  // The whole text must be one number that fits: "1104" passes, while an empty text, "1104x", a
  // leading space or an overflow ends in the warning.
  const auto [end, ec] = std::from_chars(card_id.data(), card_id.data() + card_id.size(), n);
  if (ec != std::errc() || end != card_id.data() + card_id.size()) {
    eng::log_warn("ItemDic: \"" + std::string(card_id) + "\" is no card id; its colour is BLACK");
    return BLACK;
  }
  return colour_of(n);
}

void ItemDic::set_skill_color(CardInstance& mybutton) const {
  if (!mybutton.has_card()) {
    return;
  }
  // Set on every call before the stack is looked at, which is how a card regains its own colour
  // when its stack comes back. 2103 turns green at stack 1 and is red again at 0.
  mybutton.mycolor = colour_of(mybutton.myindex);
  // SURFER, BOTTOM FISHER and SCALE IN start on one side of 0 and change colour and
  // picture once their stack crosses it; on their own side they show their record.
  struct Flip {
    int id;
    bool flipped;
    const char* colour;
    const char* stem;
  };
  const Flip flips[] = {
      {2110, mybutton.stack > 0, GREEN, "scale_in_pos"},
      {2103, mybutton.stack > 0, GREEN, "bottom_fisher_green"},
      {1104, mybutton.stack < 0, RED, "surfer_nega"},
  };
  for (const Flip& f : flips) {
    if (mybutton.myindex != f.id) {
      continue;
    }
    if (f.flipped) {
      mybutton.mycolor = f.colour;
      mybutton.thumbnail = icon(f.stem);
    } else if (const CardRecord* r = find_item(f.id)) {
      mybutton.thumbnail = r->thumbnail;
    }
  }
}

// Only reads, so it can be asked at any time. The place is found once for all cases; neighbour
// rules need no queued() test because an unqueued card has no neighbours.
bool ItemDic::check_condition(const CardRulesRun& mainscreen, const CardInstance& mybutton) const {
  if (!mybutton.has_card()) {
    return false;
  }
  const Place p = place_of(mainscreen, mybutton);
  const double price = mainscreen.current_price;
  const double tokens = mainscreen.tokens;
  switch (mybutton.myindex) {
    case 111:
      return p.neighbour_has_type(0);
    case 211:
      return p.neighbour_has_type(1);
    case 1104:
      return price > 100;
    case 2103:
      return price < 100;
    case 2104:
      return p.neighbour_has_type(4);
    case 1110:
      return p.queued() && p.position <= 2;
    case 1106:
      return price < 10;
    case 1108:
      return p.queued() && p.position == 0;
    case 2107:
      return p.queued() && p.position + 1 == mainscreen.queue.size();
    case 2109:
      return p.queued() && p.position >= 3;
    case 2110:
    case 2111:
      return p.neighbour_has_type(2);
    case 1114:
    case 2132:
    case 2115:
      return p.neighbour_has_type(8);
    case 1119:
    case 2118:
      return tokens >= 10;
    case 1121:
      return p.neighbour_has_type(3);
    case 1133:
    case 2133:
    case 1137:
      // The limit is raised to at least 0 before the cast, since a negative int would become a
      // huge size_t. The test is for equality: with a limit of 2, two pills pass and three do not.
      return mainscreen.owned_pills == static_cast<std::size_t>(std::max(mainscreen.max_pill, 0));
    case 2134:
    case 1135:
      return p.neighbour_has_type(6);
    case 1144:
      return p.next && p.next->has_type(12);
    case 1147: {
      if (!p.queued()) {
        return false;
      }
      // Only the cards ahead count, so the first card passes with nothing to check. It reads the
      // colour stored in each instance, including a flip made by set_skill_color(), not the colour
      // its id would give.
      for (std::size_t i = 0; i < p.position; ++i) {
        if (mainscreen.queue[i]->mycolor != RED) {
          return false;
        }
      }
      return true;
    }
    case 1148:
    case 2148:
    case 1152:
    case 1166:
    case 1168:
      return triggered_yesterday(mainscreen, mybutton);
    case 2149:
      return (p.previous && p.previous->is_locked) || (p.next && p.next->is_locked);
    case 1158:
      return price < 100;
    case 2156:
      return price > 10;
    case 1159:
      // Positions count from 0 and the stack from 1, so stack 3 matches the third card. Comparing
      // as doubles keeps a stack of 0 at -1, which matches nothing, where an unsigned value would
      // wrap.
      return p.queued() && static_cast<double>(p.position) == mybutton.stack - 1;
    case 2157: {
      if (!mybutton.has_type(2)) {
        return false;
      }
      // The card itself must have the type but need not be queued; an empty queue then passes.
      for (const CardInstance* c : mainscreen.queue) {
        if (!c->has_type(2)) {
          return false;
        }
      }
      return true;
    }
    case 1160: {
      for (const CardInstance* c : mainscreen.queue) {
        if (c->myindex == FILLER_ID) {
          return false;
        }
      }
      return true;
    }
    case 2159:
      return tokens <= 10;
    case 1164:
      // True one step before a multiple of ten: stack 9 gives 10 and passes, as does 19, while 10
      // gives 11 and fails. A stack of -1 gives 0 and passes too.
      return std::fmod(std::trunc(mybutton.stack + 1), 10.0) == 0;
    case 2164:
      return mybutton.stack >= 10;
    default:
      return false;
  }
}

}  // namespace qm
