// qvawzattrib: the attributes of selected block references changed at
// once: moved along and across their own text direction, given a new height
// (a factor, or a plotted height at the drawing's scale), turned (by an
// angle or to an angle) and, if wanted, given a new text. The user says
// what to change, then which tags take part, in the dialogs
// qva_schaal_attribs and qva_select_attributes or on the command line.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "platform/wfmt.h"
#include "tools/blocks/tek_block_cmds.h"
#include "tools/blocks/tek_block_refs.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_msgbox.h"
#include "zv_progress.h"
#include "zv_select.h"
#include "zv_string.h"
#include "win32/crt.h"

namespace {

// What to change: bits of AttributeChange::what.
enum {
  kHeightFactor = 1,
  kHeightAbsolute = 2,
  kTurnBy = 4,
  kTurnTo = 8,
  kNewText = 16,
};

// Filled either by change_dialog or by ask_change, then converted once in tek_cmd_qvawzattrib and
// read by change for each chosen attribute.
struct AttributeChange {
  double along = 0.0;     // offset along the text direction
  double across = 0.0;    // offset across it, to the left
  // Each way of asking sets exactly one height bit and one turn bit, with kNewText added on top;
  // the defaults (factor 1, turn by 0) change neither height nor angle.
  int what = kHeightFactor | kTurnBy;
  // As a plotted height it goes through change as height / 10 * drawing scale, so 25 at scale 50
  // gives 125.
  double height = 1.0;    // the factor, or the plotted height in tenths of a millimetre
  double rotation = 0.0;  // angle units while asked, radians after
  wchar_t text[251] = L"";
};

// One tag (of one block when block names are told apart).
struct TagEntry {
  std::wstring tag;
  std::wstring block;  // "*" when block names are not told apart
  // How many attributes with this tag (and block) the selected references hold; shown in the
  // dialog.
  int count = 0;
  // Every tag takes part until the user switches it off.
  bool chosen = true;
};

// Rows of qva_select_attributes, tiles "0_text"/"0_toggle" to "4_text"/"4_toggle".
const int kPage = 5;

std::wstring catalog(int number) {
  wchar_t text[256] = L"";
  zv_read_textline(text, 32, number);
  return text;
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// --- qva_schaal_attribs ---------------------------------------------------------------

const wchar_t kChangeDialog[] = L"qva_schaal_attribs";
int g_change_x = -1, g_change_y = -1;

std::wstring key_of(ads_callback_packet* p) {
  wchar_t key[32] = L"";
  ads_get_attr_string(p->tile, L"key", key, 32);
  return key;
}

// A radio button enables its own value tile and disables its partner's.
void on_radio(ads_callback_packet* p) {
  // The keys are "0_factor" to "3_factor"; wcstol stops at the '_', and the pairs are 0/1 (height)
  // and 2/3 (turn). For "3_factor", n is 3 and partner 2: "3_waarde" is enabled and focused,
  // "2_waarde" disabled.
  int n = int(wcstol(key_of(p).c_str(), nullptr, 10));
  int partner = n % 2 == 0 ? n + 1 : n - 1;
  wchar_t own[16], other[16];
  swprintf_s(own, L"%d_waarde", n);
  swprintf_s(other, L"%d_waarde", partner);
  ads_mode_tile(p->dialog, own, MODE_ENABLE);
  ads_mode_tile(p->dialog, own, MODE_SETFOCUS);
  ads_mode_tile(p->dialog, other, MODE_DISABLE);
}


// The text tile is usable only while the new-text toggle is on.
void on_new_text(ads_callback_packet* p) {
  if (tek_tile_on(p->dialog, L"new_txt")) {
    ads_mode_tile(p->dialog, L"tekst", MODE_ENABLE);
    ads_mode_tile(p->dialog, L"tekst", MODE_SETFOCUS);
  } else {
    ads_mode_tile(p->dialog, L"tekst", MODE_DISABLE);
  }
}

// A number tile made only of digits, signs and points; false (focus on
// it) otherwise.
bool number_tile(ads_hdlg dlg, const wchar_t* key, double& out) {
  wchar_t v[81] = L"";
  ads_get_tile(dlg, key, v, 81);
  if (zv_count_non_numeric(v) != 0) {
    ads_mode_tile(dlg, key, MODE_SETFOCUS);
    return false;
  }
  // _wtof reads as far as the text parses as a number.
  out = _wtof(v);
  return true;
}

// Works on the copy n, so c stays as it was whenever a check fails and the dialog stays open with
// focus on the failing tile; the checks run in order: offsets, height, angle.
void on_change_accept(ads_callback_packet* p) {
  ads_hdlg dlg = p->dialog;
  auto* c = static_cast<AttributeChange*>(p->client_data);
  AttributeChange n = *c;
  if (!number_tile(dlg, L"delta_x", n.along) || !number_tile(dlg, L"delta_y", n.across)) return;
  // Only the value tile of the active radio button is read; its partner's value is ignored.
  bool factor = tek_tile_on(dlg, L"0_factor");
  const wchar_t* hkey = factor ? L"0_waarde" : L"1_waarde";
  if (!number_tile(dlg, hkey, n.height)) return;
  // Both the factor and the plotted height must be above zero; the negated test also rejects 0.
  if (!(n.height > 0.0)) {
    zv_ads_message(ZV_MB_OK, 32, 1, ZV_T_NONE, nullptr, 102, ZV_T_NONE, nullptr, 103, ZV_T_NONE, nullptr, 0);
    ads_mode_tile(dlg, hkey, MODE_SETFOCUS);
    return;
  }
  bool by = tek_tile_on(dlg, L"2_factor");
  const wchar_t* rkey = by ? L"2_waarde" : L"3_waarde";
  // The angle must pass zv_value_check under ZV_RULE_ANGLE (0 means accepted); it stays in angle
  // units here.
  if (!number_tile(dlg, rkey, n.rotation) || zv_value_check(ZV_T_REAL, ZV_RULE_ANGLE, &n.rotation) != 0) {
    zv_ads_message(ZV_MB_OK, 32, 1, ZV_T_NONE, nullptr, 104, ZV_T_NONE, nullptr, 105, ZV_T_NONE, nullptr, 0);
    ads_mode_tile(dlg, rkey, MODE_SETFOCUS);
    return;
  }
  n.what = (factor ? kHeightFactor : kHeightAbsolute) | (by ? kTurnBy : kTurnTo);
  if (tek_tile_on(dlg, L"new_txt")) {
    n.what |= kNewText;
    // The text is taken only with the toggle on; otherwise n.text keeps what c had.
    ads_get_tile(dlg, L"tekst", n.text, 121);
  }
  *c = n;
  // Closing stores the dialog's position, so the next run opens it there.
  ads_done_positioned_dialog(dlg, DLGOK, &g_change_x, &g_change_y);
}

// Returns 0 on OK; on cancel 1, and when the dialog cannot be opened, what tek_dialog_failed
// returns.
int change_dialog(AttributeChange& c) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kChangeDialog, tek_dcl_id, NULLCB, g_change_x, g_change_y, &dlg) != RTNORM ||
      !dlg)
    return tek_dialog_failed(kChangeDialog);
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 65, tek_host_release_name);
  wchar_t lin[24], ang[24];
  zv_number_format(lin, 101, 0);
  zv_number_format(ang, 102, 0);
  zv_tile_set_real(dlg, L"delta_x", lin, 0.0);
  zv_tile_set_real(dlg, L"delta_y", lin, 0.0);
  // The start state matches on_radio: factor active with its partner disabled, turn-by active with
  // turn-to disabled, new text off.
  ads_set_tile(dlg, L"0_factor", L"1");
  zv_tile_set_real(dlg, L"0_waarde", L"%.1lf", 1.0);
  // The plotted-height field starts at the configured text height.
  zv_tile_set_real(dlg, L"1_waarde", L"%.1lf", tek_cfg_text_height());
  ads_mode_tile(dlg, L"1_waarde", MODE_DISABLE);
  ads_set_tile(dlg, L"2_factor", L"1");
  zv_tile_set_real(dlg, L"2_waarde", ang, 0.0);
  zv_tile_set_real(dlg, L"3_waarde", ang, 0.0);
  ads_mode_tile(dlg, L"3_waarde", MODE_DISABLE);
  ads_set_tile(dlg, L"new_txt", L"0");
  ads_mode_tile(dlg, L"tekst", MODE_DISABLE);
  for (const wchar_t* k : {L"0_factor", L"1_factor", L"2_factor", L"3_factor"}) ads_action_tile(dlg, k, on_radio);
  ads_action_tile(dlg, L"new_txt", on_new_text);
  ads_action_tile(dlg, L"accept", on_change_accept);
  // on_change_accept finds c through the client data; ads_start_dialog returns only when the
  // dialog closes, so c outlives every callback.
  ads_client_data_tile(dlg, L"accept", &c);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  return status == DLGOK ? 0 : 1;
}

