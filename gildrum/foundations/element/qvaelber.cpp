// qvaelber: the element calculation's command. Its dialog qva_bereken_element
// lists the drawing's element layers, makes new ones (kind letter and
// level), draws section outlines on the chosen one and starts the
// calculation; before each calculation the density dialog
// qva_massa_element asks one density or a table of density layers. The
// result is the block ZWPT at the centre of gravity and the block QVAGEG,
// whose attributes carry the weight, volume and largest body area.
//
// The dialog closes for every step that needs the drawing (status 200
// compute, 250 draw, 300 make a layer) and opens again where it was. Kind,
// level, density mode, densities and dialog positions stay while the module
// is loaded; nothing is written to the settings files.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "foundations/element/tek_element.h"
#include "platform/wfmt.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entmake.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_types.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_bereken_element";
const wchar_t kMassDialog[] = L"qva_massa_element";
enum { kCompute = 200, kDraw = 250, kMakeLayer = 300, kMaxLayers = 50 };

// The module-wide values of the calculation.
struct ElementState {
  wchar_t kind = L'M';          // kind letter of the layer to make
  int32_t level = 200;          // level of the layer to make
  std::vector<std::wstring> layers;  // the element layers listed
  int32_t selected = 0;         // the list index read at the dialog's close
  int x = -1, y = -1;           // where qva_bereken_element last closed
  int massX = -1, massY = -1;   // where qva_massa_element last closed
  int32_t densityMode = 1;      // 1 table of layers, 0 single density
  double density = 2400.0;      // the single density (kg/m3)
  ElementMassTable table{};     // the density layers
  // Working rows of the density dialog.
  double thickness[TEK_ELEMENT_DIALOG_ROWS] = {};
  double rowDensity[TEK_ELEMENT_DIALOG_ROWS] = {};
};
ElementState g;

std::wstring layer_name() { return arv_format(L"ZVE%c%d", g.kind, g.level); }

void show_new_layer(ads_hdlg dlg) {
  ads_set_tile(dlg, L"layer_new", arv_format(L"Laag : ZVE%c%d", g.kind, g.level).c_str());
}

void read_selected(ads_hdlg dlg) {
  wchar_t v[16] = L"";
  ads_get_tile(dlg, L"layer_list", v, 16);
  g.selected = int32_t(wcstol(v, nullptr, 10));
}

void close_with(ads_hdlg dlg, int status) {
  read_selected(dlg);
  ads_done_positioned_dialog(dlg, status, &g.x, &g.y);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }
void on_accept(ads_callback_packet* p) { close_with(p->dialog, DLGOK); }
void on_calc(ads_callback_packet* p) { close_with(p->dialog, kCompute); }
void on_draw(ads_callback_packet* p) { close_with(p->dialog, kDraw); }

void on_add(ads_callback_packet* p) {
  read_selected(p->dialog);
  const std::wstring name = layer_name();
  for (const std::wstring& l : g.layers)
    if (l == name) return;
  g.layers.push_back(name);
  ads_done_positioned_dialog(p->dialog, kMakeLayer, &g.x, &g.y);
}

void on_kind(ads_callback_packet* p) {
  wchar_t key[16] = L"";
  ads_get_attr_string(p->tile, L"key", key, 16);
  if (wcslen(key) >= 7) g.kind = key[6];
  show_new_layer(p->dialog);
}

void on_level(ads_callback_packet* p) {
  wchar_t v[32] = L"";
  ads_get_tile(p->dialog, L"layer_dikte", v, 32);
  const long level = wcstol(v, nullptr, 10);
  if (level < 0) {
    zv_ads_message(ZV_MB_OK, TEK_ELEMENT_MSG, 1, ZV_T_NONE, nullptr, 2, ZV_T_NONE, nullptr, 0,
                   ZV_T_NONE, nullptr, 0);
    ads_mode_tile(p->dialog, L"layer_dikte", MODE_SETFOCUS);
    return;
  }
  g.level = int32_t(level);
  show_new_layer(p->dialog);
}

