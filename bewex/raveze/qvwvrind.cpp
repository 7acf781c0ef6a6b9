// qvwvrind: load frames, load-plan blocks and their numbers (qvwvrind.h).
//
// A frame is a one-face polyface mesh (POLYLINE, 70 = 64) on the layer
// [Vrachtindeling] Kaderlaag, recognised by type, mesh flag and layer only,
// so that the edges of all frames can be shown or hidden together. The
// load-plan block carries the load number (VRACHTNR) and the load's batch
// id (STAPELNR), read and written under that one tag.
#include "raveze/qvwvrind.h"

#include <cstdlib>
#include <cwchar>
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "mfc/afxwin.h"
#include "raveze/vracht_dlg.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "win32/winuser.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_input.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_polygon.h"
#include "zv_select.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

const wchar_t kBlock[] = L"QVWVRPLAN";
const wchar_t kNumberTag[] = L"VRACHTNR";
const wchar_t kBatchTag[] = L"STAPELNR";

void box(int second, int third, uint32_t flags) {
  zv_ads_message(ZV_MB_OK, 15, 1, ZV_T_NONE, nullptr, second, ZV_T_NONE, nullptr, third, ZV_T_NONE,
                 nullptr, flags);
}

// The corner points of a polyface frame (its mesh vertices, world).
std::vector<Point3> frame_points(const ads_name frame) {
  std::vector<Point3> pts;
  ads_name ent = {frame[0], frame[1]};
  while (acdbEntNext(ent, ent) == RTNORM) {
    resbuf* data = acdbEntGet(ent);
    const wchar_t* type = L"";
    int32_t flags = 0;
    Point3 p{};
    for (resbuf* r = data; r; r = r->rbnext) {
      if (r->restype == 0) type = r->resval.rstring;
      if (r->restype == 70) flags = r->resval.rint;
      if (r->restype == 10) p = {r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]};
    }
    bool vertex = wcscmp(type, L"VERTEX") == 0;
    bool end = !vertex;
    if (vertex && (flags & 64)) pts.push_back(p);
    acutRelRb(data);
    if (end) break;
  }
  return pts;
}

// Whether the point lies in the frame's polygon or on its edge; frame and
// point are both world, as the frames are stored.
bool in_frame(const std::vector<Point3>& frame, const Point3& p) {
  if (frame.size() < 3) return false;
  int32_t where = zv_point_in_pointlist(frame.data(), int32_t(frame.size()), p, 0, 0.05);
  return where == ZV_INSIDE || where == ZV_ON_BOUNDARY;
}

// Every frame of the drawing as a selection; false when none.
bool select_frames(const wchar_t* layer, EntityName* ss, int32_t* count) {
  resbuf* filter = acutBuildList(RTDXF0, L"POLYLINE", 70, 64, 8, layer, 0);
  int rc = zv_ssget(L"X", nullptr, nullptr, filter, ss, count);
  acutRelRb(filter);
  return rc == 0;
}

// Erases everything drawn since the marker.
void erase_since(const EntityName& marker) {
  EntityName made{};
  if (zv_ss_since(marker, &made) != 0) return;
  zv_erase(made);
  acedSSFree(made.w);
}

// Asks the block's position until it lies in the frame and inserts it
// there. 0 placed (block holds the insert); 1 cancelled or failed.
int place_block(const std::vector<Point3>& frame, EntityRecord& block) {
  wchar_t prompt[ZV_MB_MSG_LEN];
  zv_get_message(prompt, 15, 7, ZV_T_NONE, nullptr);
  for (;;) {
    Point3 p{};
    if (zv_getpoint(nullptr, prompt, &p, 0, nullptr, nullptr) != RTNORM) return 1;
    zv_trans_point(p, 0, 1);
    if (!in_frame(frame, p)) {
      box(12, 13, MB_ICONWARNING);
      continue;
    }
    // Upright in the UCS, as the frame drawn in it.
    if (block.InsertBlock(kBlock, p, 0.0, 0.0, zv_ucs_angle()) != 0) {
      box(8, 0, 0);
      return 1;
    }
    return 0;
  }
}

// A new frame over the points (world) on the layer. 0 made.
int make_frame(const std::vector<Point3>& pts, const wchar_t* layer) {
  return zv_entmake_pface(pts.data(), int32_t(pts.size()), layer, nullptr, ZV_SPACE_CURRENT);
}

