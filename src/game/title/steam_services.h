#pragma once
// SteamServices is the game's only gateway to the store's desktop client: it connects
// once at start-up, unlocks achievements, sets statistics, stores them and opens the
// game's store page in the client's overlay. Every operation answers true or false
// and never throws: with no binding, a client that is not running, a user who is not
// logged on, or a binding that lacks the operation, it does nothing and answers false,
// so the game runs the same without the client. Class-level state only; `reset` is
// for tests.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/io/store_client.h"

namespace qm {

class SteamServices {
 public:
  SteamServices() = delete;

  // Connection
  // Connects with the store application number; answers available() after the
  // attempt. Does not try again while initialised.
  static bool initialize(std::int64_t app_id);
  // Initialised, the client still running and the user logged on (when the
  // binding can tell). A client found stopped ends the initialisation.
  static bool available();

  // Achievements and statistics
  // Sets the achievement unless it is already achieved, then stores the statistics;
  // answers true for one already achieved, else what storing answers.
  static bool unlock_achievement(const std::string& name);
  static bool set_stat_int(const std::string& name, std::int64_t value);
  static bool set_stat_float(const std::string& name, double value);
  static bool store_stats();

  // Store overlay
  // True when the store page of `app_id` was opened in the overlay; callers fall
  // back to the web browser on false.
  static bool open_store(std::int64_t app_id);

  // Tests
  // Forgets the binding and the initialisation.
  static void reset();

 private:
  static bool _client_running();
  static bool offers(eng::StoreCapability capability);

  // The binding is owned by the engine's slot; the wrapper only watches it, so a
  // binding that has gone away counts as a client that is not running.
  static inline std::weak_ptr<eng::StoreClient> _api;
  static inline bool _initialized = false;
};

}  // namespace qm
