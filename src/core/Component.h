#pragma once
#include <cstdint>
#include <string>

// One purchasable part as the shop describes it. Authored data, never built by the game's
// logic. Pictures, templates, materials and scene objects are named, not held: the names are
// looked up in the scene's picture, template and material registries when something shows them.
struct Component {
    std::string P_Category;
    std::int32_t P_Index = 0;
    std::string P_Name;
    std::string P_TYPE;
    std::string P_Description;
    std::string P_size;
    std::int32_t P_price = 0;
    std::string P_Icon;             // picture name
    std::string componentTemplate;  // template name
    std::string texture;            // picture name
    std::string mat;                // material name
    std::string sceneObject;        // scene node name
};
