/*
 * Lays children out in a line or a grid. measure tells how much room the content needs, and
 * arrange then hands each child its box through Rect::placeAt, which lays out what is below it.
 * Both steps share one computation of sizes, sizesIn for lines and shapeFor for grids. As y points
 * up, columns and grid rows advance towards smaller y.
 */
#include "platform/ui/layout.hpp"

#include "platform/scene/fields.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text_layout.hpp"

namespace hw {

HW_COMPONENT(Row);
HW_COMPONENT(Column);
HW_COMPONENT(Grid);

namespace {

/// The top left corner of something of `size` aligned in `room`. What is too large starts at the top left.
Vec2 alignedCorner(const Box& room, Vec2 size, Vec2 align) {
    // Clamped at 0, so that content too large runs over at the right and bottom. With 40 to spare
    // in height, an align.y of 1 keeps the top and 0.5 drops the corner by 20.
    const Vec2 spare = glm::max(room.size() - size, 0.f);
    return {room.min.x + spare.x * align.x, room.max.y - spare.y * (1 - align.y)};
}

Box hangingFrom(Vec2 topLeft, Vec2 size) {
    return {topLeft - Vec2{0, size.y}, topLeft + Vec2{size.x, 0}};
}

/// Takes `excess` from the items of automatic width, whose texts then shrink or wrap.
void squeezeContent(const std::vector<Rect*>& rects, std::vector<Vec2>& sizes, float excess) {
    // Each gives way in proportion to its width: an excess of 30 turns automatic widths of 100 and
    // 200 into 90 and 180. Items of fixed width are left alone, so the line can still be too long.
    float automatic = 0;
    for (size_t i = 0; i < rects.size(); ++i) automatic += rects[i]->placement().fitsContent.x ? sizes[i].x : 0;
    if (excess <= 0 || automatic <= 0) return;
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i]->placement().fitsContent.x) sizes[i].x *= clamp01(1 - excess / automatic);
}

}  // namespace

void Layout::describe(Fields& fields) {
    HW_FIELDS(spacing, padding);
    addAlignment(fields, "align", align);
}

std::vector<Rect*> Layout::items() const {
    std::vector<Rect*> rects;
    for (Object* child : object().childList())
        if (Rect* rect = Rect::ofShownChild(*child); rect && !rect->free) rects.push_back(rect);
    return rects;
}

Vec2 LineLayout::extentOf(const std::vector<Vec2>& sizes) const {
    Vec2 extent{0};
    for (const Vec2& size : sizes) {
        // The first item has no gap before it. It is told by its address, since two sizes may be
        // equal.
        extent[axis_] += size[axis_] + (&size == &sizes.front() ? 0 : spacing[axis_]);
        extent[1 - axis_] = std::max(extent[1 - axis_], size[1 - axis_]);
    }
    return extent;
}

std::vector<Vec2> LineLayout::sizesIn(const std::vector<Rect*>& rects, Vec2 room) const {
    std::vector<Vec2> sizes;
    float sharers = 0;
    for (Rect* rect : rects) {
        const bool shares = rect->placement().stretches(axis_);
        // Sharers count as zero at first, so that extentOf below yields the fixed sizes plus all
        // the gaps.
        sizes.push_back(shares ? Vec2{0} : rect->sizeIn(room));
        sharers += shares ? 1 : 0;
    }
    if (sharers == 0) {
        // A room.x of 0 also stands for an unbounded width in measure, and squeezing against it
        // would shrink the items to nothing.
        if (axis_ == 0 && room.x > 0) squeezeContent(rects, sizes, extentOf(sizes).x - room.x);
        return sizes;
    }
    Vec2 share = room;
    // In a room of 300, a fixed item of 100, two sharers and two gaps of 8 leave 184, so 92 for
    // each sharer. Its own margins then come out of that share.
    share[axis_] = std::max(0.f, room[axis_] - extentOf(sizes)[axis_]) / sharers;
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i]->placement().stretches(axis_)) sizes[i] = rects[i]->sizeIn(share);
    return sizes;
}

Vec2 LineLayout::measure(float width) {
    const Vec2 room{width == kUnbounded ? 0 : width - 2 * padding.x, 0};
    return extentOf(sizesIn(items(), room)) + 2.f * padding;
}

bool LineLayout::arrange(const Box& inner) {
    const Box room = inner.grown(-padding);
    const std::vector<Rect*> rects = items();
    const std::vector<Vec2> sizes = sizesIn(rects, room.size());
    float along = alignedCorner(room, extentOf(sizes), align)[axis_];
    for (size_t i = 0; i < rects.size(); ++i) {
        Vec2 corner = alignedCorner(room, sizes[i], align);
        if (const Placement& own = rects[i]->placement(); own.stretches(1 - axis_)) {
            // Across the line its own margins hold.
            corner = own.anchorIn(room) + own.position + sizes[i] * (Vec2{0, 1} - own.pivot);
        }
        corner[axis_] = along;
        rects[i]->placeAt(hangingFrom(corner, sizes[i]));
        // A row advances to the right, a column downward.
        along += (sizes[i][axis_] + spacing[axis_]) * (axis_ == 0 ? 1.f : -1.f);
    }
    return true;
}

void Grid::describe(Fields& fields) {
    HW_FIELDS(cell, columns);
    Layout::describe(fields);
}

Grid::Shape Grid::shapeFor(int count, float width) const {
    const float room = width - 2 * padding.x + spacing.x;
    // The room counts one gap extra, because n cells have n - 1 gaps: with cells of 72 and gaps of
    // 8, a width of 312 gives 320 / 80 = 4 columns. The 0.001 keeps a rounding error from costing
    // the last column.
    const int fitting = width == kUnbounded ? count : toInt(room / std::max(cell.x + spacing.x, 1.f) + 0.001f);
    Shape shape{std::max(1, columns > 0 ? columns : fitting), cell};
    if (cell.x <= 0) shape.cell.x = room / static_cast<float>(shape.columns) - spacing.x;
    // Rows are rounded up: 7 children in 3 columns take 3. Without children the height would come
    // to minus one gap, hence the clamp below.
    const Vec2 counts{shape.columns, (count + shape.columns - 1) / shape.columns};
    shape.extent = glm::max(counts * (shape.cell + spacing) - spacing, 0.f);
    return shape;
}

Vec2 Grid::measure(float width) {
    return shapeFor(static_cast<int>(items().size()), width).extent + 2.f * padding;
}

bool Grid::arrange(const Box& inner) {
    const std::vector<Rect*> rects = items();
    const Shape shape = shapeFor(static_cast<int>(rects.size()), inner.size().x);
    const Vec2 corner = alignedCorner(inner.grown(-padding), shape.extent, align);
    int index = 0;
    for (Rect* rect : rects) {
        // Child 5 in 3 columns goes 2 steps right and 1 down.
        const Vec2 steps{index % shape.columns, -(index / shape.columns)};
        rect->placeAt(hangingFrom(corner + steps * (shape.cell + spacing), shape.cell));
        ++index;
    }
    return true;
}

}  // namespace hw
