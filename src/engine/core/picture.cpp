#include "engine/core/picture.h"

namespace vb {

const Picture& PictureLibrary::add(Picture picture) {
    auto& slot = pictures_[picture.name];
    if (slot) {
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

}  // namespace vb
