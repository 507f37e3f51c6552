#pragma once

#include "platform/scene/blueprint.hpp"
#include "platform/scene/component.hpp"

namespace hw {

/// Makes the sleeping objects of a scene or template: first the whole tree with its components, then their
/// fields, so that a link may point anywhere in it. Throws DataError and leaves nothing behind.
class TreeBuilder {
public:
    static Object& buildScene(const std::string& name);
    /// Built once for each world.
    static Object& buildTemplate(std::string_view name);

private:
    struct Built {
        Object* object;
        const Blueprint* blueprint;
    };

    void build(Object& root, const Blueprint& blueprint);
    void makeTree(Object& object, const Blueprint& blueprint);
    static void loadProperties(const Built& built);
    static std::string placeOf(const Built& built);

    std::vector<Built> built_;
};

}  // namespace hw
