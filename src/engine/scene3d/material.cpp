/*
 * Stores a surface's shader, picture, transparency and named colours. Colours sit in a short list
 * searched from the front; set_color overwrites a match before it would append, so a name occurs
 * once and lookups can stop at the first hit. Copies and clones carry the settings but not the
 * lifetime token.
 */
#include "engine/scene3d/material.h"

#include <algorithm>

#include "engine/core/log.h"

namespace vb {

namespace {

bool known_shader(std::string_view name) {
    return name == "Standard" || name == "Unlit" || name == "Transparent" || name == kSpriteShader;
}

}  // namespace

Material::Material(std::string_view shader) : shader_(shader) {
    if (!known_shader(shader)) {
        log::warn("material: unknown shader \"" + std::string(shader) + "\", drawing it as \"Standard\"");
        shader_ = "Standard";
    }
    // This follows the fallback above, so a replaced shader name starts opaque.
    if (shader_ == "Transparent") transparency_ = Transparency::SeeThrough;
    colors_.reserve(4);
    // Both built-in colours exist from construction, so has_color is true for them even before
    // anyone sets them.
    colors_.emplace_back(std::string(kMainColor), Vec4(1.0f));
    colors_.emplace_back(std::string(kEmissionColor), Vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

// The lifetime token is left out of the list, so it is default-constructed and tweens guarded by
// the source do not follow the copy.
Material::Material(const Material& other)
    : name_(other.name_),
      shader_(other.shader_),
      picture_(other.picture_),
      transparency_(other.transparency_),
      colors_(other.colors_) {}

Material& Material::operator=(const Material& other) {
    // The lifetime token stays: it belongs to this object, not to its settings.
    name_ = other.name_;
    shader_ = other.shader_;
    picture_ = other.picture_;
    transparency_ = other.transparency_;
    colors_ = other.colors_;
    return *this;
}

std::shared_ptr<Material> Material::create(std::string_view shader, Vec4 color) {
    auto m = std::make_shared<Material>(shader);
    m->set_color(color);
    return m;
}

std::shared_ptr<Material> Material::clone() const {
    auto copy = std::make_shared<Material>(*this);
    // The suffix adds up: cloning a clone of "Brick" gives "Brick (Instance) (Instance)".
    copy->name_ = name_ + " (Instance)";
    return copy;
}

Vec4 Material::get_color(std::string_view property) const {
    for (const auto& [name, value] : colors_) {
        if (name == property) return value;
    }
    return Vec4(0.0f);
}

void Material::set_color(std::string_view property, const Vec4& c) {
    for (auto& [name, value] : colors_) {
        if (name == property) {
            value = c;
            return;
        }
    }
    colors_.emplace_back(std::string(property), c);
}

bool Material::has_color(std::string_view property) const {
    return std::any_of(colors_.begin(), colors_.end(), [&](const auto& entry) { return entry.first == property; });
}

}  // namespace vb
