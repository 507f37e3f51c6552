#include "server/request.hpp"

#include <algorithm>

namespace hw::server {
namespace {

void require(bool fits, const Json& value, std::string_view name) {
    if (!fits) throw Refusal{std::string(name), value.isNull() ? "REQUIRED" : "MALFORMED"};
}

}  // namespace

const std::string& Request::text(std::string_view name, std::size_t longest) const {
    const Json& value = attributes[name];
    require(value.isString() && value.asString().size() <= longest, value, name);
    return value.asString();
}

const std::string& Request::name(std::string_view name) const {
    const Json& value = attributes[name];
    require(isUsableName(value.asString()), value, name);
    return value.asString();
}

int Request::integer(std::string_view name) const {
    const Json& value = attributes[name];
    require(value.isInteger() && value.asInt() == value.asInt64(), value, name);
    return value.asInt();
}

const Json& Request::record(std::string_view name, std::size_t longest) const {
    const Json& value = attributes[name];
    require(value["type"].isString() && value.dump().size() <= longest, value, name);
    return value;
}

}  // namespace hw::server