// --- the same questions on the command line -------------------------------------------

bool ask_change(AttributeChange& c) {
  // The offsets are asked first, then height, angle and text; any break-off returns false and the
  // command stops.
  if (zv_getreal_checked(catalog(76).c_str(), &c.along, nullptr, ZV_RULE_ANY, 1) != RTNORM) return false;
  if (zv_getreal_checked(catalog(77).c_str(), &c.across, nullptr, ZV_RULE_ANY, 1) != RTNORM) return false;
  std::wstring kw = catalog(109);
  c.what = 0;
  // The keyword switches from a factor to a plotted height, asked next with the configured text
  // height as its start value.
  int rc = zv_getreal_checked(catalog(78).c_str(), &c.height, kw.c_str(), ZV_RULE_POSITIVE, 1);
  if (rc == RTKWORD) {
    c.height = tek_cfg_text_height();
    wchar_t prompt[256];
    zv_get_message(prompt, 32, 110, ZV_T_REAL, &c.height);
    if (zv_getreal_checked(prompt, &c.height, nullptr, ZV_RULE_POSITIVE, 1) != RTNORM) return false;
    c.what |= kHeightAbsolute;
  } else if (rc == RTNORM) {
    c.what |= kHeightFactor;
  } else {
    return false;
  }
  // The same keywords switch from turning by an angle to turning to one, starting from 0.
  rc = zv_getreal_checked(catalog(79).c_str(), &c.rotation, kw.c_str(), ZV_RULE_ANGLE, 1);
  if (rc == RTKWORD) {
    c.rotation = 0.0;
    if (zv_getreal_checked(catalog(111).c_str(), &c.rotation, nullptr, ZV_RULE_ANGLE, 1) != RTNORM) return false;
    c.what |= kTurnTo;
  } else if (rc == RTNORM) {
    c.what |= kTurnBy;
  } else {
    return false;
  }
  std::wstring keep = catalog(82);
  acedInitGet(0, keep.c_str());
  wchar_t answer[81] = L"";
  rc = acedGetKword(catalog(112).c_str(), answer);
  // Enter, or an answer with the first letter of the first keep keyword, leaves the texts alone;
  // any other keyword asks for a new text.
  if (rc == RTNONE || (rc == RTNORM && !keep.empty() && towupper(answer[0]) == towupper(keep[0]))) return true;
  if (rc != RTNORM) return false;
  c.what |= kNewText;
  // A nonzero first argument lets the text contain spaces.
  return acedGetString(1, catalog(113).c_str(), c.text) == RTNORM;
}

