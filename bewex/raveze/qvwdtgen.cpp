// qvwdtgen (qvwdtgen.h): the drawings, their layers, titles and layouts,
// the sheet and title blocks, the viewports and their layer visibility.
#include "raveze/qvwdtgen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "arx/aced_command.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/dbmain.h"
#include "arx/dblayout.h"
#include "mfc/afxwin.h"
#include "platform/wfmt.h"
#include "raveze/tekgen_dlg.h"
#include "raveze/wap_projdata.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "shell/wap_settings.h"
#include "win32/winuser.h"
#include "zv_block.h"
#include "zv_entrec.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_values.h"

namespace {

std::wstring setting(const wchar_t* section, const wchar_t* key) {
  wchar_t v[ZV_INI_VALUE_LEN] = L"";
  zv_get_ini(wap_settings_ini(), section, key, ZV_T_STRING, v);
  return v;
}

double dimscale() {
  double d = 1.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &d);
  return std::fabs(d) < 0.000001 ? 10.0 : d;
}

std::wstring replaced(std::wstring text, const std::wstring& key, const std::wstring& value) {
  for (size_t p = text.find(key); p != std::wstring::npos; p = text.find(key, p + value.size()))
    text.replace(p, key.size(), value);
  return text;
}

// The settings of the drawings' layers and titles.
struct DetailSettings {
  std::wstring rollout, control, top, bottom, main, distribution, opening;
  std::wstring laying, reinforcement, mat, bar, band, text, error;
  std::wstring rolloutName, controlName, topTitle, bottomTitle, mainTitle, distributionTitle, nameFormat;
  double offset = 100.0;

  DetailSettings() {
    const wchar_t* l = L"RAVEZE Lagen";
    const wchar_t* d = L"RAVEZE Detailtekening";
    rollout = setting(l, L"LaagRollout");
    control = setting(l, L"LaagControle");
    top = setting(l, L"LaagBovenSuffix");
    bottom = setting(l, L"LaagOnderSuffix");
    main = setting(l, L"LaagHoofdSuffix");
    distribution = setting(l, L"LaagVerdeelSuffix");
    opening = setting(l, L"LaagSparSuffix");
    laying = setting(l, L"Leggebied");
    reinforcement = setting(l, L"Wapeningsgebied");
    mat = setting(l, L"Matgebied");
    bar = setting(l, L"LaagStaaf");
    band = setting(l, L"LaagBand");
    text = setting(l, L"LaagText");
    error = setting(l, L"LaagFout");
    rolloutName = setting(d, L"RolloutTekNaam");
    controlName = setting(d, L"ControleTekNaam");
    topTitle = setting(d, L"BovenWapSuffix");
    bottomTitle = setting(d, L"OnderWapSuffix");
    mainTitle = setting(d, L"HoofdWapSuffix");
    distributionTitle = setting(d, L"VerdeelWapSuffix");
    nameFormat = setting(d, L"TekeningNaamFormat");
    zv_get_ini(wap_settings_ini(), d, L"TekeningOffset", ZV_T_REAL, &offset);
  }
};

// One of the eight drawings.
struct Drawing {
  bool made = false;
  bool combined = false;    // main drawing that also shows the distribution
  std::wstring layer, title, typeName, thaw;
  int viewport = 0;         // viewport number (group 69), 0 when none
};

