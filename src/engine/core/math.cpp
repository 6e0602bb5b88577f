/*
 * Converts between Euler angles and quaternions, and wraps angles. Both conversions must keep the
 * same rotation order, since quat_to_euler reads its angles from matrix entries that hold for that
 * order alone.
 */
#include "engine/core/math.h"

#include <cmath>

namespace vb {

Quat euler_to_quat(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat yaw = glm::angleAxis(r.y, kUp);
    const Quat pitch = glm::angleAxis(r.x, kRight);
    const Quat roll = glm::angleAxis(r.z, kForward);
    return glm::normalize(yaw * pitch * roll);
}

Vec3 quat_to_euler(const Quat& input) {
    const Quat q = glm::normalize(input);
    // Rotation matrix entries of R = Ry * Rx * Rz.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // row 1, column 2 = -sin(pitch)
    // Rounding can push the value just past 1, where asin would return NaN.
    const float sinPitch = glm::clamp(-m12, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(sinPitch) < 0.99999f) {
        const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold roll into yaw.
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        // Here yaw and roll turn about the same axis, so only their combination is known: pitch
        // 90, yaw 50, roll 20 comes back as yaw 30, roll 0.
        yaw = std::atan2(-m20, m00);
        roll = 0.0f;
    }
    return {wrap_360(glm::degrees(pitch)), wrap_360(glm::degrees(yaw)), wrap_360(glm::degrees(roll))};
}

float wrap_360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in float.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

float wrap_180(float degrees) {
    float a = wrap_360(degrees);
    // 270 becomes -90, while 180 stays.
    if (a > 180.0f) a -= 360.0f;
    return a;
}

}  // namespace vb
