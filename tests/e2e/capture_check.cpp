// Checks the tree a headless `zelvi --capture` wrote:
//   capture_check ROOT LANGS RESOLUTIONS TITLES DUMP
// ROOT is screenshots/v<version>/<package>; LANGS "en,ru"; RESOLUTIONS
// "9:16=1080x1920,3:4=1536x2048"; TITLES the band 0 title of each language,
// in the order of LANGS ("ATTENTION,ВНИМАНИЕ"); DUMP the file the capture
// appended its element dumps to (ZELVI_CAPTURE_DUMP).
//
// Each run's folder must hold exactly 0.png … 7.png, each a PNG of the
// resolution's size, no two alike. The first four carry the caption band (the
// band's colour across the top, with light text drawn on it), the last four
// none; the dump taken at shot 0 shows the band's title.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Problems are counted rather than ending the run, so one run reports as many as it can; main
// turns the count into the exit code.
int failures = 0;

void Fail(const std::string& what) {
    std::fprintf(stderr, "capture_check: %s\n", what.c_str());
    ++failures;
}

// An empty text gives no items, and a separator at the very end adds no empty one: "en,ru," gives
// two items, while "a,,b" gives three with an empty one in the middle.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> items;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, separator)) items.push_back(item);
    return items;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
    // Pixels lie row by row: in a picture 1080 wide, (4, 2) is at 2 * 1080 + 4 = 2164. There is no
    // bounds check, so callers keep x and y inside the picture.
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

bool Load(const std::string& path, Picture& picture) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return false;
    // Converting to one fixed format lets the colour tests read each channel by the same shifts,
    // whatever format the PNG was stored in.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) return false;
    picture.width = argb->w;
    picture.height = argb->h;
    picture.pixels.resize(static_cast<std::size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // A surface row may be padded, so pitch can exceed width * 4 bytes. Copying row by row
        // drops the padding, which At() and Hash() rely on.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch);
        std::copy(row, row + argb->w, picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
    }
    SDL_FreeSurface(argb);
    return true;
}

std::uint64_t Hash(const Picture& picture) {
    std::uint64_t h = 1469598103934665603ull;
    // Each pixel is mixed in by xor and multiplication, so order matters as well as content. The
    // product wraps around at 64 bits, which is well defined for unsigned numbers.
    for (std::uint32_t p : picture.pixels) h = (h ^ p) * 1099511628211ull;
    return h;
}

// The caption band's colour, 7E1022, give or take a little.
bool IsBandColor(std::uint32_t p) {
    // A tolerance of 6 per channel accepts red 120 to 132, green 10 to 22 and blue 28 to 40. Alpha
    // is ignored.
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return std::abs(r - 0x7E) <= 6 && std::abs(g - 0x10) <= 6 && std::abs(b - 0x22) <= 6;
}
bool IsLight(std::uint32_t p) {
    return ((p >> 16) & 0xFF) >= 200 && ((p >> 8) & 0xFF) >= 200 && (p & 0xFF) >= 200;
}

// Rows from the top whose left edge is in the band's colour.
int BandRows(const Picture& picture) {
    // Column 4 alone decides: the count ends at the first row where that pixel is out of
    // tolerance, whatever the rest of the row shows. A result of 0 means no band.
    int rows = 0;
    while (rows < picture.height && IsBandColor(picture.At(4, rows))) ++rows;
    return rows;
}

