// Node structure, paths, notification order and groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace {

using eng::Node;
using eng::SceneTree;

// Records every notification into a shared log as "<event>:<name>".
class Probe : public Node {
 public:
  // The log is borrowed, so it has to outlive the probe. The tests declare it before the tree,
  // because locals are destroyed in reverse order.
  Probe(std::string name, std::vector<std::string>* log) : Node(std::move(name)), log_(log) {}

 protected:
  void _enter_tree() override { log_->push_back("enter:" + get_name()); }
  void _ready() override { log_->push_back("ready:" + get_name()); }
  void _exit_tree() override { log_->push_back("exit:" + get_name()); }

 private:
  std::vector<std::string>* log_;
};

// Returns an owning pointer to a plain node. add_child takes that ownership over and hands back a
// raw pointer, which stays usable only while the node lives.
std::unique_ptr<Node> make(const std::string& name) {
  return std::make_unique<Node>(name);
}

TEST(NodePaths, LookupTable) {
  SceneTree tree;
  Node* main = tree.get_root()->add_child(make("Main"));
  Node* hand = main->add_child(make("Hand"));
  Node* card = hand->add_child(make("Card"));
  main->add_child(make("Deck"));

  struct Case {
    const Node* from;
    const char* path;
    const char* expect;  // path of the node found, nullptr for none
  };
  // Paths are walked one segment at a time: from Card, "../../Deck" goes up to Hand, up to Main,
  // then down to Deck. Empty segments between or after names are passed over, yet a path with no
  // names at all finds nothing.
  const Case cases[] = {
      {main, "Hand/Card", "/root/Main/Hand/Card"},
      {card, "..", "/root/Main/Hand"},
      {card, "../../Deck", "/root/Main/Deck"},
      {card, "./.", "/root/Main/Hand/Card"},
      {card, "/root/Main/Deck", "/root/Main/Deck"},
      {card, "/root", "/root"},
      {main, "Hand//Card/", "/root/Main/Hand/Card"},
      {main, "Missing", nullptr},
      {main, "", nullptr},
      {main, "/", nullptr},
      {main, "/Main", nullptr},  // an absolute path names the top node first
      {tree.get_root(), "..", nullptr},
  };
  for (const Case& c : cases) {
    Node* found = c.from->get_node(c.path);
    if (c.expect) {
      // ASSERT, not EXPECT, because the next check dereferences the result and must not run on
      // null.
      ASSERT_NE(found, nullptr) << c.path;
      EXPECT_EQ(found->get_path(), c.expect) << c.path;
    } else {
      EXPECT_EQ(found, nullptr) << c.path;
    }
  }
}

// Without a tree the topmost node acts as the root for lookups: a leading slash starts there and
// the first segment has to be its name. get_path then gives no leading slash, unlike the
// "/root/..." form inside a tree.
TEST(NodePaths, DetachedPathsStartAtTheTop) {
  Node top("Top");
  Node* a = top.add_child(make("A"));
  Node* b = a->add_child(make("B"));
  EXPECT_EQ(b->get_path(), "Top/A/B");
  EXPECT_EQ(b->get_node("/Top/A"), a);
  EXPECT_FALSE(b->is_inside_tree());
}

// A slash separates path segments, so one inside a name would make the node unreachable by path.
// It is replaced with an underscore, and an empty name falls back to "Node".
TEST(NodePaths, NamesFromDataCannotBreakPaths) {
  Node top("Top");
  Node* odd = top.add_child(make("Buy/Sell"));
  EXPECT_EQ(odd->get_name(), "Buy_Sell");
  EXPECT_EQ(top.get_node("Buy_Sell"), odd);
  odd->set_name("");
  EXPECT_EQ(odd->get_name(), "Node");
}

