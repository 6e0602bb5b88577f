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
    // width * height * 4 bytes, top row first: the pixels given, or those the painter drew on
    // first use (see pixels()). A drawn picture lets go of them once a renderer holds its own
    // copy (drop_pixels()); the painter draws them again should anyone ask once more.
    mutable std::vector<std::uint8_t> rgba;
    std::uint32_t version = 0;  // bumped when the pixels change, so renderers re-upload
    // Nine-slice: this many pixels along every edge keep their size when the picture is stretched
    // over a rectangle (the corners of a rounded panel); 0 stretches the whole picture.
    int slice_border = 0;
    // Draws `rgba` when pixels() is asked for and none are held, so pictures nobody shows (a
    // headless run) cost nothing to make. Empty for pictures whose pixels are given.
    std::function<void(std::vector<std::uint8_t>& rgba, int width, int height)> painter;
    // The same picture at half the size, texel for texel its next mipmap level (half_size_copy()):
    // a renderer draws it instead wherever this one is shown no larger than it, which samples the
    // same texels, so that a big picture most often shown small (a wallpaper's thumbnail) need
    // not be held whole.
    const Picture* preview = nullptr;
    // False for such a big picture seldom shown whole: a renderer sends it up only when a frame
    // shows it, not ahead of time while a loading screen prepares the next scene's pictures.
    bool upload_ahead = true;

    // The pixels, drawn now if they are still to be drawn.
    const std::vector<std::uint8_t>& pixels() const;
    // Whether its pixels were ever made: given, or drawn at least once.
    bool rasterised() const { return !painter || paints > 0; }
    // Frees the pixels of a drawn picture (its painter can make them again); a picture whose
    // pixels were given keeps them. True when they were freed.
    bool drop_pixels() const;
    // Takes pixels its painter drew elsewhere (a copy of it, on another thread), as if pixels()
    // had drawn them now; ignored unless they are width * height * 4 bytes and none are held.
    void take_painted(std::vector<std::uint8_t>&& painted) const;

    // How many times the painter ran, and whether the pixels it drew were let go since.
    mutable int paints = 0;
    mutable bool dropped = false;
};

// `picture` at half its size, named `name`: its next mipmap level, drawn when it is first asked
// for (by `picture`'s painter at full size, then halved) or, for a picture whose pixels are
// given, halved now.
Picture half_size_copy(const Picture& picture, std::string name);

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
