#include "platform/scene/fields.hpp"
#include "platform/services/device.hpp"

namespace hw {

/// On a button that opens a web page.
class assetUrl : public Component {
public:
    void describe(Fields& fields) override {
        HW_FIELDS(link);
        HW_OPERATIONS(url);
    }
    void url() { device().openLink(link); }

    std::string link;
};

HW_COMPONENT(assetUrl);

}  // namespace hw
