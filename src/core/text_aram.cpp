#include "core/text_aram.hpp"

#include "platform/scene/fields.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(TextAram);

void TextAram::describe(Fields& fields) {
    HW_FIELDS(AramText);
    HW_OPERATIONS(Bye);
}

void TextAram::Enable_(const std::string& Aram) {
    // A line that is still showing starts its time afresh.
    object().setActive(false);
    object().setActive(true);
    AramText->setText(Aram);
}

}  // namespace hw
