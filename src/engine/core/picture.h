#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vb {

// A named RGBA image, most often drawn by code (icons, wallpapers, animation frames).
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
    std::uint32_t version = 0;       // bumped when the pixels change, so renderers re-upload
};

class PictureLibrary {
public:
    // Adds or replaces; the returned pointer stays valid for the library's life.
    const Picture& add(Picture picture);
    const Picture* find(const std::string& name) const;

private:
    std::map<std::string, std::unique_ptr<Picture>, std::less<>> pictures_;
};

}  // namespace vb
