/*
 * Dresses a character in two ways: models are hung into body slots, and clothes are painted onto
 * the skin texture. Each change of face or clothing stores its texture and then rebuilds the skin
 * from the base texture and up to four overlays. The base texture must be present before anything
 * is worn, as the merge takes its size and pixels from it.
 */
#include "town/charater.hpp"

#include "core/debug.hpp"
#include "platform/models/model.hpp"
#include "platform/scene/fields.hpp"
#include "platform/text/strings.hpp"
#include "town/texture_factory.hpp"
#include "town/wear_script.hpp"

namespace hw {

HW_COMPONENT(Charater);

void Charater::describe(Fields& fields) {
    HW_FIELDS(CurrentSkinRender, HandR, HandL, ARMR, ARML, BEARD, BELT, HAIR, HELM, LEGR, LEGL, SHOULDER, TORSO,
              TORSOADD, baseTexture, tribe, Gender);
}

void Charater::setSlot(Object& slot, const ModelShapePtr& part, const TexturePtr& color) {
    // Whatever the slot held goes first, so an empty part simply clears it.
    for (const Ref<Object>& old : slot.children()) destroy(old);
    if (part) Model::create(part, slot)->setTexture(color);
}

void Charater::setPair(Object& rightSlot, Object& leftSlot, const ModelShapePtr& right, const ModelShapePtr& left) {
    setSlot(rightSlot, right);
    // The right part decides for both: without it the left slot is emptied too, even if a left
    // part was given.
    setSlot(leftSlot, right ? left : nullptr);
}

void Charater::DestroyItems() {
    for (const Ref<Object>& slot :
         {HandR, HandL, ARML, ARMR, BEARD, HAIR, HELM, LEGR, LEGL, BELT, SHOULDER, TORSOADD, TORSO})
        setSlot(*slot, nullptr);
}

void Charater::FaceTexture(TexturePtr Face) {
    // An empty face is ignored and the old base kept, because merging cannot do without one.
    if (Face) wear(baseTexture, std::move(Face));
}

void Charater::TorsoTexure_C(TexturePtr torso) {
    Debug::Log(fmt::format("BEFORE TorsoBundle {}x{}", torso ? torso->width() : 0, torso ? torso->height() : 0));
    wear(TorsoBundle, std::move(torso));
}

void Charater::Wear_Text_C(int Number) {
    // A woman of either people wears the women's clothes of her calling; an orc woman is not left bare.
    const WearScript& wardrobe = *WearScript::wearScript;
    // Number is used as an index without a check, so it must be a row of the chosen wardrobe.
    const WEARITEM& clothes = (Gender == GENDER::Female ? wardrobe.wEARITEfMs : wardrobe.wEARITEMs)[Number];
    // One merge carries all four.
    PantBundle = clothes.FirstPants;
    ShoeBundle = clothes.FirstShose;
    GloveBundle = clothes.FirstGlove;
    // Has to stay last: it triggers the merge, which reads the three garments set above.
    TorsoTexure_C(clothes.FirstTorso);
}

void Charater::wear(TexturePtr& garment, TexturePtr texture) {
    garment = std::move(texture);
    ConfirmTextrue();
}

void Charater::ConfirmTextrue() {
    const bool dressed = TorsoBundle || GloveBundle || PantBundle || ShoeBundle;
    // With nothing worn the base texture is shown directly, without a copy.
    mergedTexture = dressed ? MergeTexture() : baseTexture;
    CurrentSkinRender->setTexture(mergedTexture);
}

TexturePtr Charater::MergeTexture() {
    // Made once and reused, so each merge returns the same texture object with new pixels.
    if (!texture2D) texture2D = std::make_shared<Texture>(baseTexture->width(), baseTexture->height());
    // Starting again from the bare base removes garments that are no longer worn.
    texture2D->setPixels(baseTexture->pixels());
    const auto lay = [this](const TexturePtr& overlay, TextureType kind) {
        if (!overlay) return;
        // The place comes as text with x and y parted by a slash.
        const auto area = splitInts(TextureFactory::Return_XY(kind), '/');
        texture2D->blend(*overlay, area[0], area[1]);
    };
    // Later layers go over earlier ones: where they overlap, shoes are blended onto pants.
    lay(TorsoBundle, TextureType::Torso);
    lay(GloveBundle, TextureType::Glove);
    lay(PantBundle, TextureType::Pants);
    lay(ShoeBundle, TextureType::Shoe);
    return texture2D;
}

}  // namespace hw