void show_old_layer(ads_hdlg dlg, size_t index) {
  const std::wstring name = index < g.layers.size() ? g.layers[index] : std::wstring();
  ads_set_tile(dlg, L"layer_old", (L"Laag : " + name).c_str());
}

void on_list(ads_callback_packet* p) {
  read_selected(p->dialog);
  if (!g.layers.empty()) show_old_layer(p->dialog, size_t(g.selected));
}

// The drawing's layers whose names begin with "ZVE", the first 50.
void list_element_layers() {
  g.layers.clear();
  for (resbuf* rec = acdbTblNext(L"LAYER", 1); rec && g.layers.size() < kMaxLayers;
       rec = acdbTblNext(L"LAYER", 0)) {
    for (resbuf* rb = rec; rb; rb = rb->rbnext)
      if (rb->restype == 2 && rb->resval.rstring && wcsncmp(rb->resval.rstring, L"ZVE", 3) == 0)
        g.layers.push_back(rb->resval.rstring);
    acutRelRb(rec);
  }
}

// One run of qva_bereken_element: its status, or -32000.
int element_dialog() {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g.x, g.y, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 28, tek_host_release_name);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"layer_calc", on_calc);
  ads_action_tile(dlg, L"layer_draw", on_draw);
  ads_action_tile(dlg, L"layer_add", on_add);
  for (const wchar_t* key : {L"layer_M", L"layer_O", L"layer_B", L"layer_S", L"layer_I"})
    ads_action_tile(dlg, key, on_kind);
  ads_action_tile(dlg, L"layer_dikte", on_level);
  ads_action_tile(dlg, L"layer_list", on_list);
  ads_action_tile(dlg, L"help", on_help);
  ads_set_tile(dlg, arv_format(L"layer_%c", g.kind).c_str(), L"1");
  ads_set_tile(dlg, L"layer_dikte", arv_format(L"%d", g.level).c_str());
  show_new_layer(dlg);
  list_element_layers();
  ads_start_list(dlg, L"layer_list", LIST_NEW, 0);
  for (const std::wstring& l : g.layers) ads_add_list(l.c_str());
  ads_end_list();
  show_old_layer(dlg, 0);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  return status;
}

// A closed outline through the points the user gives, on the layer.
void draw_outline(const std::wstring& layer) {
  zv_print_message(TEK_ELEMENT_MSG, 5, ZV_T_STRING, layer.c_str());
  acutPrintf(L"\n");
  Point3* pts = nullptr;
  int32_t n = 0;
  if (zv_getpoints(&pts, &n, 0, nullptr, nullptr) == ZvPointsEnd::Done && n > 2) {
    for (int32_t i = 0; i < n; ++i) pts[i].z = 0;  // straight segments
    zv_entmake_pline(pts, n, layer.c_str(), nullptr, 1, 1);
  }
  free(pts);
}

// --- The density dialog -----------------------------------------------------------

void set_real(ads_hdlg dlg, const std::wstring& key, double v) {
  ads_set_tile(dlg, key.c_str(), arv_format(L"%.2lf", v).c_str());
}

double tile_real(ads_hdlg dlg, const wchar_t* key) {
  wchar_t v[64] = L"";
  ads_get_tile(dlg, key, v, 64);
  return wcstod(v, nullptr);
}

// A thickness or density tile: refused when negative, else kept in its row.
void on_row_value(ads_callback_packet* p) {
  wchar_t key[32] = L"";
  ads_get_attr_string(p->tile, L"key", key, 32);
  const bool thickness = wcsncmp(key, L"mas_dkt_", 8) == 0;
  const int row = int(wcstol(key + 8, nullptr, 10));
  const double v = tile_real(p->dialog, key);
  if (v < 0) {
    acedAlert(thickness ? L"\nGeen negatief getal!" : L"Geen negatief getal!");
    ads_mode_tile(p->dialog, key, MODE_SETFOCUS);
    return;
  }
  if (row < 0 || row >= TEK_ELEMENT_DIALOG_ROWS) return;
  (thickness ? g.thickness : g.rowDensity)[row] = v;
}

