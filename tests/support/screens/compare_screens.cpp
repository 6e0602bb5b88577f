// compare_screens REFERENCE_DIR SHOT_DIR: every reference picture against the screenshot of the
// same name that a window scenario just took. A channel may differ by a few levels (the
// rasteriser's rounding); past that, a handful of pixels may. A picture that differs more, a
// shot with no reference and a reference with no shot fail, and each difference is written
// beside the shot as NAME.diff.png: the differing pixels red over a faded copy of the shot.
// To accept a change to the look, copy the new shots over their references in the same commit.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Another machine's rasteriser may round a little otherwise (its vector width, fused
// multiply-adds): a few levels anywhere, and a few hundred edge pixels, are not a change to the
// look. Moving a button or retyping a word changes thousands.
constexpr int kChannelTolerance = 8;
constexpr double kShareOfPixelsAllowed = 0.0005;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

bool read_png(const fs::path& file, Picture& out, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool write_png(const fs::path& file, const Picture& p) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(p.width);
    image.height = png_uint_32(p.height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, file.c_str(), 0, p.rgba.data(), 0, nullptr) != 0;
}

// Returns true when the shot matches its reference.
bool compare(const fs::path& reference, const fs::path& shot) {
    Picture ref, got;
    std::string error;
    if (!read_png(reference, ref, error)) {
        std::printf("FAIL %s: the reference cannot be read (%s)\n", reference.c_str(), error.c_str());
        return false;
    }
    if (!read_png(shot, got, error)) {
        std::printf("FAIL %s: the screenshot cannot be read (%s)\n", shot.c_str(), error.c_str());
        return false;
    }
    if (ref.width != got.width || ref.height != got.height) {
        std::printf("FAIL %s: %dx%d, the reference is %dx%d\n", shot.filename().c_str(), got.width, got.height,
                    ref.width, ref.height);
        return false;
    }
    Picture diff = got;
    long differing = 0;
    int worst = 0;
    for (std::size_t i = 0; i < got.rgba.size(); i += 4) {
        int d = 0;
        for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(got.rgba[i + k]) - int(ref.rgba[i + k])));
        worst = std::max(worst, d);
        if (d > kChannelTolerance) {
            ++differing;
            diff.rgba[i] = 255, diff.rgba[i + 1] = 0, diff.rgba[i + 2] = 0, diff.rgba[i + 3] = 255;
        } else {
            for (int k = 0; k < 3; ++k) diff.rgba[i + k] = (unsigned char)(diff.rgba[i + k] / 4 + 160);
        }
    }
    const long allowed = long(double(got.width) * double(got.height) * kShareOfPixelsAllowed);
    if (differing <= allowed) {
        std::printf("ok   %s (largest difference %d)\n", shot.filename().c_str(), worst);
        return true;
    }
    fs::path out = shot;
    out.replace_extension(".diff.png");
    const bool written = write_png(out, diff);
    std::printf("FAIL %s: %ld pixels differ from the reference (largest difference %d); %s\n", shot.filename().c_str(),
                differing, worst,
                written ? ("the difference is in " + out.string()).c_str() : "the difference could not be written");
    return false;
}

bool is_shot(const fs::path& p) {
    const std::string name = p.filename().string();
    return p.extension() == ".png" && name.find(".diff.png") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: compare_screens REFERENCE_DIR SHOT_DIR\n");
        return 2;
    }
    const fs::path references = argv[1], shots = argv[2];
    std::error_code ec;
    if (!fs::is_directory(references, ec) || !fs::is_directory(shots, ec)) {
        std::fprintf(stderr, "compare_screens: %s or %s is not a folder\n", argv[1], argv[2]);
        return 2;
    }
    bool all = true;
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(references)) {
        if (!is_shot(entry.path())) continue;
        ++compared;
        const fs::path shot = shots / entry.path().filename();
        if (!fs::exists(shot)) {
            std::printf("FAIL %s: the scenario took no such screenshot\n", shot.filename().c_str());
            all = false;
            continue;
        }
        all = compare(entry.path(), shot) && all;
    }
    for (const auto& entry : fs::directory_iterator(shots)) {
        if (!is_shot(entry.path()) || fs::exists(references / entry.path().filename())) continue;
        std::printf("FAIL %s: no reference; copy it into %s to accept it\n", entry.path().filename().c_str(),
                    references.c_str());
        all = false;
    }
    if (compared == 0) {
        std::printf("FAIL %s holds no reference picture\n", references.c_str());
        all = false;
    }
    return all ? 0 : 1;
}
