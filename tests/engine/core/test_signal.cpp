// Signals: call order, owner-bound connections (also freed mid-emission), changes
// during an emission, one-shot connections.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace {

using eng::Node;
using eng::Signal;

TEST(Signal, CallsInConnectionOrderWithArguments) {
  Signal<int, std::string> s;
  std::vector<std::string> log;
  s.connect([&](int n, std::string t) { log.push_back("a" + std::to_string(n) + t); });
  s.connect([&] { log.push_back("b"); });  // arguments may be ignored
  s.connect([&](int n, const std::string&) { log.push_back("c" + std::to_string(n)); });
  s.emit(7, "x");
  EXPECT_EQ(log, (std::vector<std::string>{"a7x", "b", "c7"}));
  EXPECT_EQ(s.connection_count(), 3u);
}

TEST(Signal, FreedOwnerIsNeverCalled) {
  Signal<> s;
  int calls = 0;
  auto owner = std::make_unique<Node>("Owner");
  eng::ConnectionId id = s.connect(owner.get(), [&] { ++calls; });
  s.emit();
  owner.reset();
  // A new node may reuse the address: the old connection must not match it.
  auto other = std::make_unique<Node>("Other");
  s.emit();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(s.is_connected(id));
  EXPECT_FALSE(s.disconnect(id));
  EXPECT_EQ(s.connection_count(), 0u);
}

TEST(Signal, OwnerFreedMidEmissionIsSkipped) {
  Signal<> s;
  std::vector<std::string> log;
  auto later = std::make_unique<Node>("Later");
  s.connect([&] {
    log.push_back("first");
    later.reset();
  });
  s.connect(later.get(), [&] { log.push_back("later"); });
  s.connect([&] { log.push_back("last"); });
  s.emit();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
}

TEST(Signal, ConnectAndDisconnectDuringEmission) {
  Signal<> s;
  std::vector<std::string> log;
  eng::ConnectionId second = 0, self = 0;
  s.connect([&] {
    log.push_back("1");
    s.disconnect(second);  // not yet called this time: skipped
    s.connect([&] { log.push_back("new"); });
  });
  second = s.connect([&] { log.push_back("2"); });
  self = s.connect([&] {
    log.push_back("3");
    s.disconnect(self);  // the running callback itself
  });
  s.emit();
  EXPECT_EQ(log, (std::vector<std::string>{"1", "3"}));
  log.clear();
  s.emit();  // the connection made during the first emission is called from now on
  EXPECT_EQ(log, (std::vector<std::string>{"1", "new"}));
}

TEST(Signal, OneShotRunsOnceEvenWhenReemittedFromItself) {
  Signal<int> s;
  std::vector<int> got;
  s.connect(
      [&](int v) {
        got.push_back(v);
        if (v == 1) s.emit(2);  // nested emission must not call it again
      },
      eng::CONNECT_ONE_SHOT);
  s.emit(1);
  s.emit(3);
  EXPECT_EQ(got, (std::vector<int>{1}));
  EXPECT_EQ(s.connection_count(), 0u);
}

TEST(Signal, DisconnectAllOfOwner) {
  Signal<> s;
  Node a("A"), b("B");
  int calls = 0;
  s.connect(&a, [&] { calls += 1; });
  s.connect(&b, [&] { calls += 10; });
  s.connect(&a, [&] { calls += 100; });
  s.disconnect_all_of(&a);
  s.emit();
  EXPECT_EQ(calls, 10);
}

// The object holding the signal may be destroyed by one of its listeners.
TEST(Signal, HolderDestroyedDuringEmission) {
  struct Holder {
    Signal<> changed;
  };
  auto holder = std::make_unique<Holder>();
  int after = 0;
  holder->changed.connect([&] { holder.reset(); });
  holder->changed.connect([&] { ++after; });
  holder->changed.emit();
  EXPECT_EQ(holder, nullptr);
  EXPECT_EQ(after, 0);
}

// The first connection is kept apart from the others: removals, the pruning of freed
// owners before the list grows and a list emptied and filled again keep the order.
TEST(Signal, OrderSurvivesRemovalsPruningAndRefilling) {
  Signal<> s;
  std::string log;
  auto emit = [&] {
    log.clear();
    s.emit();
    return log;
  };
  auto gone = std::make_unique<Node>("Gone");
  s.connect(gone.get(), [&] { log += "a"; });
  const eng::ConnectionId b = s.connect([&] { log += "b"; });
  s.connect([&] { log += "c"; });
  gone.reset();
  s.connect([&] { log += "d"; });  // the list is full: the freed owner's slot goes first
  EXPECT_EQ(emit(), "bcd");
  EXPECT_TRUE(s.disconnect(b));  // the first slot, with others behind it
  EXPECT_EQ(emit(), "cd");
  s.connect([&] {
    log += "e";
    s.disconnect_all();  // everything, the running callback and those after it
    s.connect([&] { log += "f"; });
  });
  s.connect([&] { log += "x"; });
  EXPECT_EQ(emit(), "cde");
  EXPECT_EQ(emit(), "f");
  EXPECT_EQ(s.connection_count(), 1u);
}

}  // namespace
