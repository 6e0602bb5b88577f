#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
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
    // width * height * 4 bytes, top row first; filled by the painter on first use (see pixels()).
    mutable std::vector<std::uint8_t> rgba;
    std::uint32_t version = 0;       // bumped when the pixels change, so renderers re-upload
    // Nine-slice: this many pixels along every edge keep their size when the picture is stretched
    // over a rectangle (the corners of a rounded panel); 0 stretches the whole picture.
    int slice_border = 0;
    // Draws `rgba` the first time pixels() is asked for, so pictures nobody shows (a headless
    // run) cost nothing to make. Empty for pictures whose pixels are given.
    mutable std::function<void(std::vector<std::uint8_t>& rgba, int width, int height)> painter;

    // The pixels, drawn now if they are still to be drawn.
    const std::vector<std::uint8_t>& pixels() const;
    bool rasterised() const { return !painter; }
};

class PictureLibrary {
public:
    // Adds or replaces; the returned pointer stays valid for the library's life.
    const Picture& add(Picture picture);
    const Picture* find(const std::string& name) const;

    std::size_t size() const { return pictures_.size(); }
    // Bumped by every add, so a renderer sees at once that there is something new to upload.
    std::uint64_t revision() const { return revision_; }
    void each(const std::function<void(const Picture&)>& fn) const;

private:
    std::map<std::string, std::unique_ptr<Picture>, std::less<>> pictures_;
    std::uint64_t revision_ = 0;
};

}  // namespace vb
