#include "cmdi/ccmdcomposite.h"

#include <algorithm>

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "seri/icomplextype.h"
#include "fatal/assertionfailed.h"

namespace CMDI {

namespace {

ICmd* create() { return new CCmdComposite(); }

}  // namespace

void CCmdComposite::registerCreator() { ICmdFactory::getInstance().registerCreator(kClassName, &create); }

CCmdComposite::~CCmdComposite() {
    for (ICmd* command : commands_) delete command;
}

void CCmdComposite::addCommand(ICmd* command) {
    TQX_CHECK(command != nullptr);
    TQX_CHECK(std::find(commands_.begin(), commands_.end(), command) == commands_.end());
    commands_.push_back(command);
}

SERI::IInputStreamer& CCmdComposite::read(SERI::IInputStreamer& streamer) { return IComplexType::read(streamer); }

void CCmdComposite::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, "Commands", commands_, &ICmdFactory::getInstance());
}

void CCmdComposite::execute() {
    if (commands_.empty()) {
        succeed();
        return;
    }
    current_ = commands_.front();
    current_->start(this);
}

void CCmdComposite::onSuccessful() {
    // A completion that was queued when the composite was cancelled.
    if (!isRunning()) return;
    auto it = std::find(commands_.begin(), commands_.end(), current_);
    TQX_CHECK(it != commands_.end());
    if (++it == commands_.end()) {
        succeed();
        return;
    }
    current_ = *it;
    current_->start(this);
}

void CCmdComposite::onFailed() {
    if (isRunning()) fail();
}

void CCmdComposite::prepare() {
    for (ICmd* command : commands_) command->callPrepare();
}

void CCmdComposite::onCancel() {
    for (ICmd* command : commands_) command->cancel();
}

void CCmdComposite::attachChildren() {
    for (ICmd* command : commands_) command->init(getSession());
}

OMThread* CCmdComposite::getThread() const {
    CCmdSession* session = getSession();
    return session != nullptr ? session->getThread() : nullptr;
}

}  // namespace CMDI
