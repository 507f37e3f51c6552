#pragma once

#include <memory>
#include <string>

#include "platform/scene/ref.hpp"

namespace hw {

/// A link to a record that has a data file of its own, such as a table, and is shared by all who name it.
/// Authored as the file's name, "tables/units", or as one key of a file, "tables/spells:warrior".
/// T may be only forward-declared. Code loads one with `loadAsset` of fields.hpp.
template <class T>
class Asset {
public:
    Asset() = default;
    explicit Asset(std::shared_ptr<T> record) : record_(std::move(record)) {}

    T* get() const { return record_.get(); }
    explicit operator bool() const { return record_ != nullptr; }
    T* operator->() const {
        if (!record_) throwEmptyRef(typeid(Asset));
        return record_.get();
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Asset&) const = default;

private:
    std::shared_ptr<T> record_;
};

}  // namespace hw
