// Layouts of a drawing: the plot settings every layout carries, the layout
// object, the plot-settings validator that changes them, and the layout
// manager that finds, creates and switches layouts (included by
// arx/dbobj.h).
//
// A layout is a LAYOUT object in the ACAD_LAYOUT dictionary with its own
// paper space block (*Paper_Space, *Paper_Space0 ...) and a tab order; the
// current paper-space layout's block is always the one named *Paper_Space,
// as drawing files keep it, so acdbEntMake with group 67 draws into it.
// Making a layout current sets CTAB and TILEMODE (0, with CVPORT 1 for a
// paper-space layout; 1 for "Model") when the drawing is the current
// document's.
//
// Typical use, as the set-up commands of the modules do it:
//   auto* lm = static_cast<AcApLayoutManager*>(acdbHostApplicationServices()->layoutManager());
//   lm->setShowPageSetup(false); lm->setCreateViewports(false);
//   AcDbObjectId lid, btr;
//   lm->createLayout(L"Rollout BH", lid, btr);
//   lm->setCurrentLayout(L"Rollout BH");
//   lm->updateLayoutTabs();
//   AcDbLayout* lay; acdbOpenObject(lay, lid, AcDb::kForWrite);
//   AcDbPlotSettingsValidator* v = acdbHostApplicationServices()->plotSettingsValidator();
//   v->setStdScaleType(lay, AcDbPlotSettings::kScaleToFit); ... lay->close();
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>

// The plot settings of a layout (or of a named page setup).
class AcDbPlotSettings : public AcDbObject {
  ARV_DECLARE_CLASS(AcDbPlotSettings)
 public:
  enum PlotPaperUnits { kInches = 0, kMillimeters = 1, kPixels = 2 };
  enum PlotRotation { k0degrees = 0, k90degrees = 1, k180degrees = 2, k270degrees = 3 };
  enum PlotType { kDisplay = 0, kExtents = 1, kLimits = 2, kView = 3, kWindow = 4, kLayout = 5 };
  // The standard scales: 0 scale to fit, 16 is 1:1; the others are the
  // host's list of fixed scales (1 to 32).
  enum StdScaleType { kScaleToFit = 0, k1_1 = 16, k1_2 = 17, k1_4 = 18, k1_8 = 19, k1_10 = 20, k1_16 = 21,
                      k1_20 = 22, k1_30 = 23, k1_40 = 24, k1_50 = 25, k1_100 = 26, k2_1 = 27, k4_1 = 28,
                      k8_1 = 29, k10_1 = 30, k100_1 = 31, k1000_1 = 32 };

  PlotPaperUnits plotPaperUnits() const;
  PlotRotation plotRotation() const;
  PlotType plotType() const;
  StdScaleType stdScaleType() const;
  bool useStandardScale() const;
  bool zoomToPaperOnUpdate() const;
  bool plotCentered() const;
  // The paper size and margins in millimetres.
  Acad::ErrorStatus getPlotPaperSize(double& width, double& height) const;
  // The device (plot configuration) and paper (canonical media) names.
  Acad::ErrorStatus getPlotCfgName(const ACHAR*& name) const;
  Acad::ErrorStatus getCanonicalMediaName(const ACHAR*& name) const;

  // Internal: a plot-settings value by group code (the groups behind the
  // AcDbPlotSettings marker) and its change.
  int64_t arvPlotInt(int code, int64_t dflt = 0) const;
  void arvSetPlotInt(int code, int64_t value);
  double arvPlotReal(int code, double dflt = 0.0) const;
  void arvSetPlotReal(int code, double value);
  std::wstring arvPlotText(int code) const;
  void arvSetPlotText(int code, const std::wstring& value);
  const wchar_t* arvType() const override { return L"PLOTSETTINGS"; }

 private:
  mutable std::wstring m_cfgCache, m_mediaCache;
};

class AcDbLayout : public AcDbPlotSettings {
  ARV_DECLARE_CLASS(AcDbLayout)
 public:
  Acad::ErrorStatus getLayoutName(const ACHAR*& name) const;
  AcDbObjectId getBlockTableRecordId() const;
  int getTabOrder() const;
  // Moves the tab (the caller keeps the places unique; new layouts take the
  // place after the last).
  void setTabOrder(int order);
  bool modelType() const;
  const wchar_t* arvType() const override { return L"LAYOUT"; }

 private:
  mutable std::wstring m_cache;
};

