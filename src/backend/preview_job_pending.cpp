/*
 * Defines PreviewJob's methods with empty bodies, so calling them does nothing at all.
 */
#include "backend/preview_job.hpp"

namespace hw {

// TODO(#12)
void PreviewJob::describe(Fields&) {}
void PreviewJob::onDestroy() {}
void PreviewJob::initSpell(int, Ref<AbstractSpell>) {}
void PreviewJob::StartSpell(int) {}
void PreviewJob::SkillPlay() {}

}  // namespace hw
