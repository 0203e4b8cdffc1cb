// The device calls of QuorvelTools, on the platform layer.
#include <fstream>
#include <iterator>

#include "engine/platform/Platform.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {

int QuorvelTools::GetAndroidSdkLevel() {
    // Only an Android build has an API level to report.
    return -1;
}

void QuorvelTools::RequestSendEmail(const std::string& email, const std::string& subject,
                                    const std::string& body) {
    engine::Platform::Current().OpenURL("mailto:" + email + "?subject=" + EscapeURL(subject) +
                                        "&body=" + EscapeURL(body));
}

std::string QuorvelTools::FileToBase64(const std::string& filePath) {
    if (filePath.empty()) return "";
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return "";
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return "";
    return BytesToBase64(bytes);
}

bool QuorvelTools::SaveFileFromBase64String(const std::string& data, const std::string& filePath) {
    std::vector<std::uint8_t> bytes;
    if (filePath.empty() || !Base64ToBytes(data, bytes)) return false;
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace zelvi
