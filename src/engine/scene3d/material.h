#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace vb {

enum class Transparency {
    Opaque,     // alpha ignored
    SeeThrough  // blended by the main colour's alpha
};

// Colour properties by name. The renderer knows these two; any other name is kept for the
// shader that reads it (the bricks' "_NewColor").
inline constexpr std::string_view kMainColor = "_Color";
inline constexpr std::string_view kEmissionColor = "_EmissionColor";
// The shader of materials on UI images: the picture times the material's "_NewColor".
inline constexpr std::string_view kSpriteShader = "Sprite";
inline constexpr std::string_view kSpriteColor = "_NewColor";

// Surface settings of a renderer slot. Materials are shared by pointer; a renderer hands out
// its own clones through MeshRenderer::materials(). Its lifetime token guards colour tweens
// and callbacks that outlive it; a copy gets a token of its own.
//
// Shaders: "Standard" (lit, opaque), "Unlit" (colour and picture only, opaque), "Transparent"
// (lit, see-through), "Sprite" (UI images only, see kSpriteShader). An unknown shader name is reported and treated as
// "Standard".
class Material {
public:
    explicit Material(std::string_view shader = "Standard");
    Material(const Material& other);
    Material& operator=(const Material& other);
    static std::shared_ptr<Material> create(std::string_view shader, Vec4 color = Vec4(1.0f));
    std::shared_ptr<Material> clone() const;

    Lifetime& lifetime() { return lifetime_; }
    const Lifetime& lifetime() const { return lifetime_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    bool lit() const { return shader_ != "Unlit"; }

    Vec4 color() const { return get_color(kMainColor); }
    void set_color(const Vec4& c) { set_color(kMainColor, c); }
    Vec4 emission_color() const { return get_color(kEmissionColor); }
    void set_emission_color(const Vec4& c) { set_color(kEmissionColor, c); }

    // An unset property reads transparent black.
    Vec4 get_color(std::string_view property) const;
    void set_color(std::string_view property, const Vec4& c);
    bool has_color(std::string_view property) const;
    const std::vector<std::pair<std::string, Vec4>>& colors() const { return colors_; }

    // Name of a picture in the world's PictureLibrary; empty for none.
    const std::string& picture() const { return picture_; }
    void set_picture(std::string name) { picture_ = std::move(name); }

    Transparency transparency() const { return transparency_; }
    void set_transparency(Transparency t) { transparency_ = t; }
    bool see_through() const { return transparency_ == Transparency::SeeThrough; }

private:
    Lifetime lifetime_;
    std::string name_;
    std::string shader_;
    std::string picture_;
    Transparency transparency_ = Transparency::Opaque;
    std::vector<std::pair<std::string, Vec4>> colors_;
};

}  // namespace vb
