#pragma once

#include "heroes/auto_attack.hpp"

namespace hw {

class Line;

/// An arc of lightning between two flying arrows.
struct ArrowElE {
    Ref<Transform> Start;
    Ref<Transform> End;
    Ref<Line> ELE;
    HW_RECORD(ArrowElE, Start, End, ELE);
};

/// The archer's automatic attack: arrows that fly to their markers, while the first of them that is still under way
/// strikes around itself on a clock. With the set effect, arcs between the arrows strike too.
class ArrowVolley : public AutoAttack {
public:
    List<Ref<Transform>> Cube;  ///< the arrows, then a marker for each
    List<ArrowElE> arrowElEs;
    bool BowSetEffect = false;

    void describe(Fields& fields) override;
    void SetEquipEffect(setSkill skill, bool Effect) override;
    void DestroySpell() override;

protected:
    /// How the two kinds of volley differ.
    struct Style {
        float step = 0;        ///< units a frame
        float clockStart = 0;  ///< seconds that count as gone by at the launch
        float interval = 0;    ///< between probes
        float radius = 0;
        int arrowVictims = 0;
        int arcVictims = 0;
    };

    /// Does nothing while the first arrow is still shown.
    void launch(const Style& style);
    virtual void onArrowFinds() = 0;
    virtual void strikeByArrow(AllUniOBJ& victim) = 0;
    virtual void strikeByArc(AllUniOBJ& victim) = 0;

    int arrowStrikes_ = 0;  ///< of the running volley

private:
    struct Flight;

    int arrowCount() const { return Cube.count() / 2; }
    bool anyArrowShown() const;
    Routine DirectionShot(Style style);
    void flyArrow(Transform& arrow, Vec3 destination, Flight& flight);
    void drawArcs(Flight& flight);
    void hideArcs() const;
};

/// The volley of the better bows: slower arrows that strike oftener and wider. A realtime opponent's shows nothing.
class ArcherAuto : public ArrowVolley {
public:
    void SkillAction(Ref<Transform> Player) override;

private:
    void onArrowFinds() override { shakeForHero(); }
    void strikeByArrow(AllUniOBJ& victim) override;
    void strikeByArc(AllUniOBJ& victim) override { strikeWithProcs(victim, FixedATK()); }
};

/// The plainer volley. It shakes the camera once, and the simulated opponent's neither steals life nor splashes.
class PressSelfSkill : public ArrowVolley {
public:
    void SkillAction(Ref<Transform> Player) override;
    void SkillStop() override { First = false; }

private:
    void onArrowFinds() override;
    void strikeByArrow(AllUniOBJ& victim) override;
    void strikeByArc(AllUniOBJ& victim) override { strikeByArrow(victim); }

    bool First = false;  ///< the camera has been shaken
};

}  // namespace hw
