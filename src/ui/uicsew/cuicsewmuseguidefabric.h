#pragma once
// One fabric of the sewing advice: its label, picture and help id, and its techniques, of which
// it is the value model (the owner keeps which one is selected).
#include <cstdint>
#include <string>
#include <vector>

#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"
#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"
#include "uicsew/cuicsewmuseguide.h"
#include "uif/cuifdefaultvaluemodel.h"

namespace UIF {
class CUIFLoadableBitmapProvider;
class CUIFSimpleTextProvider;
}  // namespace UIF

namespace UICSew {

class CUICSewMuseGuide::CFabric : public SERI::IComplexType,
                                  public SERI::IComplexTypeFactory,
                                  public UIF::CUIFDefaultValueModel {
public:
    class CTechnic;

    // Fatal for a null owner.
    explicit CFabric(CUICSewMuseGuide* owner);
    // Releases the techniques and the providers.
    ~CFabric() override;

    // Stored class "Fabric": "Label", "Image", "Help" and the collection "Technics".
    const char* getClassName() override { return "Fabric"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }
    // A new technique on the owner, retained; the name is not looked at.
    SERI::IComplexType* create(const std::string& className) override;

    // The picture named by Image (made without asking whether it exists); none without Image.
    UIF::IUIFBitmapProvider* bitmap() override;
    // The label, unless the fabric has a picture or no label.
    UIF::IUIFTextProvider* textProvider() override;
    // Help, or none when empty.
    const char* helpId() override;
    // The selected fabric.
    bool isActive() override;

    float maximum() override;
    float minimum() override;
    UIF::CUIFPresentationModel* modelForValue(float value) override;
    float value() override;
    // Selects the technique on the owner, then notifies.
    void setValue(float value) override;

    // The selected technique's parameter of the id; none when no technique of this fabric is
    // selected or it lacks the id.
    MMU::CRcPtrConst<PARI::CParameter> techniqueParameter(uint16_t parameterId);
    // Applies the owner's selected technique when this fabric has it.
    void applySelectedTechnique();

    const std::vector<CTechnic*>& techniques() const { return techniques_; }
    const std::string& label() const { return label_; }
    const std::string& image() const { return image_; }
    const std::string& help() const { return help_; }

private:
    std::string help_;
    std::string image_;
    std::string label_;
    uint16_t id_ = 0;
    std::vector<CTechnic*> techniques_;
    CUICSewMuseGuide* owner_;
    UIF::CUIFLoadableBitmapProvider* bitmap_ = nullptr;
    UIF::CUIFSimpleTextProvider* text_ = nullptr;
};

}  // namespace UICSew