// --- qva_select_attributes ----------------------------------------------------------------

const wchar_t kSelectDialog[] = L"qva_select_attributes";
int g_select_x = -1, g_select_y = -1;
// The select dialog's callbacks get no client data, so they reach the list through this pointer,
// set only while select_dialog runs.
std::vector<TagEntry>* g_entries = nullptr;  // the list while the dialog runs
// Moves only by kPage from 0, so it always starts a page.
int g_first = 0;                            // the first entry shown

// Rows past the end are blanked and disabled. With 12 entries and g_first 10, rows 0 and 1 show
// entries 10 and 11, rows 2 to 4 are off, and "volgende" is disabled since 15 >= 12.
void show_page(ads_hdlg dlg) {
  const std::vector<TagEntry>& e = *g_entries;
  for (int row = 0; row < kPage; ++row) {
    wchar_t text[16], toggle[16];
    swprintf_s(text, L"%d_text", row);
    swprintf_s(toggle, L"%d_toggle", row);
    size_t i = size_t(g_first + row);
    if (i < e.size()) {
      // A block of "*" means tags are not told apart by block, so the block column is left out.
      std::wstring line = e[i].block == L"*"
                              ? arv_format(L"%-10s - %d st.", e[i].tag.c_str(), e[i].count)
                              : arv_format(L"%-10s - %-10s  %d st.", e[i].tag.c_str(), e[i].block.c_str(), e[i].count);
      ads_set_tile(dlg, text, line.c_str());
      ads_set_tile(dlg, toggle, e[i].chosen ? L"1" : L"0");
      ads_mode_tile(dlg, text, MODE_ENABLE);
      ads_mode_tile(dlg, toggle, MODE_ENABLE);
    } else {
      ads_set_tile(dlg, text, catalog(114).c_str());
      ads_set_tile(dlg, toggle, L"0");
      ads_mode_tile(dlg, text, MODE_DISABLE);
      ads_mode_tile(dlg, toggle, MODE_DISABLE);
    }
  }
  ads_mode_tile(dlg, L"vorige", g_first > 0 ? MODE_ENABLE : MODE_DISABLE);
  ads_mode_tile(dlg, L"volgende", g_first + kPage < int(e.size()) ? MODE_ENABLE : MODE_DISABLE);
}

