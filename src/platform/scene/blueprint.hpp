#pragma once

#include <string>
#include <vector>

#include "platform/base/json.hpp"

namespace hw {

/// An object as its data describes it once bases, parameters, loops and overrides are worked out.
struct Blueprint {
    std::string name;
    /// The file that placed the object, for error messages.
    std::string file;
    /// "active", "layer", "position" and the like.
    Json properties = Json::object();
    /// Class name to fields, in authored order.
    Json components = Json::object();
    std::vector<Blueprint> children;

    /// Reads "folder/file" or "folder/file:variant". Throws DataError.
    static Blueprint read(std::string_view name);
};

}  // namespace hw
