#pragma once

#include "platform/models/model.hpp"

namespace hw {

class Text;

/// A building in the kingdom view. It takes the model of its level as it appears, and signs itself.
class KingdomBuilding : public Component {
public:
    void describe(Fields& fields) override;
    void awake() override;

    int number = 0;
    std::string term;
    List<ModelShapePtr> stages;  ///< from level 1 on; the site of a first level has no model
    Ref<Model> model;
    Ref<Text> sign;
};

}  // namespace hw