// The page's toggles into the entries' chosen flags.
void store_page(ads_hdlg dlg) {
  std::vector<TagEntry>& e = *g_entries;
  for (int row = 0; row < kPage; ++row) {
    size_t i = size_t(g_first + row);
    if (i >= e.size()) break;
    wchar_t toggle[16];
    swprintf_s(toggle, L"%d_toggle", row);
    e[i].chosen = tek_tile_on(dlg, toggle);
  }
}

void on_previous(ads_callback_packet* p) {
  if (g_first == 0) return;
  store_page(p->dialog);
  g_first -= kPage;
  show_page(p->dialog);
}

void on_next(ads_callback_packet* p) {
  if (g_first + kPage >= int(g_entries->size())) return;
  store_page(p->dialog);
  g_first += kPage;
  show_page(p->dialog);
}

// The page still shown is stored too before the dialog closes.
void on_select_accept(ads_callback_packet* p) {
  store_page(p->dialog);
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_select_x, &g_select_y);
}

int select_dialog(std::vector<TagEntry>& entries) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kSelectDialog, tek_dcl_id, NULLCB, g_select_x, g_select_y, &dlg) != RTNORM ||
      !dlg)
    return tek_dialog_failed(kSelectDialog);
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 79, tek_host_release_name);
  g_entries = &entries;
  g_first = 0;
  show_page(dlg);
  ads_action_tile(dlg, L"vorige", on_previous);
  ads_action_tile(dlg, L"volgende", on_next);
  ads_action_tile(dlg, L"accept", on_select_accept);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  g_entries = nullptr;
  return status == DLGOK ? 0 : 1;
}

