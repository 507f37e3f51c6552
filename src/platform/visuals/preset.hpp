#pragma once

#include "platform/scene/fields.hpp"

// A preset is a record under a key of one file. It may start from another: {"base": "noon", ...}.
namespace hw {

template <class T>
void loadPreset(T& record, const Json& json, Loader& loader) {
    Asset<T> base;
    loadValue(base, json["base"], loader);
    if (base) record = *base;
    fieldsOf(record).load(json, loader, "base");
}

/// The JSON is the key of a preset in the file, or spells one out.
template <class T>
void findPreset(Asset<T>& value, const std::string& file, const Json& json, Loader& loader) {
    if (!json.isObject()) return loadValue<T>(value, json.isString() ? file + ":" + json.asString() : json, loader);
    value = Asset<T>(std::make_shared<T>());
    loadPreset(*value, json, loader);
}

}  // namespace hw
