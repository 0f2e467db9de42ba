#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"

namespace eng {

namespace {

// '*' matches any run of characters, '?' exactly one.
bool wildcard_match(std::string_view pattern, std::string_view text) {
  std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Names come from data too (card and stock names): a '/' would split a path, so it
// becomes '_' rather than stopping the game; an empty name becomes "Node". Fixed where
// it stands: every node is named, and passing the text through costs moves each time.
void make_valid_name(std::string& name) {
  if (name.empty()) {
    name = "Node";
    return;
  }
  // Looked for first: nearly every name has none, and the search is one library call.
  for (std::size_t at = name.find('/'); at != std::string::npos; at = name.find('/', at + 1))
    name[at] = '_';
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {
  make_valid_name(name_);
}

Node::~Node() {
  // Nodes normally leave their tree before they die (remove_child, queue_free, the
  // tree's own destructor); this only keeps the tree's tables clean if one did not.
  if (tree_) tree_->forget_node(this);
}

void Node::set_name(std::string name) {
  name_ = std::move(name);
  make_valid_name(name_);
}

std::string Node::get_path() const {
  std::vector<const Node*> chain;
  for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
  std::string path = tree_ ? "/" : "";
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (it != chain.rbegin()) path += '/';
    path += (*it)->name_;
  }
  return path;
}

bool Node::is_ancestor_of(const Node* node) const {
  if (!node) return false;
  for (const Node* n = node->parent_; n; n = n->parent_)
    if (n == this) return true;
  return false;
}

void Node::check_not_busy(const char* what) const {
  if (busy_ > 0)
    assert_fail("busy_ == 0",
                std::string(what) + ": '" + get_path() +
                    "' is busy notifying its children (enter, exit or ready); make this "
                    "change with SceneTree::call_deferred instead",
                __FILE__, __LINE__);
}

Node* Node::add_child(std::unique_ptr<Node> child) {
  ENG_ASSERT(child, "Node::add_child: the child is null");
  ENG_ASSERT(!child->parent_, "Node::add_child: '" + child->get_path() +
                                  "' already has a parent; remove it from there first");
  ENG_ASSERT(!child->is_ancestor_of(this) && child.get() != this,
             "Node::add_child: a node can't be added below itself");
  check_not_busy("Node::add_child");
  Node* c = child.get();
  c->parent_ = this;
  // Room for a few at once: most parents get several children, one by one.
  if (children_.capacity() == 0) children_.reserve(4);
  children_.push_back(std::move(child));
  count_walked_above(c, true);
  notify_children_changed();
  if (tree_) {
    tree_->tree_changed();
    c->propagate_enter(tree_);
    // Before this node's own ready pass, that pass will reach the child too.
    if (ready_notified_ && c->parent_ == this && c->tree_) c->propagate_ready();
  }
  return c;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
  ENG_ASSERT(child && child->parent_ == this,
             "Node::remove_child: the node is not a child of '" + get_path() + "'");
  check_not_busy("Node::remove_child");
  // A child leaving the tree takes itself out of the tree's orders.
  const bool left = child->tree_ != nullptr;
  if (left) {
    // Busy while the child leaves, so its exit can't remove it (or a sibling) again.
    ++busy_;
    child->propagate_exit();
    --busy_;
  }
  std::size_t i = index_of(child);
  std::unique_ptr<Node> owned = std::move(children_[i]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
  count_walked_above(owned.get(), false);
  owned->parent_ = nullptr;
  notify_children_changed();
  if (tree_ && !left) tree_->tree_changed();
  return owned;
}

void Node::move_child(Node* child, int to_index) {
  ENG_ASSERT(child && child->parent_ == this,
             "Node::move_child: the node is not a child of '" + get_path() + "'");
  check_not_busy("Node::move_child");
  const int count = static_cast<int>(children_.size());
  if (to_index < 0) to_index += count;
  ENG_ASSERT(to_index >= 0 && to_index < count,
             "Node::move_child: index out of range under '" + get_path() + "'");
  std::size_t from = index_of(child);
  std::unique_ptr<Node> owned = std::move(children_[from]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(from));
  children_.insert(children_.begin() + to_index, std::move(owned));
  notify_children_changed();
  if (tree_) tree_->tree_changed();
}

int Node::get_index() const {
  return parent_ ? static_cast<int>(parent_->index_of(this)) : -1;
}

Node* Node::get_child(int index) const {
  const int count = static_cast<int>(children_.size());
  if (index < 0) index += count;
  if (index < 0 || index >= count) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

std::vector<Node*> Node::get_children() const {
  std::vector<Node*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

std::size_t Node::index_of(const Node* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return i;
  ENG_ASSERT(false, "Node: '" + child->name_ + "' is not a child of '" + get_path() + "'");
  return 0;
}

Node* Node::get_node(std::string_view path) const {
  if (path.empty()) return nullptr;
  const Node* at = this;
  bool absolute = path.front() == '/';
  if (absolute) {
    while (at->parent_) at = at->parent_;
    path.remove_prefix(1);
  }
  bool first = absolute;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    if (first) {
      // An absolute path names the top node first.
      first = false;
      if (part != at->name_) return nullptr;
      continue;
    }
    if (part == ".") continue;
    if (part == "..") {
      at = at->parent_;
      if (!at) return nullptr;
      continue;
    }
    const Node* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  if (first) return nullptr;  // "/" alone names nothing
  return const_cast<Node*>(at);
}

Node* Node::find_child(std::string_view pattern, bool recursive) const {
  for (const auto& c : children_) {
    if (wildcard_match(pattern, c->name_)) return c.get();
    if (recursive)
      if (Node* found = c->find_child(pattern, true)) return found;
  }
  return nullptr;
}

void Node::queue_free() {
  ENG_ASSERT(!(tree_ && !parent_), "Node::queue_free: the root of a tree can't be freed");
  if (queued_) return;
  queued_ = true;
  // Outside a tree the node waits: it is freed at the end of the first frame of the
  // tree it joins (its holder owns it until then).
  if (tree_) tree_->queue_delete(this);
}

void Node::add_to_group(const std::string& group) {
  if (is_in_group(group)) return;
  groups_.push_back(group);
  if (tree_) tree_->group_add(group, this);
}

void Node::remove_from_group(const std::string& group) {
  auto it = std::find(groups_.begin(), groups_.end(), group);
  if (it == groups_.end()) return;
  groups_.erase(it);
  if (tree_) tree_->group_remove(group, this);
}

bool Node::is_in_group(std::string_view group) const {
  return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

std::shared_ptr<Tween> Node::create_tween() {
  ENG_ASSERT(tree_, "Node::create_tween: '" + get_path() +
                        "' is not inside a tree; use SceneTree::create_tween or add it first");
  return tree_->create_tween_bound(this);
}

void Node::mark_idle_in_walk(int kind) {
  if (idle_in_walk_[kind]) return;
  idle_in_walk_[kind] = true;
  for (Node* n = this; n; n = n->parent_) --n->walked_below_[kind];
}

void Node::count_walked_above(const Node* subtree, bool adding) {
  for (Node* n = subtree->parent_; n; n = n->parent_)
    for (int k = 0; k < 2; ++k)
      n->walked_below_[k] = adding ? n->walked_below_[k] + subtree->walked_below_[k]
                                   : n->walked_below_[k] - subtree->walked_below_[k];
}

void Node::propagate_enter(SceneTree* tree) {
  tree_ = tree;
  for (const std::string& g : groups_) tree->group_add(g, this);
  if (queued_) tree->queue_delete(this);
  notify_enter_tree();
  _enter_tree();
  if (tree_ != tree) return;  // it left again from its own `_enter_tree`
  ++busy_;
  // Children added by `_enter_tree` itself have entered already.
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->tree_ != tree) children_[i]->propagate_enter(tree);
  --busy_;
}

void Node::propagate_ready() {
  ready_notified_ = true;
  ++busy_;
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (!children_[i]->ready_notified_) children_[i]->propagate_ready();
  --busy_;
  if (!readied_) {
    readied_ = true;
    _ready();
  }
}

void Node::propagate_exit() {
  ++busy_;
  for (std::size_t i = children_.size(); i-- > 0;)
    if (children_[i]->tree_) children_[i]->propagate_exit();
  --busy_;
  _exit_tree();
  notify_exit_tree();
  SceneTree* tree = tree_;
  tree_ = nullptr;
  ready_notified_ = false;
  tree->forget_node(this);
}

}  // namespace eng