// Asks tag by tag: Enter keeps the entry chosen, an answer with the first keyword's first letter
// keeps it, any other keyword drops it; a break-off returns false and stops the command.
bool ask_tags(std::vector<TagEntry>& entries) {
  std::wstring keywords = catalog(13);
  std::wstring format = catalog(108);
  for (TagEntry& e : entries) {
    acutPrintf(L"\n");
    acedInitGet(0, keywords.c_str());
    ArvFmtArg args[] = {ArvFmtArg::ofWStr(e.tag.c_str()), ArvFmtArg::ofWStr(e.block.c_str())};
    std::wstring prompt = arv_format_checked(format.c_str(), args, 2);
    wchar_t answer[81] = L"";
    int rc = acedGetKword(prompt.c_str(), answer);
    if (rc == RTNONE) continue;
    if (rc != RTNORM) return false;
    if (!keywords.empty() && towupper(answer[0]) != towupper(keywords[0])) e.chosen = false;
  }
  return true;
}

// --- the change itself ----------------------------------------------------------------------

// The entry of a tag (and block); null when none.
TagEntry* entry_of(std::vector<TagEntry>& entries, const wchar_t* tag, const wchar_t* block, bool byBlock) {
  for (TagEntry& e : entries)
    if (_wcsicmp(e.tag.c_str(), tag) == 0 && (!byBlock || _wcsicmp(e.block.c_str(), block) == 0)) return &e;
  return nullptr;
}

// Walks the attributes of a reference; f gets each ATTRIB's list.
template <class F>
void each_attribute(const ads_name ref, F f) {
  ads_name e = {ref[0], ref[1]};
  while (acdbEntNext(e, e) == RTNORM) {
    resbuf* data = acdbEntGet(e);
    if (!data) break;
    std::wstring type;
    for (resbuf* r = data; r; r = r->rbnext)
      if (r->restype == 0) type = r->resval.rstring;
    if (type != L"ATTRIB") {
      acutRelRb(data);
      break;
    }
    f(data);
    acutRelRb(data);
  }
}

// The first group with that code; "" when there is none.
const wchar_t* text_of(const resbuf* list, int code) {
  for (const resbuf* r = list; r; r = r->rbnext)
    if (r->restype == code && r->resval.rstring) return r->resval.rstring;
  return L"";
}

// The angle is read in a first pass so both points move along the attribute's old direction, even
// though group 50 changes later in the same pass.
void change(resbuf* a, const AttributeChange& c, double drawingScale) {
  double rot = 0.0;
  for (resbuf* r = a; r; r = r->rbnext)
    if (r->restype == 50) rot = r->resval.rreal;
  for (resbuf* r = a; r; r = r->rbnext) {
    // Insertion and alignment points move by the same offset; z stays as it was.
    if (r->restype == 10 || r->restype == 11) {
      Point3 p{r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]};
      zv_point_offset(p, rot, c.along, c.across);
      r->resval.rpoint[0] = p.x;
      r->resval.rpoint[1] = p.y;
    } else if (r->restype == 40) {
      r->resval.rreal = c.what & kHeightAbsolute ? c.height / 10.0 * drawingScale : r->resval.rreal * c.height;
    } else if (r->restype == 50) {
      // c.rotation is in radians by now, converted once after the questions.
      r->resval.rreal = c.what & kTurnTo ? c.rotation : r->resval.rreal + c.rotation;
    } else if (r->restype == 1 && (c.what & kNewText)) {
      // The list owns its strings, so the old text is freed and the copy put in its place; if
      // allocation fails the old text stays.
      wchar_t* t = static_cast<wchar_t*>(malloc((wcslen(c.text) + 1) * sizeof(wchar_t)));
      if (t) {
        wcscpy(t, c.text);
        free(r->resval.rstring);
        r->resval.rstring = t;
      }
    }
  }
  acdbEntMod(a);
}

}  // namespace

