/*
 * Fills one row of the mail window from a mail's record and keeps its remaining time current.
 * SettingMail first shows the raw name and description, then replaces them by type with what the
 * item, costume or material tables hold, so a failed lookup still leaves a readable row. The
 * record is kept in mailInfoDetail, which ReceiveMail passes to the gateway.
 */
#include "backend/mail_list.hpp"

#include <algorithm>
#include <utility>

#include "backend/network_manager.hpp"
#include "core/chage_and_localiz.hpp"
#include "core/costume_table.hpp"
#include "core/item_tables.hpp"
#include "defence/defence_ui_manager.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(MailList);

void MailList::describe(Fields& fields) {
    HW_FIELDS(mailInfo);
    HW_OPERATIONS(ReceiveMail);
}

void MailList::SettingMail(const MailInfoDetail& DetailInfo, const std::string& RT) {
    mailInfoDetail = DetailInfo;
    mailInfo.Icon->sprite = "mail";
    mailInfo.Title->setText(DetailInfo.Name);
    mailInfo.Context->setText(DetailInfo.Desc);
    mailInfo.RemaindTime->setText(RT);
    if (DetailInfo.Type == "ITEM") return showItem();
    if (DetailInfo.Type == "COSTUME") return showCostume();
    if (DetailInfo.Type != "ETC") return;
    // For this type the mail's name is an ID in the table.
    if (const itemETCinfo* row = gateway().UIManager->eTCDatabase->GetByID(DetailInfo.Name)) {
        mailInfo.Icon->sprite = row->Icon;
        mailInfo.Title->setText(term(row->Name));
    }
    // An amount reads as it does in the purse and the bag.
    if (const std::optional<int> amount = parseInt(DetailInfo.Desc))
        mailInfo.Context->setText(ChageAndLocaliz::counted(*amount));
}

void MailList::showItem() {
    // An item mail carries numbers: its name is the type and its description the quality. Text
    // that is no number becomes -1.
    const auto type = static_cast<ItemType>(parseInt(mailInfoDetail.Name).value_or(-1));
    const auto quality = static_cast<UIItemQuality>(parseInt(mailInfoDetail.Desc).value_or(-1));
    const UIItemInfo* item = gateway().UIManager->EquipmentDatabase->GetbyType(type, quality);
    if (!item) return;
    // Changes the kept record too, so ReceiveMail passes on the item's name instead of the type
    // number.
    mailInfoDetail.Name = item->Name;
    mailInfo.Icon->sprite = item->Icon;
    mailInfo.Title->setText(term(item->Name));
    mailInfo.Context->setText(term(enumName(item->Quality)));
}

void MailList::showCostume() {
    const CostumeInfo* costume = gateway().UIManager->costumeManager->costumeDatabase->Get(mailInfoDetail.Name);
    if (!costume) return;
    List<std::string> kinds;
    // A description of "0/2" lists the kinds of parts 0 and 2; indexes that the costume lacks are
    // left out.
    for (const int part : splitInts(mailInfoDetail.Desc, '/', -1)) {
        if (costume->Costume.hasIndex(part)) kinds.emplace_back(enumName(costume->Costume[part].CostumeType));
    }
    mailInfo.Icon->sprite = costume->Icon;
    mailInfo.Context->setText(join(kinds, "/"));
}

void MailList::update() {
    // Without an expiry the text given to SettingMail stays.
    if (expiry_ <= 0) return;
    const int secondsLeft = std::max(0, toInt((expiry_ - gateway().serverNow()) / 1000));
    // Rewrites the text only when the second changes. The initial -1 matches no clamped value, so
    // the first pass writes.
    if (secondsLeft == std::exchange(shownSeconds_, secondsLeft)) return;
    // A mail that has run out stays in sight until the next listing removes it; claiming it is refused then.
    mailInfo.RemaindTime->setText(DefenceUIManager::ReturnTimes(secondsLeft));
}

void MailList::ReceiveMail() {
    gateway().RemoveMail(mailInfoDetail, this);
}

}  // namespace hw
