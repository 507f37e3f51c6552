/*
 * Lets the player drag icons from a palette onto slots, for the kingdom's formation and for the
 * decks. PaletteIcon moves its picture under ParentNull while it is carried and brings it back
 * before drop asks the editor whether the item was taken. Slots tell the editor where the drag is
 * aimed through aim and leave. The Tower classes talk to defenceUI and the Deck classes to
 * DeckUiManager.
 */
#include "defence/drag_widgets.hpp"

#include "defence/deck_ui_manager.hpp"
#include "defence/defence_ui_manager.hpp"
#include "platform/scene/fields.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"

namespace hw {

HW_COMPONENT(TowerDrag);
HW_COMPONENT(TowerBaseDrag);
HW_COMPONENT(DeckDrag);
HW_COMPONENT(DeckBaseDrag);

void PaletteIcon::describe(Fields& fields) {
    HW_FIELDS(TYPE, ParentNull, Parent, Icon, Title);
}

// NumValue has to be set beforehand, since an icon with none left is hidden even when offered.
void PaletteIcon::show(std::string sprite, std::string title, bool offered) {
    Icon->sprite = std::move(sprite);
    Title->setText(std::move(title));
    object().setActive(offered && NumValue > 0);
}

void PaletteIcon::onBeginDrag(const PointerEvent& event) {
    // The editors follow one drag at a time, so a second finger picks nothing up.
    if (ParentNull->childCount() > 0) return;
    pickUp();
    Icon->object().setParent(ParentNull);
    // Must follow setParent, because onDrag ignores a picture that is not carried; it brings the
    // picture under the pointer at once.
    onDrag(event);
}

void PaletteIcon::onDrag(const PointerEvent& event) {
    if (isCarried()) Rect::of(Icon->object()).moveTo(event.position);
}

void PaletteIcon::onEndDrag(const PointerEvent&) {
    // A drag that onBeginDrag turned away ends here too, and must not count as a drop.
    if (!isCarried()) return;
    // Goes before drop, which may deactivate this object; the picture is then already home.
    returnPicture();
    drop();
}

void PaletteIcon::onDisable() {
    // An icon hidden in mid-drag takes its picture back. Left under ParentNull, it would make
    // onBeginDrag refuse all later drags.
    if (Icon && Parent && isCarried()) returnPicture();
}

bool PaletteIcon::isCarried() const {
    return Icon->object().parent() != Parent;
}

void PaletteIcon::returnPicture() {
    Icon->object().setParent(Parent);
    // The offset and scale from the drag would otherwise carry over into the palette.
    Icon->object().setLocalPosition(Vec3{0});
    Icon->object().setLocalScale(Vec3{1});
}

void PaletteSlot::describe(Fields& fields) {
    HW_FIELDS(TYPE, Icon, removeButton, targetGlow);
    HW_OPERATIONS(DeleteTower);
}

void PaletteSlot::onPointerExit(const PointerEvent&) {
    leave();
    highlight(false);
}

void PaletteSlot::show(std::string sprite, bool occupied) {
    Icon->sprite = std::move(sprite);
    removeButton->setActive(occupied);
    highlight(false);
}

void PaletteSlot::highlight(bool on) {
    if (Icon) Icon->color = Theme::get().color(on ? "green" : "white");
    if (targetGlow) targetGlow->setActive(on);
}

void TowerDrag::pickUp() {
    defenceUI->BaseEndDrag();
    defenceUI->DragSetting(TowerNumber);
}

void TowerDrag::drop() {
    // A drop that is not taken leaves the count alone. With one left, a taken drop brings it to 0
    // and hides the icon.
    if (!defenceUI->EndDrag(familyOf(TYPE))) return;
    if (--NumValue <= 0) object().setActive(false);
    // The last trap placed leaves its page empty, and the page's hint says why.
    if (TYPE == WITYPE::TRAP) defenceUI->ShowBatchs(defenceUI->CurrentSelectBatch);
}

bool TowerBaseDrag::aim() {
    // With -1 as the current item there is nothing to aim, so merely passing over a slot has no
    // effect.
    if (defenceUI->CurrentBatchItem == -1) return false;
    defenceUI->BaseDragSetting(TowerNumber);
    return true;
}

void TowerBaseDrag::leave() {
    defenceUI->BaseEndDrag();
}

void TowerBaseDrag::DeleteTower() {
    switch (familyOf(TYPE)) {
        case Family::Tower: return defenceUI->CancelBatchTower(TowerNumber);
        case Family::Unit: return defenceUI->CancelBatchUnit(TowerNumber);
        case Family::Boss: return defenceUI->CancelBatchMonster(TowerNumber);
    }
}

void DeckDrag::describe(Fields& fields) {
    // The base fields must be described as well, or the icon would lose its picture, title and
    // parents.
    PaletteIcon::describe(fields);
    HW_FIELDS(Trap, deckType);
}

// Both kinds of deck share the PVP calls for picking up and aiming; deckType matters when dropping
// and removing.
void DeckDrag::pickUp() {
    DeckUiManager->PVPEndDrag();
    DeckUiManager->PVPDrag(DragNumber);
}

void DeckDrag::drop() {
    if (TYPE == WITYPE::TRAP) return;
    const bool taken = deckType == DeckType::PVP ? DeckUiManager->PVPEndDrag(TYPE, Icon->sprite)
                                                 : DeckUiManager->RaidEndDrag(TYPE, Icon->sprite);
    // Only towers are counted: soldiers and bosses are offered again when the palette is next refreshed.
    if (taken && (TYPE != WITYPE::TOWER || --NumValue <= 0)) object().setActive(false);
}

void DeckBaseDrag::describe(Fields& fields) {
    PaletteSlot::describe(fields);
    HW_FIELDS(deckType);
}

bool DeckBaseDrag::aim() {
    if (TYPE == WITYPE::TRAP || DeckUiManager->PVPBatch == -1) return false;
    DeckUiManager->PVPBaseDrag(BaseNumber);
    return true;
}

void DeckBaseDrag::leave() {
    DeckUiManager->PVPEndDrag();
}

void DeckBaseDrag::DeleteTower() {
    if (TYPE == WITYPE::TRAP) return;
    if (deckType == DeckType::PVP) return DeckUiManager->CancelPVP(BaseNumber, TYPE);
    DeckUiManager->CancelRaid(BaseNumber, TYPE);
}

}  // namespace hw
