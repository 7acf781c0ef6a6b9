// qvaheirenv: the pile-driving register. Selected piles are grouped into
// rows of equal type, driving level and length (taken from the smallest
// pile frame around each pile that lists its type, with [Palen]
// GebruikPaalkaders 1, else from the pile's own record); rows with missing
// values are completed in the dialog qva_heirenvooi; the register is drawn
// as blocks with texts (HRENVOOI, HRENVRGL) or, with [Palen]
// HeirenvooiMetAttributen 1, as blocks with attributes (HRNVKOP, HRNVRGL).
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "foundations/tek_piles.h"
#include "platform/wfmt.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_dlghelp.h"
#include "zv_entrec.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_progress.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_text.h"
#include "zv_types.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_heirenvooi";
// The dialog's screen position, written back by ads_done_positioned_dialog, so each row's dialog
// opens where the previous one was closed.
int g_x = -1, g_y = -1;
// Set only while ads_start_dialog runs, because the accept callback has no other way to reach the
// row.
PileTypeRecord* g_row = nullptr;  // the row the dialog shows

void on_help(ads_callback_packet*) { tek_dialog_help(); }

void on_accept(ads_callback_packet* p) {
  struct Field {
    const wchar_t* key;
    wchar_t* out;
  } fields[] = {{L"inheinivo", g_row->level}, {L"lengte", g_row->length}, {L"pmax", g_row->pmax}};
  // The three texts go straight into the row's buffers, cut at TEK_PILE_TEXT_LEN.
  for (const Field& f : fields) ads_get_tile(p->dialog, f.key, f.out, TEK_PILE_TEXT_LEN);
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_x, &g_y);
}

// The dialog for one row. 0 OK; 1 cancelled; -32000 it cannot be opened.
int row_dialog(PileTypeRecord& row) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_x, g_y, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  tek_dcl_hdlg = dlg;
  g_row = &row;
  zv_dcl_label(dlg, 3, 48, tek_host_release_name);
  const ArvFmtArg args[2] = {ArvFmtArg::ofWStr(row.type), ArvFmtArg::ofInt(row.number)};
  // The type is padded to ten characters before the count: type PAAL1 with 4 piles shows as PAAL1
  // and six blanks, then 4 st.
  ads_set_tile(dlg, L"paal_naam", arv_format_checked(L"%-10s %d st.", args, 2).c_str());
  tek_pile_slide_tile(dlg, L"paal_image", row.type);
  ads_set_tile(dlg, L"inheinivo", row.level);
  ads_set_tile(dlg, L"lengte", row.length);
  ads_set_tile(dlg, L"pmax", row.pmax);
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"accept", on_accept);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  g_row = nullptr;
  return status == DLGOK ? 0 : 1;
}

void block_missing(const wchar_t* block, int line3) {
  // Message 89 names the block; line3 picks the message shown as its third line (90, 91 or 101).
  zv_ads_message(ZV_MB_OK, TEK_PILE_MSG, 1, ZV_T_NONE, nullptr, 89, ZV_T_STRING, block, line3,
                 ZV_T_NONE, nullptr, 0);
}

void set_layer(const wchar_t* key) {
  wchar_t layer[TEK_LAYER_LEN] = L"";
  tek_layer_for_command(layer, key);
  zv_layer_set_current(layer, 0, nullptr, 0);
}

// The pile type's block at a UCS point, at the drawing's unit factor.
void pile_symbol(const wchar_t* type, Point3 at, double unit) {
  // The block named by the pile type, scaled by the drawing's unit factor on both axes, without
  // rotation.
  zv_block_insert_ucs(type, at, unit, unit, 0.0);
}

void draw_texts(std::vector<PileTypeRecord>& rows, const Point3& at, double f, double unit) {
  set_layer(L"HeirenvooiBlock");
  // The HRENVOOI header holds the first ten rows; only from the eleventh on is a HRENVRGL frame
  // inserted per row, and a missing HRENVRGL gets reported while the rows are still written.
  const bool rowFrames = rows.size() > 10 && zv_block_ensure(L"HRENVRGL") == 0;
  if (rows.size() > 10 && !rowFrames) block_missing(L"HRENVRGL", 101);
  // Without the header block, no row is drawn.
  if (zv_block_insert_ucs(L"HRENVOOI", at, f, f, 0.0) != 0) return;
  set_layer(L"HeirenvooiTekst");
  zv_textstyle_activate_zvfont(3.5 * f);
  Point3 p = at;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i >= 10 && rowFrames) {
      // p still holds the previous row's point here, so the frame is placed from that row before p
      // moves down.
      zv_block_insert_ucs(L"HRENVRGL", Point3{p.x - 16 * f, p.y - 4 * f, p.z}, f, f, 0.0);
    }
    // The first row sits 16 and 36 scaled units right of and below the pick point, each later one
    // 10 scaled units lower.
    if (i == 0) p = Point3{at.x + 16 * f, at.y - 36 * f, at.z};
    else p.y -= 10 * f;
    const PileTypeRecord& r = rows[i];
    pile_symbol(r.type, p, unit);
    wchar_t count[16];
    _snwprintf_s(count, 16, _TRUNCATE, L"%d", r.number);
    const wchar_t* texts[5] = {r.source, count, r.level, r.length, r.pmax};
    for (int k = 0; k < 5; ++k)
      zv_text(texts[k], Point3{p.x + 33.5 * (k + 1) * f, p.y, p.z}, ZvTextAngle::Radians(0), 4);
  }
}

