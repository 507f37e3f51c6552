#pragma once

#include <cstdint>
#include <vector>

namespace hw {

class ModelShape;

/// A square icon of the model, lit and outlined like the drawn ones. Its pixels are premultiplied red, green, blue
/// and alpha bytes, in rows from the top.
std::vector<std::uint32_t> drawModelIcon(const ModelShape& shape, int side);

}  // namespace hw
