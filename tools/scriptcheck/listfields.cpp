// Writes the fields of every registered script command and message, as the program reads them:
//
//   listscriptfields <out>
//
// one row a class, "ClassName Field Field ...", in name order: the names each default instance
// describes to a context that records them (asked both ways whether an input holds a name, so that
// a field described only in one case is listed). The script check reads the table
// (checkscripts --fields) and names a field a class does not have.
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "app/packageregistrations.h"
#include "cmdi/icmd.h"
#include "cmdi/icmdfactory.h"
#include "framework/exf.h"
#include "framework/omevent.h"
#include "framework/omreactive.h"
#include "msgi/imessage.h"
#include "msgi/imsgfactory.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "platform/eventflag.h"
#include "seri/ccomplexattribute.h"
#include "seri/icollectionattribute.h"
#include "seri/isercontext.h"
#include "seri/isimpleattribute.h"
#include "textfile.h"
#include "thm/cthreadmgr.h"
#include "thmi/ithreadowner.h"

namespace {

class CFieldNames : public SERI::ISerContext {
public:
    explicit CFieldNames(bool holds) : holds_(holds) {}

    int32_t getUserData() override { return 1; }  // read as a script is
    bool hasAttribute(const std::string&) override { return holds_; }
    void addCollection(SERI::ICollectionAttribute& attribute) override { names.insert(attribute.getName()); }
    void addComplexAttribute(SERI::CComplexAttribute& attribute) override { names.insert(attribute.getName()); }
    void addSimpleAttribute(SERI::ISimpleAttribute& attribute) override { names.insert(attribute.getName()); }

    std::set<std::string> names;

private:
    bool holds_;
};

std::string row(const std::string& className, SERI::IComplexType& object) {
    std::string text = className;
    std::set<std::string> names;
    for (bool holds : {true, false}) {
        CFieldNames fields(holds);
        object.describeAttributes(fields);
        names.insert(fields.names.begin(), fields.names.end());
    }
    for (const std::string& name : names) text += " " + name;
    return text + "\n";
}

std::string listedFields() {
    std::string table;
    CMDI::ICmdFactory& commands = CMDI::ICmdFactory::getInstance();
    for (const std::string& name : commands.getClassNames()) {
        CMDI::ICmd* command = commands.createCommand(name);
        if (command == nullptr) continue;
        table += row(name, *command);
        delete command;
    }
    for (const std::string& name : MSGI::IMsgFactory::instance().getClassNames()) {
        auto* message = dynamic_cast<MSGI::IMessage*>(MSGI::IMsgFactoryNotPooled::instance().create(name));
        if (message == nullptr) continue;
        message->addRef();
        table += row(name, *message);
        message->release();
    }
    return table;
}

class COwner : public THMI::IThreadOwner {
public:
    const char* getName() const override { return "listscriptfields"; }
    uint32_t getDefaultPriority() const override { return 25; }
};

struct CRunEvent : public OMEvent {
    explicit CRunEvent(std::function<void()> run) : OMEvent(7001), run(std::move(run)) {}
    std::function<void()> run;
};

class CRunner : public OMReactive {
public:
    explicit CRunner(OMThread* thread) : OMReactive(thread) {}
    int takeEvent(IExfEvent* event) override {
        if (!event->isTypeOf(7001)) return OMReactive::takeEvent(event);
        static_cast<CRunEvent*>(event)->run();
        return Consumed;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: listscriptfields <out>\n";
        return 2;
    }
    APP::registerPackageCreators();
    // A command that sends messages is made on a working thread of the thread manager.
    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
    EXF::initialize(10, 100, true);
    THM::CThreadMgr::createInstance();
    COwner owner;
    THM::CThreadMgr::instance()->registerThreadOwner(&owner);
    std::string table;
    platform::EventFlag done;
    {
        CRunner runner(owner.getThread());
        runner.send(new CRunEvent([&] {
            table = listedFields();
            done.signal();
        }));
        done.wait();
    }
    THM::CThreadMgr::instance()->unregisterThreadOwner(&owner);
    THM::CThreadMgr::destroyInstance();
    EXF::end();
    OSSI::IOSServiceMGR::deleteInstance();
    return !table.empty() && gentools::writeIfChanged(argv[1], table) ? 0 : 1;
}
