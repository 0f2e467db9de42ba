/*
 * Builds the shared hub on the first call, whichever screen asks.
 */
#include "game/core/events.h"

namespace qm {

Events& Events::get() {
  static Events events;
  return events;
}

}  // namespace qm
