/*
 * Gives members of LoginScript and ListCharacterInfo bodies that do nothing: a call returns at
 * once, ignores its arguments and changes no state, and the two that return text hand back an
 * empty string.
 */
#include "backend/login_script.hpp"

namespace hw {

// TODO(#12)
void LoginScript::describe(Fields&) {}
// This and the two calls below set nothing up, so no field gets its value from them.
void LoginScript::awake() {}
void LoginScript::start() {}
void LoginScript::update() {}
void LoginScript::setActiveAgree(Ref<Object>) {}
void LoginScript::PrivacyConfirm() {}
void LoginScript::GoogleLogin() {}
void LoginScript::GuestLoginConfirm() {}
void LoginScript::GeustLogin() {}
void LoginScript::GeustDelete() {}
void LoginScript::Sign_btn() {}
void LoginScript::Login_btn() {}
void LoginScript::AutoLogin() {}
void LoginScript::ShowWeb(const std::string&) {}
void LoginScript::QuaitApplication() {}
void LoginScript::toast(std::string_view) {}
void LoginScript::VersionDownLoad() {}
void LoginScript::CharacterView(int) {}
void LoginScript::InstanceCH(const std::string&) {}
void LoginScript::TribeSelect(const std::string&) {}
void LoginScript::newCharacter() {}
void LoginScript::RemoveCharacter(const std::string&) {}
void LoginScript::KingdomNameInput() {}
// The result is empty whatever the number, so it cannot tell one number from another.
std::string LoginScript::TrbieReturn(int) {
    return {};
}
std::string LoginScript::JOBReturn(int) {
    return {};
}
void LoginScript::DetailInfoShow(int) {}
void LoginScript::ImpressisonShow(int) {}
void LoginScript::ImpressionChangeButton() {}
void LoginScript::NextButton(int) {}
void LoginScript::Settiger(int) {}
void ListCharacterInfo::describe(Fields&) {}

}  // namespace hw
