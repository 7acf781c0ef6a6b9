// qvwmovdiag: moves the picked corner end of a placed net's diagonal to a
// new point. The gap in the diagonal keeps its place in the proportion it
// had (a third of the diagonal from the corner it lay nearer to), and the
// mark block, the leader lines and the labels move along with the gap; the
// outline stays as it is.
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_command.h"
#include "arx/aced_select.h"
#include "meshes/net_draw.h"
#include "meshes/net_fields.h"
#include "meshes/net_readback.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_polygon.h"
#include "zv_savevars.h"
#include "zv_select.h"

namespace {

// Catalogue texts (section 8).
enum { kMsgSection = 8, kMsgTitle = 1, kMsgPick = 18, kMsgNoDiagonal = 19, kMsgNoNet = 20, kMsgNewPoint = 21 };

void refuse(int number) {
  zv_ads_message(ZV_MB_OK, kMsgSection, kMsgTitle, ZV_T_NONE, nullptr, number, ZV_T_NONE, nullptr, 0,
                 ZV_T_NONE, nullptr, 0);
}

// One line of the diagonal: the entity and its two ends (user coordinates).
struct Piece {
  EntityName line;
  Point3 corner;  // the end on the outline
  Point3 inner;   // the end at the gap
};

// Sets a line's ends (user coordinates) in the drawing.
void set_line(const EntityName& line, const Point3& from, const Point3& to) {
  EntityRecord rec(line, nullptr);
  rec.SetPoint(10, from, ZvCoords::Ucs);
  rec.SetPoint(11, to, ZvCoords::Ucs);
  rec.Modify();
}

// Everything the command holds, freed on every way out.
struct Held {
  EntityName group{};
  bool haveGroup = false;
  ads_name move{};
  Point3* outline = nullptr;
  ~Held() {
    if (haveGroup) {
      ads_name ss;
      zv_ename_to_ads(group, ss);
      acedSSFree(ss);
    }
    acedSSFree(move);
    free(outline);
  }
};

}  // namespace