int tek_cmd_qvawzattrib() {
  TekCommandScope frame;
  zv_print_message(32, 75, ZV_T_NONE, nullptr);
  EntityName ss{};
  int32_t n = 0;
  // A nonzero result means nothing usable was selected, and the command ends.
  int32_t rc = zv_ssget_inserts(nullptr, nullptr, nullptr, nullptr, &ss, &n);
  if (rc != 0) return 0;
  // Frees the selection set on every return below.
  struct SetGuard {
    EntityName& s;
    ~SetGuard() { acedSSFree(s.w); }
  } guard{ss};

  const bool dialogs = tek_cfg_use_dialog(L"Wijzig Attributen") != 0;
  AttributeChange c;
  if (dialogs ? change_dialog(c) != 0 : !ask_change(c)) return 0;
  // Dialog and command line both deliver the angle in angle units; it is turned into radians once,
  // here.
  zv_angle_from_aunits(c.rotation);

  // The references with attributes, and their tags.
  const bool byBlock = tek_cfg_get_flag(tek_cfg_user_ini(), L"Blokken", L"WijzigAttrCheckBloknaam", 0) != 0;
  // Each reference as its entity name (ads_name is an array, so its two halves are stored) and its
  // block name.
  std::vector<std::pair<std::array<int64_t, 2>, std::wstring>> refs;
  std::vector<TagEntry> entries;
  for (int32_t i = 0; i < n; ++i) {
    ads_name e;
    if (acedSSName(ss.w, i, e) != RTNORM) continue;
    resbuf* data = acdbEntGet(e);
    // A reference that cannot be read stops the whole command before anything has changed.
    if (!data) return 0;
    bool attributes = false;
    for (resbuf* r = data; r; r = r->rbnext)
      if (r->restype == 66) attributes = r->resval.rint != 0;
    std::wstring block = text_of(data, 2);
    acutRelRb(data);
    if (!attributes) continue;
    refs.push_back({{e[0], e[1]}, block});
    each_attribute(e, [&](resbuf* a) {
      const wchar_t* tag = text_of(a, 2);
      if (TagEntry* t = entry_of(entries, tag, block.c_str(), byBlock)) {
        ++t->count;
      } else {
        entries.push_back(TagEntry{tag, byBlock ? block : L"*", 1, true});
      }
    });
  }
  if (refs.empty()) {
    if (dialogs)
      zv_ads_message(ZV_MB_OK, 32, 1, ZV_T_NONE, nullptr, 106, ZV_T_NONE, nullptr, 107, ZV_T_NONE, nullptr, 0);
    else
      zv_print_message(32, 106, ZV_T_NONE, nullptr);
    return 0;
  }
  // Sorted by tag, case-sensitive; stable, so equal tags of different blocks keep the order they
  // were found in.
  std::stable_sort(entries.begin(), entries.end(), [](const TagEntry& a, const TagEntry& b) {
    return wcscmp(a.tag.c_str(), b.tag.c_str()) < 0;
  });
  if (dialogs ? select_dialog(entries) != 0 : !ask_tags(entries)) return 0;

  QVADefStruct* rec = tek_drawing_data();
  // The drawing's dimScale serves as the scale for plotted heights; 1.0 when there is no drawing
  // data.
  const double scale = rec ? rec->dimScale : 1.0;
  // The attributes are walked a second time, each matched to its entry again by tag and block.
  for (const auto& ref : refs) {
    ads_name e = {ref.first[0], ref.first[1]};
    each_attribute(e, [&](resbuf* a) {
      TagEntry* t = entry_of(entries, text_of(a, 2), ref.second.c_str(), byBlock);
      if (t && t->chosen) change(a, c, scale);
    });
    // Brings the reference up to date in the display after its attributes were changed.
    acdbEntUpd(e);
  }
  acedRetVoid();
  return 0;
}
