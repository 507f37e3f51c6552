/*
 * Downloads the listed bundles one at a time and opens the character screen after the last.
 * StartBundleDownload keeps the three widgets and fills the list; ConfirmBundle starts load for
 * the entry at Bundlecount, and load calls ConfirmBundle again until the count reaches the list's
 * length, when finish swaps the screens. A failed load leaves Bundlecount alone and shows the
 * retry button, so ConfirmBundle repeats the same entry.
 */
#include "backend/loading_download.hpp"

#include "backend/camera_rail.hpp"
#include "backend/login_script.hpp"
#include "backend/push_message.hpp"
#include "platform/base/log.hpp"
#include "platform/models/bundle.hpp"
#include "platform/scene/fields.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/number_format.hpp"
#include "platform/text/strings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(LoadingDownload);

void LoadingDownload::describe(Fields& fields) {
    HW_FIELDS(pushMessage, loginScript, AssetBundleText, SelectCharacter, LoginCanvas, BundleCount, retryButton);
    HW_OPERATIONS(ConfirmBundle);
}

void LoadingDownload::StartBundleDownload(Ref<Image> bar, Ref<Text> context, Ref<Text> percent) {
    Bar = bar;
    Context = context;
    Percent = percent;
    BundleRead();
}

void LoadingDownload::BundleRead() {
    // A filled list means the downloads were already started, so a second call must not start
    // another load.
    if (!BundleList.empty()) return;
    for (const std::string& line : split(AssetBundleText, '\n')) BundleList.emplace_back(trim(line));
    ConfirmBundle();
}

void LoadingDownload::ConfirmBundle() {
    retryButton->setActive(false);
    // With two of five loaded, Bundlecount is 2 and the text reads 3/5.
    BundleCount->setText(fmt::format("{}/{}\n{}", Bundlecount + 1, BundleList.count(), term("Loading...")));
    run(load(BundleList[Bundlecount]));
}

Routine LoadingDownload::load(std::string name) {
    BundleLoad loading(name);
    while (!loading.done()) {
        loading.advance();
        Bar->setFill(loading.progress());
        Percent->setText(formatFixed(Bar->fill() * 100, 1) + "%");
        co_await nextFrame();
    }
    if (!loading.bundle()) {
        Log::warn("{}", loading.error());
        loginScript->toast("BUNDLE_FAILED");
        retryButton->setActive(true);
        co_return;
    }
    pushMessage->BundleDictionary[name] = loading.bundle();
    // The count rises before the test: with three bundles, the third makes it 3 and finish runs.
    ++Bundlecount == BundleList.count() ? finish() : ConfirmBundle();
}

void LoadingDownload::finish() {
    for (const Ref<Object>& screen : SelectCharacter) screen->setActive(true);
    loginScript->CameraMoving->setTrigger("Run");
    LoginCanvas->setActive(false);
    if (pushMessage->KingdomName.empty()) loginScript->KingdomName->setActive(true);
    // The list is tested as well because index 0 is read next.
    if (ConfirmCharacter && !loginScript->SelectCharacterInfo.empty())
        loginScript->TribeSelect(loginScript->SelectCharacterInfo[0].StringNumber);
}

std::shared_ptr<const Bundle> LoadingDownload::getBundle(std::string_view name) const {
    const auto found = pushMessage->BundleDictionary.find(name);
    return found == pushMessage->BundleDictionary.end() ? nullptr : found->second;
}

}  // namespace hw
