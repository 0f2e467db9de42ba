#include "engine/platform/background_loader.h"

#include <exception>
#include <string>

#include "engine/io/log.h"

namespace eng {

BackgroundLoader::~BackgroundLoader() {
  join();
  // An uncollected scene dies here, on the thread that owns the loader.
  result_.reset();
}

bool BackgroundLoader::start(Builder builder, OnLoaded on_loaded) {
  {
    std::lock_guard lock(mutex_);
    if (started_) {
      log_warn("loader: a scene is still being built or waits to be collected; not started");
      return false;
    }
    started_ = true;
    done_ = false;
  }
  join();  // the thread of the previous build has ended; reap it
  on_loaded_ = std::move(on_loaded);
  worker_ = std::thread([this, builder = std::move(builder)] {
    std::unique_ptr<Node> scene;
    try {
      if (builder) scene = builder();
    } catch (const std::exception& e) {
      log_error(std::string("loader: building the scene failed: ") + e.what());
    } catch (...) {
      log_error("loader: building the scene failed");
    }
    std::lock_guard lock(mutex_);
    result_ = std::move(scene);
    done_ = true;
  });
  return true;
}

bool BackgroundLoader::is_busy() const {
  std::lock_guard lock(mutex_);
  return started_;
}

bool BackgroundLoader::is_ready() const {
  std::lock_guard lock(mutex_);
  return started_ && done_;
}

void BackgroundLoader::wait() {
  join();  // the worker marks the build done before it ends
}

bool BackgroundLoader::poll() {
  if (!on_loaded_ || !is_ready()) return false;
  OnLoaded callback = std::move(on_loaded_);
  on_loaded_ = {};
  // The callback may start the next build.
  callback(take());
  return true;
}

std::unique_ptr<Node> BackgroundLoader::take() {
  std::unique_ptr<Node> scene;
  {
    std::lock_guard lock(mutex_);
    if (!started_ || !done_) return nullptr;
    scene = std::move(result_);
    started_ = false;
    done_ = false;
  }
  join();
  return scene;
}

void BackgroundLoader::join() {
  if (worker_.joinable()) worker_.join();
}

}  // namespace eng
