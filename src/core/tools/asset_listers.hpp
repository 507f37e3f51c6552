#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// A developer's tool that logs the entries of an XML file under data/.
class ItemParse : public Component {
public:
    std::string m_strName = "MaleArmor_Texture.xml";

    void describe(Fields& fields) override;
    void start() override { Process(); }
    void Process() const;
    /// Logs the attributes ID and TYPE of each child of the element MyTest.
    static void Interpret(std::string_view strSource);
};

/// A developer's tool that logs the pictures in the character-part folders under data/.
class bundleItem : public Component {
public:
    List<std::string> path;

    void start() override;
};

}  // namespace hw
