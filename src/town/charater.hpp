#pragma once

#include "platform/models/texture.hpp"
#include "platform/scene/component.hpp"

namespace hw {

class Model;
class ModelShape;
using ModelShapePtr = std::shared_ptr<const ModelShape>;

HW_ENUM(TRIBE, Human, Orc);
HW_ENUM(GENDER, Male, Female);

/// The appearance of a character model: the parts in its slots, and the clothes painted onto its skin.
/// Every setter takes effect at once, and takes the part or garment off when given none.
class Charater : public Component {
public:
    void describe(Fields& fields) override;

    void ARMR_C(const ModelShapePtr& Arm_r) { setSlot(*ARMR, Arm_r); }
    void ARML_C(const ModelShapePtr& Arm_l) { setSlot(*ARML, Arm_l); }
    void ArmRL_C(const ModelShapePtr& Arm_r, const ModelShapePtr& Arm_l) { setPair(*ARMR, *ARML, Arm_r, Arm_l); }
    void BELT_C(const ModelShapePtr& Belt) { setSlot(*BELT, Belt); }
    void HELM_C(const ModelShapePtr& Helm) { setSlot(*HELM, Helm); }
    void LEGR_C(const ModelShapePtr& Leg_r) { setSlot(*LEGR, Leg_r); }
    void LEGL_C(const ModelShapePtr& Leg_l) { setSlot(*LEGL, Leg_l); }
    void LEGRL_C(const ModelShapePtr& Leg_r, const ModelShapePtr& Leg_l) { setPair(*LEGR, *LEGL, Leg_r, Leg_l); }
    void SHOULDER_C(const ModelShapePtr& Shoulder) { setSlot(*SHOULDER, Shoulder); }
    void TORSO_C(const ModelShapePtr& Torso) { setSlot(*TORSO, Torso); }
    void TORSOADD_C(const ModelShapePtr& TorsoAdd) { setSlot(*TORSOADD, TorsoAdd); }
    void HAND_R(const ModelShapePtr& Weapone) { setSlot(*HandR, Weapone); }
    void HAND_L(const ModelShapePtr& Weapone) { setSlot(*HandL, Weapone); }
    /// A weapon of two parts, one in each hand.
    void Rifle(const ModelShapePtr& WeaponeR, const ModelShapePtr& WeaponeL) {
        setPair(*HandR, *HandL, WeaponeR, WeaponeL);
    }
    void HAIR_C(const ModelShapePtr& Hair, const TexturePtr& Haircolor) { setSlot(*HAIR, Hair, Haircolor); }
    void BEARD_C(const ModelShapePtr& Beard, const TexturePtr& Haircolor) { setSlot(*BEARD, Beard, Haircolor); }
    /// Empties every slot; the clothes stay.
    void DestroyItems();

    /// A face is a whole skin atlas, and replaces `baseTexture` for good.
    void FaceTexture(TexturePtr Face);
    void TorsoTexure_C(TexturePtr torso);
    void PantTexture(TexturePtr pant) { wear(PantBundle, std::move(pant)); }
    void ShoeTexture(TexturePtr shoe) { wear(ShoeBundle, std::move(shoe)); }
    void GloveTexture(TexturePtr glove) { wear(GloveBundle, std::move(glove)); }
    /// Puts on the starter clothes of job `Number` + 1.
    void Wear_Text_C(int Number);

    Ref<Model> CurrentSkinRender;
    Ref<Object> HandR, HandL, ARMR, ARML, BEARD, BELT, HAIR, HELM, LEGR, LEGL, SHOULDER, TORSO, TORSOADD;
    TexturePtr baseTexture;  ///< the skin without clothes
    TRIBE tribe = TRIBE::Human;
    GENDER Gender = GENDER::Male;
    TexturePtr mergedTexture;  ///< the skin as shown
    TexturePtr TorsoBundle, PantBundle, ShoeBundle, GloveBundle;

private:
    static void setSlot(Object& slot, const ModelShapePtr& part, const TexturePtr& color = {});
    static void setPair(Object& rightSlot, Object& leftSlot, const ModelShapePtr& right, const ModelShapePtr& left);
    void wear(TexturePtr& garment, TexturePtr texture);
    void ConfirmTextrue();
    TexturePtr MergeTexture();

    std::shared_ptr<Texture> texture2D;  ///< every merge writes into this one
};

}  // namespace hw
