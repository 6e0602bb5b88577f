/*
 * Produces picture pixels on demand and keeps pictures by name. For a picture with a painter,
 * paints and dropped together tell whether pixels are due; pixels() and take_painted() share that
 * test, so whichever comes first fills the buffer, until drop_pixels() makes it due again. The
 * library replaces entries in place, keeping earlier pointers to them valid.
 */
#include "engine/core/picture.h"

#include "engine/core/mipmaps.h"

namespace vb {

const std::vector<std::uint8_t>& Picture::pixels() const {
    if (painter && (paints == 0 || dropped)) {
        // Drawing late gives the pixels the picture always stood for, so it may happen behind a
        // const reference.
        ++paints;
        dropped = false;
        // The painter starts from a fully zeroed buffer, even on a redraw.
        rgba.assign(std::size_t(width) * std::size_t(height) * 4, 0);
        painter(rgba, width, height);
    }
    return rgba;
}

void Picture::take_painted(std::vector<std::uint8_t>&& painted) const {
    if (!painter || (paints > 0 && !dropped)) return;
    if (painted.size() != std::size_t(width) * std::size_t(height) * 4) return;
    ++paints;
    dropped = false;
    rgba = std::move(painted);
}

bool Picture::drop_pixels() const {
    if (!painter || rgba.empty()) return false;
    // Swapping with an empty vector gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<std::uint8_t>().swap(rgba);
    dropped = true;
    return true;
}

Picture half_size_copy(const Picture& picture, std::string name) {
    Picture half;
    half.name = std::move(name);
    half.width = mip_size(picture.width);
    half.height = mip_size(picture.height);
    const int w = picture.width, h = picture.height;
    if (picture.painter) {
        // Captures copies, so the half stays drawable after `picture` is gone or replaced.
        half.painter = [painter = picture.painter, w, h](std::vector<std::uint8_t>& rgba, int, int) {
            std::vector<std::uint8_t> whole(std::size_t(w) * std::size_t(h) * 4, 0);
            painter(whole, w, h);
            next_mip_level(whole, w, h, rgba);
        };
    } else if (picture.rgba.size() >= std::size_t(w) * std::size_t(h) * 4) {
        next_mip_level(picture.rgba, w, h, half.rgba);
    }
    return half;
}

const Picture& PictureLibrary::add(Picture picture) {
    ++revision_;
    auto& slot = pictures_[picture.name];
    if (slot) {
        // Read before the move overwrites it, so version 3 becomes 4 whatever number the incoming
        // picture carries.
        const std::uint32_t version = slot->version + 1;
        *slot = std::move(picture);
        slot->version = version;
    } else {
        slot = std::make_unique<Picture>(std::move(picture));
    }
    return *slot;
}

const Picture* PictureLibrary::find(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second.get();
}

void PictureLibrary::each(const std::function<void(const Picture&)>& fn) const {
    for (const auto& [name, picture] : pictures_) fn(*picture);
}

}  // namespace vb
