// Counts, laps and extents of a net insertion (see net_counts.h).
#include "meshes/net_counts.h"

#include <cmath>

#include "zv_geom.h"

namespace {

// Catalogue text (section 7) of a lap that is not smaller than its net.
enum { kMsgLapTooLong = 122 };

bool along_is_length(const NetDefinition* net) {
  return net->rotationCode != 1 && net->rotationCode != 3;
}

// The lap of count n over extent E into *lap when n has laps to spread.
void lap_from(double n, double s, double E, double* lap) {
  double l = 0.0;
  if (wap_net_lap_from_count(n, s, E, &l)) *lap = l;
}

}  // namespace

int32_t wap_net_lap_count(double n) {
  const double whole = std::trunc(n);
  int32_t k = static_cast<int32_t>(whole);
  if (n - whole > 1e-6) ++k;
  return k - 1;
}

int32_t wap_net_count_from_extent(double E, double s, double l, double* n) {
  if (s <= 0.0) return 0;
  if (E > s + 1e-6) {
    // The step of each further net is s - l; a lap as long as the net
    // would never advance.
    if (s - l <= 1e-6) return 0;
    *n = zv_round((E - s) / (s - l), 1) + 1.0;
  } else {
    *n = zv_round(E / s, 1);
  }
  return 1;
}

double wap_net_extent_from_count(double n, double s, double l) {
  return n * s - wap_net_lap_count(n) * l;
}

int32_t wap_net_lap_from_count(double n, double s, double E, double* l) {
  if (n <= 1.000001) return 0;
  const int32_t k = wap_net_lap_count(n);
  if (k < 1) return 0;
  *l = (n * s - E) / k;
  return 1;
}

double wap_net_size_along(const NetDefinition* net) {
  return along_is_length(net) ? net->Lengte : net->Breedte;
}

double wap_net_size_across(const NetDefinition* net) {
  return along_is_length(net) ? net->Breedte : net->Lengte;
}

double* wap_net_lap_along(NetDefinition* net) {
  return along_is_length(net) ? &net->LaslenLangsWap : &net->LaslenDwarsWap;
}

double* wap_net_lap_across(NetDefinition* net) {
  return along_is_length(net) ? &net->LaslenDwarsWap : &net->LaslenLangsWap;
}

void wap_net_counts_from_extents(NetDefinition* net, const NetInsertShape& shape) {
  const double sH = wap_net_size_along(net), sV = wap_net_size_across(net);
  double* lH = wap_net_lap_along(net);
  double* lV = wap_net_lap_across(net);
  // A count the lap cannot give (a lap as long as the net) is no ground for
  // a lap either: that direction keeps its lap, which the dialog refuses.
  bool okH = true, okV = true;
  if (along_is_length(net)) {
    if (!shape.directionStrip) {
      if (std::fabs(net->countH) > 1e-6) okH = wap_net_count_from_extent(net->extentX, sH, *lH, &net->countH);
      if (std::fabs(net->countV) > 1e-6) {
        if (shape.strip) net->extentY = wap_net_extent_from_count(net->countV, sV, *lV);
        else okV = wap_net_count_from_extent(net->extentY, sV, *lV, &net->countV);
      }
    } else {
      net->extentX = wap_net_extent_from_count(net->countH, sH, *lH);
    }
  } else {
    if (!shape.directionStrip) okH = wap_net_count_from_extent(net->extentX, sH, *lH, &net->countH);
    if (shape.strip) net->extentY = wap_net_extent_from_count(net->countV, sV, *lV);
    else okV = wap_net_count_from_extent(net->extentY, sV, *lV, &net->countV);
  }
  if (!shape.strip) {
    if (okH) lap_from(net->countH, sH, net->extentX, lH);
    if (okV) lap_from(net->countV, sV, net->extentY, lV);
  }
}

void wap_net_laps_from_counts(NetDefinition* net, const NetInsertShape& shape) {
  const double sH = wap_net_size_along(net), sV = wap_net_size_across(net);
  // Turned nets of a strip keep their lap along: only a field spreads it.
  const bool alongFree = along_is_length(net) ? !shape.directionStrip
                                              : !shape.directionStrip && !shape.strip;
  if (alongFree) lap_from(net->countH, sH, net->extentX, wap_net_lap_along(net));
  if (!shape.strip) lap_from(net->countV, sV, net->extentY, wap_net_lap_across(net));
}

void wap_net_strip_laps_shown(const NetDefinition* net, const NetInsertShape& shape, double n,
                              double laps[2]) {
  laps[0] = net->LaslenLangsWap;
  laps[1] = net->LaslenDwarsWap;
  if (!shape.strip || shape.stripLength <= 1e-6 || n <= 1e-6) return;
  if (n <= 1.0) {
    laps[0] = laps[1] = 0.0;
    return;
  }
  // m' whole-net laps; up to 1.001 there is none to spread the rest over.
  const double mPrime = std::trunc(n - 0.001);
  if (mPrime < 1.0) return;
  const double s = wap_net_size_along(net);
  const double f = n - std::trunc(n);
  const double rest = shape.stripLength - f * s;
  const double l = (std::trunc(n) * s - rest) / mPrime;
  laps[along_is_length(net) ? 0 : 1] = l;
}

void wap_net_counts_on_ok(NetDefinition* net, const NetInsertShape& shape) {
  if (shape.stripLength < 1e-6) {
    net->extentX = wap_net_extent_from_count(net->countH, wap_net_size_along(net), *wap_net_lap_along(net));
    return;
  }
  lap_from(net->countH, wap_net_size_along(net), net->extentX, wap_net_lap_along(net));
  if (!shape.strip) lap_from(net->countV, wap_net_size_across(net), net->extentY, wap_net_lap_across(net));
}

int32_t wap_net_lap_refusal(const NetDefinition* net, int32_t which, double lap) {
  const double size = which == 0 ? net->Lengte : net->Breedte;
  return lap < size ? 0 : kMsgLapTooLong;
}
