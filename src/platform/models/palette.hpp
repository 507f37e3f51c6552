#pragma once

#include <map>
#include <string>

#include "platform/base/math.hpp"

namespace hw {

class Definition;

/// Named colours. A colour is "#rgb", "#rrggbb", "#rrggbbaa" or a name, and "*0.7" after any of them shades it.
class Palette {
public:
    /// Both add entries, replacing those of the same name.
    void add(const Definition& entries);
    void add(const Palette& other);
    /// White if none is given.
    Color resolve(const Definition& color) const;

private:
    Color resolve(std::string text, const Definition& user, int depth) const;

    std::map<std::string, std::string> entries_;
};

}  // namespace hw
