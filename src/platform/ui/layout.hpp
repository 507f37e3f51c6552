#pragma once

#include "platform/ui/widget.hpp"

namespace hw {

/// Places an object's active children one after another.
class Layout : public Widget {
public:
    Vec2 spacing{8};
    Vec2 padding{0};
    Vec2 align{0.5f, 1};  ///< Where the children gather when there is room to spare.

    void describe(Fields& fields) override;

protected:
    std::vector<Rect*> items() const;
};

/// Children keep their own sizes; those that stretch along the line share the room that is left, and in a
/// row that is too short those of automatic width give way.
class LineLayout : public Layout {
public:
    Vec2 measure(float width) override;
    bool arrange(const Box& inner) override;

protected:
    explicit LineLayout(int axis) : axis_(axis) {}

private:
    std::vector<Vec2> sizesIn(const std::vector<Rect*>& rects, Vec2 room) const;
    Vec2 extentOf(const std::vector<Vec2>& sizes) const;

    int axis_;
};

class Row : public LineLayout {
public:
    Row() : LineLayout(0) { align = {0.5f, 0.5f}; }
};

class Column : public LineLayout {
public:
    Column() : LineLayout(1) {}
};

/// Gives every child one cell, row by row.
class Grid : public Layout {
public:
    Vec2 cell{72};    ///< A width of 0 shares the row among `columns`.
    int columns = 0;  ///< 0 for as many as fit.

    void describe(Fields& fields) override;
    Vec2 measure(float width) override;
    bool arrange(const Box& inner) override;

private:
    struct Shape {
        int columns;
        Vec2 cell;
        Vec2 extent;
    };
    Shape shapeFor(int count, float width) const;
};

}  // namespace hw
