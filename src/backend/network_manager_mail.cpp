/*
 * Lists the player's mails with their remaining time, removes those that have expired, and credits
 * a mail's content when it is claimed. Both kinds of removal go through sendMailRemoval, which
 * lets one request per mail run at a time. A claim is credited only after the server has confirmed
 * the removal, so a failed request leaves the mail to be claimed again.
 */
#include "backend/mail_list.hpp"
#include "backend/network_manager.hpp"
#include "core/costume_table.hpp"
#include "core/item_tables.hpp"
#include "defence/defence_ui_manager.hpp"
#include "lobby/costume_manager.hpp"
#include "lobby/ui_manager.hpp"
#include "platform/services/backend_client.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/strings.hpp"

namespace hw {
namespace {

// The server finds the mail by owner and Remind, as in "7/5000" for MyNumber "7" and Remind
// "5000".
BackendRequest removalOf(const MailInfoDetail& mail, const std::string& characterKey) {
    return BackendRequest::event("RemoveMail", {{"NickName", characterKey + "/" + mail.Remind}});
}

}  // namespace

void NetworkManager::getMail() {
    MAILALRAM->setActive(false);
    request(BackendRequest::event("getMail", {{"NickName", MyNumber}}), Overlay::Shown,
            [this](const BackendAnswer& answer) {
                if (!answer.hasErrors()) listMail(answer.scriptData);
            });
}

void NetworkManager::listMail(const Json& mailbox) {
    int rows = 0;
    for (int i = 0; i < std::min(mailbox["listnumber"].asInt(), mailbox["Mail"].size()); ++i) {
        const Json& entry = mailbox["Mail"][std::to_string(i)];
        // The expiry is in milliseconds of server time. Printed without decimals it also becomes
        // Remind, by which the mail is removed later, so its format must not change.
        const double expiry = entry["ItemValue"].asDouble();
        const MailInfoDetail mail{entry["ItemType"].asString(), entry["ItemName"].asString(),
                                  entry["ItemDescription"].asString(), formatFixed(expiry, 0)};
        // With an expiry of 65000 and a server time of 5000, 60 seconds are left.
        const double secondsLeft = (expiry - serverNow()) / 1000;
        if (secondsLeft <= 0) {
            sendMailRemoval(mail, Overlay::NotShown);
            // An expired mail takes no row, so rows may lag behind i.
            continue;
        }
        if (rows == mailLists.count()) mailLists.push_back(instantiate(MailObject, MailParent));
        mailLists[rows]->SettingMail(mail, DefenceUIManager::ReturnTimes(toInt(secondsLeft)));
        mailLists[rows++]->countDownTo(expiry);
    }
    // Rows left over from a longer listing are destroyed from the back: with 5 rows and 3 mails,
    // two go. The empty list then really means no mail.
    for (; mailLists.count() > rows; mailLists.pop_back()) destroy(mailLists.back()->object());
    noMail->setActive(mailLists.empty());
}

void NetworkManager::RemoveMail(const MailInfoDetail& infoDetail, Ref<MailList> obj) {
    sendMailRemoval(infoDetail, Overlay::Shown, [this, infoDetail, obj](const BackendAnswer& answer) {
        if (answer.hasErrors()) return;
        creditMail(infoDetail);
        // A listing in the meantime may have dropped this row already; remove then finds nothing
        // and the row is not destroyed twice.
        if (obj && mailLists.remove(obj)) destroy(obj->object());
        noMail->setActive(mailLists.empty());
    });
}

// A second tap on Claim, or a second listing, before the first answer would ask for a mail that is gone by then.
void NetworkManager::sendMailRemoval(const MailInfoDetail& mail, Overlay overlay, Handler handler) {
    // insert reports false for a mail already under way, and this call then ends without running
    // its handler.
    if (!mailBeingRemoved_.insert(mail.Remind).second) return;
    const auto answered = [this, remind = mail.Remind, handler = std::move(handler)](const BackendAnswer& answer) {
        // Freed before the handler runs and after errors too, so that a failed claim can be tried
        // again. The key is a copy because listMail's mail is gone by the time of the answer.
        mailBeingRemoved_.erase(remind);
        if (handler) handler(answer);
    };
    if (overlay == Overlay::Shown) {
        request(removalOf(mail, MyNumber), overlay, answered);
    } else {
        backend().send(removalOf(mail, MyNumber), this, answered);  // its answer is not waited for
    }
}

// The meaning of Desc depends on Type: an amount for "ETC", a quality for "ITEM", a list of parts
// for "COSTUME".
void NetworkManager::creditMail(const MailInfoDetail& mail) {
    const int number = parseInt(mail.Desc).value_or(0);
    if (mail.Type == "ETC") {
        credit(mail.Name, number);
    } else if (mail.Type == "ITEM") {
        if (UIManager->EquipmentDatabase->GetByName(mail.Name))
            UIManager->Equip_Random(mail.Name, static_cast<UIItemQuality>(number));
    } else if (mail.Type == "COSTUME") {
        CostumeManager& costumes = *UIManager->costumeManager;
        const CostumeInfo* costume = costumes.costumeDatabase->Get(mail.Name);
        if (!costume) return;
        // "0/2" gives parts 0 and 2; a part that the costume does not have is skipped.
        for (const int part : splitInts(mail.Desc, '/', -1)) {
            if (costume->Costume.hasIndex(part))
                costumes.AddCostume(costumes.costumeDatabase->GetNumber(mail.Name), part);
        }
        // One save after the loop covers all the parts added.
        CostumeSave();
    }
}

}  // namespace hw