// The eight drawings from the dialog's choices: k = rollout/control x 4,
// then top main, bottom main, top distribution, bottom distribution.
void plan(const CTekGenDlg& dlg, const DetailSettings& s, Drawing (&d)[8]) {
  const bool topTogether[2] = {dlg.m_rolloutTopTogether != 0, dlg.m_controlTopTogether != 0};
  const bool bottomTogether[2] = {dlg.m_rolloutBottomTogether != 0, dlg.m_controlBottomTogether != 0};
  const int choice[8] = {dlg.m_rolloutTopMain,   dlg.m_rolloutBottomMain,   dlg.m_rolloutTopDistribution,
                         dlg.m_rolloutBottomDistribution, dlg.m_controlTopMain, dlg.m_controlBottomMain,
                         dlg.m_controlTopDistribution,    dlg.m_controlBottomDistribution};
  const std::wstring a0 = s.laying + s.top, a1 = s.laying + s.bottom, a2 = s.reinforcement + s.top,
                     a3 = s.reinforcement + s.bottom, a4 = s.reinforcement + s.opening;
  const std::wstring a5 = s.mat + s.top + s.main, a6 = s.mat + s.bottom + s.main,
                     a7 = s.mat + s.top + s.distribution, a8 = s.mat + s.bottom + s.distribution;
  for (int k = 0; k < 8; ++k) {
    const int kind = k / 4;               // 0 rollout, 1 control
    const bool isTop = k % 2 == 0;
    const bool isMain = k % 4 < 2;
    const bool together = isTop ? topTogether[kind] : bottomTogether[kind];
    Drawing& x = d[k];
    x.made = choice[k] != 0 && (isMain || !together);
    x.combined = isMain && together;
    const std::wstring& side = isTop ? s.top : s.bottom;
    x.layer = (kind == 0 ? s.rollout : s.control) + side + (isMain ? s.main : s.distribution);
    x.typeName = kind == 0 ? s.rolloutName : s.controlName;
    x.title = arv_format(L"%s%s%s", x.typeName.c_str(), (isTop ? s.topTitle : s.bottomTitle).c_str(),
                         (isMain ? s.mainTitle : s.distributionTitle).c_str());
    if (x.combined) x.title += L" +" + s.distributionTitle;
    const std::wstring& areas = isTop ? a0 + L"," + a2 + L"," + a4 : a1 + L"," + a3 + L"," + a4;
    if (kind == 0) {
      const std::wstring& own = isMain ? (isTop ? a5 : a6) : (isTop ? a7 : a8);
      x.thaw = areas + L"," + own;
      if (x.combined) x.thaw += L"," + (isTop ? a7 : a8);
    } else {
      x.thaw = areas + L",*" + side + (isMain ? s.main : s.distribution);
      if (x.combined) x.thaw += L",*" + side + s.distribution;
    }
  }
}

// Fills the title block's attributes of the insert just made.
void fill_title_block(const CProjData& project, const std::wstring& typeName, const DetailSettings& s,
                      const std::wstring& sizeText, double scale) {
  EntityName last;
  if (acdbEntLast(last.w) != RTNORM) return;
  EntityRecord rec;
  if (rec.Load(last) != 0 || rec.LoadAttributes() <= 0) return;
  std::wstring name = s.nameFormat;
  name = replaced(name, L"<TEKTYPE>", typeName);
  name = replaced(name, L"<PRODNUM>", arv_format(L"%.0lf", wap_projdata_production_number(&project)));
  name = replaced(name, L"<DRAWNUM>", wap_projdata_drawing_number(&project));
  name = replaced(name, L"<PROJNUM>", arv_format(L"%.0lf", wap_projdata_project_number(&project)));
  rec.SetAttribute(L"TEKNAAM", name.c_str());
  rec.SetAttribute(L"TEKFORMAAT", sizeText.c_str());
  rec.SetAttribute(L"TEKSCHAAL", arv_format(L"1:%.0lf", scale).c_str());
  rec.SetAttribute(L"PROJECT", wap_projdata_project_description(&project));
  rec.SetAttribute(L"ONDERDEEL", wap_projdata_project_part(&project));
  rec.SetAttribute(L"TEKNR", wap_projdata_drawing_number(&project));
  rec.SetAttribute(L"PROJECTNR", arv_format(L"%.0lf", wap_projdata_project_number(&project)).c_str());
  rec.SetAttribute(L"PRODUCTNR", arv_format(L"%.0lf", wap_projdata_production_number(&project)).c_str());
  rec.WriteAttributes();
}

// The selection of viewports on layers matching the pattern.
bool viewports(const wchar_t* layers, ads_name ss) {
  resbuf* filter = acutBuildList(RTDXF0, L"VIEWPORT", 8, layers, RTNONE);
  int rc = acedSSGet(L"X", nullptr, nullptr, filter, ss);
  acutRelRb(filter);
  return rc == RTNORM;
}

void set_int(const wchar_t* name, int value) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(value);
  acedSetVar(name, &rb);
}

}  // namespace

