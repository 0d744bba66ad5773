#pragma once
// Owner of the pattern-processing singletons: creates them in a fixed order on
// first use and wires them to each other. Lives until the process ends.
namespace USP {

class CDefaultErrorTable;
class CEditCommandFactory;
class CElementDefaultFactory;
class CElementFactory;
class CElementTreeEditor;
class CElementTreePacker;
class CErrorManager;
class CMachineDefaultFactory;
class COperandFactory;
class CProcessor;
class IErrorHandler;

class CUspManager {
public:
    virtual ~CUspManager() = default;

    static void createInstance();
    static void destroyInstance();
    CElementDefaultFactory* getElementDefaultFactory();
    CElementFactory* getElementFactory();
    CElementTreeEditor* getElementTreeEditor();
    CElementTreePacker* getElementTreePacker();
    IErrorHandler* getErrorHandler() { return nullptr; }
    CErrorManager* getErrorManager();
    CMachineDefaultFactory* getMachineDefaultFactory();
    COperandFactory* getOperandFactory();
    CProcessor* getProcessor();
    static CUspManager* instance();
    void setUp();
    void tearDown();

private:
    CUspManager() = default;

    static CUspManager* myInstance;
};

}  // namespace USP
