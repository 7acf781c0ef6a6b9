// qvapaalin: inserts one pile, or rows of piles, of the type and with the
// data chosen in the pile dialog: the block scaled to the pile's size, its
// number in the attribute PAALNR and its record (PileXData) as QVA_PAAL
// data, on the layer of the role PaalBlock.
//
// Rows are copies of the first pile made with the host's COPY, so every
// pile of the rows carries the same number and record. The spacings are
// distances between neighbours: along a row each copy is one spacing
// further than the one before, and each new row starts one row spacing
// across the direction from the start of the previous row.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "core/tek_app.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "foundations/tek_piles.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_types.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

// The direction of the rows (radians, UCS) and the rotation of the piles;
// false when the user cancelled.
bool ask_direction(const Point3& base, double* direction, double* rotation) {
  *direction = *rotation = 0;
  wchar_t prompt[256] = L"";
  acutPrintf(L"\n");
  zv_get_message(prompt, TEK_PILE_MSG, 42, ZV_T_NONE, nullptr);
  ads_point b = {base.x, base.y, base.z};
  double angle = 0;
  const int rc = acedGetAngle(b, prompt, &angle);
  if (rc == RTNORM) *direction = angle;
  else if (rc != RTNONE) return false;
  if (std::fabs(*direction) <= 1e-6) return true;
  wchar_t keywords[128] = L"";
  zv_get_message(keywords, TEK_PILE_MSG, 44, ZV_T_NONE, nullptr);
  zv_get_message(prompt, TEK_PILE_MSG, 43, ZV_T_NONE, nullptr);
  acedInitGet(0, keywords);
  wchar_t answer[128] = L"";
  const int kw = acedGetKword(prompt, answer);
  if (kw == RTNONE || (kw == RTNORM && towupper(answer[0]) == towupper(keywords[0])))
    *rotation = *direction;
  else if (kw != RTNORM)
    return false;
  return true;
}

// The spacings of a list text; an empty or unusable text gives none.
int32_t spacings(const wchar_t* text, double** values) {
  int32_t n = 0;
  *values = nullptr;
  if (zv_parse_real_list(text, &n, values) != 0) return 0;
  return n;
}

// Copies the rows from the first pile at base (UCS).
void copy_rows(const EntityName& first, const Point3& base0, double direction,
               const PileInsertSettings& s) {
  double* along = nullptr;
  double* between = nullptr;
  int32_t nAlong = spacings(s.along, &along);
  const int32_t nBetween = spacings(s.between, &between);
  double zero = 0;
  const double* alongList = nAlong > 0 ? along : &zero;
  if (nAlong == 0) nAlong = 1;
  const double ax = std::cos(direction), ay = std::sin(direction);
  const double cx = -ay, cy = ax;  // across the direction, a quarter turn on
  EntityName source = first;
  Point3 base = base0;
  for (int32_t r = 0; r <= nBetween; ++r) {
    Point3 pos = base;
    for (int32_t i = 0; i < nAlong; ++i) {
      pos.x += alongList[i] * ax;
      pos.y += alongList[i] * ay;
      if (std::fabs(alongList[i]) > 1e-6) zv_copy(source, base, pos);
    }
    if (r < nBetween && std::fabs(between[r]) > 1e-6) {
      Point3 next = base;
      next.x += between[r] * cx;
      next.y += between[r] * cy;
      if (zv_copy(source, base, next) == 0) {
        zv_entlast(&source);
        base = next;
      }
    }
  }
  free(along);
  free(between);
}

}  // namespace

// Row 113.
int tek_cmd_qvapaalin() {
  TekCommandScope scope;
  PileInsertSettings s;
  if (tek_pile_insert_dialog(&s, TEK_PILE_DIALOG_INSERT) != 0) {
    acedRetVoid();
    return 0;
  }
  wchar_t prompt[256] = L"";
  zv_get_message(prompt, TEK_PILE_MSG, 41, ZV_T_NONE, nullptr);
  Point3 at{};
  if (zv_getpoint(nullptr, prompt, &at, 0, nullptr, nullptr) != RTNORM) {
    acedRetVoid();
    return 0;
  }
  double direction = 0, rotation = 0;
  if (s.rows && !ask_direction(at, &direction, &rotation)) {
    acedRetVoid();
    return 0;
  }
  double xs = 1, ys = 1;
  const QVADefStruct* rec = tek_drawing_data();
  tek_pile_scales(s, rec ? rec->unitFactor : 1.0, &xs, &ys);
  resbuf* xdata = tek_pile_xdata_build(s);

  zv_regapp(TEK_PILE_APP);
  zv_osmode_save_off();
  wchar_t layer[TEK_LAYER_LEN] = L"";
  tek_layer_for_command(layer, L"PaalBlock");
  zv_layer_set_current(layer, 0, nullptr, 0);
  wchar_t block[TEK_PILE_NAME_LEN];
  tek_pile_block_name(s.type, block);
  // The rotation is measured in the UCS, like the rows: the piles turn with it.
  const int32_t inserted = zv_block_insert_ucs(block, at, xs, ys, rotation, xdata);
  acutRelRb(xdata);
  EntityName pile;
  if (inserted == 0 && zv_entlast(&pile) == 0) {
    ZvAttTag tag = L"";
    ZvAttValue value = L"";
    zv_get_message(tag, TEK_PILE_MSG, 53, ZV_T_NONE, nullptr);
    zv_cut_at_blank(tag);
    tek_copy_cut(value, ZV_ATT_VALUE_LEN, s.number);
    zv_insert_write_attributes(pile, 1, &tag, &value);
    if (s.rows) copy_rows(pile, at, direction, s);
  }
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}
