#pragma once

#include "platform/scene/component.hpp"

namespace hw {

/// The kingdom's workers, who walk from one place of work to the next. They are only scenery.
class WaveWorker : public Component {
public:
    List<Ref<Object>> Worker;  ///< each has an animator and an agent; it takes five to visit every kind of place
    Vec3 Wisdom{0};            ///< the hall
    List<Vec3> Mine, Wood, Siege, Random;

    void describe(Fields& fields) override;
    void onEnable() override { routine_ = run(GoWorker()); }
    void onDisable() override { stop(routine_); }

private:
    struct Errand {
        Vec3 WorkDestination{0};
        float WorkTime = 0;     ///< spent there so far
        bool WorkDone = false;  ///< it has been given a destination
    };

    Routine GoWorker();
    void sendOff(const Object& worker, Errand& errand) const;
    static void work(const Object& worker, Errand& errand);

    RoutineHandle routine_;
};

}  // namespace hw
