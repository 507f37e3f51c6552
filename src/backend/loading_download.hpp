#pragma once

#include "platform/scene/component.hpp"

namespace hw {

class Bundle;
class Image;
class LoginScript;
class PushMessage;
class Text;

/// Loads the heroes' bundles one after another into the hand-over record, then opens the character screen.
class LoadingDownload : public Component {
public:
    void describe(Fields& fields) override;

    void BundleRead();
    void StartBundleDownload(Ref<Image> bar, Ref<Text> context, Ref<Text> percent);
    /// Starts the next bundle; after a failure, the same one again.
    void ConfirmBundle();
    /// Null for a bundle that has not been loaded.
    std::shared_ptr<const Bundle> getBundle(std::string_view name) const;

    Ref<PushMessage> pushMessage;
    Ref<LoginScript> loginScript;
    std::string AssetBundleText;  ///< the bundles' names, one on each line
    List<Ref<Object>> SelectCharacter;
    Ref<Object> LoginCanvas;
    Ref<Text> BundleCount;
    Ref<Object> retryButton;

    List<std::string> BundleList;
    Ref<Image> Bar;
    Ref<Text> Context, Percent;
    int Bundlecount = 0;            ///< how many are loaded
    bool ConfirmCharacter = false;  ///< the account has a character to select at the end

private:
    Routine load(std::string name);
    void finish();
};

}  // namespace hw
