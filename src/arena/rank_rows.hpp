#pragma once

#include "arena/info_send.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class Image;
class Text;

/// One entry of a rating list.
struct FightInfo {
    std::string Power;  ///< the score
    std::string Id;
    std::string NickName;
};

/// One entry of the combat-power list.
struct RankJob {
    std::string Power, Rank, Id, NickName;
    int Level = 1;
    int Job = 1;
    int Gender = 1;
    int Tribe = InfoSend::kLooksUnknown;
};

/// A row of a ranking, from which that player's profile is opened.
class RankedPlayerRow : public Component {
public:
    void describe(Fields& fields) override;
    /// Opens the profile, after fetching the character if the row does not know it yet.
    void DetailInfo();

    Ref<Text> Name;
    InfoSend infoSend;
    std::string StringNumber;

protected:
    void setPlayer(const std::string& id, const std::string& name, const std::string& characterKey);
    virtual void openProfile() const;
    virtual void onCharacterMissing() const {}
};

/// A row of a rating list.
class PvpCalss : public RankedPlayerRow {
public:
    void describe(Fields& fields) override;
    void Setting(const FightInfo& entry, int rank, const std::string& characterKey);

    bool Defence = false;  ///< the profile comes with the player's defences
    Ref<Text> Rank, Rating;

private:
    void openProfile() const override;
    void onCharacterMissing() const override;
};

/// A row of the combat-power list.
class RankClass : public RankedPlayerRow {
public:
    void describe(Fields& fields) override;
    void Setting(const std::string& badge, const RankJob& entry, const std::string& characterKey);

    Ref<Image> Icons;
    Ref<Text> Power, Level, Ranks;
};

}  // namespace hw
