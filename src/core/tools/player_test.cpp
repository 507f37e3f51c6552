/*
 * Shows the hero's live stats in input fields and writes edited numbers back to them. The initial
 * zeros, the display and the writing all go through forEachStat, which pairs each field with its
 * stat and display factor. The start method must run first, because it fetches the playerInfo that
 * the visits read.
 */
#include "core/tools/player_test.hpp"

#include "core/gamemanger.hpp"
#include "heroes/player_info.hpp"
#include "platform/scene/fields.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/input_field.hpp"

namespace hw {

HW_COMPONENT(PLAYERTEST);

void PLAYERTEST::describe(Fields& fields) {
    HW_FIELDS(CriticalRate_te, CriticalDamage_te, Damage_te, Armor_te, HPVALUE_te, MPVALUE_te, DamageSpeed_te,
              MoveSpeed_te, Proficiency_te, Vampire_te, VampireRate_te, Avoidance_te, flexibility_te, AreaRate_te,
              AReaATK_te, Resistence_te, SEttingWindow);
    HW_OPERATIONS(setTrue, setting);
}

template <class Visit>
void PLAYERTEST::forEachStat(Visit visit) {
    // A reference to the hero's own data, so what a visitor assigns takes effect at once.
    PlayerDetailInfo& stats = playerInfo->playerDetail;
    // Pointers let one loop hand out the float stats for reading or writing. Their factor of 100
    // shows 0.25 as 25.
    const std::initializer_list<std::pair<Ref<InputField>, float*>> rates{{AReaATK_te, &stats.AReaATK},
                                                                          {AreaRate_te, &stats.AreaRate},
                                                                          {CriticalRate_te, &stats.CriticalRate},
                                                                          {CriticalDamage_te, &stats.CriticalDamage},
                                                                          {DamageSpeed_te, &stats.DamageSpeed},
                                                                          {MoveSpeed_te, &stats.MoveSpeed},
                                                                          {Proficiency_te, &stats.Proficiency},
                                                                          {Vampire_te, &stats.Vampire},
                                                                          {VampireRate_te, &stats.VampireRate},
                                                                          {Avoidance_te, &stats.Avoidance},
                                                                          {flexibility_te, &stats.flexibility},
                                                                          {Resistence_te, &stats.Resistence},
                                                                          {Armor_te, &stats.Armor}};
    for (const auto& [field, rate] : rates) visit(*field, *rate, 100.f);
    // The factor must have exactly the stat's type, because the visitors deduce one type from
    // both: 1 goes with whole-number stats and 1.f with MPVALUE, a float.
    visit(*HPVALUE_te, stats.HPVALUE, 1);
    visit(*MPVALUE_te, stats.MPVALUE, 1.f);
    visit(*Damage_te, stats.Damage, 1);
}

void PLAYERTEST::start() {
    playerInfo = hub().playerInfo;
    // Only the text is set here; the hero's stats stay as they are.
    forEachStat([](InputField& field, auto&, auto) { field.setText("0"); });
}

void PLAYERTEST::setTrue() {
    SEttingWindow->setActive(!SEttingWindow->activeSelf());
    // The state is read after the toggle, so the fields are filled only on opening. Text typed but
    // not applied is replaced the next time the window opens.
    if (!SEttingWindow->activeSelf()) return;
    forEachStat([]<class Stat>(InputField& field, Stat& stat, Stat shownPerUnit) {
        field.setText(fmt::format("{}", stat * shownPerUnit));
    });
}

void PLAYERTEST::setting() {
    forEachStat([]<class Stat>(InputField& field, Stat& stat, Stat shownPerUnit) {
        // The reverse of the display: 25 in a rate's field is stored as 25 / 100 = 0.25.
        // Whole-number stats are divided by 1, so nothing is lost.
        if (const std::optional<int> number = parseInt(field.text())) stat = static_cast<Stat>(*number) / shownPerUnit;
    });
}

}  // namespace hw
