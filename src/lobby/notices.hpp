#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Image;
class Text;

/// One notice or event.
struct getNotice {
    std::string Title, Date, Context;
    std::string Link;  ///< "NoLink" for none
};

/// An entry of the list of notices or of events.
class Notices : public Component {
public:
    Ref<Image> Icon;
    Ref<Text> Title;
    getNotice eventOrNotice;

    void describe(Fields& fields) override;
    /// The parts are the title, the date, the text and the link.
    void Setting(const List<std::string>& parts, const std::string& icon);
    void ClickInfo();
};

}  // namespace hw
