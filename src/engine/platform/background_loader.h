// Builds a scene on a worker thread while the game keeps drawing, and hands it to the
// main thread: `poll` (called each frame from the main thread) delivers the finished
// scene to the callback given at start, or `take` collects it directly. One build runs
// at a time. A builder that throws is reported on the console and delivers null.
//
// The builder must only make nodes (no tree, no audio, no SDL video): the scene joins a
// tree on the main thread once handed over. Destroying the loader waits for a running
// build and destroys a scene that was never collected.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/node.h"

namespace eng {

class BackgroundLoader {
 public:
  using Builder = std::function<std::unique_ptr<Node>()>;
  using OnLoaded = std::function<void(std::unique_ptr<Node>)>;

  // Construction
  BackgroundLoader() = default;
  ~BackgroundLoader();
  BackgroundLoader(const BackgroundLoader&) = delete;
  BackgroundLoader& operator=(const BackgroundLoader&) = delete;

  // Loading. False (with a message) while an earlier build is still uncollected.
  bool start(Builder builder, OnLoaded on_loaded = {});
  bool is_busy() const;   // started and not yet handed over
  bool is_ready() const;  // finished, waiting for poll or take
  // Blocks until a started build has finished; it then waits for poll or take.
  void wait();

  // Handing over, on the main thread
  // Delivers a finished scene to the callback; true when it did. Without a callback
  // the scene waits for take().
  bool poll();
  // The finished scene (null while building, or when the build failed); the loader is
  // free for the next start afterwards.
  std::unique_ptr<Node> take();

 private:
  void join();

  mutable std::mutex mutex_;
  std::thread worker_;
  std::unique_ptr<Node> result_;
  OnLoaded on_loaded_;
  bool started_ = false;
  bool done_ = false;
};

}  // namespace eng
