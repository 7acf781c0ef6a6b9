// Section values computed from the dimensions a name carries: rectangles
// (BALK, H*B, STRIP, B*H), tubes and bars (B, ROND), boxes with rounded
// corners (K) and angles (H) that the data file lacks.
//
// Each computation reads the dimensions in millimetres from the current
// record (as the parametric parse left them), works in centimetres, writes
// the dimensions back in centimetres and fills the values it computes; the
// parse has set every other value to 0. Arithmetic is single precision as
// the data file's values are; powers are taken in double precision.
#include <cmath>

#include "steel/tl_profile.h"

namespace {

const float kCornerCentroid = 0.22336787f;  // corner to fillet-area centroid, over r
const float kFillets = 0.85840726f;         // 4 - pi: four fillet areas over r^2
const float kHalfFillets = 0.42920363f;     // half of the above
const float kFilletInertia = 0.030180356f;  // their own second moment over r^4
const float kFilletPerimeter = 1.7168145f;  // 8 - 2 pi: perimeter lost over r
const float kPi = 3.1415927f;
const float kThird = 0.3333333432674408f;
const float kConcrete = 0.24f;  // kg/m per cm² of concrete
const float kSteel = 0.785f;    // kg/m per cm² of steel

float pw(float x, int n) { return float(std::pow(double(x), n)); }

float* v() { return g_tl_current.values; }

// The five values of one axis of a rectangle of area a, depth d across the
// axis and width w along it: second moment, radius of gyration, section
// modulus, first moment of the half section and their ratio.
void rect_axis(float d, float w, float a, float* out) {
  const float i = pw(d, 3) * w / 12;
  const float s = (d / 4) * (a / 2);
  out[0] = i;
  out[1] = std::sqrt(i / a);
  out[2] = float(double(d) * d * w / 6);
  out[3] = s;
  out[4] = i / s;
}

}  // namespace

int tl_props_rectangle() {
  float* p = v();
  const float h = p[TL_H] / 10, b = p[TL_B] / 10;
  p[TL_H] = h;
  p[TL_B] = b;
  if (h <= 0 || b <= 0) return 1;
  const float a = h * b;
  p[TL_AREA] = a;
  rect_axis(h, b, a, p + 10);
  rect_axis(b, h, a, p + 16);
  p[TL_WEIGHT] = kConcrete * a;
  p[TL_PERIMETER] = 2 * (h + b);
  const float big = h > b ? h : b, small = h > b ? b : h;
  const float it = pw(small, 3) * big *
                   (kThird - (1 - pw(small, 2) / (12 * pw(big, 2))) * (0.21f * small / big));
  p[31] = it;
  p[32] = 2 * it / small;
  g_tl_current.shapeId = g_tl_header.rectShape;
  return 0;
}

int tl_props_tube() {
  float* p = v();
  const float d = p[TL_D] / 10, t = p[TL_TW] / 10;
  p[TL_H] = p[TL_B] = p[TL_D] = d;
  p[TL_TW] = t;
  if (d <= 0 || t <= -0.0001f || t > d / 2) return 1;
  const float di = std::fabs(t) < 0.0001f ? 0 : d - 2 * t;
  const float a = (pw(d, 2) - pw(di, 2)) * kPi / 4;
  const float i = (pw(d, 4) - pw(di, 4)) * kPi / 64;
  p[TL_AREA] = a;
  p[10] = p[16] = i;
  p[11] = p[17] = std::sqrt(i / a);
  p[12] = p[18] = 2 * i / d;
  p[13] = p[19] = (pw(d, 3) - pw(di, 3)) / 12;
  p[TL_WEIGHT] = kSteel * a;
  p[TL_PERIMETER] = kPi * d;
  p[31] = 2 * i;
  p[32] = 4 * i / d;
  g_tl_current.shapeId = g_tl_header.stripShape;
  return 0;
}

int tl_props_box() {
  float* p = v();
  const float h = p[TL_H] / 10, b = p[TL_B] / 10, t = p[TL_TW] / 10;
  const float r1 = p[TL_R2] / 10, r2 = p[TL_R3] / 10;
  p[TL_H] = h;
  p[TL_B] = b;
  p[TL_TW] = t;
  p[TL_TF] /= 10;
  p[TL_R2] = r1;
  p[TL_R3] = r2;
  if (h <= 0 || b <= 0) return 1;
  const float m = b < h ? b : h;
  if (t > m / 2 || r1 < 0 || r1 > m / 2 || r2 < 0 || r2 > m / 2) return 1;
  const float hi = h - 2 * t, bi = b - 2 * t;
  const float c = kCornerCentroid, k = kFillets, j = kFilletInertia;
  const float a = b * h - bi * hi - k * (pw(r2, 2) - pw(r1, 2));
  const float i1 = (pw(h, 3) * b - pw(hi, 3) * bi) / 12 - j * (pw(r2, 4) - pw(r1, 4)) -
                   k * (pw(r2, 2) * pw(h / 2 - c * r2, 2) - pw(r1, 2) * pw(h / 2 - t - c * r1, 2));
  const float i2 = (pw(b, 3) * h - pw(bi, 3) * hi) / 12 - j * (pw(r2, 4) - pw(r1, 4)) -
                   k * (pw(r2, 2) * pw(b / 2 - c * r2, 2) - pw(r1, 2) * pw(b / 2 - t - c * r1, 2));
  if (a <= 0 || i1 / a <= 0 || i2 / a <= 0) return 1;
  p[TL_AREA] = a;
  p[9] = b / 2;
  p[10] = i1;
  p[11] = std::sqrt(i1 / a);
  p[12] = i1 / (h / 2);
  p[13] = (b * pw(h, 2) - bi * pw(hi, 2)) / 8 -
          kHalfFillets * ((h / 2 - c * r2) * pw(r2, 2) - (h / 2 - t - c * r1) * pw(r1, 2));
  p[15] = h / 2;
  p[16] = i2;
  p[17] = std::sqrt(i2 / a);
  p[18] = i2 / (b / 2);
  p[19] = (h * pw(b, 2) - hi * pw(bi, 2)) / 8 -
          kHalfFillets * ((b / 2 - c * r2) * pw(r2, 2) - (b / 2 - t - c * r1) * pw(r1, 2));
  p[TL_WEIGHT] = kSteel * a;
  p[TL_PERIMETER] = 2 * (b + h) - kFilletPerimeter * r2;
  // Torsion of the closed wall along its centre line.
  const float rm = (r1 + r2) / 2;
  const float am = (b - t) * (h - t) - k * pw(rm, 2);
  const float um = 2 * ((b - t) + (h - t)) - kFilletPerimeter * rm;
  const float it = pw(t, 3) * um / 3 + 4 * pw(am, 2) * t / um;
  p[31] = it;
  p[32] = it / (2 * am / um + t);
  g_tl_current.shapeId = g_tl_header.stripShape;
  return 0;
}

int tl_props_angle() {
  float* p = v();
  const float h = p[TL_H] / 10, b = p[TL_B] / 10, t = p[TL_TW] / 10;
  p[TL_H] = h;
  p[TL_B] = b;
  p[TL_TW] = p[TL_TF] = p[TL_R1] = t;
  p[TL_R2] = t / 2;
  p[TL_PERIMETER] = 2 * (h + b);
  p[TL_AREA] = (h + b - t) * t;
  p[TL_WEIGHT] = kSteel * p[TL_AREA];
  g_tl_current.shapeId = g_tl_header.stripShape;
  return 0;
}
