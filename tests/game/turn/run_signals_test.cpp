/*
 * Checks the named signals of a run: looking them up by name, sending the ones that belong to a
 * card's types, picking the one for a weekday, and subscribing listeners by signal name and
 * handler name. A name leads to the same signal object that a member such as card_triggered
 * exposes, so the tests subscribe through the string and emit through the member. Each test builds
 * its own RunSignals, so no connection carries over.
 */
#include "game/turn/run_signals.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/io/log_capture.h"

namespace {

using qm::RunSignals;

TEST(RunSignals, EveryNameFindsItsOwnSignal) {
  RunSignals s;
  std::set<RunSignals::Sig*> seen;
  for (std::string_view name : RunSignals::names()) {
    RunSignals::Sig* sig = s.find(name);
    ASSERT_NE(sig, nullptr) << name;
    // A set of addresses catches two names wired to one signal, because the second insert then
    // reports false.
    EXPECT_TRUE(seen.insert(sig).second) << name << " shares a signal";
  }
  // Declared although play never sends them: listeners subscribe by name.
  for (const char* name : {"trap_type_triggered", "pre_sell", "day_over", "all_skills_triggered",
                           "system_type_triggered", "tuto_next_pressed", "obj_finished"})
    EXPECT_NE(s.find(name), nullptr) << name;
  EXPECT_EQ(s.find("no_such_signal"), nullptr);
  EXPECT_EQ(seen.size(), 94u);
}

TEST(RunSignals, TypeSignalsFollowTheFixedOrderOncePerType) {
  struct Case {
    int card;
    std::vector<int> types;
    std::vector<std::string> sent;
  };
  // The first case lists its types as 13, 3, 2, 1, 0 yet expects bull first, so the order of
  // sending does not come from the order of the list. Types 5 and 10 send none of the signals
  // listened to here.
  for (const Case& c :
       {Case{1101, {13, 3, 2, 1, 0}, {"bull", "bear", "system", "bird", "authority"}},
        Case{1150, {8, 9}, {"monkey", "junk"}},
        Case{2132, {8, 12}, {"tool"}},  // its after-effect sends the monkey signal itself
        Case{1102, {5, 10}, {}},
        Case{1103, {4, 6, 7, 11}, {"investor", "pharma", "glitch", "ideology"}}}) {
    RunSignals s;
    std::vector<std::string> sent;
    for (const char* t : {"bull", "bear", "system", "bird", "investor", "pharma", "glitch",
                          "monkey", "junk", "ideology", "tool", "authority", "trap"})
      s.find(std::string(t) + "_type_triggered")->connect([&sent, t] { sent.emplace_back(t); });
    s.emit_type_signals(c.card, c.types);
    EXPECT_EQ(sent, c.sent) << "card " << c.card;
  }
}

TEST(RunSignals, WeekdaySignalByDay) {
  RunSignals s;
  struct Case {
    int day;
    RunSignals::Sig* sig;
  };
  // The week has five days, so day 6 is a Monday again and day 29 gives (29 - 1) % 5 = 3, the
  // fourth day, Thursday.
  for (Case c :
       {Case{1, &s.monday_started}, Case{2, &s.tuesday_started}, Case{3, &s.wednesday_started},
        Case{4, &s.thursday_started}, Case{5, &s.friday_started}, Case{6, &s.monday_started},
        Case{10, &s.friday_started}, Case{29, &s.thursday_started}})
    EXPECT_EQ(&s.weekday_signal(c.day), c.sig) << "day " << c.day;
}

TEST(RunSignals, NamedSubscriptionsKeepOneConnectionPerHandler) {
  RunSignals s;
  int calls = 0;
  eng::Node listener("passive");
  EXPECT_TRUE(s.connect_named("card_triggered", &listener, "on_card", [&] { ++calls; }));
  EXPECT_FALSE(s.connect_named("card_triggered", &listener, "on_card", [&] { ++calls; }))
      << "a second connect of the same handler is refused";
  // The handler name is part of the subscription's identity: the same node may listen twice to one
  // signal under two names. The emit then adds 1 + 10 = 11; had the refused connect counted, it
  // would be 12.
  EXPECT_TRUE(s.connect_named("card_triggered", &listener, "on_card_2", [&] { calls += 10; }));
  s.card_triggered.emit();
  EXPECT_EQ(calls, 11);

  EXPECT_TRUE(s.disconnect_named("card_triggered", &listener, "on_card"));
  EXPECT_FALSE(s.disconnect_named("card_triggered", &listener, "on_card"));
  EXPECT_FALSE(s.disconnect_named("combo_triggered", &listener, "never"));
  // Only on_card_2 is left, so the total goes from 11 to 21.
  s.card_triggered.emit();
  EXPECT_EQ(calls, 21);
  EXPECT_TRUE(s.connect_named("card_triggered", &listener, "on_card", [&] { ++calls; }))
      << "connectable again once removed";

  eng::LogCapture log;
  EXPECT_FALSE(s.connect_named("cards_triggered", &listener, "on_card", [] {}));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warn, "cards_triggered"));
}

TEST(RunSignals, AFreedListenersSubscriptionsEnd) {
  RunSignals s;
  int calls = 0;
  {
    eng::Node listener("passive");
    s.connect_named("bar_genned", &listener, "on_bar", [&] { ++calls; });
    EXPECT_TRUE(s.is_connected_named("bar_genned", &listener, "on_bar"));
  }
  s.bar_genned.emit();
  EXPECT_EQ(calls, 0);
  // The new node may occupy the address of the freed one and uses the same handler name, so a
  // record left behind by the old listener could make this connect look like a duplicate and be
  // refused.
  eng::Node next("passive");
  EXPECT_TRUE(s.connect_named("bar_genned", &next, "on_bar", [&] { ++calls; }));
  s.bar_genned.emit();
  EXPECT_EQ(calls, 1);
}

}  // namespace
