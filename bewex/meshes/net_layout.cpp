// The bar layout of a net; see net_layout.h.
#include "meshes/net_layout.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// A number as the C library reads it from the front of text (0 when none).
double number_at(const std::wstring& text) { return wcstod(text.c_str(), nullptr); }

// Splits text at every character of separators; an empty text is one item.
std::vector<std::wstring> split(const wchar_t* text, const wchar_t* separators) {
  std::vector<std::wstring> items(1);
  for (const wchar_t* p = text; *p; ++p) {
    if (wcschr(separators, *p)) items.emplace_back();
    else items.back() += *p;
  }
  return items;
}

// A malloc'd copy of a vector, null when it is empty.
template <class T>
T* heap_copy(const std::vector<T>& v) {
  if (v.empty()) return nullptr;
  T* out = static_cast<T*>(malloc(v.size() * sizeof(T)));
  for (size_t i = 0; i < v.size(); ++i) out[i] = v[i];
  return out;
}

// Turns p counter-clockwise by (cos, sin) about (cx, cy).
void turn(double& x, double& y, double cx, double cy, double c, double s) {
  const double dx = x - cx, dy = y - cy;
  x = cx + dx * c - dy * s;
  y = cy + dx * s + dy * c;
}

}  // namespace

int wap_net_parse_spacing_list(const NetDefinition* record, int direction, double** spacings,
                               double** diameters, int32_t* count) {
  *spacings = nullptr;
  if (diameters) *diameters = nullptr;
  *count = 0;
  if (direction != 0 && direction != 1) return 0;
  const wchar_t* list = direction == 0 ? record->ExtLangsWap : record->ExtDwarsWap;
  const double defaultDia = direction == 0 ? record->DiaLangsWap : record->DiaDwarsWap;
  std::vector<double> gaps, dias;
  for (std::wstring item : split(list, L",")) {
    double dia = defaultDia;
    const size_t hash = item.find(L'#');
    if (hash != std::wstring::npos) {
      dia = number_at(item.substr(hash + 1));
      item.resize(hash);
    }
    long times = 1;
    double spacing;
    const size_t star = item.find_first_of(L"*xX");
    if (star != std::wstring::npos) {
      times = wcstol(item.c_str(), nullptr, 10);
      spacing = number_at(item.substr(star + 1));
    } else {
      spacing = number_at(item);
    }
    if (times <= 0) continue;
    if (times > WAP_NET_MAX_GAPS - static_cast<long>(gaps.size())) return 0;
    gaps.insert(gaps.end(), size_t(times), spacing);
    dias.insert(dias.end(), size_t(times), dia);
  }
  *spacings = heap_copy(gaps);
  if (diameters) *diameters = heap_copy(dias);
  *count = static_cast<int32_t>(gaps.size());
  return 1;
}

