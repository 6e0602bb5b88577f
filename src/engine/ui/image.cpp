/*
 * Looks a picture up by name in the world's library, a miss clearing the earlier picture, and
 * keeps the fill amount within 0..1.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace vb {

void Image::set_picture(const std::string& name) {
    picture_ = world().pictures().find(name);
    if (!picture_)
        log::warn("UI image on '" + node().name() + "': no picture named '" + name + "'; drawing a plain colour");
}

void Image::set_fill_amount(float amount) { fill_amount_ = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace vb
