// The browser's fonts: the files bundled with the page under /fonts, in a
// fixed fall-back order (there is no fontconfig to ask).
#include <hb.h>

#include <cstdio>

#include "engine/platform/Log.h"
#include "engine/render/FontCollection.h"

namespace engine::fontdiscovery {

namespace {

constexpr const char* FONT_FOLDER = "/fonts/";

// Faces per style, most wanted first; a script's face follows the Latin,
// Greek and Cyrillic ones. Bold scripts fall back to the regular face where
// no bold one is bundled.
struct BundledFace {
    const char* file;
    const char* family;
};

const std::vector<BundledFace>& FacesFor(FontStyle style) {
    static const std::vector<BundledFace> regular = {
        {"Roboto-Regular.ttf", "Roboto"},
        {"NotoSans-Regular.ttf", "Noto Sans"},
        {"NotoSansCJK-Regular.otf", "Noto Sans CJK"},
        {"NotoSansThai-Regular.ttf", "Noto Sans Thai"},
        {"NotoSansDevanagari-Regular.ttf", "Noto Sans Devanagari"},
        {"NotoSansBengali-Regular.ttf", "Noto Sans Bengali"},
        {"NotoSansArabic-Regular.ttf", "Noto Sans Arabic"},
        {"NotoSansHebrew-Regular.ttf", "Noto Sans Hebrew"},
    };
    static const std::vector<BundledFace> bold = {
        {"Roboto-Bold.ttf", "Roboto"},
        {"NotoSans-Bold.ttf", "Noto Sans"},
        {"NotoSansCJK-Bold.otf", "Noto Sans CJK"},
        {"NotoSansCJK-Regular.otf", "Noto Sans CJK"},
        {"NotoSansThai-Bold.ttf", "Noto Sans Thai"},
        {"NotoSansDevanagari-Bold.ttf", "Noto Sans Devanagari"},
        {"NotoSansBengali-Bold.ttf", "Noto Sans Bengali"},
        {"NotoSansArabic-Bold.ttf", "Noto Sans Arabic"},
        {"NotoSansHebrew-Bold.ttf", "Noto Sans Hebrew"},
    };
    static const std::vector<BundledFace> display = [] {
        std::vector<BundledFace> faces = {{"Comfortaa-Bold.ttf", "Comfortaa"},
                                          {"Roboto-Black.ttf", "Roboto Black"}};
        faces.insert(faces.end(), bold.begin(), bold.end());
        return faces;
    }();
    switch (style) {
        case FontStyle::Bold:
            return bold;
        case FontStyle::Display:
            return display;
        case FontStyle::Regular:
            break;
    }
    return regular;
}

// The characters of a font file, read once from its character map.
class SetCoverage : public FaceCoverage {
public:
    explicit SetCoverage(hb_set_t* owned) : set(owned) {}
    ~SetCoverage() override { hb_set_destroy(set); }
    SetCoverage(const SetCoverage&) = delete;
    SetCoverage& operator=(const SetCoverage&) = delete;
    bool Has(uint32_t codepoint) const override { return hb_set_has(set, codepoint); }

private:
    hb_set_t* set;
};

std::shared_ptr<const FaceCoverage> ReadCoverage(const std::string& path) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (blob == nullptr) return nullptr;
    hb_face_t* face = hb_face_create(blob, 0);
    hb_set_t* set = hb_set_create();
    hb_face_collect_unicodes(face, set);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    if (hb_set_is_empty(set)) {
        hb_set_destroy(set);
        return nullptr;
    }
    return std::make_shared<SetCoverage>(set);
}

}  // namespace

void Start() {}

void Stop() {}

// One CJK face is bundled (the Japanese shapes, cut down to the game's own
// texts): four regional variants would quadruple its share of the download.
std::vector<FoundFace> FindChain(FontStyle style, const std::string&) {
    // Each file is read once, whichever chains share it.
    static std::map<std::string, std::shared_ptr<const FaceCoverage>> coverages;
    std::vector<FoundFace> faces;
    for (const BundledFace& bundled : FacesFor(style)) {
        const std::string path = std::string(FONT_FOLDER) + bundled.file;
        auto it = coverages.find(path);
        if (it == coverages.end()) it = coverages.emplace(path, ReadCoverage(path)).first;
        if (!it->second) continue;  // not bundled in this build
        faces.push_back(FoundFace{path, 0, bundled.family, it->second});
    }
    return faces;
}

FoundFace FindColorEmoji() {
    // The colour emoji face is larger than the rest of the page together;
    // emoji show in black and white where a bundled face has them.
    return {};
}

}  // namespace engine::fontdiscovery
