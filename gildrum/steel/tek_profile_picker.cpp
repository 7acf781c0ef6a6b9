// The profile picker zv_kies_profiel and the name lists it shares with the
// steel-beam dialog: every name of the profile data file, sorted and cut at
// its first blank, and the names of one of the ten standard families. See
// tek_profile_cmds.h.
//
// The picker reads the names once in the module's run, so a profile added
// later is listed after the module is loaded again. It remembers the last
// choice of every family, the current family and where it was closed.
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "platform/wfmt.h"
#include "steel/tek_profile_cmds.h"
#include "zv_dcllist.h"
#include "zv_dlghelp.h"
#include "zv_string.h"

const wchar_t* const tek_profile_family_codes[TEK_FAMILY_COUNT] = {
    L"HEA", L"HEB", L"HEM", L"IPE", L"INP", L"UNP", L"K", L"B", L"H", L"T"};

namespace {

constexpr int kNameChars = 16;  // a name's slot in the name buffers
const wchar_t kPickerDialog[] = L"zv_kies_profiel";
const wchar_t* const kImageTiles[TEK_FAMILY_COUNT] = {
    L"0_hea_image", L"1_heb_image", L"2_hem_image", L"3_ipe_image", L"4_inp_image",
    L"5_unp_image", L"6_koker_image", L"7_buis_image", L"8_hoek_image", L"9_t_image"};

// What the picker keeps for the module's run.
struct PickerState {
  bool namesRead = false;
  std::vector<std::wstring> names;  // sorted, cut at the first blank
  bool choicesRead = false;
  std::wstring choice[TEK_FAMILY_COUNT];
  int family = 0;
  int x = -1, y = -1;                  // where it was closed with OK
  std::vector<std::wstring> shown;     // the current family's rows
  std::wstring result;
};
PickerState* g_picker = nullptr;

PickerState& picker() {
  if (!g_picker) g_picker = new PickerState;
  return *g_picker;
}

// The name in a 16-character slot: up to its first blank or NUL.
std::wstring slot_name(const wchar_t* slot) {
  size_t n = 0;
  while (n < size_t(kNameChars) && slot[n] && slot[n] != L' ') ++n;
  return std::wstring(slot, n);
}

int by_natural_order(const void* a, const void* b) {
  wchar_t x[kNameChars + 1], y[kNameChars + 1];
  wcsncpy(x, static_cast<const wchar_t*>(a), kNameChars);
  wcsncpy(y, static_cast<const wchar_t*>(b), kNameChars);
  x[kNameChars] = y[kNameChars] = L'\0';
  return zv_natural_compare(x, y);
}

// Sorts count slots and cuts each at its first blank (the rest NULs).
void sort_and_cut(wchar_t* names, int32_t count) {
  qsort(names, size_t(count), kNameChars * sizeof(wchar_t), by_natural_order);
  for (int32_t i = 0; i < count; ++i) {
    wchar_t* slot = names + size_t(i) * kNameChars;
    size_t n = slot_name(slot).size();
    wmemset(slot + n, L'\0', size_t(kNameChars) - n);
  }
}

// Whether name belongs to the family of index i.
bool in_family(const wchar_t* name, int i) {
  const wchar_t* code = tek_profile_family_codes[i];
  size_t n = wcslen(code);
  if (wcsncmp(name, code, n) != 0) return false;
  return i < 6 || iswdigit(name[n]);
}

void read_names(PickerState& s) {
  if (s.namesRead) return;
  s.namesRead = true;
  wchar_t* names = nullptr;
  int32_t count = tl_dat_list_names(&names);
  if (count > 0 && names) {
    sort_and_cut(names, count);
    for (int32_t i = 0; i < count; ++i) s.names.push_back(slot_name(names + size_t(i) * kNameChars));
  }
  tl_dat_names_free(names);
}

void read_choices(PickerState& s) {
  if (s.choicesRead) return;
  s.choicesRead = true;
  const wchar_t* (*const getters[TEK_FAMILY_COUNT])() = {
      tek_cfg_std_hea_profile, tek_cfg_std_heb_profile, tek_cfg_std_hem_profile,
      tek_cfg_std_ipe_profile, tek_cfg_std_inp_profile, tek_cfg_std_unp_profile,
      tek_cfg_std_box_profile, tek_cfg_std_tube_profile, tek_cfg_std_angle_profile,
      tek_cfg_std_t_profile};
  for (int i = 0; i < TEK_FAMILY_COUNT; ++i) {
    const wchar_t* v = getters[i]();
    s.choice[i] = v ? std::wstring(v).substr(0, kNameChars) : L"";
  }
}

void fill_list(ads_hdlg dlg) {
  PickerState& s = picker();
  s.shown.clear();
  for (const std::wstring& n : s.names)
    if (in_family(n.c_str(), s.family)) s.shown.push_back(n);
  int select = 0;
  ads_start_list(dlg, L"prof_list", LIST_NEW, 0);
  for (size_t i = 0; i < s.shown.size(); ++i) {
    ads_add_list(s.shown[i].c_str());
    if (!s.choice[s.family].empty() && s.shown[i] == s.choice[s.family]) select = int(i);
  }
  ads_end_list();
  if (!s.shown.empty()) {
    wchar_t index[16];
    _snwprintf_s(index, 16, _TRUNCATE, L"%d", select);
    ads_set_tile(dlg, L"prof_list", index);
  }
}

void show_pictures(ads_hdlg dlg) {
  const wchar_t* library = tek_app_file_path(L"SLB");
  short colour = short(tek_cfg_dialog_background());
  for (int i = 0; i < TEK_FAMILY_COUNT; ++i) {
    short w = 0, h = 0;
    ads_dimensions_tile(dlg, kImageTiles[i], &w, &h);
    ads_start_image(dlg, kImageTiles[i]);
    ads_fill_image(0, 0, w, h, colour);
    wchar_t slide[300];
    _snwprintf_s(slide, 300, _TRUNCATE, L"%s(prfdsn%d)", library ? library : L"", i);
    ads_slide_image(0, 0, w, h, slide);
    ads_end_image();
  }
}

void on_picture(ads_callback_packet* p) {
  wchar_t key[32] = L"";
  ads_get_attr_string(p->tile, L"key", key, 32);
  int family = int(wcstol(key, nullptr, 10));
  if (family < 0 || family >= TEK_FAMILY_COUNT) return;
  picker().family = family;
  fill_list(p->dialog);
}

void on_accept(ads_callback_packet* p) {
  PickerState& s = picker();
  int row = zv_tile_get_index(p->dialog, L"prof_list");
  // A family without names has no row to take: the dialog stays open.
  if (row < 0 || row >= int(s.shown.size())) return;
  s.result = s.shown[size_t(row)];
  s.choice[s.family] = s.result;
  ads_done_positioned_dialog(p->dialog, DLGOK, &s.x, &s.y);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

}  // namespace

int tek_profile_names(wchar_t** family, wchar_t** names, int32_t* count, ProfileDatHeader* header) {
  *family = *names = nullptr;
  *count = 0;
  wchar_t* read = nullptr;
  int32_t n = tl_dat_list_names_with_header(&read, header);
  if (n < 0) n = 0;
  // Room for at least one name, so the buffers are there for an empty file.
  size_t room = size_t(n > 0 ? n : 1) * kNameChars;
  *names = static_cast<wchar_t*>(calloc(room, sizeof(wchar_t)));
  *family = static_cast<wchar_t*>(calloc(room, sizeof(wchar_t)));
  if (!*names || !*family) {
    free(*names);
    free(*family);
    *family = *names = nullptr;
    tl_dat_names_free(read);
    return -32000;
  }
  if (n > 0 && read) {
    wmemcpy(*names, read, size_t(n) * kNameChars);
    sort_and_cut(*names, n);
    *count = n;
  }
  tl_dat_names_free(read);
  return 0;
}

void tek_profile_names_of_family(const wchar_t* names, const wchar_t* const* codes, int32_t count,
                                 int familyIndex, wchar_t* out, int32_t* number) {
  if (familyIndex < 0 || familyIndex >= TEK_FAMILY_COUNT) return;
  const wchar_t* code = codes[familyIndex];
  size_t n = wcslen(code);
  for (int32_t i = 0; i < count; ++i) {
    const wchar_t* slot = names + size_t(i) * kNameChars;
    if (wcsncmp(slot, code, n) != 0) continue;
    if (familyIndex >= 6 && !(n < size_t(kNameChars) && iswdigit(slot[n]))) continue;
    wmemcpy(out + size_t(*number) * kNameChars, slot, kNameChars);
    ++*number;
  }
}

int tek_pick_profile_dialog(wchar_t* name, size_t size) {
  PickerState& s = picker();
  read_names(s);
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kPickerDialog, tek_dcl_id, NULLCB, s.x, s.y, &dlg) != RTNORM ||
      !dlg)
    return -32000;
  zv_dcl_label(dlg, 3, 23, tek_host_release_name);
  read_choices(s);
  if (name && name[0]) {
    for (int i = 0; i < TEK_FAMILY_COUNT; ++i) {
      if (!in_family(name, i)) continue;
      s.family = i;
      s.choice[i] = std::wstring(name).substr(0, kNameChars);
      break;
    }
  }
  fill_list(dlg);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  for (const wchar_t* tile : kImageTiles) ads_action_tile(dlg, tile, on_picture);
  show_pictures(dlg);

  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  s.shown.clear();
  if (status != DLGOK) return 1;
  if (name && size > 0) tek_copy_cut(name, size, s.result.c_str());
  return 0;
}

void tek_profile_picker_forget() {
  delete g_picker;
  g_picker = nullptr;
}
