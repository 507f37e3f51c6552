/*
 * Answers from the bundles already in the gateway's dictionary and starts no loading, so callers
 * must handle null.
 */
#include "lobby/item_bundles.hpp"

#include "backend/network_manager.hpp"
#include "backend/push_message.hpp"

namespace hw {

std::shared_ptr<const Bundle> loadedBundle(std::string_view name) {
    const auto& bundles = gateway().pushMessage->BundleDictionary;
    const auto found = bundles.find(name);
    return found == bundles.end() ? nullptr : found->second;
}

}  // namespace hw
