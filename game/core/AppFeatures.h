#pragma once

#include <string>
#include <vector>

namespace zelvi {

enum class QuorvelLanguage : int;

// What the application consists of: its interface languages, and the
// entries an iOS build's property list needs. The program has one subclass;
// QuorvelTools::CreateSpecificAppFeatures makes it.
class AppFeatures {
public:
    virtual ~AppFeatures() = default;

    // The languages offered, in the order of the language chooser.
    virtual std::vector<QuorvelLanguage> GetAvailableLanguages() = 0;
    virtual std::string GetNSPhotoLibraryAddUsageDescription() { return ""; }
    virtual std::string GetNSPhotoLibraryUsageDescription() { return ""; }
    virtual bool DoesLSSupportsOpeningDocumentsInPlace() { return false; }
    virtual bool HasCFBundleDocumentTypes(std::string& typeName, std::vector<std::string>& contentTypes);
    virtual bool HasUTExportedTypeDeclarations(std::string& typeDescription, std::string& typeIdentifier,
                                               std::vector<std::string>& extensions);

    // The property-list code of each available language, without empty
    // codes and repeats, in ordinal order.
    std::vector<std::string> GetCFBundleLocalizations();
};

}  // namespace zelvi
