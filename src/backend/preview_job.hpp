#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class AbstractSpell;

/// Lets the model on the creation screen show off its job's spells.
class PreviewJob : public Component {
public:
    static constexpr int kMostSpells = 7;

    void describe(Fields& fields) override;
    void onDestroy() override;

    void initSpell(int n, Ref<AbstractSpell> spell);
    void StartSpell(int n);
    /// The animation's event at the moment of the cast.
    void SkillPlay();
    /// The same event in the clip of the automatic attack.
    void AutoSkillMethod(int /*Particle*/) { SkillPlay(); }

    int CurrentNumber = 0;
    List<Ref<AbstractSpell>> Spells = List<Ref<AbstractSpell>>(kMostSpells);
};

}  // namespace hw