int wap_net_layout_bars(const NetDefinition* record, NetBar** longitudinal,
                        int32_t* longitudinalCount, NetBar** transverse,
                        int32_t* transverseCount) {
  *longitudinal = *transverse = nullptr;
  *longitudinalCount = *transverseCount = 0;
  const NetDefinition& r = *record;
  // Gaps of each layer with the diameter of the bar that closes each.
  std::vector<double> gapL, diaL, gapD, diaD;
  if (r.UitgebreideDefinitie) {
    for (int dir = 0; dir < 2; ++dir) {
      double* s = nullptr;
      double* d = nullptr;
      int32_t n = 0;
      if (!wap_net_parse_spacing_list(record, dir, &s, &d, &n)) return 0;
      (dir == 0 ? gapL : gapD).assign(s, s + n);
      (dir == 0 ? diaL : diaD).assign(d, d + n);
      free(s);
      free(d);
    }
  } else {
    if (r.HohLangsWap < 0.001 || r.HohDwarsWap < 0.001) return 0;
    const double roomL = r.Breedte - (r.OffsetLangsWap[0] + r.OffsetLangsWap[1]);
    const double roomD = r.Lengte - (r.OffsetDwarsWap[0] + r.OffsetDwarsWap[1]);
    // Offsets wider than the net leave no room for a single bar.
    if (!(roomL >= 0 && roomD >= 0)) return 0;
    const double nL = std::trunc(roomL / r.HohLangsWap);
    const double nD = std::trunc(roomD / r.HohDwarsWap);
    const double maxGaps = WAP_NET_MAX_GAPS;
    if (nL > maxGaps || nD > maxGaps) return 0;
    gapL.assign(size_t(nL), r.HohLangsWap);
    diaL.assign(size_t(nL), r.DiaLangsWap);
    gapD.assign(size_t(nD), r.HohDwarsWap);
    diaD.assign(size_t(nD), r.DiaDwarsWap);
  }

  std::vector<NetBar> lw, dw;
  double y = r.OffsetLangsWap[0];
  lw.push_back({0.0, y, r.DiaLangsWap, r.Lengte, y, r.DiaLangsWap});
  for (size_t i = 0; i < gapL.size(); ++i) {
    y += gapL[i];
    lw.push_back({0.0, y, diaL[i], r.Lengte, y, diaL[i]});
  }
  const double L = r.RedLangsWap[0], R = r.RedLangsWap[1];
  for (size_t i = 0; i < lw.size(); ++i) {
    const bool even = i % 2 == 0;
    if (r.ReductieType == 1) {
      if (even == (L < 0)) {
        lw[i].sx += std::fabs(L);
        lw[i].ex -= R;
      }
    } else if (r.ReductieType == 2) {
      if (even == (L >= 0)) lw[i].ex -= R;
      else lw[i].sx += std::fabs(L);
    }
  }
  double x = r.OffsetDwarsWap[0];
  dw.push_back({x, 0.0, r.DiaDwarsWap, x, r.Breedte, r.DiaDwarsWap});
  for (size_t i = 0; i < gapD.size(); ++i) {
    x += gapD[i];
    dw.push_back({x, 0.0, diaD[i], x, r.Breedte, diaD[i]});
  }

  if (r.turnedOver) {
    const double h = r.Lengte / 2.0;
    for (NetBar& b : lw) std::swap(b.sx, b.ex);
    for (NetBar& b : dw) {
      b.sx = h + (h - b.sx);
      b.ex = h + (h - b.ex);
    }
  }
  if (r.rotationCode >= 1 && r.rotationCode <= 3) {
    static const double kAngles[4] = {0.0, 1.5707963267948966, 3.141592653589793,
                                      4.71238898038469};
    const double a = kAngles[r.rotationCode], c = std::cos(a), s = std::sin(a);
    const double cx = r.Lengte / 2.0, cy = r.Breedte / 2.0;
    double minX = HUGE_VAL, minY = HUGE_VAL;
    for (std::vector<NetBar>* layer : {&lw, &dw}) {
      for (NetBar& b : *layer) {
        turn(b.sx, b.sy, cx, cy, c, s);
        turn(b.ex, b.ey, cx, cy, c, s);
        minX = std::fmin(minX, std::fmin(b.sx, b.ex));
        minY = std::fmin(minY, std::fmin(b.sy, b.ey));
      }
    }
    for (std::vector<NetBar>* layer : {&lw, &dw}) {
      for (NetBar& b : *layer) {
        b.sx -= minX;
        b.ex -= minX;
        b.sy -= minY;
        b.ey -= minY;
      }
    }
  }
  *longitudinal = heap_copy(lw);
  *longitudinalCount = static_cast<int32_t>(lw.size());
  *transverse = heap_copy(dw);
  *transverseCount = static_cast<int32_t>(dw.size());
  return 1;
}

int wap_net_parse_bends(NetDefinition* record) {
  NetDefinition& r = *record;
  r.bendCount = 0;
  for (int i = 0; i < WAP_NET_MAX_BENDS; ++i) r.bendLengths[i] = r.bendAngles[i] = 0.0;
  if (r.UitgebreideDefinitie == 0 || r.OmbLangsWap[0] == L'\0') {
    r.OmbLangsWap[0] = L'\0';
    return 0;
  }
  for (const std::wstring& item : split(r.OmbLangsWap, L",;")) {
    if (r.bendCount >= WAP_NET_MAX_BENDS) break;
    const size_t hash = item.find(L'#');
    const double length = number_at(item);
    const double angle = hash == std::wstring::npos ? 90.0 : number_at(item.substr(hash + 1));
    if (!(length > 0.000001)) continue;
    r.bendLengths[r.bendCount] = length;
    r.bendAngles[r.bendCount] = angle;
    ++r.bendCount;
  }
  return 1;
}

double wap_net_longest_straight_part(NetDefinition* record) {
  if (!wap_net_parse_bends(record)) return record->Breedte;
  double sum = 0.0, longest = 0.0;
  for (int i = 0; i < record->bendCount; ++i) {
    sum += record->bendLengths[i];
    longest = std::fmax(longest, record->bendLengths[i]);
  }
  return std::fmax(longest, record->Breedte - sum);
}
