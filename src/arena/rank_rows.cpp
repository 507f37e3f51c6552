/*
 * Fills ranking rows and opens the profile of the player shown. `Setting` hands the identity to
 * `setPlayer`, which marks the looks of a new player as unknown; `DetailInfo` then asks the
 * backend for the character, stores the answer in `infoSend` and calls the row's own
 * `openProfile`. While the row keeps showing the same character, later openings reuse that answer.
 */
#include "arena/rank_rows.hpp"

#include "backend/network_manager.hpp"
#include "backend/wire.hpp"
#include "core/gamemanger.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(PvpCalss);
HW_COMPONENT(RankClass);

void RankedPlayerRow::describe(Fields& fields) {
    HW_FIELDS(Name);
    HW_OPERATIONS(DetailInfo);
}

void RankedPlayerRow::setPlayer(const std::string& id, const std::string& name, const std::string& characterKey) {
    Name->setText(name);
    // A refill with the same player and character keeps the looks already fetched. Any other
    // replaces the whole record, so no level or job of the previous player lingers.
    if (infoSend.Id == id && StringNumber == characterKey) return;
    StringNumber = characterKey;
    infoSend = {.Id = id, .Nick = name, .Tribe = InfoSend::kLooksUnknown};
}

void RankedPlayerRow::DetailInfo() {
    if (infoSend.Id.empty()) return;
    if (infoSend.Tribe != InfoSend::kLooksUnknown) return openProfile();
    backend().send(BackendRequest::event("getCharacter", {{"StringNumber", StringNumber}, {"ID", infoSend.Id}}), this,
                   [this, id = infoSend.Id, key = StringNumber](const BackendAnswer& answer) {
                       if (id != infoSend.Id || key != StringNumber) return;  // the row has been refilled
                       const Json& character = answer.scriptData["infolist"];
                       const auto looks = readRecord<CharacterAttriBute>(character["CharacterAttriBute"]);
                       // Leaving before the first write keeps `Tribe` unknown, so the next call
                       // asks the backend again.
                       if (answer.hasErrors() || !looks) return onCharacterMissing();
                       infoSend.Nick = character["NickName"].asString();
                       // The level is the first number of a slash-separated text: "57/3" would
                       // give 57.
                       infoSend.Level = splitInts(character["General"].asString(), '/').front();
                       infoSend.Job = looks->Job;
                       infoSend.Gender = looks->Gender;
                       // This is the assignment that lets the next `DetailInfo` skip the request.
                       infoSend.Tribe = looks->Tribe;
                       openProfile();
                   });
}

void RankedPlayerRow::openProfile() const {
    gateway().getPlayerInfo(infoSend, 0);
}

void PvpCalss::describe(Fields& fields) {
    RankedPlayerRow::describe(fields);
    HW_FIELDS(Defence, Rank, Rating);
}

void PvpCalss::Setting(const FightInfo& entry, int rank, const std::string& characterKey) {
    setPlayer(entry.Id, entry.NickName, characterKey);
    Rank->setText(std::to_string(rank) + term("RANK"));
    Rating->setText(term("Rating") + " : " + groupThousands(entry.Power) + term("Score"));
}

void PvpCalss::openProfile() const {
    Defence ? gateway().getDefenceInfo(infoSend, 0) : gateway().getPlayerInfo(infoSend, 0);
}

void PvpCalss::onCharacterMissing() const {
    hub().toast("삭제된 캐릭터입니다.");
}

void RankClass::describe(Fields& fields) {
    RankedPlayerRow::describe(fields);
    HW_FIELDS(Icons, Power, Level, Ranks);
}

void RankClass::Setting(const std::string& badge, const RankJob& entry, const std::string& characterKey) {
    // The entry's own level and looks do not go into `infoSend`, so the first opening asks the
    // backend even when the entry's `Tribe` is known.
    setPlayer(entry.Id, entry.NickName, characterKey);
    Icons->sprite = badge;
    Power->setText(term("SUMPOWER") + ":" + groupThousands(entry.Power));
    Ranks->setText(entry.Rank + term("RANK"));
    // The ranking does not tell other players' levels.
    const bool known = entry.Tribe != InfoSend::kLooksUnknown;
    Level->setText(known ? term("LEVEL") + ":" + std::to_string(entry.Level) : "");
}

}  // namespace hw
