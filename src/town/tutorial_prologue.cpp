/*
 * Plays the prologue page by page in one routine, which types each text and then moves CurrentPage
 * on. PlougeNext completes the current page and restarts that routine from the following one,
 * while PlougeSkip closes the prologue and opens the start panel. The routine sits in running_,
 * which the guided lesson also uses, so only one of them runs at a time.
 */
#include "core/debug.hpp"
#include "core/gamemanger.hpp"
#include "platform/storage/localization.hpp"
#include "platform/text/unicode.hpp"
#include "platform/ui/text.hpp"
#include "town/tutorial.hpp"

namespace hw {
namespace {

constexpr float kPass = 0.02f;

}  // namespace

void Tutorial::Plogue_Start() {
    hub().MusicStart("Prologue");
    Prologe->setActive(true);
    restart(running_, playPrologue());
}

void Tutorial::PlougeNext() {
    ProlougeClass& book = prolougeClass;
    // After the last page CurrentPage equals the page count, and further presses do nothing. The
    // restarted routine then finds no page left, waits its 1.5 seconds and closes the prologue.
    if (book.CurrentPage >= book.Page.count()) return;
    book.Page[book.CurrentPage]->setActive(true);  // a quick reader may be ahead of the picture
    book.Context->setText(term(book.Context_str[book.CurrentPage]));
    ++book.CurrentPage;
    restart(running_, playPrologue());
}

// Also the way in which playPrologue ends by itself.
void Tutorial::PlougeSkip() {
    hub().MusicStart("WaveIdle");
    Debug::Log("TutorialStart");
    Prologe->setActive(false);
    TutorialObject->setActive(true);
    stop(running_);
}

Routine Tutorial::playPrologue() {
    ProlougeClass& book = prolougeClass;
    // After "next" this is the time in which the completed page can be read.
    co_await seconds(book.CurrentPage == 0 ? 3 : 1.5f);
    for (int firstLetters = 1; book.CurrentPage < book.Page.count(); firstLetters = 0) {
        for (int page = 0; page < book.Page.count(); ++page) book.Page[page]->setActive(page == book.CurrentPage);
        book.Context->setText("");
        hub().getUiFx("Pencil");
        co_await seconds(0.25f);
        co_await typePage(firstLetters);
        co_await seconds(3.5f);
        ++book.CurrentPage;
    }
    PlougeSkip();
}

Routine Tutorial::typePage(int firstLetters) {
    const int page = prolougeClass.CurrentPage;
    // The speed must be above zero. A speed of 30 gives a tick of 0.05 s, which the loop below
    // covers in three passes of 0.02 s, so a letter takes at least 0.06 s.
    const float tick = 1.5f / prolougeClass.Page_MaxTime[page];
    const std::string text = term(prolougeClass.Context_str[page]);
    const int length = static_cast<int>(utf16Length(text));
    for (int letters = firstLetters; letters <= length; ++letters) {
        for (float elapsed = 0; elapsed <= tick; elapsed += kPass) co_await seconds(kPass);
        prolougeClass.Context->setText(std::string(utf16Prefix(text, letters)));
    }
}

}  // namespace hw
