// The percentage bar, the activity indicator and the DCL tile helpers (see
// zv_progress.h).
//
// The bar's total and drawn length are drawing variables
// (ZvArxPercentageTot, ZvArxPercentageCur); the dialog's handle is
// module-wide. A step draws only the pixel columns between the length drawn
// so far and the new one, so a loop of a million steps costs at most 200
// columns of drawing.
#include "zv_progress.h"

#include <cmath>
#include <string>

#include "arx/acedads.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_dlghelp.h"
#include "zv_drawvars.h"

namespace {

// The open percentage dialog; null when none is open.
ads_hdlg g_progressDialog = nullptr;

const wchar_t kDialogName[] = L"zv_percentage_balk";
const wchar_t kBarTile[] = L"percentage_bar";
const short kBarColour = 1;         // the drawn part
const short kBackgroundColour = 5;  // the empty part
const short kBarHeight = 16;        // columns run from y 0 to y 16

// The indicator's characters, in turning order.
const wchar_t kSpinner[] = {L'|', L'/', L'-', L'\\'};

// The bar length for value of total, in pixels: 0 to 200. A total that is
// not positive (or not a number) gives the empty bar.
int bar_length(double value, double total) {
  if (!(total > 0.0) || !std::isfinite(total) || std::isnan(value)) return 0;
  double length = value / total * double(ZV_PROGRESS_LENGTH);
  if (!(length > 0.0)) return 0;
  if (length >= double(ZV_PROGRESS_LENGTH)) return ZV_PROGRESS_LENGTH;
  return static_cast<int>(length);  // truncated towards zero
}

// Draws the columns from..to-1 of the bar and stores to as the drawn length.
void draw_to(int from, int to) {
  if (to > from && g_progressDialog) {
    ads_start_image(g_progressDialog, kBarTile);
    for (int x = from; x < to; ++x)
      ads_vector_image(static_cast<short>(x), 0, static_cast<short>(x), kBarHeight, kBarColour);
    ads_end_image();
  }
  zv_var_set_short(zv_var_store(), ZV_VAR_PERCENTAGE_CUR, to, 0);
}

// Advances the open bar to the length for value; false when no bar is open.
bool advance(double value, bool completing) {
  DrawingVariableStore* store = zv_var_store();
  double total = 0.0;
  int32_t drawn = 0;
  if (zv_var_get_real(store, ZV_VAR_PERCENTAGE_TOT, &total) != 0 ||
      zv_var_get_short(store, ZV_VAR_PERCENTAGE_CUR, &drawn) != 0)
    return false;
  int length = completing ? (total != 0.0 ? ZV_PROGRESS_LENGTH : 0) : bar_length(value, total);
  if (length == drawn) return true;
  draw_to(drawn < 0 ? 0 : drawn, length);
  return true;
}

// Reads a tile's text, at most 80 characters; empty when the tile is missing.
void tile_text(ads_hdlg dialog, const wchar_t* key, wchar_t (&text)[81]) {
  text[0] = L'\0';
  if (ads_get_tile(dialog, key, text, 81) != RTNORM) text[0] = L'\0';
}

}  // namespace

int zv_progress_open(double total, const wchar_t* header, const wchar_t* info) {
  if (g_progressDialog) zv_progress_close();
  ads_hdlg dialog = nullptr;
  if (ads_new_dialog(kDialogName, zv_get_dcl_id(), NULLCB, &dialog) != RTNORM || !dialog) return 1;
  g_progressDialog = dialog;
  if (header) ads_set_tile(dialog, L"header", header);
  ads_set_tile(dialog, L"info_txt", info ? info : L"");
  zv_tile_fill(dialog, kBarTile, kBackgroundColour);
  DrawingVariableStore* store = zv_var_store();
  zv_var_set_real(store, ZV_VAR_PERCENTAGE_TOT, total, 1);
  zv_var_set_short(store, ZV_VAR_PERCENTAGE_CUR, 0, 1);
  return 0;
}

int zv_progress_step(double value) {
  advance(value, false);
  return 0;
}

int zv_progress_close() {
  advance(0.0, true);
  if (g_progressDialog) ads_done_dialog(g_progressDialog, 1);
  g_progressDialog = nullptr;
  DrawingVariableStore* store = zv_var_store();
  zv_var_delete(store, ZV_VAR_PERCENTAGE_TOT, ZV_T_REAL, 1);
  return zv_var_delete(store, ZV_VAR_PERCENTAGE_CUR, ZV_T_SHORT, 1);
}

