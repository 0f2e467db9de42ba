/*
 * Ties a watch to its node through the node's life token, without owning it.
 */
#include "engine/core/owner_watch.h"

#include "engine/core/node.h"

namespace eng {

OwnerWatch::OwnerWatch(const Node* owner)
    : token_(owner ? owner->life_token() : std::weak_ptr<const void>{}),
      owner_(owner),
      bound_(owner != nullptr) {}

}  // namespace eng
