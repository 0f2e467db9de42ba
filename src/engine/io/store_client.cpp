/*
 * Keeps one shared client in a function-local static: null until set_store_client fills it, and
 * handed out as shared ownership.
 */
#include "engine/io/store_client.h"

namespace eng {
namespace {

std::shared_ptr<StoreClient>& slot() {
  static std::shared_ptr<StoreClient> client;
  return client;
}

}  // namespace

std::shared_ptr<StoreClient> store_client() {
  return slot();
}

void set_store_client(std::shared_ptr<StoreClient> client) {
  slot() = std::move(client);
}

}  // namespace eng
