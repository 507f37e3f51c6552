#include "platform/services/push_service.hpp"

#include "platform/storage/storage.hpp"

namespace hw {

void PushService::subscribe(Callback<std::string> onToken, Callback<std::string> onMessage) {
    onMessage_ = std::move(onMessage);
    // The token is logged, so it must not give the device id away.
    SaveFile& kept = storage().saveFile("services.sav");
    if (!kept.exists("pushToken")) kept.save("pushToken", "local-" + randomHex(8));
    answerLater([onToken, token = kept.load<std::string>("pushToken")] { onToken(token); });
}

void PushService::deliver(std::string sender) {
    answerLater([this, sender] { onMessage_(sender); });
}

}  // namespace hw
