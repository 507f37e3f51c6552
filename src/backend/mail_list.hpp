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
    /// Keeps the remaining time counting down while the window is open, to the server's clock in milliseconds.
    void countDownTo(double expiryMilliseconds) { expiry_ = expiryMilliseconds; }
    void update() override;

    MailInfo mailInfo;
    MailInfoDetail mailInfoDetail;

private:
    void showItem();
    void showCostume();

    double expiry_ = 0;
    int shownSeconds_ = -1;
};

}  // namespace hw
