/*
 * Keeps a map from test number to a status model that widgets can observe. An entry arises either
 * when a screen asks through statusModel or when a status message names a new test, so the two may
 * come in either order. Bus messages arrive once onInitialize has enabled their type. The map
 * holds one reference per model, which releaseModels gives back.
 */
#include "uicsrc/cuicsrcmodelptstatusfactory.h"

#include "msbi/cmsgptstatus.h"

namespace UICSrc {

void CUICSrcModelPTStatusFactory::CUICSrcModelPTStatus::set(bool enabled, int32_t status) {
    if (enabled == enabled_ && status == status_) return;
    enabled_ = enabled;
    status_ = status;
    notifyObservers();
}

CUICSrcModelPTStatusFactory::~CUICSrcModelPTStatusFactory() { releaseModels(); }

CUICSrcModelPTStatusFactory::CUICSrcModelPTStatus* CUICSrcModelPTStatusFactory::statusModel(int32_t test) {
    auto found = models_.find(test);
    // A test without a message yet gets a disabled, hence invisible, model; the first message then
    // updates that same object.
    return found != models_.end() ? found->second : add(test, false, eStatusNotYetDone);
}

void CUICSrcModelPTStatusFactory::onMsgPTStatus(const MSBI::CMsgPTStatus& message) {
    auto found = models_.find(message.getTest());
    if (found != models_.end())
        found->second->set(message.getEnabled(), message.getStatus());
    else
        add(message.getTest(), message.getEnabled(), message.getStatus());
}

void CUICSrcModelPTStatusFactory::onInitialize(UICI::CUIConfirmationTokenRef token) {
    enable(MSBI::CMsgPTStatus::TYPE, true);
    token.release();
}

void CUICSrcModelPTStatusFactory::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    releaseModels();
    token.release();
}

void CUICSrcModelPTStatusFactory::releaseModels() {
    for (auto& entry : models_) entry.second->release();
    // Emptying the map lets the destructor run this again after onDeinitialize without a second
    // release.
    models_.clear();
}

CUICSrcModelPTStatusFactory::CUICSrcModelPTStatus* CUICSrcModelPTStatusFactory::add(int32_t test, bool enabled,
                                                                                    int32_t status) {
    auto* model = new CUICSrcModelPTStatus(test, enabled, status);
    model->retain();
    models_[test] = model;
    return model;
}

}  // namespace UICSrc