TEST(NodePaths, FindChildWildcardsDepthFirst) {
  Node top("Top");
  Node* a = top.add_child(make("Panel"));
  Node* deep = a->add_child(make("Card_3"));
  top.add_child(make("Card_1"));
  EXPECT_EQ(top.find_child("Card_?"), deep);  // Panel's subtree comes before Card_1
  // Passing false limits the search to direct children, so Card_3 under Panel is not considered
  // and Card_1 is found.
  EXPECT_EQ(top.find_child("Card*", false)->get_name(), "Card_1");
  EXPECT_EQ(top.find_child("*anel"), a);
  // A pattern has to match the whole name; a bare prefix is not enough.
  EXPECT_EQ(top.find_child("Card"), nullptr);
}

TEST(NodeChildren, IndexesAndMoves) {
  Node top("Top");
  Node* a = top.add_child(make("A"));
  Node* b = top.add_child(make("B"));
  Node* c = top.add_child(make("C"));
  top.move_child(c, 0);
  EXPECT_EQ(top.get_children(), (std::vector<Node*>{c, a, b}));
  // Negative indexes count from the end, so -1 puts C last and the order is A, B, C again.
  top.move_child(c, -1);
  EXPECT_EQ(c->get_index(), 2);
  EXPECT_EQ(top.get_child(-1), c);
  EXPECT_EQ(top.get_child(3), nullptr);
  // remove_child returns ownership. Keeping the result keeps A alive; dropping it would destroy
  // the node at once.
  std::unique_ptr<Node> owned = top.remove_child(a);
  EXPECT_EQ(owned->get_parent(), nullptr);
  EXPECT_EQ(top.get_children(), (std::vector<Node*>{b, c}));
}

// Entering runs parent first, ready runs children first so that a parent finds its subtree ready,
// and exiting is the exact reverse of entering.
TEST(NodeNotifications, EnterReadyExitOrder) {
  std::vector<std::string> log;
  SceneTree tree;
  // The subtree is built while detached, so nothing is logged until its top node joins the root.
  auto a = std::make_unique<Probe>("A", &log);
  auto* b = a->add_child_new<Probe>("B", &log);
  b->add_child_new<Probe>("B1", &log);
  a->add_child_new<Probe>("C", &log);
  Node* a_raw = tree.get_root()->add_child(std::move(a));
  EXPECT_EQ(log, (std::vector<std::string>{"enter:A", "enter:B", "enter:B1", "enter:C", "ready:B1",
                                           "ready:B", "ready:C", "ready:A"}));
  log.clear();
  auto back = tree.get_root()->remove_child(a_raw);
  EXPECT_EQ(log, (std::vector<std::string>{"exit:C", "exit:B1", "exit:B", "exit:A"}));
  log.clear();
  // Ready runs once per node; entering again only enters.
  tree.get_root()->add_child(std::move(back));
  EXPECT_EQ(log, (std::vector<std::string>{"enter:A", "enter:B", "enter:B1", "enter:C"}));
}

// A child added from `_ready` is entered and readied right away.
class AddsInReady : public Node {
 public:
  using Node::Node;
  // Has to be set before the node enters a tree, since _ready passes it on to the new probe.
  std::vector<std::string>* log = nullptr;

 protected:
  void _ready() override { add_child_new<Probe>("Late", log); }
};

TEST(NodeNotifications, ChildAddedInReadyIsReadied) {
  std::vector<std::string> log;
  SceneTree tree;
  auto n = std::make_unique<AddsInReady>("Host");
  n->log = &log;
  tree.get_root()->add_child(std::move(n));
  EXPECT_EQ(log, (std::vector<std::string>{"enter:Late", "ready:Late"}));
}

// Removing a sibling while the parent notifies its children is refused with a message.
class RemovesSiblingOnReady : public Node {
 public:
  using Node::Node;

 protected:
  // Child 0 is "First", a sibling that is already in place when "Second" gets its ready call.
  void _ready() override { get_parent()->remove_child(get_parent()->get_child(0)); }
};

