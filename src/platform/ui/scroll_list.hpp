#pragma once

#include "platform/ui/pointer_handlers.hpp"
#include "platform/ui/widget.hpp"

namespace hw {

/// Scrolls its children by drag, wheel or bar, and cuts them off at its edge. They are its content: put a
/// Column, Row or Grid on the same object, and rows directly under it.
class ScrollList : public Widget, public DragHandler, public WheelHandler {
public:
    bool horizontal = false;

    void describe(Fields& fields) override;
    void update() override;
    void onDisable() override;
    void frameChildren(Box& inner) override;
    void affectChildren(WidgetState& state, const Box& box) const override;
    void paintOverChildren(Painter& painter, const Box& box) override;
    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;
    void onWheel(float steps) override;

    /// 1 at the top and 0 at the bottom; sideways, 0 at the left.
    float scrollPosition() const;
    /// Holds for the content as it is at the end of the frame, rows just added included.
    void setScrollPosition(float position);
    /// Toward the end of the content, in units.
    void scrollBy(float distance);
    /// Scrolls just far enough to show a widget below it.
    void reveal(Object& item);

private:
    enum class Grip { None, Content, Bar };

    int axis() const { return horizontal ? 0 : 1; }
    float contentLength(Vec2 view);
    Box thumb(const Box& box) const;

    float offset_ = 0;
    float range_ = 0;
    float velocity_ = 0;
    float dragged_ = 0;
    std::optional<float> wantedPosition_;
    Grip grip_ = Grip::None;
};

}  // namespace hw
