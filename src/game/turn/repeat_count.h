#pragma once
// `remaining_repeat_count` of a card, the triggers still due this day: a whole number
// whose every assignment passes the card's upgrade tags (PANIC keeps it at 0, PARROT
// adds its bonus once a day when it reaches 3 or more), wherever it is written.

#include "game/catalogue/upgrade_tags.h"

namespace qm {

class RepeatCount {
 public:
  explicit RepeatCount(const upgrade_tags::Json& tags) : tags_(&tags) {}
  RepeatCount(const RepeatCount&) = delete;
  RepeatCount& operator=(const RepeatCount& other) { return *this = other.value_; }
  RepeatCount& operator=(int value) {
    value_ = upgrade_tags::allowed_repeat_count(*tags_, value, bonus_given_);
    return *this;
  }
  RepeatCount& operator+=(int n) { return *this = value_ + n; }
  RepeatCount& operator-=(int n) { return *this = value_ - n; }
  operator int() const { return value_; }
  // A new day, or a new card in the slot: PARROT's bonus may come again.
  void new_day() { bonus_given_ = false; }

 private:
  const upgrade_tags::Json* tags_;
  int value_ = 0;
  bool bonus_given_ = false;
};

}  // namespace qm