void draw_attributes(std::vector<PileTypeRecord>& rows, const Point3& at, double f, double unit) {
  if (zv_block_ensure(L"HRNVKOP") != 0) return block_missing(L"HRNVKOP", 90);
  if (zv_block_ensure(L"HRNVRGL") != 0) return block_missing(L"HRNVRGL", 91);
  if (zv_block_insert_ucs(L"HRNVKOP", at, f, f, 0.0) != 0) return;
  // Defaults for the first row's offset from the header and the row spacing, both in scaled units,
  // kept when [Palen] does not set them.
  double offset[2] = {0.0, -30.0}, distance = 10.0;
  zv_get_ini(tek_cfg_general_ini(), L"Palen", L"HeirenvooiBlokOffset", ZV_T_POINT2, offset);
  zv_get_ini(tek_cfg_general_ini(), L"Palen", L"HeirenvooiRegelafstand", ZV_T_REAL, &distance);
  Point3 p{at.x + offset[0] * f, at.y + offset[1] * f, at.z};
  ZvAttTag tags[6];
  // Messages 92 to 97 give the attribute tags: the first five receive the row's texts in order,
  // the sixth marks where the pile symbol is drawn.
  for (int k = 0; k < 6; ++k) zv_get_message(tags[k], TEK_PILE_MSG, 92 + k, ZV_T_NONE, nullptr);
  for (PileTypeRecord& r : rows) {
    if (zv_block_insert_ucs(L"HRNVRGL", p, f, f, 0.0) == 0) {
      EntityName row;
      // The row just inserted is the last entity, so its attributes can be read and filled.
      zv_entlast(&row);
      ZvAttTag* have = nullptr;
      ZvAttValue* values = nullptr;
      Point3* where = nullptr;
      int32_t n = 0;
      zv_insert_read_attributes(row, &have, &values, &n, &where);
      wchar_t count[16];
      _snwprintf_s(count, 16, _TRUNCATE, L"%d", r.number);
      const wchar_t* fill[5] = {r.source, count, r.level, r.length, r.pmax};
      for (int32_t i = 0; i < n; ++i)
        for (int k = 0; k < 6; ++k) {
          if (wcscmp(have[i], tags[k]) != 0) continue;
          if (k < 5) {
            tek_copy_cut(values[i], ZV_ATT_VALUE_LEN, fill[k]);
          } else {
            Point3 s = where[i];
            // The attribute's stored position is passed through zv_trans_point before it is given
            // to pile_symbol, which takes a UCS point.
            zv_trans_point(s, 1, 0);
            pile_symbol(r.type, s, unit);
          }
        }
      zv_insert_write_attributes(row, n, have, values);
      free(have);
      free(values);
      free(where);
    }
    // The next row moves down even when this insert failed, keeping the spacing of the rows that
    // follow.
    p.y -= distance * f;
  }
}

// The rows of the selected piles.
void gather(const EntityName& ss, int32_t n, std::vector<PileTypeRecord>& rows) {
  // Frames are used by default; without a frame selection each pile falls back to its own record.
  const int useFrames = tek_cfg_get_flag(tek_cfg_user_ini(), L"Palen", L"GebruikPaalkaders", 1);
  EntityName frames{};
  int32_t frameCount = 0;
  const bool haveFrames = useFrames && tek_select_pile_frames(&frames, &frameCount) == 0;
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(ss, i, TEK_PILE_APP) != 0) continue;
    PileTypeRecord r{};
    Point3 at{};
    rec.GetString(2, r.type);
    rec.GetPoint(10, &at);
    PileXData own;
    const bool hasOwn = tek_pile_xdata_read(rec.GetData(), &own) == 0;
    PileFrame frame{};
    // A frame around the pile that lists its type wins over the pile's own values; with neither,
    // level, length and pmax stay empty and the dialog asks for them.
    if (haveFrames && tek_find_pile_frame(&frame, at, &frames, r.type) == 0) {
      tek_pile_frame_values(frame, &r);
    } else if (hasOwn) {
      tek_copy_cut(r.level, TEK_PILE_TEXT_LEN, own.level);
      tek_copy_cut(r.length, TEK_PILE_TEXT_LEN, own.length);
      tek_copy_cut(r.pmax, TEK_PILE_TEXT_LEN, own.pmax);
    }
    wchar_t shape[TEK_PILE_TEXT_LEN] = L"";
    tek_pile_shape_text(hasOwn ? &own : nullptr, shape, TEK_PILE_TEXT_LEN);
    bool counted = false;
    for (PileTypeRecord& row : rows) {
      // Rows merge on type, level and length only; a merged pile's pmax is not compared, so the
      // row keeps the pmax of its first pile.
      if (wcscmp(row.type, r.type) || wcscmp(row.level, r.level) || wcscmp(row.length, r.length)) continue;
      ++row.number;
      // A row whose first pile had no shape takes the shape of the first later pile that has one.
      if (!row.source[0]) tek_copy_cut(row.source, TEK_PILE_TEXT_LEN, shape);
      counted = true;
      break;
    }
    if (!counted) {
      r.number = 1;
      tek_copy_cut(r.source, TEK_PILE_TEXT_LEN, shape);
      rows.push_back(r);
    }
    zv_progress_step(i + 1);
  }
  if (haveFrames) acedSSFree(frames.w);
}

}  // namespace