// The lines of the dump taken for the shot whose path ends in `suffix`.
std::string DumpOf(const std::string& dump, const std::string& suffix) {
    std::istringstream in(dump);
    std::string line, block;
    bool inside = false;
    while (std::getline(in, line)) {
        // A line starting with "== " opens a new dump. The block runs from the first matching
        // header to the next header, without either line, and stays empty when no header matches.
        if (line.rfind("== ", 0) == 0) {
            if (inside) break;
            // The length is compared first because the subtraction below is unsigned and would
            // wrap around for a line shorter than the suffix.
            inside = line.size() >= suffix.size() &&
                     line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
            continue;
        }
        if (inside) block += line + "\n";
    }
    return block;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong arguments, as opposed to 1 for a failed check.
    if (argc != 6) {
        std::fprintf(stderr, "usage: capture_check ROOT LANGS RESOLUTIONS TITLES DUMP\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::vector<std::string> languages = Split(argv[2], ',');
    const std::vector<std::string> resolutions = Split(argv[3], ',');
    const std::vector<std::string> titles = Split(argv[4], ',');
    // A dump file that cannot be opened leaves the text empty; the dump checks further down then
    // report it for each run they reach.
    std::ifstream dumpFile(argv[5], std::ios::binary);
    std::stringstream dumpText;
    dumpText << dumpFile.rdbuf();
    const std::string dump = dumpText.str();
    if (titles.size() != languages.size()) {
        std::fprintf(stderr, "capture_check: one title per language\n");
        return 2;
    }
    int checked = 0;
    for (std::size_t l = 0; l < languages.size(); ++l) {
        for (const std::string& resolution : resolutions) {
            // For "9:16=1080x1920", equals is 4 and times is 9, giving the label "9:16", width
            // 1080 and height 1920. The search for 'x' starts at the '=', so an 'x' in the label
            // does no harm.
            const std::size_t equals = resolution.find('=');
            const std::size_t times = resolution.find('x', equals);
            std::string label = resolution.substr(0, equals);
            const int width = std::atoi(resolution.substr(equals + 1, times - equals - 1).c_str());
            const int height = std::atoi(resolution.substr(times + 1).c_str());
            std::string folderName = label;
            for (char& c : folderName)
                if (c == ':') c = '~';
            const std::filesystem::path folder = root / languages[l] / folderName;
            const std::string run = languages[l] + " " + label;

            std::set<std::string> found;
            // With an error code, a missing folder gives an empty listing instead of an exception,
            // and is then reported as holding 0 files.
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folder, error))
                found.insert(entry.path().filename().string());
            const std::set<std::string> expected = {"0.png", "1.png", "2.png", "3.png",
                                                    "4.png", "5.png", "6.png", "7.png"};
            if (found != expected) {
                Fail(run + ": " + folder.string() + " holds " + std::to_string(found.size()) +
                     " files, not exactly 0.png to 7.png");
                // Without the exact set of files, both the picture and the dump checks of this run
                // are skipped.
                continue;
            }
            // Fresh for each language and resolution: only shots within the same run must differ
            // from each other.
            std::set<std::uint64_t> hashes;
            for (int shot = 0; shot < 8; ++shot) {
                const std::string path = (folder / (std::to_string(shot) + ".png")).string();
                Picture picture;
                if (!Load(path, picture)) {
                    Fail(run + ": " + path + " is no readable PNG");
                    continue;
                }
                ++checked;
                if (picture.width != width || picture.height != height)
                    Fail(run + ": shot " + std::to_string(shot) + " is " + std::to_string(picture.width) +
                         "x" + std::to_string(picture.height));
                if (!hashes.insert(Hash(picture)).second)
                    Fail(run + ": shot " + std::to_string(shot) + " repeats an earlier shot");
                const int band = BandRows(picture);
                const bool wantsBand = shot < 4;
                // The band must cover at least a twentieth of the height, for example 96 rows of
                // 1920. For the last four shots a single row is already too much.
                if (wantsBand && band < picture.height / 20)
                    Fail(run + ": shot " + std::to_string(shot) + " has no caption band at its top");
                if (!wantsBand && band > 0)
                    Fail(run + ": shot " + std::to_string(shot) + " has a caption band");
                if (wantsBand && band > 0) {
                    long light = 0;
                    for (int y = 0; y < band; ++y)
                        for (int x = 0; x < picture.width; ++x) light += IsLight(picture.At(x, y)) ? 1 : 0;
                    // At least one pixel in 200 must be light: a band of 96 rows at width 1080 has
                    // 103680 pixels and needs 518 light ones.
                    if (light < static_cast<long>(band) * picture.width / 200)
                        Fail(run + ": the band of shot " + std::to_string(shot) + " shows no text");
                }
            }
            const std::string shot0 = DumpOf(dump, languages[l] + "/" + folderName + "/0.png");
            // The closing quote is part of the search, so a longer title that merely starts with
            // the expected one does not match.
            if (shot0.find("BandTitle [Text \"" + titles[l] + "\"") == std::string::npos)
                Fail(run + ": the dump at shot 0 shows no band titled \"" + titles[l] + "\"");
            const std::string shot4 = DumpOf(dump, languages[l] + "/" + folderName + "/4.png");
            // The test for an empty block matters: without it, a dump that was never written would
            // pass as one without a band.
            if (shot4.empty() || shot4.find("ScreenshotBand") != std::string::npos)
                Fail(run + ": the dump at shot 4 is missing or still shows a band");
        }
    }
    std::printf("capture_check: %d pictures checked, %d problems\n", checked, failures);
    // Requiring at least one checked picture keeps a run with empty lists, which finds no
    // problems, from passing.
    return failures == 0 && checked > 0 ? 0 : 1;
}