int zv_progress_reset(ads_hdlg dialog, double total) {
  if (dialog) g_progressDialog = dialog;
  if (g_progressDialog) zv_tile_fill(g_progressDialog, kBarTile, kBackgroundColour);
  DrawingVariableStore* store = zv_var_store();
  zv_var_set_real(store, ZV_VAR_PERCENTAGE_TOT, total, 1);
  zv_var_set_short(store, ZV_VAR_PERCENTAGE_CUR, 0, 1);
  return 0;
}

int zv_progress_reset() {
  double total = 0.0;
  zv_var_get_real(zv_var_store(), ZV_VAR_PERCENTAGE_TOT, &total);
  return zv_progress_reset(nullptr, total);
}

int zv_spinner_init(int16_t interval) {
  DrawingVariableStore* store = zv_var_store();
  zv_var_set_short(store, ZV_VAR_STATUS_INTERVAL, interval, 1);
  return zv_var_set_short(store, ZV_VAR_STATUS_SYMBOL, 0, 1);
}

int zv_spinner_step(int32_t count) {
  DrawingVariableStore* store = zv_var_store();
  int32_t interval = 0, index = 0;
  if (zv_var_get_short(store, ZV_VAR_STATUS_INTERVAL, &interval) != 0 || interval < 1) return 0;
  if (count % interval != 0) return 0;
  zv_var_get_short(store, ZV_VAR_STATUS_SYMBOL, &index);
  // The stored position is a short: after 32767 turns it reads negative.
  int turn = ((index % 4) + 4) % 4;
  acutPrintf(L"%c%c", L'\b', kSpinner[turn]);
  zv_var_set_short(store, ZV_VAR_STATUS_SYMBOL, index + 1, 1);
  return 0;
}

int zv_tile_get_real(ads_hdlg dialog, const wchar_t* key, double* value) {
  wchar_t text[81];
  tile_text(dialog, key, text);
  double v = text[0] ? _wtof(text) : 0.0;
  if (value) *value = v;
  return text[0] ? 0 : 1;
}

int zv_tile_get_int(ads_hdlg dialog, const wchar_t* key, int32_t* value) {
  wchar_t text[81];
  tile_text(dialog, key, text);
  int32_t v = text[0] ? _wtoi(text) : 0;
  if (value) *value = v;
  return text[0] ? 0 : 1;
}

int zv_tile_set_real(ads_hdlg dialog, const wchar_t* key, const wchar_t* format, double value) {
  ArvFmtArg arg = ArvFmtArg::ofDouble(value);
  std::wstring text = arv_format_checked(format && format[0] ? format : L"%lf", &arg, 1);
  return ads_set_tile(dialog, key, text.c_str());
}

int zv_tile_set_int(ads_hdlg dialog, const wchar_t* key, const wchar_t* format, int32_t value) {
  ArvFmtArg arg = ArvFmtArg::ofInt(value);
  std::wstring text = arv_format_checked(format && format[0] ? format : L"%d", &arg, 1);
  return ads_set_tile(dialog, key, text.c_str());
}

int zv_tile_fill(ads_hdlg dialog, const wchar_t* key, int colour) {
  short width = 0, height = 0;
  if (ads_dimensions_tile(dialog, key, &width, &height) != RTNORM) return RTERROR;
  ads_start_image(dialog, key);
  ads_fill_image(0, 0, width, height, static_cast<short>(colour));
  ads_end_image();
  return RTNORM;
}

int zv_tile_frame(ads_hdlg dialog, const wchar_t* key, int colour) {
  short w = 0, h = 0;
  if (ads_dimensions_tile(dialog, key, &w, &h) != RTNORM) return RTERROR;
  short c = static_cast<short>(colour);
  short r = static_cast<short>(w - 1), b = static_cast<short>(h - 1);
  ads_start_image(dialog, key);
  ads_vector_image(0, 0, r, 0, c);
  ads_vector_image(r, 0, r, b, c);
  ads_vector_image(r, b, 0, b, c);
  ads_vector_image(0, b, 0, 0, c);
  ads_end_image();
  return RTNORM;
}

int zv_tile_slide(ads_hdlg dialog, const wchar_t* key, const wchar_t* slide) {
  short width = 0, height = 0;
  if (ads_dimensions_tile(dialog, key, &width, &height) != RTNORM) return RTERROR;
  ads_start_image(dialog, key);
  ads_slide_image(0, 0, width, height, slide ? slide : L"");
  ads_end_image();
  return RTNORM;
}

int zv_count_non_numeric(const wchar_t* text) {
  int count = 0;
  for (const wchar_t* p = text; p && *p; ++p)
    if (!((*p >= L'0' && *p <= L'9') || *p == L'+' || *p == L'-' || *p == L'.')) --count;
  return count;
}
