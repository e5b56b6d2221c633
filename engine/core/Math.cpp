/*
 * Implements the rotation and matrix operations that are too long for the header. Quaternions
 * become 3x3 matrices through one shared helper, which serves both the Euler angle extraction and
 * TRS; LookRotation goes the other way, from axes to a quaternion. Nothing is kept between calls.
 * Degenerate input mostly falls back to a fixed result, such as identity for a zero direction or a
 * singular matrix.
 */
#include "engine/core/Math.h"

namespace eng {

namespace {
// Fills r as r[row][column] for column vectors. The formula holds for unit quaternions only:
// eulerAngles normalizes first, while TRS passes its argument as it is.
void RotationMatrix(const Quaternion& q, float r[3][3]) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r[0][0] = 1 - 2 * (yy + zz);
  r[0][1] = 2 * (xy - wz);
  r[0][2] = 2 * (xz + wy);
  r[1][0] = 2 * (xy + wz);
  r[1][1] = 1 - 2 * (xx + zz);
  r[1][2] = 2 * (yz - wx);
  r[2][0] = 2 * (xz - wy);
  r[2][1] = 2 * (yz + wx);
  r[2][2] = 1 - 2 * (xx + yy);
}
float Wrap360(float deg) {
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 on the next line.
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  // Values a hair below a full turn snap to 0, so rounding noise such as -0.00001 does not read as
  // almost 360.
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  float r[3][3];
  RotationMatrix(Normalized(), r);
  // With the order yaw * pitch * roll, this matrix element is minus the sine of the pitch. The
  // clamp keeps rounding from pushing asin out of its domain. Pitch therefore lies in -90..90
  // before wrapping: Euler(100, 0, 0) reads back as (80, 180, 180), which is the same rotation.
  float sp = Mathf::Clamp(-r[1][2], -1.0f, 1.0f);
  float pitch = std::asin(sp);
  float yaw, roll;
  if (std::fabs(sp) < 0.9999f) {
    yaw = std::atan2(r[0][2], r[2][2]);
    roll = std::atan2(r[1][0], r[1][1]);
  } else {
    // Near straight up or down, yaw and roll turn about the same axis and can't be told apart.
    // Roll is set to 0 and yaw takes the combined turn: Euler(90, 50, 20) reads back as about (90,
    // 30, 0).
    yaw = std::atan2(-r[2][0], r[0][0]);
    roll = 0.0f;
  }
  return {Wrap360(pitch * Mathf::Rad2Deg), Wrap360(yaw * Mathf::Rad2Deg), Wrap360(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  // q and -q are the same rotation. Flipping b when the dot product is negative makes the blend
  // take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(theta) approaches 0 and the division below would lose
  // precision, so a straight blend is used. This also keeps d above 1, from rounding, away from
  // acos.
  if (d > 0.9995f) {
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  // The weights keep the turning speed constant. With theta at 90 degrees and t = 0.5, both are
  // sin(45)/sin(90), about 0.707. A t outside 0..1 carries on past the ends.
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // Same sign flip as in SlerpUnclamped. It also keeps unit inputs from cancelling out halfway.
  // Unlike Slerp, the turning speed varies a little along the way.
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 f, Vector3 up) {
  f = f.normalized();
  // normalized() returns zero for a tiny vector, and that case ends here.
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  // When the direction is parallel to up, the cross product vanishes and the x axis stands in for
  // up. Looking along (0, 1, 0) with the default up gives right = (0, 0, 1).
  if (r.sqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3{1, 0, 0}, f);
  r = r.normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Columns: right, up, forward.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // The trace equals 4w² - 1. Each branch takes the root for a component that is large enough to
  // divide by. A half turn about y has the diagonal (-1, 1, -1): the trace is -1, the m11 branch
  // gives s = 4, so y = 1 and w = 0.
  float tr = m00 + m11 + m22;
  Quaternion q;
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal, so the result lies in 0..180. Identity against a
  // 90 degree turn has a dot product of 0.707: acos gives 45 degrees, doubled to 90.
  float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
  return 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  float r[3][3];
  RotationMatrix(q, r);
  Matrix4x4 o;
  for (int row = 0; row < 3; ++row) {
    // Scale multiplies whole columns, so a point is scaled first, then rotated, then moved.
    o.at(row, 0) = r[row][0] * s.x;
    o.at(row, 1) = r[row][1] * s.y;
    o.at(row, 2) = r[row][2] * s.z;
    o.at(row, 3) = t[row];
  }
  o.at(3, 0) = o.at(3, 1) = o.at(3, 2) = 0;
  o.at(3, 3) = 1;
  return o;
}

// In a * b the right-hand matrix acts on a point first.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
  Matrix4x4 o;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(r, k) * b.at(k, c);
      o.at(r, c) = s;
    }
  return o;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // Divides only when w differs from 1, as after a projection. A w near 0 skips the division and
  // returns the undivided point.
  if (std::fabs(w) > 1e-12f && std::fabs(w - 1.0f) > 1e-7f) return {x / w, y / w, z / w};
  return {x, y, z};
}

// Uses the upper 3x3 part only, so translation has no effect on directions.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  auto row = [&](int r) { return at(r, 0) * v.x + at(r, 1) * v.y + at(r, 2) * v.z + at(r, 3) * v.w; };
  return Vector4{row(0), row(1), row(2), row(3)};
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 o;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) o.at(r, c) = at(c, r);
  return o;
}

// Builds the transposed cofactors, then divides by the determinant. The storage order doesn't
// matter, because inverting a transposed matrix gives the transposed inverse.
Matrix4x4 Matrix4x4::Inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 o;
  // A singular matrix yields the default Matrix4x4, identity, with no error signal. The test is
  // absolute: a uniform scale of 1e-7 has a determinant near 1e-21 and counts as singular, while
  // 1e-6 still inverts.
  if (std::fabs(det) < 1e-20f) return o;
  det = 1.0f / det;
  for (int i = 0; i < 16; ++i) o.m[i] = inv[i] * det;
  return o;
}

}  // namespace eng
