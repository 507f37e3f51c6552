#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// The deck editor.
class DeckUIManager : public Component {};

}  // namespace hw
