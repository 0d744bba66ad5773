/*
 * Keeps a map from parameter names to owned entries, loaded through the persistence manager, and
 * turns a name into a request to the module. A request looks the name up, attaches the reply
 * receiver, records the pending parameter and only then calls the send method of the derived
 * class. There is room for one pending id, so a new request replaces the one before it. The
 * published instance belongs to the global pointer until deleteInstance.
 */
#include "emmcmd/imoduleeepromparameters.h"

#include <utility>

#include "fatal/assertionfailed.h"
#include "pari/cparaminfo.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"

namespace EMMCmd {

namespace {
std::atomic<IModuleEepromParameters*> gEepromParameters{nullptr};

// Stands for a list value of a class the list does not make; the map leaves it out.
class CLeftOutValue : public SERI::IComplexType {
public:
    explicit CLeftOutValue(std::string className) : className_(std::move(className)) {}
    const char* getClassName() override { return className_.c_str(); }
    void describeAttributes(SERI::ISerContext&) override {}
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}

private:
    // An own copy, so the pointer from getClassName stays valid as long as the object lives.
    std::string className_;
};
}  // namespace

// Starts detached; requestRead and requestWrite attach the receiver when a reply is to be
// expected.
IModuleEepromParameters::IModuleEepromParameters() { detachFromChannel(); }

IModuleEepromParameters::~IModuleEepromParameters() {
    for (auto& entry : parameters_) delete entry.second;
}

// Takes ownership of the entry. For a new name operator[] first makes a null pointer, so the
// delete does nothing; for a known name the old entry is destroyed, and pointers to it taken from
// getParameters become invalid.
void IModuleEepromParameters::addParameter(const std::string& name, CEepromParameter* parameter) {
    delete parameters_[name];
    parameters_[name] = parameter;
}

const CEepromParameter* IModuleEepromParameters::find(const std::string& name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? nullptr : it->second;
}

bool IModuleEepromParameters::requestRead(const std::string& name) {
    const CEepromParameter* parameter = find(name);
    if (parameter == nullptr) return false;
    attachToChannel(&EBYI::CMsgEBYReceiveData::channel());
    // Stored before the send, so the id is already in place when an answer can arrive.
    pendingParameter_.store(PARI::CParamInfo::getId(name.c_str()));
    // Only the low byte of the entry's id is sent, as a string of one character: an id of 0x123
    // gives the byte 0x23.
    sendReadRequest(std::string(1, static_cast<char>(parameter->getId() & 0xFF)), parameter->getDataLength());
    return true;
}

bool IModuleEepromParameters::requestWrite(const std::string& name, int32_t value) {
    const CEepromParameter* parameter = find(name);
    if (parameter == nullptr) return false;
    attachToChannel(&EBYI::CMsgEBYReceiveData::channel());
    pendingParameter_.store(PARI::CParamInfo::getId(name.c_str()));
    sendWriteRequest(std::string(1, static_cast<char>(parameter->getId() & 0xFF)), value);
    return true;
}

// Switching on only sets the flag; the receiver is not attached until the next request.
void IModuleEepromParameters::setActive(bool on) {
    active_.store(on);
    if (!on) detachFromChannel();
}

// Succeeds once a persistence manager is published, which doReadConfiguration needs to load the
// list.
bool IModuleEepromParameters::doResolveRelations() { return PLAI::IPersistenceMGR::getInstance() != nullptr; }

bool IModuleEepromParameters::doReadConfiguration() { return readConfiguration(PLAI::IPersistenceMGR::getInstance()); }

bool IModuleEepromParameters::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    return persistence != nullptr && persistence->loadObject(*this);
}

void IModuleEepromParameters::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, "EepromParameters", parameters_, this);
}

SERI::IComplexType* IModuleEepromParameters::create(const std::string& className) {
    if (className == CEepromParameter::kClassName) return new CEepromParameter();
    // An unknown class name still gives an object, not null; it describes no attributes, so
    // nothing is stored in it.
    return new CLeftOutValue(className);
}

void IModuleEepromParameters::setInstance(IModuleEepromParameters* parameters) {
    TQX_CHECK(parameters != nullptr);
    IModuleEepromParameters* expected = nullptr;
    TQX_CHECK(gEepromParameters.compare_exchange_strong(expected, parameters));
}

IModuleEepromParameters* IModuleEepromParameters::getInstance() {
    IModuleEepromParameters* parameters = gEepromParameters.load();
    TQX_CHECK(parameters != nullptr);
    return parameters;
}

bool IModuleEepromParameters::hasInstance() { return gEepromParameters.load() != nullptr; }

void IModuleEepromParameters::deleteInstance() { delete gEepromParameters.exchange(nullptr); }

}  // namespace EMMCmd