// Finds the existing load under a point: its block, number and batch id.
// 0 found.
int pick_load(const wchar_t* layer, EntityRecord& block, CVrachtDlg& dlg) {
  EntityName frames{};
  int32_t n = 0;
  if (!select_frames(layer, &frames, &n)) {
    box(5, 0, 0);
    return 1;
  }
  wchar_t prompt[ZV_MB_MSG_LEN];
  zv_get_message(prompt, 15, 6, ZV_T_NONE, nullptr);
  Point3 p{};
  std::vector<Point3> frame;
  if (zv_getpoint(nullptr, prompt, &p, 0, nullptr, nullptr) == RTNORM) {
    zv_trans_point(p, 0, 1);
    for (int32_t i = 0; i < n && frame.empty(); ++i) {
      ads_name e;
      acedSSName(frames.w, i, e);
      std::vector<Point3> pts = frame_points(e);
      if (in_frame(pts, p)) frame = pts;
    }
  }
  acedSSFree(frames.w);
  if (frame.empty()) return 1;
  EntityName blocks{};
  int32_t m = 0;
  int rc = zv_ssget_inserts(L"X", kBlock, nullptr, nullptr, &blocks, &m);
  if (rc != 0) return 1;
  bool found = false;
  for (int32_t i = 0; i < m && !found; ++i) {
    Point3 at{};
    if (block.LoadFromSS(blocks, i) != 0 || block.GetRefPoint(&at, 0) != 0) continue;
    found = in_frame(frame, at);
  }
  acedSSFree(blocks.w);
  if (!found) return 1;
  wchar_t value[ZV_ATT_VALUE_LEN] = L"";
  if (block.GetAttribute(kNumberTag, value) == 0)
    wcsncpy_s(dlg.m_loadNumber, WAP_LOAD_TEXT_LEN, value, WAP_LOAD_TEXT_LEN - 1);
  value[0] = L'\0';
  if (block.GetAttribute(kBatchTag, value) == 0)
    wcsncpy_s(dlg.m_batchId, WAP_LOAD_TEXT_LEN, value, WAP_LOAD_TEXT_LEN - 1);
  block.FreeAttributes();
  return 0;
}

// The frame of a new load from the user (rectangle or polygon), made on
// the layer; its corners (world) in frame. 0 made; 1 ended.
int new_frame(const Point3& first, bool polygon, const wchar_t* layer, EntityName& marker,
              std::vector<Point3>& frame) {
  if (!polygon) {
    wchar_t prompt[ZV_MB_MSG_LEN];
    zv_get_message(prompt, 15, 11, ZV_T_NONE, nullptr);
    Point3 second{};
    if (zv_getcorner(&first, prompt, &second, 0, nullptr, nullptr) != RTNORM) return 1;
    frame = {first, {second.x, first.y, first.z}, second, {first.x, second.y, first.z}};
  } else {
    wchar_t prompts[2][ZV_PROMPT_LEN] = {};
    zv_get_message(prompts[0], 15, 2, ZV_T_NONE, nullptr);
    zv_get_message(prompts[1], 15, 4, ZV_T_NONE, nullptr);
    wchar_t keywords[ZV_KEYWORD_LEN] = L"";
    zv_get_message(keywords, 15, 3, ZV_T_NONE, nullptr);
    Point3* pts = nullptr;
    int32_t n = 0;
    ZvPointsEnd end = zv_getpoints(&pts, &n, 0, keywords, prompts);
    if ((end != ZvPointsEnd::Done && end != ZvPointsEnd::TooFew) || n < 3) {
      std::free(pts);
      return 1;
    }
    frame.assign(pts, pts + n);
    std::free(pts);
    zv_entlast(&marker);
  }
  // Picked in the UCS, kept in the world like the frames already drawn.
  for (Point3& p : frame) {
    p.z = 0;
    zv_trans_point(p, 0, 1);
  }
  return make_frame(frame, layer) == 0 ? 0 : 1;
}

}  // namespace

int qvwvrind() {
  CVrachtDlg dlg(CWnd::FromHandle(adsw_acadMainWnd()));
  CZvCommandScope scope;
  CAcModuleResourceOverride resources;
  wchar_t layer[ZV_NAME_LEN] = L"QVW_VRACHT";
  zv_get_ini(wap_settings_ini(), L"Vrachtindeling", L"Kaderlaag", ZV_T_STRING, layer);
  EntityName marker{};
  zv_entlast(&marker);

  wchar_t prompt[ZV_MB_MSG_LEN], keywords[ZV_KEYWORD_LEN] = L"", chosen[ZV_KEYWORD_LEN] = L"";
  zv_get_message(prompt, 15, 9, ZV_T_NONE, nullptr);
  zv_get_message(keywords, 15, 10, ZV_T_NONE, nullptr);
  Point3 first{};
  int rc = zv_getpoint(nullptr, prompt, &first, 0, keywords, chosen);
  EntityRecord block;
  bool made = false;
  if (rc == RTNORM || (rc == RTKWORD && towupper(chosen[0]) == L'P')) {
    std::vector<Point3> frame;
    if (new_frame(first, rc == RTKWORD, layer, marker, frame) != 0) {
      erase_since(marker);
      acedRetVoid();
      return 0;
    }
    if (place_block(frame, block) != 0) {
      erase_since(marker);
      acedRetVoid();
      return 0;
    }
    dlg.m_mode = WAP_LOAD_NEW;
    made = true;
  } else if (rc == RTKWORD) {
    dlg.m_mode = WAP_LOAD_EXISTING;
    if (pick_load(layer, block, dlg) != 0) {
      acedRetVoid();
      return 0;
    }
  } else {
    acedRetVoid();
    return 0;
  }

  if (dlg.DoModal() == IDOK) {
    block.SetAttribute(kNumberTag, dlg.m_loadNumber);
    block.SetAttribute(kBatchTag, made ? L"" : dlg.m_batchId);
    EntityName frames{};
    int32_t n = 0;
    if (select_frames(layer, &frames, &n)) {
      for (int32_t i = 0; i < n; ++i) {
        EntityName e{};
        ads_name name;
        acedSSName(frames.w, i, name);
        e.w[0] = name[0];
        e.w[1] = name[1];
        zv_pface_edges(e, dlg.m_showFrames ? 1 : 0);
      }
      acedSSFree(frames.w);
    }
  } else if (made) {
    erase_since(marker);
  }
  acedRetVoid();
  return 0;
}