TEST(NodeDeathTest, BusyParentRefusesChanges) {
  // The block runs in a child process, and its error output has to match the pattern. The pattern
  // also requires the message to mention call_deferred.
  EXPECT_DEATH(
      {
        SceneTree tree;
        auto host = make("Host");
        host->add_child(make("First"));
        host->add_child_new<RemovesSiblingOnReady>("Second");
        tree.get_root()->add_child(std::move(host));
      },
      "busy notifying its children.*call_deferred");
}

// A node whose exit removes it from its parent again: refused, not a second exit.
class RemovesSelfOnExit : public Node {
 public:
  using Node::Node;

 protected:
  // Runs inside the outer remove_child call, while the parent link is still set, so this asks the
  // same parent for a second removal.
  void _exit_tree() override { get_parent()->remove_child(this); }
};

TEST(NodeDeathTest, ExitCannotRemoveTheLeavingNodeAgain) {
  EXPECT_DEATH(
      {
        SceneTree tree;
        Node* n = tree.get_root()->add_child_new<RemovesSelfOnExit>("N");
        tree.get_root()->remove_child(n);
      },
      "busy notifying its children");
}

TEST(NodeDeathTest, MisuseMessages) {
  EXPECT_DEATH(
      {
        Node a("A");
        Node* b = a.add_child(make("B"));
        Node c("C");
        c.remove_child(b);
      },
      "not a child of 'C'");
  // The argument detaches B from A first, then B is offered itself as a child. Accepting that
  // would make the node its own owner.
  EXPECT_DEATH(
      {
        Node a("A");
        Node* b = a.add_child(make("B"));
        b->add_child(a.remove_child(b));
      },
      "below itself");
}

TEST(NodeDeathTest, RootCannotBeQueuedForDeletion) {
  EXPECT_DEATH(
      {
        SceneTree tree;
        tree.get_root()->queue_free();
      },
      "root of a tree can't be freed");
}

// Groups can be joined while detached; the tree's list covers only nodes inside it, in
// parent-first order. C comes first because it joined the root before A, and B follows its parent
// A.
TEST(NodeGroups, TreeOrderAndMembershipOutsideTheTree) {
  SceneTree tree;
  auto a = make("A");
  a->add_to_group("cards");
  Node* b = a->add_child(make("B"));
  b->add_to_group("cards");
  Node* c = tree.get_root()->add_child(make("C"));
  c->add_to_group("cards");
  EXPECT_FALSE(tree.has_group("x"));
  Node* a_raw = tree.get_root()->add_child(std::move(a));
  // Tree order, not the order they joined.
  EXPECT_EQ(tree.get_nodes_in_group("cards"), (std::vector<Node*>{c, a_raw, b}));
  tree.get_root()->move_child(c, -1);
  EXPECT_EQ(tree.get_nodes_in_group("cards"), (std::vector<Node*>{a_raw, b, c}));
  auto out = tree.get_root()->remove_child(a_raw);
  EXPECT_EQ(tree.get_nodes_in_group("cards"), (std::vector<Node*>{c}));
  EXPECT_TRUE(out->is_in_group("cards"));  // kept while outside
  c->remove_from_group("cards");
  // A and B are still members but outside the tree, so with C gone the tree no longer has the
  // group.
  EXPECT_FALSE(tree.has_group("cards"));
}

// B is a member when the call starts, but A's callback discards the pointer returned by
// remove_child and so destroys B. The walk has to notice this before it reaches B, or it would
// call into freed memory.
TEST(NodeGroups, CallGroupSkipsNodesFreedMeanwhile) {
  SceneTree tree;
  Node* a = tree.get_root()->add_child(make("A"));
  Node* b = tree.get_root()->add_child(make("B"));
  a->add_to_group("g");
  b->add_to_group("g");
  std::vector<std::string> called;
  tree.call_group("g", [&](Node& n) {
    called.push_back(n.get_name());
    if (n.get_name() == "A") tree.get_root()->remove_child(b);  // destroyed right here
  });
  EXPECT_EQ(called, (std::vector<std::string>{"A"}));
}

}  // namespace
