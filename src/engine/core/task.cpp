/*
 * Starts coroutine tasks and resumes them after their waits. The tree owns a started task's runner
 * while promises hold it weakly, so a freed owner or finished task is noticed before a wait
 * resumes it. An awaited task passes control back through its continuation; one without a
 * continuation marks the runner done.
 */
#include "engine/core/task.h"

#include "engine/core/assert.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace eng {

namespace {

void run(SceneTree& tree, const Node* owner, Task::Handle h) {
  ENG_ASSERT(h, "eng::start: the task is empty (moved from?)");
  auto runner = std::make_shared<TaskRunner>();
  runner->root = h;
  runner->tree = &tree;
  runner->owner = OwnerWatch{owner};
  h.promise().runner = runner;
  tree.adopt_task(runner);
  // Runs up to the first suspension at once; a wait reached there finds the runner through the
  // promise, so it must be set already.
  h.resume();
}

}  // namespace

std::coroutine_handle<> TaskFinalAwaiter::finish(TaskPromiseBase& p) noexcept {
  if (p.continuation) return p.continuation;
  if (auto r = p.runner.lock()) r->done = true;
  return std::noop_coroutine();
}

void start(const Node* owner, Task task) {
  ENG_ASSERT(owner && owner->get_tree(),
             "eng::start: the owner must be a node inside a tree; use start(tree, task) "
             "for a task bound to no node");
  run(*owner->get_tree(), owner, task.release());
}

void start(SceneTree& tree, Task task) {
  run(tree, nullptr, task.release());
}

void TaskResume::resume() {
  if (!handle) return;
  std::shared_ptr<TaskRunner> runner = promise->runner.lock();
  if (!runner || !runner->running()) return;
  // Emptying the handle first makes a second call do nothing; the local runner keeps the frame
  // from being destroyed while it runs.
  std::coroutine_handle<> h = std::exchange(handle, {});
  h.resume();
}

void WaitAwaiter::suspend(std::coroutine_handle<> h, TaskPromiseBase& promise) {
  SceneTree* tree = owner ? owner->get_tree() : nullptr;
  if (!tree) {
    // Fall back on the tree of the task's own owner.
    if (auto r = promise.runner.lock()) tree = r->tree;
  }
  ENG_ASSERT(tree, "eng::wait: the owner must be a node inside a tree, or the task started");
  resume_at.handle = h;
  resume_at.promise = &promise;
  timers = &tree->get_timers();
  // Nothing may touch the awaiter after resume(): the frame goes on and may destroy it.
  timer = tree->wait(
      owner, seconds, [self = this] { self->resume_at.resume(); }, clock);
}

}  // namespace eng
