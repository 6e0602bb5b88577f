#pragma once
#include <memory>
#include <string>

#include "engine/ui/ui_visual.h"

namespace vb {

class Material;
struct Picture;

enum class FillMethod { Horizontal, Vertical, Radial };

// A picture (or a plain colour when there is none) stretched over the node's rectangle, with a
// fill amount that shows only part of it.
// Fill origin: horizontal 0 = from the left, 1 = from the right; vertical 0 = from the bottom,
// 1 = from the top; radial 0 = from the top, 1 = right, 2 = bottom, 3 = left, turning clockwise
// unless fill_clockwise is false.
class Image : public UiVisual {
public:
    Image() = default;
    explicit Image(const Vec4& color) { set_color(color); }

    const Picture* picture() const { return picture_; }
    // The picture must come from the world's picture library, which keeps it alive.
    void set_picture(const Picture* picture) { picture_ = picture; }
    // By name from the world's library; a missing name is reported and leaves a plain colour.
    void set_picture(const std::string& name);

    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float amount);
    FillMethod fill_method() const { return fill_method_; }
    void set_fill_method(FillMethod m) { fill_method_ = m; }
    int fill_origin() const { return fill_origin_; }
    void set_fill_origin(int origin) { fill_origin_ = origin; }
    bool fill_clockwise() const { return fill_clockwise_; }
    void set_fill_clockwise(bool cw) { fill_clockwise_ = cw; }

    // Nine-slice: the picture's slice border is drawn this many canvas units wide along every
    // edge, corners unstretched, edges stretched along, the middle both ways; a rectangle too
    // small for two borders shrinks them to fit. 0 (or a picture without a border) stretches
    // the whole picture.
    float slice_border() const { return slice_border_; }
    void set_slice_border(float canvas_units) { slice_border_ = canvas_units > 0.0f ? canvas_units : 0.0f; }

    // A material of its own, drawn by its shader: the "Sprite" shader tints the picture by the
    // material's "_NewColor". Null draws the picture as it is.
    const std::shared_ptr<Material>& material() const { return material_; }
    void set_material(std::shared_ptr<Material> material) { material_ = std::move(material); }

private:
    const Picture* picture_ = nullptr;
    std::shared_ptr<Material> material_;
    float fill_amount_ = 1.0f;
    FillMethod fill_method_ = FillMethod::Horizontal;
    int fill_origin_ = 0;
    bool fill_clockwise_ = true;
    float slice_border_ = 0.0f;
};

}  // namespace vb