int wap_dtgen_sheet_size(double size[3], const wchar_t* block) {
  size[0] = 1000.0;
  size[1] = 750.0;
  const double scale = dimscale();
  resbuf* def = acdbTblSearch(L"BLOCK", block, 0);
  if (!def) return 0;
  EntityName ent{};
  for (resbuf* r = def; r; r = r->rbnext)
    if (r->restype == -2) std::copy(r->resval.rlname, r->resval.rlname + 2, ent.w);
  acutRelRb(def);
  double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
  auto add = [&](const double* p) {
    minx = std::min(minx, p[0]);
    maxx = std::max(maxx, p[0]);
    miny = std::min(miny, p[1]);
    maxy = std::max(maxy, p[1]);
  };
  bool any = false;
  for (bool more = ent.w[0] || ent.w[1]; more; more = acdbEntNext(ent.w, ent.w) == RTNORM) {
    resbuf* list = acdbEntGet(ent.w);
    if (!list) break;
    std::wstring type;
    for (resbuf* r = list; r; r = r->rbnext)
      if (r->restype == 0) type = r->resval.rstring;
    // A heavy polyline's points are its vertices, which follow it.
    bool points = type == L"LINE" || type == L"LWPOLYLINE" || type == L"VERTEX";
    for (resbuf* r = list; r && points; r = r->rbnext)
      if (r->restype == 10 || (type == L"LINE" && r->restype == 11)) {
        add(r->resval.rpoint);
        any = true;
      }
    acutRelRb(list);
  }
  // Without lines or polylines there is nothing to measure: the default
  // sheet stays.
  if (any) {
    size[0] = (maxx - minx) * scale;
    size[1] = (maxy - miny) * scale;
  }
  size[2] *= scale;
  return 1;
}

void wap_dtgen_layout_current(const wchar_t* name) {
  auto* lm = static_cast<AcApLayoutManager*>(acdbHostApplicationServices()->layoutManager());
  if (lm->layoutExists(name)) {
    lm->setCurrentLayout(name);
    return;
  }
  lm->setShowPageSetup(false);
  lm->setCreateViewports(false);
  lm->setShowPaperBackground(false);
  lm->setShowPrintBorder(false);
  AcDbObjectId layout, btr;
  if (lm->createLayout(name, layout, btr) != Acad::eOk) return;
  lm->setCurrentLayout(name);
  lm->updateLayoutTabs();
  AcDbLayout* lay = nullptr;
  if (acdbOpenObject(lay, layout, AcDb::kForWrite) != Acad::eOk) return;
  AcDbPlotSettingsValidator* v = acdbHostApplicationServices()->plotSettingsValidator();
  v->setStdScaleType(lay, AcDbPlotSettings::kScaleToFit);
  v->setPlotRotation(lay, AcDbPlotSettings::k90degrees);
  v->setPlotPaperUnits(lay, AcDbPlotSettings::kMillimeters);
  v->setPlotType(lay, AcDbPlotSettings::kExtents);
  v->setZoomToPaperOnUpdate(lay, true);
  lay->close();
}

