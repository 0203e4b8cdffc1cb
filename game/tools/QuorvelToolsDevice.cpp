// The device calls of QuorvelTools, on the platform layer.
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {

int QuorvelTools::GetAndroidSdkLevel() {
    return engine::Platform::Current().GetAndroidSdkLevel();
}

void QuorvelTools::RequestSendEmail(const std::string& email, const std::string& subject,
                                    const std::string& body) {
    // Escaping keeps the text from being read as URL syntax: an & in the subject becomes %26
    // instead of starting another field.
    engine::Platform::Current().OpenURL("mailto:" + email + "?subject=" + EscapeURL(subject) +
                                        "&body=" + EscapeURL(body));
}

// An empty result can mean an empty path, a failed read or a file with no bytes.
std::string QuorvelTools::FileToBase64(const std::string& filePath) {
    if (filePath.empty()) return "";
    std::vector<std::uint8_t> bytes;
    if (!engine::ReadWholeFile(filePath, bytes)) return "";
    return BytesToBase64(bytes);
}

bool QuorvelTools::SaveFileFromBase64String(const std::string& data, const std::string& filePath) {
    std::vector<std::uint8_t> bytes;
    // Decoding finishes before anything is written, so malformed Base64 never reaches the file.
    // Empty data decodes successfully and is written as zero bytes.
    if (filePath.empty() || !Base64ToBytes(data, bytes)) return false;
    return engine::WriteFileAtomically(filePath, bytes);
}

}  // namespace zelvi
