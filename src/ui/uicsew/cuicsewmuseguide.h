#pragma once
// The sewing advice: a list of fabrics, each with the techniques that suit it, loaded on first
// use from the object store or else from "SewMuseGuide1.xml". The model is the fabric selection
// of the advice window; the selected fabric is the value model of its techniques (reached
// through the technique model), and each parameter model follows one parameter of the selected
// technique. Applying a technique leaves combination mode, selects its stitch pattern and, once
// the pattern is loaded, sends the technique's settings. Everything runs on the UI thread.
#include <cstdint>
#include <string>
#include <vector>

#include "pari/cmsgparchangeparameter.h"
#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIParamAdapter;
}

namespace UIF {
class CUIFDefaultValueModel;
}

namespace UICSew {

class CUICSewControl;

class CUICSewMuseGuide : public SERI::IComplexType,
                         public SERI::IComplexTypeFactory,
                         public UIF::CUIFValueModel,
                         public UICI::IUIThing,
                         public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    class CFabric;
    class CProxyValueModel;
    class CActionApplySettings;

    static constexpr const char* kFileName = "SewMuseGuide1.xml";
    static constexpr int32_t kApplyIntervalMs = 600;
    static constexpr int32_t kSettleMs = 50;

    // Fatal for a null control.
    explicit CUICSewMuseGuide(CUICSewControl* control);
    // Releases the fabrics, then the parameter models.
    ~CUICSewMuseGuide() override;

    // Stored class "SewMuseGuide": the collection "Fabrics".
    const char* getClassName() override { return "SewMuseGuide"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }
    // Every read starts from no fabrics: what a failed attempt left is released first.
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    // A new fabric on this model, retained; the name is not looked at.
    SERI::IComplexType* create(const std::string& className) override;

    // Retains the model and makes the step and technique models; terminate releases them and
    // then the model.
    bool create() override;
    void terminate() override;

    // The fabric selection (after loading): fabrics - 1, 0, the fabric of an index (truncated
    // toward zero), the selected index; setValue selects a fabric.
    float maximum() override;
    float minimum() override;
    UIF::CUIFPresentationModel* modelForValue(float value) override;
    float value() override;
    void setValue(float value) override;

    UIF::CUIFValueModel* valueModel() { return this; }
    // 0 no fabric chosen, 1 a fabric chosen, 2 a technique chosen; none outside create/terminate.
    UIF::CUIFValueModel* stepModel() const;
    // Follows the selected fabric's techniques; none outside create/terminate.
    UIF::CUIFValueModel* techniqueModel() const;
    CUICSewControl* sewControl() const { return control_; }
    int32_t selectedFabric() const { return selectedFabric_; }
    int32_t selectedTechnique() const { return selectedTechnique_; }
    const std::vector<CFabric*>& fabrics() const { return fabrics_; }
    bool isLoaded() const { return loaded_; }

    void selectFabric(int32_t index);
    void selectTechnique(int32_t index);
    // The one model of the id, bound to the selected technique's parameter of that id.
    UIF::CUIFPresentationModel* parameterModel(uint16_t parameterId);
    // Loads unless loaded, and binds the techniques' timers to the calling thread unless bound.
    void ensureLoaded();
    // True when the file was read without failure; "Failed to load: " otherwise.
    bool loadFile(const std::string& fileName);
    // The next ensureLoaded binds the techniques' timers again.
    void resetReceiverBinding() { receiversBound_ = false; }

    // The selected technique of the selected fabric, when both are in range.
    void applySelected();
    // A new action that applies the selection (no reference is taken for the caller).
    CActionApplySettings* createApplyAction();

private:
    void releaseFabrics();

    bool loaded_ = false;
    bool receiversBound_ = false;
    uint16_t id_ = 1;
    int32_t selectedFabric_ = -1;
    int32_t selectedTechnique_ = -1;
    std::vector<CFabric*> fabrics_;
    UIF::CUIFDefaultValueModel* stepModel_ = nullptr;
    CProxyValueModel* techniqueModel_ = nullptr;
    CUICSewControl* control_;
    std::vector<UICI::CUIParamAdapter*> parameterModels_;
};

// Forwards to its target, the selected fabric, and tells its observers when the target changes.
class CUICSewMuseGuide::CProxyValueModel : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    CProxyValueModel() = default;
    ~CProxyValueModel() override;

    // Retains and observes the new target, gives up the old one; does not notify.
    void setTarget(UIF::CUIFValueModel* target);
    UIF::CUIFValueModel* target() const { return target_; }

    float maximum() override;
    float minimum() override;
    UIF::CUIFPresentationModel* modelForValue(float value) override;
    float value() override;
    void setValue(float value) override;
    void modelChanged() override { notifyObservers(); }

private:
    UIF::CUIFValueModel* target_ = nullptr;
};

// The apply button's action.
class CUICSewMuseGuide::CActionApplySettings : public UICI::IUIAction {
public:
    // Fatal for a null model.
    explicit CActionApplySettings(CUICSewMuseGuide* museGuide);
    void performWithValue(float value) override;

private:
    CUICSewMuseGuide* museGuide_;
};

// Truncated toward zero into the index range; a value that is not a number gives -1.
int32_t museGuideIndex(float value);

}  // namespace UICSew
