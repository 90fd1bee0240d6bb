/*
 * Scalar helpers and the float vector, rotation and colour types built on them. Angles are passed
 * and returned in degrees and become radians only around the trigonometric calls. Interpolations
 * clamp t to 0..1 unless their name says otherwise. Rotations are quaternions, and turning a
 * vector or inverting one relies on unit length, which Euler and Normalized provide.
 */
#pragma once
// Small value types of the play plane: vectors, colours, rotations about z.
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace Mathf {
inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;
// The upper bound is applied last, so with lo above hi the result is hi.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a falling range: from 10 to 0, the value 4 gives 0.6. Equal ends return 0 to
// avoid dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// The tolerance grows with the values, about 0.001 at 1000, and has a floor of 8e-6 so that
// numbers near zero can still match.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
// Lands exactly on the target once it is within one step, so callers can test for arrival with ==.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Rounding down rather than toward zero wraps negative input upward: -30 with length 360 gives
// 330. The clamp catches rounding just outside the range.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Shortest signed difference between two angles in degrees.
inline float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the 340 becomes -20. An exact half
    // turn stays +180.
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // Vectors too short to have a dependable direction become zero instead of being divided by
        // almost nothing.
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    // Explicit because it drops z, while the widening from Vector2 loses nothing and is implicit.
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters: right crossed with up gives forward, and swapping them gives its
    // negative.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // The zero test matters when maxDelta is negative: the first test then fails at the
        // target, and the step below would divide by zero.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    // Angle between two directions in degrees, 0..180; 0 when either is zero.
    static float Angle(Vector3 a, Vector3 b) {
        float d = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        if (d < 1e-15f) return 0;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos would
        // return NaN.
        return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // A critically damped step toward `target` over about `smoothTime`; `velocity` keeps the state.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime) {
        // Keeps the division below finite when smoothTime is zero or negative.
        smoothTime = std::max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const Vector3 change = current - target;
        const Vector3 temp = (velocity + change * omega) * deltaTime;
        velocity = (velocity - temp * omega) * k;
        Vector3 out = target + (change + temp) * k;
        // Never past the target.
        if (Dot(target - current, out - target) > 0) {
            out = target;
            // The result already equals the target here, so this sets the velocity to zero and the
            // next step starts from rest.
            velocity = (out - target) / std::max(deltaTime, 1e-6f);
        }
        return out;
    }
    // Spherical interpolation of two vectors taken as directions from the origin: the
    // direction turns through the angle between them while the length goes linearly.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        const float ma = a.Magnitude(), mb = b.Magnitude();
        // A vector of almost no length has no direction to turn from, so the points are blended in
        // a straight line.
        if (ma < 1e-6f || mb < 1e-6f) return Lerp(a, b, t);
        const Vector3 na = a / ma, nb = b / mb;
        const float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
        // The part of nb at right angles to na. It vanishes when the two are parallel, whether
        // they point the same way or opposite ways.
        Vector3 across = nb - na * dot;
        if (across.SqrMagnitude() < 1e-12f) {
            // Same direction: nothing to turn, only the length blends.
            if (dot > 0) return na * Mathf::LerpUnclamped(ma, mb, t);
            // Opposite directions: turn through any plane that holds them.
            across = std::fabs(na.x) < 0.9f ? Cross(na, right()) : Cross(na, up());
        }
        // na and the normalised across form a right-angled pair, and cosine and sine sweep from
        // one toward the other. From (1,0,0) to (0,3,0) at t = 0.5 the angle is 45 degrees and the
        // length 2, giving about (1.41, 1.41, 0).
        const float angle = std::acos(dot) * t;
        const Vector3 dir = na * std::cos(angle) + across.Normalized() * std::sin(angle);
        return dir * Mathf::LerpUnclamped(ma, mb, t);
    }
    // The point at t (clamped to 0..1) of the quadratic Bezier curve from start
    // through the control point to end.
    static Vector3 QuadraticBezier(Vector3 start, Vector3 control, Vector3 end, float t) {
        t = Mathf::Clamp01(t);
        // Blends along both legs, then between the two results. With (0,0), (1,2) and (2,0) at 0.5
        // the legs give (0.5,1) and (1.5,1), and the curve point is (1,1): the control point pulls
        // the curve without lying on it.
        return LerpUnclamped(LerpUnclamped(start, control, t), LerpUnclamped(control, end, t), t);
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// A rotation. The game turns things about z only, but composition is general.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {}; }
    // Euler angles in degrees, applied z, then x, then y (the engine convention).
    static Quaternion Euler(float ex, float ey, float ez) {
        // A quaternion stores the sine and cosine of half the angle, hence the division by 2.
        float cx = std::cos(ex * Mathf::Deg2Rad / 2), sx = std::sin(ex * Mathf::Deg2Rad / 2);
        float cy = std::cos(ey * Mathf::Deg2Rad / 2), sy = std::sin(ey * Mathf::Deg2Rad / 2);
        float cz = std::cos(ez * Mathf::Deg2Rad / 2), sz = std::sin(ez * Mathf::Deg2Rad / 2);
        Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
        // The rightmost factor acts on a vector first, so the product is written in reverse of the
        // order of application.
        return qy * qx * qz;
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleZ(float degrees) { return Euler(0, 0, degrees); }
    // Not commutative: a * b turns by b first, then by a.
    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        // Turns the vector without building a matrix; correct for unit quaternions only. For 90
        // degrees about z and (1,0,0), t is (0,1.41,0), t * w adds (0,1,0) and the last cross
        // product adds (-1,0,0), leaving (0,1,0).
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Negating the axis part inverts a rotation only when the quaternion has unit length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    constexpr bool operator==(const Quaternion&) const = default;
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle about z in degrees, 0..360.
    float ZAngle() const {
        float a = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
        // atan2 returns -180..180, so a turn of -90 is reported as 270.
        return a < 0 ? a + 360.0f : a;
    }
    Vector3 eulerAngles() const {
        // Only z-rotations matter to the game; x and y are reported for completeness.
        float sinr = 2.0f * (w * x - y * z);
        // The clamp keeps a sine that rounding pushed past 1 from becoming NaN.
        float ex = std::asin(Mathf::Clamp(sinr, -1.0f, 1.0f)) * Mathf::Rad2Deg;
        float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
        auto wrap = [](float a) { return a < 0 ? a + 360.0f : a; };
        return {wrap(ex), wrap(ey), ZAngle()};
    }
    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        // A quaternion of all zeros has no direction to keep and becomes the identity.
        return m > 0 ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = Dot(a, b);
        // q and -q are the same rotation; flipping one when the dot product is negative makes the
        // blend take the shorter way round.
        if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
        // For nearly equal rotations sin(th) is close to zero and the division below would lose
        // precision, so a straight blend is brought back to unit length instead.
        if (d > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}.Normalized();
        }
        float th = std::acos(d), s = std::sin(th);
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    // The shortest rotation taking direction `from` onto direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to) {
        from = from.Normalized();
        to = to.Normalized();
        const float d = Vector3::Dot(from, to);
        // Here both the cross product and 1 + d are close to zero, so the general formula below
        // would have nothing to normalise.
        if (d < -0.999999f) {
            // Opposite: half a turn about any axis square to `from`.
            Vector3 axis = Vector3::Cross({1, 0, 0}, from);
            // When `from` lies along x the first cross product vanishes, so the y axis is used.
            if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross({0, 1, 0}, from);
            axis = axis.Normalized();
            return {axis.x, axis.y, axis.z, 0};
        }
        const Vector3 c = Vector3::Cross(from, to);
        // The cross product with 1 + d points along the half-angle quaternion, so normalising is
        // enough and no trigonometry is needed. From right to up this is (0,0,1,1), normalised to
        // 90 degrees about z. A zero input vector gives the identity.
        return Quaternion{c.x, c.y, c.z, 1 + d}.Normalized();
    }
    static float Angle(Quaternion a, Quaternion b) {
        // The absolute value treats q and -q as equal.
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        // Near 1, acos magnifies rounding errors, so rotations less than about 0.16 degrees apart
        // count as equal.
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
};

struct Color {
    // The default is opaque black, not transparent.
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Its hidden colour is black, so a blend halfway to white is a half-transparent grey.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
};

}  // namespace engine
