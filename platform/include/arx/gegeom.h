// The host's geometry value classes, as far as the toolkit uses them:
// 2D and 3D points and vectors, scale factors and 4x4 transformation
// matrices. Plain values, all inline; a matrix acts on column vectors, so
// (A * B) applied to p is A(B(p)).
#pragma once
#include <cmath>

class AcGeMatrix3d;

class AcGeVector3d {
 public:
  double x = 0, y = 0, z = 0;
  AcGeVector3d() = default;
  AcGeVector3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
  static const AcGeVector3d kXAxis, kYAxis, kZAxis;
  double length() const { return std::sqrt(x * x + y * y + z * z); }
  // The unit vector; a zero vector stays zero.
  AcGeVector3d normal() const {
    double l = length();
    return l > 0 ? AcGeVector3d(x / l, y / l, z / l) : *this;
  }
  AcGeVector3d& normalize() { *this = normal(); return *this; }
  double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  AcGeVector3d crossProduct(const AcGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-() const { return {-x, -y, -z}; }
  AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  AcGeVector3d& transformBy(const AcGeMatrix3d& m);
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
};

class AcGePoint3d {
 public:
  double x = 0, y = 0, z = 0;
  AcGePoint3d() = default;
  AcGePoint3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
  static const AcGePoint3d kOrigin;
  AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  AcGeVector3d asVector() const { return {x, y, z}; }
  double distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
  bool isEqualTo(const AcGePoint3d& p, double tol = 1e-10) const { return distanceTo(p) <= tol; }
  AcGePoint3d& transformBy(const AcGeMatrix3d& m);
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
};

class AcGeVector2d {
 public:
  double x = 0, y = 0;
  AcGeVector2d() = default;
  AcGeVector2d(double ax, double ay) : x(ax), y(ay) {}
  double length() const { return std::sqrt(x * x + y * y); }
  double angle() const { double a = std::atan2(y, x); return a < 0 ? a + 2 * M_PI : a; }
};

class AcGePoint2d {
 public:
  double x = 0, y = 0;
  AcGePoint2d() = default;
  AcGePoint2d(double ax, double ay) : x(ax), y(ay) {}
  AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
  double distanceTo(const AcGePoint2d& p) const { return (*this - p).length(); }
};

class AcGeScale3d {
 public:
  double sx = 1, sy = 1, sz = 1;
  AcGeScale3d() = default;
  explicit AcGeScale3d(double s) : sx(s), sy(s), sz(s) {}
  AcGeScale3d(double ax, double ay, double az) : sx(ax), sy(ay), sz(az) {}
  double operator[](int i) const { return i == 0 ? sx : i == 1 ? sy : sz; }
};

class AcGeMatrix3d {
 public:
  double entry[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  AcGeMatrix3d() = default;
  static const AcGeMatrix3d kIdentity;
  AcGeMatrix3d operator*(const AcGeMatrix3d& b) const {
    AcGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        double s = 0;
        for (int k = 0; k < 4; ++k) s += entry[i][k] * b.entry[k][j];
        r.entry[i][j] = s;
      }
    return r;
  }
  AcGeMatrix3d& preMultBy(const AcGeMatrix3d& m) { *this = m * *this; return *this; }
  AcGeMatrix3d& postMultBy(const AcGeMatrix3d& m) { *this = *this * m; return *this; }
  static AcGeMatrix3d translation(const AcGeVector3d& v) {
    AcGeMatrix3d m;
    m.entry[0][3] = v.x; m.entry[1][3] = v.y; m.entry[2][3] = v.z;
    return m;
  }
  static AcGeMatrix3d scaling(double s, const AcGePoint3d& center = AcGePoint3d()) {
    AcGeMatrix3d m;
    for (int i = 0; i < 3; ++i) m.entry[i][i] = s;
    m.entry[0][3] = center.x * (1 - s); m.entry[1][3] = center.y * (1 - s); m.entry[2][3] = center.z * (1 - s);
    return m;
  }
  // Rotation by `angle` (radians, counter-clockwise seen against the axis)
  // about `axis` through `center` (Rodrigues' formula).
  static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center = AcGePoint3d()) {
    AcGeVector3d u = axis.normal();
    double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    AcGeMatrix3d m;
    m.entry[0][0] = t * u.x * u.x + c;       m.entry[0][1] = t * u.x * u.y - s * u.z; m.entry[0][2] = t * u.x * u.z + s * u.y;
    m.entry[1][0] = t * u.x * u.y + s * u.z; m.entry[1][1] = t * u.y * u.y + c;       m.entry[1][2] = t * u.y * u.z - s * u.x;
    m.entry[2][0] = t * u.x * u.z - s * u.y; m.entry[2][1] = t * u.y * u.z + s * u.x; m.entry[2][2] = t * u.z * u.z + c;
    for (int i = 0; i < 3; ++i)
      m.entry[i][3] = center[i] - (m.entry[i][0] * center.x + m.entry[i][1] * center.y + m.entry[i][2] * center.z);
    return m;
  }
  AcGeMatrix3d& setToTranslation(const AcGeVector3d& v) { *this = translation(v); return *this; }
  AcGeMatrix3d& setToRotation(double a, const AcGeVector3d& axis, const AcGePoint3d& c = AcGePoint3d()) {
    *this = rotation(a, axis, c); return *this;
  }
  AcGeMatrix3d& setToScaling(double s, const AcGePoint3d& c = AcGePoint3d()) { *this = scaling(s, c); return *this; }
  double operator()(int r, int c) const { return entry[r][c]; }
};

inline AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) {
  double p[3] = {x, y, z}, r[3];
  for (int i = 0; i < 3; ++i) r[i] = m.entry[i][0] * p[0] + m.entry[i][1] * p[1] + m.entry[i][2] * p[2] + m.entry[i][3];
  x = r[0]; y = r[1]; z = r[2];
  return *this;
}

inline AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) {
  double p[3] = {x, y, z}, r[3];
  for (int i = 0; i < 3; ++i) r[i] = m.entry[i][0] * p[0] + m.entry[i][1] * p[1] + m.entry[i][2] * p[2];
  x = r[0]; y = r[1]; z = r[2];
  return *this;
}

inline const AcGePoint3d AcGePoint3d::kOrigin{0, 0, 0};
inline const AcGeVector3d AcGeVector3d::kXAxis{1, 0, 0};
inline const AcGeVector3d AcGeVector3d::kYAxis{0, 1, 0};
inline const AcGeVector3d AcGeVector3d::kZAxis{0, 0, 1};
inline const AcGeMatrix3d AcGeMatrix3d::kIdentity{};
