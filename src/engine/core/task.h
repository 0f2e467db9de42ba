// Coroutine tasks, so that game code can write timed sequences straight down:
//
//   eng::Task Deck::deal(int count) {
//     for (int i = 0; i < count; ++i) {
//       draw_one();
//       co_await eng::wait(this, 0.2);
//     }
//     auto [stock, price] = co_await eng::next(market->price_changed, this);
//     co_await flip_all();  // another Task
//   }
//   eng::start(this, deal(5));
//
// TaskOf<T> gives a value to the task awaiting it (`std::string s = co_await wrap(...)`).
//
// A task does nothing until started or awaited. start() binds it to an owner node inside
// a tree and runs it up to its first wait. When the owner is freed the task is never
// resumed again, and its frame (with every task it was awaiting) is destroyed by the
// tree at the end of the frame. Exceptions are not used: one escaping a task terminates.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/owner_watch.h"
#include "engine/core/signal.h"
#include "engine/core/timer_queue.h"

namespace eng {

class Node;
class SceneTree;

// A started task: the outermost coroutine frame and the node it is bound to.
struct TaskRunner {
  TaskRunner() = default;
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;
  ~TaskRunner() {
    if (root) root.destroy();
  }
  bool running() const { return !done && owner.alive(); }

  std::coroutine_handle<> root;
  SceneTree* tree = nullptr;
  OwnerWatch owner;
  bool done = false;
};

struct TaskPromiseBase;

// Ends a task: hands control back to the task awaiting it, or marks the started task done.
struct TaskFinalAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
    return finish(h.promise());
  }
  void await_resume() const noexcept {}
  static std::coroutine_handle<> finish(TaskPromiseBase& promise) noexcept;
};

// What every task's promise has: the task awaiting it and the started task it runs in.
struct TaskPromiseBase {
  std::suspend_always initial_suspend() const noexcept { return {}; }
  TaskFinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() const noexcept { std::terminate(); }

  std::coroutine_handle<> continuation;
  std::weak_ptr<TaskRunner> runner;
};

template <class T>
struct TaskPromise : TaskPromiseBase {
  void return_value(T v) { value.emplace(std::move(v)); }
  std::optional<T> value;
};
template <>
struct TaskPromise<void> : TaskPromiseBase {
  void return_void() const noexcept {}
};

// A task that gives a value when awaited (`co_await wrap_text(label)`); Task gives none.
template <class T = void>
class TaskOf {
 public:
  struct promise_type : TaskPromise<T> {
    TaskOf get_return_object() { return TaskOf{Handle::from_promise(*this)}; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  struct Awaiter {
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().continuation = parent;
      child.promise().runner = parent.promise().runner;
      return child;
    }
    T await_resume() const {
      if constexpr (!std::is_void_v<T>) {
        ENG_ASSERT(child && child.promise().value,
                   "co_await task: the task was started elsewhere and has no value to give");
        return std::move(*child.promise().value);
      }
    }
    Handle child;
  };

  // Construction: move only; a task not started or awaited is destroyed unrun
  TaskOf() = default;
  TaskOf(TaskOf&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  TaskOf& operator=(TaskOf&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~TaskOf() {
    if (h_) h_.destroy();
  }

  // Queries
  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }

  // Awaiting another task runs it inside this one, bound to the same owner
  Awaiter operator co_await() const noexcept { return Awaiter{h_}; }

  // Handing the frame over (to start())
  Handle release() { return std::exchange(h_, {}); }

 private:
  explicit TaskOf(Handle h) : h_(h) {}

  Handle h_;
};

using Task = TaskOf<void>;

// Running: bound to `owner` (it must be inside a tree), or to nothing but the tree.
void start(const Node* owner, Task task);
void start(SceneTree& tree, Task task);

// Where a suspended task waits to be resumed; shared with the callback that resumes it,
// and cleared when the task's frame goes away first.
struct TaskResume {
  void resume();

  std::coroutine_handle<> handle;
  TaskPromiseBase* promise = nullptr;
};

// co_await wait(owner, seconds): resumes after `seconds` of game time (or real time).
// The awaiter lives in the waiting frame, and its timer's callback points at it: a frame
// destroyed first cancels the timer, so a wait makes nothing of its own.
struct WaitAwaiter {
  WaitAwaiter(const Node* owner, double seconds, Clock clock)
      : owner(owner), seconds(seconds), clock(clock) {}
  WaitAwaiter(WaitAwaiter&&) = default;  // only before it suspends (it never moves after)
  ~WaitAwaiter() {
    if (timers) timers->cancel(timer);
  }
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    suspend(h, h.promise());
  }
  void await_resume() const noexcept {}
  void suspend(std::coroutine_handle<> h, TaskPromiseBase& promise);

  const Node* owner;
  double seconds;
  Clock clock;
  TaskResume resume_at;            // while suspended
  TimerQueue* timers = nullptr;    // the queue holding `timer`, once suspended
  TimerId timer = 0;
};

inline WaitAwaiter wait(const Node* owner, double seconds, Clock clock = Clock::GAME) {
  return WaitAwaiter{owner, seconds, clock};
}
inline WaitAwaiter wait_real(const Node* owner, double seconds) {
  return WaitAwaiter{owner, seconds, Clock::REAL};
}

// co_await next(signal, owner): resumes on the signal's next emission with its
// arguments: nothing, the one value, or a tuple of them. `owner` (may be null) bounds
// the connection like any other; the task's own owner is always checked too.
template <class... Args>
struct SignalAwaiter {
  using Values = std::tuple<std::decay_t<Args>...>;
  struct State : TaskResume {
    std::optional<Values> values;
  };

  SignalAwaiter(Signal<Args...>& signal, const Node* owner) : signal(&signal), owner(owner) {}
  SignalAwaiter(SignalAwaiter&&) = default;
  ~SignalAwaiter() {
    if (state) state->handle = {};
  }
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    state = std::make_shared<State>();
    state->handle = h;
    state->promise = &h.promise();
    signal->connect(
        owner,
        [st = state](Args... args) {
          if (!st->handle) return;
          st->values.emplace(args...);
          st->resume();
        },
        CONNECT_ONE_SHOT);
  }
  auto await_resume() {
    if constexpr (sizeof...(Args) == 0) {
      return;
    } else if constexpr (sizeof...(Args) == 1) {
      return std::get<0>(std::move(*state->values));
    } else {
      return std::move(*state->values);
    }
  }

  Signal<Args...>* signal;
  const Node* owner;
  std::shared_ptr<State> state;
};

template <class... Args>
SignalAwaiter<Args...> next(Signal<Args...>& signal, const Node* owner = nullptr) {
  return SignalAwaiter<Args...>{signal, owner};
}

}  // namespace eng
