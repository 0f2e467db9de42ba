/*
 * Finds a card's functions by id and runs the one asked for. Actions go through one dispatcher,
 * whose required flag decides whether an absent function is reported or passed over; the text has
 * its own path because it returns a string. Records have to be registered before a call can reach
 * them. The hook prefixes serve both the warnings and the parsing of full names, so the two always
 * agree.
 */
#include "game/catalogue/card_effects.h"

#include <algorithm>
#include <charconv>

#include "engine/io/log.h"

namespace qm {
namespace {

// A hook missing from this list could not be found by name. The order does not affect the result,
// since no prefix with its underscore begins another.
constexpr CardHook ALL_HOOKS[] = {CardHook::active_item, CardHook::on_visible_trigger,
                                  CardHook::setup_desc,  CardHook::setup_on_draw,
                                  CardHook::on_discard,  CardHook::on_delete,
                                  CardHook::on_day_end,  CardHook::on_lock};

// Gives a pointer to the member itself, so no function object is copied; it is valid only while
// the record is. The text hook has a different type and yields nullptr.
const CardFunctions::Action* action_of(const CardFunctions& f, CardHook hook) {
  switch (hook) {
    case CardHook::active_item:
      return &f.active_item;
    case CardHook::on_visible_trigger:
      return &f.on_visible_trigger;
    case CardHook::setup_on_draw:
      return &f.setup_on_draw;
    case CardHook::on_discard:
      return &f.on_discard;
    case CardHook::on_delete:
      return &f.on_delete;
    case CardHook::on_day_end:
      return &f.on_day_end;
    case CardHook::on_lock:
      return &f.on_lock;
    case CardHook::setup_desc:
      break;
  }
  return nullptr;
}

}  // namespace

bool CardFunctions::has(CardHook hook) const {
  if (hook == CardHook::setup_desc) {
    return static_cast<bool>(setup_desc);
  }
  const Action* a = action_of(*this, hook);
  // A function can be absent in two ways: no action member for the hook, or a member holding an
  // empty function object.
  return a && static_cast<bool>(*a);
}

std::string_view CardEffects::prefix(CardHook hook) {
  switch (hook) {
    case CardHook::active_item:
      return "active_item";
    case CardHook::on_visible_trigger:
      return "on_visible_trigger";
    case CardHook::setup_desc:
      return "setup_desc";
    case CardHook::setup_on_draw:
      return "setup_on_draw";
    case CardHook::on_discard:
      return "on_discard";
    case CardHook::on_delete:
      return "on_delete";
    case CardHook::on_day_end:
      return "on_day_end";
    case CardHook::on_lock:
      return "on_lock";
  }
  return "";
}

// The outputs are written only once every test has passed, so on false the caller's hook and
// card_id are unchanged.
bool CardEffects::parse_function_name(std::string_view name, CardHook& hook, int& card_id) {
  for (CardHook h : ALL_HOOKS) {
    const std::string_view p = prefix(h);
    // The length test must come first, as it keeps name[p.size()] in range. It also demands at
    // least one digit: "on_lock_" has 8 characters, not more than 7 + 1, and is rejected.
    if (name.size() <= p.size() + 1 || name.substr(0, p.size()) != p || name[p.size()] != '_') {
      continue;
    }
    const std::string_view digits = name.substr(p.size() + 1);
    // from_chars would accept a minus sign, so "on_lock_-5" has to be turned away here.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    int id = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // Catches ids too large for an int, such as "on_lock_99999999999". Leading zeros do pass:
    // "on_lock_007" gives 7.
    if (ec != std::errc() || end != digits.data() + digits.size()) {
      continue;
    }
    hook = h;
    card_id = id;
    return true;
  }
  return false;
}

bool CardEffects::register_card(int card_id, CardFunctions functions) {
  // emplace leaves an existing entry alone and reports false in second, which is how a duplicate
  // is noticed without a separate lookup.
  if (!cards_.emplace(card_id, std::move(functions)).second) {
    eng::log_warn("card effects: card " + std::to_string(card_id) +
                  " is registered twice; the first record is kept");
    return false;
  }
  return true;
}

void CardEffects::clear() {
  cards_.clear();
  // Forgetting the logged pairs lets a missing function be logged again after a new registration.
  reported_.clear();
}

// The pointer leads into the map. Later registrations do not move the element, but clear() ends
// its life.
const CardFunctions* CardEffects::find(int card_id) const {
  auto it = cards_.find(card_id);
  return it == cards_.end() ? nullptr : &it->second;
}

bool CardEffects::has_function(int card_id, CardHook hook) const {
  const CardFunctions* f = find(card_id);
  return f && f->has(hook);
}

bool CardEffects::has_function(std::string_view name) const {
  CardHook hook{};
  int id = 0;
  // The second lookup runs only after a successful parse, so the placeholder hook and id are never
  // looked up.
  return parse_function_name(name, hook, id) && has_function(id, hook);
}

std::vector<int> CardEffects::registered_ids() const {
  std::vector<int> ids;
  ids.reserve(cards_.size());
  for (const auto& [id, f] : cards_) {
    ids.push_back(id);
  }
  // The map has no defined order; sorting makes the result repeatable.
  std::sort(ids.begin(), ids.end());
  return ids;
}

void CardEffects::report_missing(CardHook hook, int card_id) const {
  // Counted and named before the once-only test, so repeated calls still show in both values.
  ++missing_calls_;
  last_missing_ = std::string(prefix(hook)) + "_" + std::to_string(card_id);
  // The key pairs hook and card, so a card lacking both its move and its text is logged once for
  // each.
  if (!reported_.emplace(static_cast<int>(hook), card_id).second) {
    return;
  }
  eng::log_warn("card effects: card " + std::to_string(card_id) + " has no " +
                std::string(prefix(hook)) + "_" + std::to_string(card_id) + "; nothing is done");
}

void CardEffects::call(CardHook hook, int card_id, MainScreen* mainscreen, MySkillButton* mybutton,
                       bool required) const {
  const CardFunctions* f = find(card_id);
  const CardFunctions::Action* a = f ? action_of(*f, hook) : nullptr;
  // Calling an empty std::function throws, so the object is tested as well as the pointer. An
  // unknown id and an empty function end up in the same branch.
  if (a && *a) {
    (*a)(mainscreen, mybutton);
  } else if (required) {
    report_missing(hook, card_id);
  }
}

void CardEffects::active_item(int card_id, MainScreen* mainscreen, MySkillButton* mybutton) const {
  call(CardHook::active_item, card_id, mainscreen, mybutton, true);
}

// ADAPTIVE (122) has no after-play step at all, so a missing one is simply nothing to do.
void CardEffects::on_visible_trigger(int card_id, MainScreen* mainscreen,
                                     MySkillButton* mybutton) const {
  call(CardHook::on_visible_trigger, card_id, mainscreen, mybutton, false);
}

std::string CardEffects::setup_desc(int card_id, MainScreen* mainscreen,
                                    MySkillButton* mybutton) const {
  const CardFunctions* f = find(card_id);
  if (f && f->setup_desc) {
    return f->setup_desc(mainscreen, mybutton);
  }
  // The caller gets an empty string after the report, so a card without text can still be drawn.
  report_missing(CardHook::setup_desc, card_id);
  return {};
}

void CardEffects::setup_on_draw(int card_id, MainScreen* mainscreen,
                                MySkillButton* mybutton) const {
  call(CardHook::setup_on_draw, card_id, mainscreen, mybutton, false);
}

void CardEffects::on_discard(int card_id, MainScreen* mainscreen, MySkillButton* mybutton) const {
  call(CardHook::on_discard, card_id, mainscreen, mybutton, false);
}

void CardEffects::on_delete(int card_id, MainScreen* mainscreen, MySkillButton* mybutton) const {
  call(CardHook::on_delete, card_id, mainscreen, mybutton, false);
}

void CardEffects::on_day_end(int card_id, MainScreen* mainscreen, MySkillButton* mybutton) const {
  call(CardHook::on_day_end, card_id, mainscreen, mybutton, false);
}

void CardEffects::on_lock(int card_id, MainScreen* mainscreen, MySkillButton* mybutton) const {
  call(CardHook::on_lock, card_id, mainscreen, mybutton, false);
}

}  // namespace qm
