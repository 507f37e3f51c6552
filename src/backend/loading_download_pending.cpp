/*
 * Empty bodies for the loader's methods: nothing is read, loaded or shown, and getBundle answers
 * null for any name.
 */
#include "backend/loading_download.hpp"

namespace hw {

// TODO(#12)
void LoadingDownload::describe(Fields&) {}
void LoadingDownload::BundleRead() {}
void LoadingDownload::StartBundleDownload(Ref<Image>, Ref<Text>, Ref<Text>) {}
void LoadingDownload::ConfirmBundle() {}
std::shared_ptr<const Bundle> LoadingDownload::getBundle(std::string_view) const {
    return {};
}

}  // namespace hw
