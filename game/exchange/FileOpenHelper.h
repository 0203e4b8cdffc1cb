#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace zelvi {

// A file handed to the application: its path and its original extension,
// always in lower case. Text form: extension + "*" + path.
class FileOpenHelperFileData {
public:
    FileOpenHelperFileData() = default;
    FileOpenHelperFileData(std::string path, const std::string& originalExtension);

    const std::string& GetPath() const { return Path; }
    const std::string& GetOriginalExtension() const { return OriginalExtension; }
    std::string ToString() const { return OriginalExtension + "*" + Path; }

    // Reads the text form; an empty extension is taken from the path. Text
    // that is not exactly two parts around one "*" gives empty path and
    // extension.
    static FileOpenHelperFileData CreateFromString(const std::string& text);
    // The part after the last "." of the last "/" segment; "" without one.
    static std::string GetExtension(const std::string& path);

private:
    std::string Path;
    std::string OriginalExtension;
};

// The screen component that receives opened files; it has no behaviour of
// its own.
class FileOpenHelper : public engine::Component {};

}  // namespace zelvi
