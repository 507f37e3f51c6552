/*
 * Activates the scramble ground and sends the hero to one of the RandomPos places, picked at
 * random.
 */
#include "town/scrable.hpp"

#include "core/gamemanger.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/world.hpp"

namespace hw {

HW_COMPONENT(Scrable);

void Scrable::describe(Fields& fields) {
    HW_FIELDS(RandomPos);
}

void Scrable::MovetoPlayer() {
    object().setActive(true);
    hub().Autostart(this, RandomPos[dice().range(0, RandomPos.count())]->position());
}

}  // namespace hw
