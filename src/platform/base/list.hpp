#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hw {

[[noreturn]] void throwBadIndex(std::int64_t index, std::size_t size);

/// The game's array: a vector whose indices are checked, so that a bad one ends the running
/// callback with a logged error instead of corrupting memory.
template <class T>
class List : public std::vector<T> {
    using Base = std::vector<T>;

public:
    using Base::Base;
    List() = default;
    List(Base items) : Base(std::move(items)) {}

    int count() const { return static_cast<int>(this->size()); }
    bool hasIndex(std::int64_t index) const { return static_cast<std::size_t>(index) < this->size(); }

    decltype(auto) operator[](std::int64_t index) { return Base::operator[](checked(index)); }
    decltype(auto) operator[](std::int64_t index) const { return Base::operator[](checked(index)); }

    /// -1 when absent.
    template <class U>
    int indexOf(const U& value) const {
        const auto found = std::find(this->begin(), this->end(), value);
        return found == this->end() ? -1 : static_cast<int>(found - this->begin());
    }
    template <class U>
    bool contains(const U& value) const {
        return indexOf(value) >= 0;
    }

    void removeAt(std::int64_t index) { this->erase(this->begin() + static_cast<std::ptrdiff_t>(checked(index))); }
    /// Removes the first equal item, and tells whether there was one.
    template <class U>
    bool remove(const U& value) {
        const int index = indexOf(value);
        if (index >= 0) removeAt(index);
        return index >= 0;
    }
    template <class Predicate>
    void removeIf(Predicate predicate) {
        std::erase_if(static_cast<Base&>(*this), predicate);
    }

private:
    std::size_t checked(std::int64_t index) const {
        if (!hasIndex(index)) throwBadIndex(index, this->size());
        return static_cast<std::size_t>(index);
    }
};

}  // namespace hw
