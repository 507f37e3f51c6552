#pragma once

#include "backend/gateway_records.hpp"
#include "platform/scene/component.hpp"

namespace hw {

/// The widgets of a mail's row.
struct MailInfo {
    Ref<Text> Title, Context, RemaindTime;
    Ref<Image> Icon;
    HW_RECORD(MailInfo, Title, Context, RemaindTime, Icon);
};

/// One row of the mail window.
class MailList : public Component {
public:
    void describe(Fields& fields) override;

    /// `RT` is the text of the remaining time.
    void SettingMail(const MailInfoDetail& DetailInfo, const std::string& RT);
    void ReceiveMail();

    MailInfo mailInfo;
    MailInfoDetail mailInfoDetail;

private:
    void showItem();
    void showCostume();
};

}  // namespace hw