// Changes plot settings as the host's validator does: each value is checked
// (eInvalidInput for one outside its list) and the settings that depend on
// it follow (a standard scale type sets "use standard scale" and the scale
// factor).
class AcDbPlotSettingsValidator {
 public:
  Acad::ErrorStatus setPlotType(AcDbPlotSettings* ps, AcDbPlotSettings::PlotType type);
  Acad::ErrorStatus setPlotRotation(AcDbPlotSettings* ps, AcDbPlotSettings::PlotRotation rotation);
  Acad::ErrorStatus setPlotPaperUnits(AcDbPlotSettings* ps, AcDbPlotSettings::PlotPaperUnits units);
  Acad::ErrorStatus setStdScaleType(AcDbPlotSettings* ps, AcDbPlotSettings::StdScaleType type);
  Acad::ErrorStatus setUseStandardScale(AcDbPlotSettings* ps, bool on);
  Acad::ErrorStatus setPlotCentered(AcDbPlotSettings* ps, bool on);
  Acad::ErrorStatus setZoomToPaperOnUpdate(AcDbPlotSettings* ps, bool on);
  // The stand-in knows one device, "none_device", whose paper list is
  // ISO_A4_(210.00_x_297.00_MM) and ISO_A3_(420.00_x_297.00_MM); setting a
  // paper sets its size. eInvalidInput for another name.
  Acad::ErrorStatus setCanonicalMediaName(AcDbPlotSettings* ps, const ACHAR* name);
};

// The layouts of a drawing. Names compare case-blind. Every call takes the
// drawing (null: the working drawing).
class AcDbLayoutManager {
 public:
  virtual ~AcDbLayoutManager() = default;
  AcDbObjectId findLayoutNamed(const ACHAR* name, AcDbDatabase* db = nullptr) const;
  bool layoutExists(const ACHAR* name, AcDbDatabase* db = nullptr) const {
    return !findLayoutNamed(name, db).isNull();
  }
  // A new paper-space layout at the end of the tabs, with a new paper space
  // block and the plot settings of a new layout. eDuplicateKey when the name
  // is taken, eInvalidInput for an empty name, one over 255 characters or
  // one holding < > / \ " : ; ? * | , = `. With "create viewports" on (the
  // application's layout manager) the layout gets a viewport over its paper.
  Acad::ErrorStatus createLayout(const ACHAR* name, AcDbObjectId& layoutId, AcDbObjectId& blockTableRecId,
                                 AcDbDatabase* db = nullptr);
  // Makes the layout current; eKeyNotFound when there is none of that name.
  Acad::ErrorStatus setCurrentLayout(const ACHAR* name, AcDbDatabase* db = nullptr);
  // The current layout's name ("Model" only when allowModel; otherwise the
  // last current paper-space layout); a pointer valid until the next call.
  const ACHAR* findActiveLayout(bool allowModel, AcDbDatabase* db = nullptr);
  AcDbObjectId getActiveLayoutBTRId(AcDbDatabase* db = nullptr);
  // The number of layouts, "Model" included.
  int countLayouts(AcDbDatabase* db = nullptr);

 protected:
  // Layouts whose page setup shows when they first become current.
  std::set<std::pair<const void*, uint64_t>> m_setupPending;

 private:
  std::wstring m_active;
};

// The application's layout manager: the tabs and the settings for new
// layouts (all on at start, as on the host). A layout created while "show
// page setup" is on shows the page-setup dialog when it first becomes
// current: a transcript line "[Page setup of NAME: DEVICE, PAPER]" (it
// closes unchanged). The paper background and the print border only change
// what a screen shows; the stand-in keeps them.
class AcApLayoutManager : public AcDbLayoutManager {
 public:
  // Shows the tabs in tab order in the transcript: "[Layout tabs: Model |
  // Layout1 | ...]", the current one marked with "*".
  void updateLayoutTabs();
  void setShowPageSetup(bool on) { m_pageSetup = on; }
  bool showPageSetup() const { return m_pageSetup; }
  void setCreateViewports(bool on) { m_viewports = on; }
  bool createViewports() const { return m_viewports; }
  void setShowPaperBackground(bool on) { m_background = on; }
  bool showPaperBackground() const { return m_background; }
  void setShowPrintBorder(bool on) { m_border = on; }
  bool showPrintBorder() const { return m_border; }

 private:
  bool m_pageSetup = true, m_viewports = true, m_background = true, m_border = true;
};
AcDbLayoutManager* acdbLayoutManager();
