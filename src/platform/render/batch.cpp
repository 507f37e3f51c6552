/*
 * Sends the gathered triangles to a vertex buffer and draws them from there, adding each draw call
 * to the statistics. A draw shows what the last upload sent, not what has been added to the vector
 * since.
 */
#include "platform/render/batch.hpp"

namespace hw {

Batch::Batch()
    : array_(sizeof(DrawVertex), {{3, GL_FLOAT, offsetof(DrawVertex, position)},
                                  {4, GL_UNSIGNED_BYTE, offsetof(DrawVertex, color)},
                                  {4, GL_UNSIGNED_BYTE, offsetof(DrawVertex, surface)},
                                  {4, GL_UNSIGNED_BYTE, offsetof(DrawVertex, rim)},
                                  {2, GL_FLOAT, offsetof(DrawVertex, uv)}}) {}

void Batch::upload() {
    // The count outlives the vector's contents. After an empty upload the buffer keeps its old
    // data, and this 0 stops the full draw from showing it.
    uploaded_ = triangles.size();
    if (uploaded_ > 0) array_.upload(triangles.data(), uploaded_);
    triangles.clear();
}

void Batch::draw(DrawStatistics& statistics) const {
    if (uploaded_ == 0) return;
    array_.drawTriangles(0, uploaded_);
    statistics.triangles += static_cast<int>(uploaded_ / 3);
    ++statistics.drawCalls;
}

// The range is in vertices and has to lie within uploaded().
void Batch::draw(DrawStatistics& statistics, std::size_t first, std::size_t count) const {
    if (count == 0) return;
    array_.drawTriangles(first, count);
    statistics.triangles += static_cast<int>(count / 3);
    ++statistics.drawCalls;
}

}  // namespace hw