void tek_pile_shape_text(const PileXData* pile, wchar_t* out, size_t size) {
  if (!pile) {
    out[0] = L'\0';
    // No pile record: the shape text stays empty.
    zv_debug_print(L"Geen paalvorm gevonden\n");
    return;
  }
  const ArvFmtArg args[2] = {ArvFmtArg::ofDouble(pile->sizeX), ArvFmtArg::ofDouble(pile->sizeY)};
  // Round piles show one size, rectangular ones both sizes as XxY, other shapes one size; every
  // size is printed without decimals.
  const wchar_t* fmt = pile->shape == TEK_PILE_SHAPE_ROUND  ? L"%%%%129%.0lf"
                       : pile->shape == TEK_PILE_SHAPE_RECT ? L"%%%%132%.0lfx%.0lf"
                                                            : L"%%%%132%.0lf";
  tek_copy_cut(out, size, arv_format_checked(fmt, args, 2).c_str());
}

// Row 118.
int tek_cmd_qvaheirenv() {
  TekCommandScope scope;
  zv_print_message(TEK_PILE_MSG, 45, ZV_T_NONE, nullptr);
  // With the flag on (default), no xdata filter is passed, so PAAL* inserts without the
  // application's xdata are selected too; with it off, only inserts carrying TEK_PILE_APP data
  // are.
  const int old = tek_cfg_get_flag(tek_cfg_user_ini(), L"Palen", L"HerkenOudePalen", 1);
  resbuf* pileData = old ? nullptr : acutBuildList(-3, 1001, TEK_PILE_APP, 0);
  EntityName ss;
  int32_t n = 0;
  const int32_t got = zv_ssget_inserts(nullptr, L"PAAL*", nullptr, pileData, &ss, &n);
  acutRelRb(pileData);
  // Without a selection there is nothing to free and nothing is drawn.
  if (got != 0) {
    acedRetVoid();
    return 0;
  }
  wchar_t prompt[256] = L"";
  zv_get_message(prompt, TEK_PILE_MSG, 48, ZV_T_NONE, nullptr);
  Point3 at{};
  // Cancelling the point prompt skips the register but still frees the selection below.
  if (zv_getpoint(nullptr, prompt, &at, 0, nullptr, nullptr) == RTNORM) {
    wchar_t header[256] = L"", line[256] = L"";
    zv_get_message(header, TEK_PILE_MSG, 46, ZV_T_STRING, tek_host_release_name);
    zv_get_message(line, TEK_PILE_MSG, 47, ZV_T_LONG, &n);
    zv_progress_open(n, header, line);
    std::vector<PileTypeRecord> rows;
    gather(ss, n, rows);
    zv_progress_close();
    for (PileTypeRecord& r : rows)
      if (!r.level[0] || !r.length[0] || !r.pmax[0]) row_dialog(r);
    const QVADefStruct* rec = tek_drawing_data();
    // Without drawing data, the scale and the unit factor are both 1.
    const double f = rec ? rec->dimScale : 1.0, unit = rec ? rec->unitFactor : 1.0;
    // Object snap is switched off while the blocks and texts are placed and restored afterwards,
    // so the computed points are not snapped to nearby geometry.
    zv_osmode_save_off();
    if (tek_cfg_get_flag(tek_cfg_user_ini(), L"Palen", L"HeirenvooiMetAttributen", 0))
      draw_attributes(rows, at, f, unit);
    else
      draw_texts(rows, at, f, unit);
    zv_osmode_restore();
  }
  acedSSFree(ss.w);
  acedRetVoid();
  return 0;
}