void on_mass_accept(ads_callback_packet* p) {
  wchar_t v[16] = L"";
  ads_get_tile(p->dialog, L"mas_lok_glob", v, 16);
  g.densityMode = int32_t(wcstol(v, nullptr, 10));
  for (int r = 0; r < TEK_ELEMENT_DIALOG_ROWS; ++r) {
    g.thickness[r] = std::fmax(0, tile_real(p->dialog, arv_format(L"mas_dkt_%d", r).c_str()));
    g.rowDensity[r] = std::fmax(0, tile_real(p->dialog, arv_format(L"mas_mas_%d", r).c_str()));
  }
  ads_done_positioned_dialog(p->dialog, DLGOK, &g.massX, &g.massY);
}

}  // namespace

int32_t tek_element_mass_dialog(double* density, ElementMassTable* table) {
  double working = *density;
  for (int r = 0; r < TEK_ELEMENT_DIALOG_ROWS; ++r) g.thickness[r] = g.rowDensity[r] = 0;
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kMassDialog, tek_dcl_id, NULLCB, g.massX, g.massY, &dlg) != RTNORM ||
      !dlg) {
    tek_dialog_failed(kMassDialog);
    return -2;
  }
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 33, tek_host_release_name);
  ads_action_tile(dlg, L"accept", on_mass_accept);
  ads_action_tile(dlg, L"help", on_help);
  for (int r = 0; r < TEK_ELEMENT_DIALOG_ROWS; ++r) {
    const std::wstring dkt = arv_format(L"mas_dkt_%d", r), mas = arv_format(L"mas_mas_%d", r);
    ads_action_tile(dlg, dkt.c_str(), on_row_value);
    ads_action_tile(dlg, mas.c_str(), on_row_value);
    set_real(dlg, dkt, 0);
    set_real(dlg, mas, 0);
  }
  if (g.densityMode == 0) set_real(dlg, L"mas_mas_0", working);
  ads_set_tile(dlg, L"mas_lok_glob", arv_format(L"%d", g.densityMode).c_str());
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  if (status != DLGOK) return -2;
  if (g.densityMode == 1) {
    *table = ElementMassTable{};
    int32_t rows = 0;
    for (int r = 0; r < TEK_ELEMENT_DIALOG_ROWS; ++r) {
      if (g.thickness[r] <= 1e-6 || g.rowDensity[r] <= 1e-6) continue;
      table->level[rows] = g.thickness[r] + (rows > 0 ? table->level[rows - 1] : 0);
      table->density[rows] = g.rowDensity[r];
      ++rows;
    }
    return 1;
  }
  working = g.rowDensity[0];
  if (working < 1e-6) {
    acedAlert(L"Massa bijna nul, dus geen berekening! ");
    return -3;
  }
  *density = working;
  return 0;
}

int32_t tek_element_compute() {
  const int32_t mode = tek_element_mass_dialog(&g.density, &g.table);
  if (mode < 0) return -100;
  int32_t rows = 0;
  if (mode == 1)
    while (rows < TEK_ELEMENT_MASS_ROWS && g.table.level[rows] > 0) ++rows;

  ElementVertex* list = nullptr;
  int32_t count = 0, loaded = 0, sizes[5] = {0, 0, 0, 0, 0};
  static const wchar_t* const kPatterns[5] = {L"ZVEM*", L"ZVEO*", L"ZVEB*", L"ZVES*", L"ZVEI*"};
  sizes[0] = tek_element_read_polylines(&list, &count, &loaded, kPatterns[0]);
  if (sizes[0] == 0) {
    free(list);
    zv_ads_message(ZV_MB_OK, TEK_ELEMENT_MSG, 1, ZV_T_NONE, nullptr, 6, ZV_T_NONE, nullptr, 7,
                   ZV_T_NONE, nullptr, 0);
    return -1;
  }
  for (int k = 1; k < 5; ++k) sizes[k] = tek_element_read_polylines(&list, &count, &loaded, kPatterns[k]);
  ElementResult result;
  const int32_t rc = tek_element_calculate(list, sizes, loaded, g.table, rows, g.density, &result);
  free(list);
  if (rc == -4) acedAlert(L"Niet alle polylines verwerkt?");
  else if (rc == -5) acedAlert(L"Massa bijna nul, dus geen berekening! ");
  else if (rc == 0) tek_element_write_result(result);
  return 0;
}

