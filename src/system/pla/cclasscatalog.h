#pragma once
// A read-only view of the class catalogue for code outside the object store.
#include <memory>
#include <string>
#include <vector>

namespace PLA {

class CFlashFileArchive;
class IClassClass;

class CClassCatalog {
public:
    // Reads the catalogue at once.
    CClassCatalog();
    virtual ~CClassCatalog();
    CClassCatalog(const CClassCatalog&) = delete;
    CClassCatalog& operator=(const CClassCatalog&) = delete;

    virtual void load();
    // Case-insensitive; null when the class is not in the catalogue.
    IClassClass* findClass(const std::string& name) const;
    const std::vector<IClassClass*>& getClasses() const { return classList_; }

    // "EmulatorCorvane612_V34.24.20".
    static std::string getVersionString();

private:
    std::unique_ptr<CFlashFileArchive> archive_;
    std::vector<IClassClass*> classList_;
};

}  // namespace PLA
