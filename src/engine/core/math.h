#pragma once
#define GLM_FORCE_DEPTH_ZERO_TO_ONE_OFF
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace vb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat2 = glm::mat2;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

// World: y up, +z forward, +x right. Euler angles in degrees: x pitch (positive looks down),
// y yaw (positive turns right seen from above), z roll; applied roll, then pitch, then yaw.
Quat euler_to_quat(const Vec3& degrees);
// Inverse of euler_to_quat; each angle comes back in [0, 360).
Vec3 quat_to_euler(const Quat& q);

// Wraps an angle in degrees into [0, 360).
float wrap_360(float degrees);
// Wraps an angle in degrees into (-180, 180].
float wrap_180(float degrees);

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace vb