int qvwdtgen() {
  CAcModuleResourceOverride resources;
  CZvCommandScope scope;
  WapUnlockedLayers unlocked;
  Point3 limmin{}, limmax{};
  zv_get_var(L"LIMMIN", ZV_T_POINT3, &limmin);
  zv_get_var(L"LIMMAX", ZV_T_POINT3, &limmax);
  int tilemode = 1, cvport = 2;
  zv_get_var(L"TILEMODE", ZV_T_SHORT, &tilemode);
  set_int(L"TILEMODE", 0);
  zv_save_sysvar(L"LAYOUTREGENCTL", 0);
  zv_osmode_save_off();
  zv_get_var(L"CVPORT", ZV_T_SHORT, &cvport);
  if (cvport != 1) acedCommandS(RTSTR, L"_PSPACE", RTNONE);
  const double scale = dimscale();
  DetailSettings s;
  auto finish = [&]() {
    zv_osmode_restore();
    zv_restore_sysvar(L"LAYOUTREGENCTL");
    acedRetVoid();
    return 0;
  };

  ads_name existing;
  std::wstring detailLayers = s.rollout + L"*," + s.control + L"*";
  if (viewports(detailLayers.c_str(), existing)) {
    acedSSFree(existing);
    zv_ads_message(ZV_MB_OK, 10, 101, ZV_T_NONE, nullptr, 102, ZV_T_NONE, nullptr, 103, ZV_T_NONE, nullptr,
                   MB_ICONINFORMATION);
    return finish();
  }
  CTekGenDlg dlg(nullptr);
  if (dlg.DoModal() != IDOK) {
    set_int(L"TILEMODE", tilemode);
    return finish();
  }
  CProjData project;
  wap_projdata_load(&project);
  Drawing d[8];
  plan(dlg, s, d);

  double size[3] = {1000.0, 750.0, s.offset};
  wchar_t format[ZV_BLOCK_NAME_LEN] = L"", stamp[ZV_BLOCK_NAME_LEN] = L"";
  if (zv_block_load(dlg.m_format, format) != 0) return finish();
  wap_dtgen_sheet_size(size, format);
  const double width = size[0], height = size[1], gap = size[2];
  std::wstring sizeText = arv_format(L"%.0lf x %.0lf", width / scale, height / scale);
  const bool oneSheet = dlg.m_oneSheet != 0;
  Point3 p{0, 0, 0};
  for (int k = 0; k < 8; ++k) {
    if (k == 4) p = {0, height + gap, 0};
    zv_layer_set_current(d[k].layer.c_str(), 0, nullptr, 0);
    if (!oneSheet) {
      wap_dtgen_layout_current(d[k].title.c_str());
      p = {0, 0, 0};
    }
    if (d[k].made) {
      zv_block_insert(format, p, scale, scale, 0.0);
      if (dlg.m_stamp[0] && zv_block_load(dlg.m_stamp, stamp) == 0 &&
          zv_block_insert(stamp, {p.x + width, p.y, 0}, scale, scale, 0.0) == 0)
        fill_title_block(project, d[k].typeName, s, sizeText, scale);
    }
    Point3 c1{p.x, p.y, 0}, c2{p.x + width, p.y + height, 0};
    p.x += width + gap;
    if (d[k].made) {
      acedCommandS(RTSTR, L"_MVIEW", RT3DPOINT, &c1.x, RT3DPOINT, &c2.x, RTNONE);
      if (oneSheet)
        acedCommandS(RTSTR, L"_TEXT", RTSTR, L"_J", RTSTR, L"_TL", RT3DPOINT, &c1.x, RTREAL, scale * 25.0,
                     RTREAL, 0.0, RTSTR, d[k].title.c_str(), RTNONE);
    }
    if (!oneSheet) acedCommandS(RTSTR, L"_ZOOM", RTSTR, L"_E", RTNONE);
  }
  if (oneSheet) acedCommandS(RTSTR, L"_ZOOM", RTSTR, L"_E", RTNONE);

  for (Drawing& x : d) {
    ads_name ss;
    if (!viewports(x.layer.c_str(), ss)) continue;
    ads_name first;
    if (acedSSName(ss, 0, first) == RTNORM) {
      resbuf* list = acdbEntGet(first);
      for (resbuf* r = list; r; r = r->rbnext)
        if (r->restype == 69) x.viewport = r->resval.rint;
      acutRelRb(list);
    }
    acedSSFree(ss);
  }
  acedCommandS(RTSTR, L"_MSPACE", RTNONE);
  std::wstring freeze = arv_format(L"%s*,%s*,%s*,%s*,%s*,%s*,%s*", s.laying.c_str(), s.reinforcement.c_str(),
                                   s.mat.c_str(), s.bar.c_str(), s.band.c_str(), s.text.c_str(), s.error.c_str());
  for (const Drawing& x : d) {
    if (!x.viewport) continue;
    if (!oneSheet) {
      wap_dtgen_layout_current(x.title.c_str());
      acedCommandS(RTSTR, L"_MSPACE", RTNONE);
    }
    set_int(L"CVPORT", x.viewport);
    acedCommandS(RTSTR, L"_ZOOM", RTSTR, L"_W", RT3DPOINT, &limmin.x, RT3DPOINT, &limmax.x, RTNONE);
    acedCommandS(RTSTR, L"_VPLAYER", RTSTR, L"_F", RTSTR, freeze.c_str(), RTSTR, L"_C", RTSTR, L"_T", RTSTR,
                 x.thaw.c_str(), RTSTR, L"_C", RTSTR, L"", RTNONE);
    if (!oneSheet) acedCommandS(RTSTR, L"_PSPACE", RTNONE);
  }
  acedCommandS(RTSTR, L"_PSPACE", RTNONE);
  return finish();
}