int32_t tek_element_write_result(const ElementResult& r) {
  int32_t decimals = -1;
  if (zv_get_ini(tek_cfg_user_ini(), L"Beton", L"ElementAantalDecimalen", ZV_T_SHORT, &decimals) != 0 &&
      zv_get_var(L"LUPREC", ZV_T_SHORT, &decimals, 0) != 0)
    decimals = 3;
  if (decimals < 0) decimals = 0;
  const int32_t width = decimals + 5;
  zv_osmode_save_off();
  const QVADefStruct* rec = tek_drawing_data();
  const double scale = rec && rec->dimScale > 0 ? rec->dimScale : 1.0;
  const Point3 centre{r.x, r.y, 0};
  // The marks stand upright in the UCS the outlines were drawn in.
  const double upright = zv_ucs_angle();
  zv_block_insert(L"ZWPT", centre, scale, scale, upright);

  ZvAttTag tags[4] = {L"AANTAL", L"GEWICHT", L"INHOUD", L"BOPP"};
  ZvAttValue values[4] = {};
  zv_get_message(values[0], 81, TEK_ELEMENT_MSG, 8, ZV_T_NONE, nullptr);
  const double amounts[3] = {r.mass * 1e-9, r.volume * 1e-9, r.largestArea * 1e-6};
  for (int k = 0; k < 3; ++k) {
    // The catalogue gives a format of the field width and decimals, which
    // then formats the number; both are data, so both are checked.
    wchar_t outer[128] = L"";
    zv_read_textline(outer, TEK_ELEMENT_MSG, 9 + k);
    const ArvFmtArg sizes[2] = {ArvFmtArg::ofInt(width), ArvFmtArg::ofInt(decimals)};
    const std::wstring format = arv_format_checked(outer, sizes, 2);
    const ArvFmtArg value = ArvFmtArg::ofDouble(amounts[k]);
    tek_copy_cut(values[k + 1], 81, arv_format_checked(format.c_str(), &value, 1).c_str());
  }

  wchar_t prompt[256] = L"";
  zv_get_message(prompt, TEK_ELEMENT_MSG, 12, ZV_T_NONE, nullptr);
  acutPrintf(L"\n");
  Point3 base = centre, at{};
  zv_trans_point(base, 1, 0);
  if (zv_getpoint(&base, prompt, &at, 1, nullptr, nullptr) == RTNORM) {
    EntityName result;
    if (zv_block_insert_ucs(L"QVAGEG", at, scale, scale, 0) == 0 && zv_entlast(&result) == 0)
      zv_insert_write_attributes(result, 4, tags, values);
  }
  zv_osmode_restore();
  return 0;
}

void tek_element_forget() { g = ElementState{}; }

// Row 82.
int tek_cmd_qvaelber() {
  TekCommandScope scope;
  for (;;) {
    const int status = element_dialog();
    if (status == kCompute) {
      tek_element_compute();
    } else if (status == kDraw) {
      // Without element layers there is nothing to draw on: the dialog
      // opens again.
      if (g.selected >= 0 && size_t(g.selected) < g.layers.size()) draw_outline(g.layers[size_t(g.selected)]);
    } else if (status == kMakeLayer) {
      const std::wstring name = g.layers.back();
      acedCommandS(RTSTR, L"_.LAYER", RTSTR, L"M", RTSTR, name.c_str(), RTSTR, L"", RTNONE);
    } else {
      break;
    }
  }
  acedRetVoid();
  return 0;
}
