// The desktop's fonts, found through fontconfig.
#include <fontconfig/fontconfig.h>

#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/FontCollection.h"

namespace engine::fontdiscovery {

namespace {

// Preferred families per style, most wanted first; the CJK family of the
// language goes after "Noto Sans". Titles take a rounded display face for
// Latin, Greek and Cyrillic, with Roboto Black behind it for what it lacks.
// Fontconfig adds every other installed face that covers something these
// lack.
struct ChainRequest {
    // Borrowed pointers: the cjkFamily string given to RequestFor must outlive the request.
    std::vector<const char*> families;
    int weight;
};

ChainRequest RequestFor(FontStyle style, const std::string& cjkFamily) {
    // Indexed by the FontStyle value, so the rows must keep the order of that enum.
    static const ChainRequest requests[3] = {
        {{"Roboto"}, FC_WEIGHT_REGULAR},
        {{"Roboto"}, FC_WEIGHT_BOLD},
        {{"Comfortaa", "Roboto Black", "Roboto"}, FC_WEIGHT_BLACK},
    };
    // A copy, so the language's family is added to this request and not to the shared table.
    // Display thus asks for Comfortaa, Roboto Black, Roboto, Noto Sans, the CJK family and so on.
    ChainRequest full = requests[static_cast<int>(style)];
    full.families.insert(full.families.end(),
                         {"Noto Sans", cjkFamily.c_str(), "Noto Sans Thai", "Noto Sans Devanagari",
                          "Noto Sans Bengali", "Noto Sans Arabic", "Noto Sans Hebrew", "DejaVu Sans"});
    return full;
}

// Holds its own reference to a fontconfig character set, so the set outlives the font list it came
// from. Copying is disabled because two owners of one reference would release it twice.
class CharSetCoverage : public FaceCoverage {
public:
    explicit CharSetCoverage(FcCharSet* set) : charset(FcCharSetCopy(set)) {}
    ~CharSetCoverage() override { FcCharSetDestroy(charset); }
    CharSetCoverage(const CharSetCoverage&) = delete;
    CharSetCoverage& operator=(const CharSetCoverage&) = delete;
    bool Has(uint32_t codepoint) const override { return FcCharSetHasChar(charset, codepoint); }

private:
    FcCharSet* charset;
};

}  // namespace

void Start() {
    FcInit();
}

// Coverages still alive would hold fontconfig data, so they must be gone by now; the collection's
// destructor drops them first.
void Stop() {
    // Gives fontconfig's caches back, so leak checkers see only real leaks.
    FcFini();
}

std::vector<FoundFace> FindChain(FontStyle style, const std::string& cjkFamily) {
    std::vector<FoundFace> faces;
    const ChainRequest request = RequestFor(style, cjkFamily);
    FcPattern* pattern = FcPatternCreate();
    for (const char* family : request.families) {
        // The order of adding is the order of preference when fontconfig sorts.
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, request.weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Fontconfig expects both substitutions before sorting: the first applies the user's
    // configuration rules, the second fills in properties left unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcTrue asks for trimming: a font that adds no characters beyond those before it is left out,
    // which keeps the chain short.
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    // An empty result makes BuildChain log that there are no fonts.
    if (set == nullptr) return faces;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        FcCharSet* charset = nullptr;
        int index = 0;
        FcBool scalable = FcTrue, color = FcFalse;
        // Both are required: GetFace needs the file and FindFaceFor the coverage. The properties
        // read below are optional and keep their defaults when absent.
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        FcPatternGetBool(font, FC_COLOR, 0, &color);
        // Bitmap-only and colour (emoji) faces do not scale to our sizes
        // through the plain coverage rasteriser.
        if (!scalable || color) continue;
        FoundFace face;
        face.file = reinterpret_cast<const char*>(file);
        face.index = index;
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
            face.family = reinterpret_cast<const char*>(family);
        // Takes its reference before FcFontSetDestroy frees the patterns; file and family are
        // copied into strings for the same reason.
        face.coverage = std::make_shared<CharSetCoverage>(charset);
        faces.push_back(std::move(face));
    }
    FcFontSetDestroy(set);
    return faces;
}

// Preferably the family we know, else any colour face that has a smiley.
FoundFace FindColorEmoji() {
    FoundFace found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_COLOR, FcTrue);
    // FcFontList returns patterns holding just the properties named here, so one read further down
    // must be in this list.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_CHARSET, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    int best = -1;
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch) continue;
        if (!FcCharSetHasChar(charset, 0x1F600)) continue;
        const bool preferred = FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch &&
                               std::strcmp(reinterpret_cast<const char*>(family), "Noto Color Emoji") == 0;
        // The first face with the smiley is kept as a fallback, and the preferred family replaces
        // it wherever it comes in the list.
        if (best < 0 || preferred) best = i;
        if (preferred) break;
    }
    if (best >= 0) {
        FcPattern* font = set->fonts[best];
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        FcCharSet* charset = nullptr;
        // The file is filled in only together with a coverage, so a face lacking either counts as
        // none found and leads to the message below.
        if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch) {
            found.file = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(font, FC_INDEX, 0, &found.index);
            if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
                found.family = reinterpret_cast<const char*>(family);
            found.coverage = std::make_shared<CharSetCoverage>(charset);
        }
    }
    if (set != nullptr) FcFontSetDestroy(set);
    if (found.file.empty()) {
        LogInfo(
            "No colour emoji font is installed (fonts-noto-color-emoji); emoji show in black and white where "
            "a font has them");
    }
    return found;
}

}  // namespace engine::fontdiscovery