int qvwmovdiag() {
  CZvCommandScope scope;
  // 1, 2. The picked net's group.
  wchar_t prompt[ZV_PROMPT_LEN];
  zv_get_message(prompt, kMsgSection, kMsgPick, ZV_T_NONE, nullptr);
  EntityName picked{};
  Point3 pick{};
  if (zv_entsel(prompt, &picked, &pick, nullptr) != 0) {
    acedRetVoid();
    return 0;
  }
  Held held;
  acedSSAdd(nullptr, nullptr, held.move);
  wchar_t name[ZV_NAME_LEN] = L"";
  int32_t count = 0;
  EntityRecord first(picked, nullptr);
  if (first.SelectGroup(&held.group, &count, 0, name, nullptr) != 0 || _wcsnicmp(name, WAP_NET_GROUP_STEM, 3) != 0) {
    refuse(kMsgNoNet);
    acedRetVoid();
    return 0;
  }
  held.haveGroup = true;
  // 3. The mark's radius.
  double r = 0.0;
  wap_net_scan_block(WAP_NET_MARK_BLOCK, &r);
  // 4. Outline, mark, symbols and texts.
  int32_t outlineCount = 0;
  Point3 oldMark{};
  wchar_t type[ZV_NAME_LEN] = L"";
  for (int32_t i = 0; i < count; ++i) {
    EntityRecord rec(WAP_NET_RECORD_APP);
    if (rec.LoadFromSS(held.group, i) != 0) continue;
    EntityName e;
    rec.GetName(e);
    ads_name en;
    zv_ename_to_ads(e, en);
    if (rec.IsType(L"POLYLINE") || rec.IsType(L"LWPOLYLINE")) {
      free(held.outline);
      held.outline = nullptr;
      if (rec.GetVertices(&held.outline, &outlineCount, ZvCoords::Ucs) != 0) outlineCount = 0;
    } else if (rec.IsType(L"INSERT") && rec.IsBlock(WAP_NET_MARK_BLOCK)) {
      rec.GetRefPoint(&oldMark, 1);
      rec.GetString(1000, type, 5);
      acedSSAdd(en, held.move, held.move);
    } else if (rec.IsType(L"INSERT") && _wcsnicmp(rec.GetBlockName(), L"QVWSTFV", 7) == 0) {
      acedSSAdd(en, held.move, held.move);
    } else if (rec.IsType(L"TEXT")) {
      acedSSAdd(en, held.move, held.move);
    }
  }
  // 5. The layers of the net's type.
  wchar_t barLayer[ZV_NAME_LEN] = L"", leaderLayer[ZV_NAME_LEN] = L"";
  wchar_t section[ZV_NAME_LEN + 8];
  swprintf(section, ZV_NAME_LEN + 8, L"Type: %ls", type);
  zv_get_ini(wap_settings_ini(), section, L"NetLaag_Staaf", ZV_T_STRING, barLayer);
  zv_get_ini(wap_settings_ini(), section, L"NetLaag_Hulp", ZV_T_STRING, leaderLayer);
  // 6 to 8. The diagonal's two pieces, nearest corner to the pick first.
  Piece pieces[2];
  int32_t found = 0, candidates = 0;
  double nearest = 0.0;
  for (int32_t i = 0; i < count; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(held.group, i) != 0 || !rec.IsType(L"LINE")) continue;
    EntityName e;
    rec.GetName(e);
    const wchar_t* layer = rec.GetLayer();
    if (_wcsicmp(layer, leaderLayer) == 0) {
      ads_name en;
      zv_ename_to_ads(e, en);
      acedSSAdd(en, held.move, held.move);
      continue;
    }
    if (_wcsicmp(layer, barLayer) != 0) continue;
    ++candidates;
    Point3 ends[2];
    if (rec.GetLine(ends, 1) != 0) continue;
    Piece p{e, {}, {}};
    if (outlineCount > 0 && zv_point_in_pointlist(held.outline, outlineCount, ends[0], 0, 0.05) == ZV_ON_BOUNDARY) {
      p.corner = ends[0], p.inner = ends[1];
    } else if (outlineCount > 0 &&
               zv_point_in_pointlist(held.outline, outlineCount, ends[1], 0, 0.05) == ZV_ON_BOUNDARY) {
      p.corner = ends[1], p.inner = ends[0];
    } else {
      ads_name en;
      zv_ename_to_ads(e, en);
      acedSSAdd(en, held.move, held.move);
      continue;
    }
    const double dist = zv_distance(p.corner, pick);
    if (found == 0) {
      pieces[0] = p, nearest = dist, found = 1;
    } else if (dist < nearest) {
      pieces[1] = pieces[0], pieces[0] = p, nearest = dist, found = 2;
    } else {
      pieces[1] = p, found = 2;
    }
  }
  if (candidates < 2 || outlineCount == 0 || found < 2) {
    refuse(kMsgNoDiagonal);
    acedRetVoid();
    return 0;
  }
  // 9. The new corner point.
  zv_get_message(prompt, kMsgSection, kMsgNewPoint, ZV_T_NONE, nullptr);
  Point3 A = pieces[0].corner, N{};
  if (zv_getpoint(&A, prompt, &N, 0, nullptr, nullptr) != RTNORM) {
    acedRetVoid();
    return 0;
  }
  // 10, 11. The gap at its share of the new diagonal.
  zv_osmode_save_off();
  const Point3 D = pieces[1].corner;
  const bool gapNearA =
      zv_distance(pieces[1].corner, pieces[1].inner) > zv_distance(pieces[0].corner, pieces[0].inner);
  const double d = gapNearA ? zv_distance(N, D) / 3.0 : zv_distance(N, D) / 3.0 * 2.0;
  const double u = zv_angle(N, D);
  Point3 B, C, M;
  zv_polar(N, u, d - r, B);
  zv_polar(N, u, d + r, C);
  zv_polar(N, u, d, M);
  set_line(pieces[0].line, N, B);
  set_line(pieces[1].line, C, D);
  // 12. The mark and the labels follow the gap, each entity alone.
  zv_save_sysvar(L"PICKSTYLE", 0);
  acedCommandS(RTSTR, L"_MOVE", RTPICKS, held.move, RTSTR, L"", RT3DPOINT, oldMark.ads(), RT3DPOINT, M.ads(),
               RTNONE);
  zv_restore_sysvar(L"PICKSTYLE");
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}
