#include "core/icon_menu.hpp"

namespace hw {

HW_COMPONENT(IconMenu);

}  // namespace hw
