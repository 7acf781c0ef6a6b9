// The settings editor (zv_edit_ini): dialog 9002 over a working copy of an
// INI store, dialog 9003 for a new section of a variable kind, and the copy
// back into the edited store on OK.
//
// The working copy holds only schema items (zv_copy_ini filter 1) and shows a
// rejected value in a message box, so the schema's checks speak to the user
// while they type. Three item names in the working copy carry the editor's
// own bookkeeping and never reach the user's eye as such:
//   "DeletedOnPopularDemand" = 1  the user deleted this section;
//   "IsVarRubriek" = 1            the section was made here (never listed);
//   "Dummy" = "Dummy"             placeholder of a section being made.
//
// The item list keeps one flag per row (1: the row shows the item's default)
// and the value field a "modified" flag; a value is applied when the field
// loses the focus, on Enter, and before another row is shown. A value that
// the schema refuses keeps the focus in the field until it is corrected.
#include "zv_inieditor.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "platform/wfmt.h"
#include "win32/commctrl.h"
#include "win32/crt.h"
#include "win32/winuser.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_ini_schema.h"
#include "zv_resources.h"

namespace {

// Templates and control ids (toolkit/resources/zvtoolkit.rc).
enum {
  IDD_ZVINI_EDIT = 9002,
  IDD_ZVINI_NEW = 9003,
  IDC_HERSTEL = 9000,
  IDC_VERWIJDER = 9001,
  IDC_RUBRIEKEN = 9005,
  IDC_OMSCHRIJVING = 9006,
  IDC_ITEMS = 9007,
  IDC_WAARDE = 9008,
  IDC_DEFAULT = 9009,
  IDC_NIEUW = 9010,
  IDC_NAAM = 9011,
  IDC_TYPE = 9012,
  IDC_PROTOTYPE = 9013,
  IDC_LBL_RUBRIEKEN = 9015,
  IDC_LBL_INHOUD = 9016,
  IDC_GRP_OMSCHRIJVING = 9017,
  IDC_LBL_WAARDE = 9014,
  IDC_LBL_NAAM = 9018,
  IDC_LBL_TYPE = 9019,
  IDC_LBL_PROTOTYPE = 9020,
};

enum {
  kValueMax = 250,    // characters of the value field
  kNameMax = 100,     // characters of a new section's name
  kCaptionMax = 147,  // characters of the caption
  kReadMax = 1024,    // characters read back of a value for comparisons
};

// Item names of the editor's bookkeeping in the working copy.
const wchar_t kDeleted[] = L"DeletedOnPopularDemand";
const wchar_t kVarSection[] = L"IsVarRubriek";
const wchar_t kPlaceholder[] = L"Dummy";

// The editor's state; lives from the start of zv_edit_ini to its end.
struct EditorState {
  wchar_t edited[ZV_INI_HANDLE_LEN];   // the edited store's handle
  wchar_t work[ZV_INI_HANDLE_LEN];     // the working copy's handle
  std::wstring section;                // the section shown in the item list
  int selRow = -1;                     // the row whose item the value field holds
  std::vector<int> rowDefault;         // per row: 1 the row shows the default
  bool modified = false;               // the value field changed since the row was chosen
  wchar_t* lastApplied = nullptr;      // the last text applied (heap), or none
  int lastResult = 1;                  // the result of the last apply
  bool ending = false;                 // 9002 is closing: a focus loss applies nothing
  // The new-section dialog.
  wchar_t newName[kNameMax + 1];       // the name typed
  std::wstring newType;                // the chosen type prefix
  std::wstring created;                // the section it made (for dialog 9002)
  std::vector<std::wstring> recreated; // sections deleted, then made anew
};

EditorState* g_ed = nullptr;

// The last caption a caller gave; empty: the template's own.
wchar_t g_caption[kCaptionMax + 1] = L"";

// --- Small helpers ----------------------------------------------------------

// Toolkit message number n (section 100) with its built-in default.
std::wstring msg(int n) { return zv_toolkit_text(n); }

// The text of an item as zv_get_ini reads it (its default when it has no
// value); empty when missing.
std::wstring read_text(const wchar_t* handle, const std::wstring& section, const wchar_t* item) {
  wchar_t buf[kReadMax] = L"";
  if (zv_get_ini(handle, section.c_str(), item, ZV_T_STRING, buf, kReadMax) != 0) return L"";
  return buf;
}

// The item's schema default as text; empty when it has none.
std::wstring default_text(const wchar_t* handle, const std::wstring& section,
                          const wchar_t* item) {
  wchar_t buf[kReadMax] = L"";
  if (zv_get_ini_default(handle, section.c_str(), item, ZV_T_STRING, buf, kReadMax) != 0)
    return L"";
  return buf;
}

// The sections of a store in store order, by their full names; sections
// already deleted in the store are left out.
std::vector<std::wstring> section_names(const wchar_t* handle) {
  std::vector<std::wstring> names;
  IniFileRecord* rec = zv_find_ini_file(handle);
  if (!rec) return names;
  for (IniSection* s = rec->firstSection; s; s = s->next)
    if (!zvini::is_deleted(s)) names.push_back(s->name ? s->name : L"");
  return names;
}

// The VarSectionPatterns of a store (their name prefixes), in order.
std::vector<std::wstring> pattern_prefixes(const wchar_t* handle) {
  std::vector<std::wstring> prefixes;
  IniFileRecord* pat = zvini::find_record(zvini::g_schemas, handle);
  if (!pat) return prefixes;
  for (IniSection* s = pat->firstSection; s; s = s->next)
    prefixes.push_back(s->name ? s->name : L"");
  return prefixes;
}

// True when the working copy's section is an instance of a variable section.
bool is_var_instance(const std::wstring& section) {
  IniSection info{};
  return zv_get_ini_rubriek_info(g_ed->work, section.c_str(), &info) == 0 && info.varInstance == 1;
}

// True when text begins with prefix, case-blind.
bool starts_with_nocase(const std::wstring& text, const std::wstring& prefix) {
  return text.size() >= prefix.size() && zvini::nicmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

// Frees the last applied text; the next apply compares with nothing.
void drop_last_applied() {
  free(g_ed->lastApplied);
  g_ed->lastApplied = nullptr;
}

// --- The item list ----------------------------------------------------------

// The control id of the dialog (null when missing).
HWND item(HWND dlg, int id) { return GetDlgItem(dlg, id); }

// The text of a row's column in the item list (empty for a missing row).
std::wstring row_text(HWND dlg, int row, int column) {
  wchar_t buf[kReadMax] = L"";
  LVITEMW it{};
  it.iSubItem = column;
  it.pszText = buf;
  it.cchTextMax = kReadMax;
  SendMessageW(item(dlg, IDC_ITEMS), LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&it));
  return buf;
}

// Shows text in the value column of a row.
void set_row_value(HWND dlg, int row, const std::wstring& text) {
  LVITEMW it{};
  it.iSubItem = 1;
  it.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(item(dlg, IDC_ITEMS), LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&it));
}

// The selected row of the item list, -1 for none.
int selected_row(HWND dlg) {
  return static_cast<int>(
      SendMessageW(item(dlg, IDC_ITEMS), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Puts text into the value field without it counting as the user's change.
void set_value_field(HWND dlg, const std::wstring& text) {
  SetDlgItemTextW(dlg, IDC_WAARDE, text.c_str());
  g_ed->modified = false;
}

// Shows the items of the current section (the Dutch "Inhoud"): each row the
// item's name and its value, or its default followed by " <Default>".
void show_items(HWND dlg) {
  HWND lv = item(dlg, IDC_ITEMS);
  SendMessageW(lv, LVM_DELETEALLITEMS, 0, 0);
  g_ed->rowDefault.clear();
  // The rows are new: no row's item is in the value field any more.
  g_ed->selRow = -1;
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  // The full texts: a long value must come back exactly as it was.
  if (zv_get_ini_rubriek(g_ed->work, g_ed->section.c_str(), &names, &values, &count, 0) != 0) {
    EnableWindow(lv, FALSE);
  } else {
    EnableWindow(lv, TRUE);
    for (int i = 0; i < count; ++i) {
      if (zvini::icmp(names[i], kVarSection) == 0) continue;
      int useDefault = zv_ini_use_default(g_ed->work, g_ed->section.c_str(), names[i], -1) == 1;
      std::wstring text = useDefault ? default_text(g_ed->work, g_ed->section, names[i]) + msg(69)
                                     : std::wstring(values[i]);
      LVITEMW it{};
      it.mask = LVIF_TEXT;
      it.iItem = static_cast<int>(g_ed->rowDefault.size());
      it.pszText = names[i];
      int row = static_cast<int>(SendMessageW(lv, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it)));
      set_row_value(dlg, row, text);
      g_ed->rowDefault.push_back(useDefault);
    }
    for (int i = 0; i < count; ++i) {
      free(names[i]);
      free(values[i]);
    }
    free(names);
    free(values);
  }
  drop_last_applied();
  EnableWindow(item(dlg, IDC_HERSTEL), FALSE);
}

// The section list's choice became the current section: its items are
// shown and the value field and the description are emptied.
void select_section(HWND dlg) {
  HWND lb = item(dlg, IDC_RUBRIEKEN);
  int sel = static_cast<int>(SendMessageW(lb, LB_GETCURSEL, 0, 0));
  g_ed->section.clear();
  if (sel >= 0) {
    std::wstring text(static_cast<size_t>(SendMessageW(lb, LB_GETTEXTLEN, sel, 0)) + 1, L'\0');
    SendMessageW(lb, LB_GETTEXT, sel, reinterpret_cast<LPARAM>(text.data()));
    g_ed->section = text.c_str();
  }
  show_items(dlg);
  set_value_field(dlg, L"");
  EnableWindow(item(dlg, IDC_WAARDE), FALSE);
  SetDlgItemTextW(dlg, IDC_OMSCHRIJVING, L"");
}

// "Verwijder" is offered only for a section that the user may delete: an
// instance of a variable section.
void update_delete_button(HWND dlg) {
  bool can = !g_ed->section.empty() && is_var_instance(g_ed->section);
  EnableWindow(item(dlg, IDC_VERWIJDER), can);
}

// Applies the value field to the row's item in the working copy. takeFocus:
// on success the focus moves to the item list (Enter, or another row chosen);
// when the field is losing the focus anyway it goes where the user sent it.
// Returns 1 applied (or nothing to apply), 0 the value was refused: the
// field then has the focus again with its text selected.
int apply_value(HWND dlg, bool takeFocus) {
  if (!g_ed->modified) return 1;
  if (g_ed->selRow < 0) return g_ed->lastResult;
  wchar_t text[kValueMax + 1] = L"";
  GetDlgItemTextW(dlg, IDC_WAARDE, text, kValueMax + 1);
  if (g_ed->lastApplied && wcscmp(g_ed->lastApplied, text) == 0) {
    // The same refused text again: no second box, but the field keeps the focus.
    if (g_ed->lastResult == 0) SetFocus(item(dlg, IDC_WAARDE));
    return g_ed->lastResult;
  }
  drop_last_applied();
  g_ed->lastApplied = zvini::dup(text);
  std::wstring name = row_text(dlg, g_ed->selRow, 0);
  if (zv_set_ini(g_ed->work, g_ed->section.c_str(), name.c_str(), ZV_T_STRING, text) != 0) {
    HWND field = item(dlg, IDC_WAARDE);
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
    g_ed->lastResult = 0;
    return 0;
  }
  set_row_value(dlg, g_ed->selRow, text);
  if (g_ed->selRow < static_cast<int>(g_ed->rowDefault.size()))
    g_ed->rowDefault[static_cast<size_t>(g_ed->selRow)] = 0;
  if (takeFocus) SetFocus(item(dlg, IDC_ITEMS));
  g_ed->lastResult = 1;
  EnableWindow(item(dlg, IDC_DEFAULT), TRUE);
  return 1;
}

// A row of the item list was clicked or the list repainted: a pending value
// is applied first; then the chosen row's item fills the value field, its
// description and the buttons.
void choose_row(HWND dlg) {
  int row = selected_row(dlg);
  if (row >= 0 && row != g_ed->selRow && !apply_value(dlg, true)) {
    // The field's value was refused: the user stays on its row.
    if (g_ed->selRow >= 0) {
      LVITEMW it{};
      it.state = LVIS_SELECTED | LVIS_FOCUSED;
      it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      SendMessageW(item(dlg, IDC_ITEMS), LVM_SETITEMSTATE, static_cast<WPARAM>(g_ed->selRow),
                   reinterpret_cast<LPARAM>(&it));
    }
    return;
  }
  if (row >= 0 && row == g_ed->selRow && !apply_value(dlg, true)) return;
  if (row < 0) return;
  g_ed->selRow = row;
  std::wstring name = row_text(dlg, row, 0);
  EnableWindow(item(dlg, IDC_WAARDE), TRUE);
  set_value_field(dlg, read_text(g_ed->work, g_ed->section, name.c_str()));
  bool showsDefault = row < static_cast<int>(g_ed->rowDefault.size()) &&
                      g_ed->rowDefault[static_cast<size_t>(row)] == 1;
  EnableWindow(item(dlg, IDC_DEFAULT), !showsDefault);
  g_ed->modified = false;
  wchar_t description[ZV_INI_VALUE_LEN] = L"";
  if (zv_get_ini_description(g_ed->work, g_ed->section.c_str(), name.c_str(), description,
                             ZV_INI_VALUE_LEN) != 0)
    description[0] = L'\0';
  SetDlgItemTextW(dlg, IDC_OMSCHRIJVING, description);
  drop_last_applied();
  bool restorable =
      zvini::lookup_item(g_ed->edited, g_ed->section.c_str(), name.c_str()) != nullptr &&
      _wcsicmp(read_text(g_ed->edited, g_ed->section, name.c_str()).c_str(),
               read_text(g_ed->work, g_ed->section, name.c_str()).c_str()) != 0;
  EnableWindow(item(dlg, IDC_HERSTEL), restorable);
}

// --- Buttons of dialog 9002 --------------------------------------------------

// "Default": the item goes back to its schema default.
void on_default(HWND dlg) {
  if (g_ed->selRow < 0) return;
  std::wstring name = row_text(dlg, g_ed->selRow, 0);
  set_value_field(dlg, L"");
  std::wstring text = default_text(g_ed->work, g_ed->section, name.c_str()) + msg(69);
  zv_del_ini(g_ed->work, g_ed->section.c_str(), name.c_str());
  set_row_value(dlg, g_ed->selRow, text);
  g_ed->rowDefault[static_cast<size_t>(g_ed->selRow)] = 1;
  EnableWindow(item(dlg, IDC_DEFAULT), FALSE);
  g_ed->modified = false;
}

// "Herstel": the item takes the value (or default) it has in the edited store.
void on_restore(HWND dlg) {
  if (g_ed->selRow < 0) return;
  std::wstring name = row_text(dlg, g_ed->selRow, 0);
  const wchar_t* sec = g_ed->section.c_str();
  if (!zvini::lookup_item(g_ed->edited, sec, name.c_str())) return;
  size_t row = static_cast<size_t>(g_ed->selRow);
  if (zv_ini_use_default(g_ed->edited, sec, name.c_str(), -1) == 1) {
    std::wstring text = default_text(g_ed->edited, g_ed->section, name.c_str()) + msg(69);
    set_row_value(dlg, g_ed->selRow, text);
    set_value_field(dlg, L"");
    g_ed->rowDefault[row] = 1;
    EnableWindow(item(dlg, IDC_DEFAULT), FALSE);
    zv_del_ini(g_ed->work, sec, name.c_str());
  } else {
    std::wstring text = read_text(g_ed->edited, g_ed->section, name.c_str());
    set_value_field(dlg, text);
    zv_set_ini(g_ed->work, sec, name.c_str(), ZV_T_STRING, text.c_str());
    g_ed->rowDefault[row] = 0;
    EnableWindow(item(dlg, IDC_DEFAULT), TRUE);
    set_row_value(dlg, g_ed->selRow, text);
  }
}

INT_PTR new_section_proc(HWND dlg, UINT message, WPARAM wp, LPARAM lp);

// "Nieuw": dialog 9003; a section it made is listed and chosen.
void on_new(HWND dlg) {
  g_ed->created.clear();
  INT_PTR r = DialogBoxParamW(zv_resource_instance(), MAKEINTRESOURCEW(IDD_ZVINI_NEW), dlg,
                              new_section_proc, 0);
  if (r != IDOK || g_ed->created.empty()) return;
  HWND lb = item(dlg, IDC_RUBRIEKEN);
  LRESULT at = SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_ed->created.c_str()));
  SendMessageW(lb, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  EnableWindow(lb, TRUE);
  EnableWindow(item(dlg, IDC_ITEMS), TRUE);
  select_section(dlg);
}

// "Verwijder": the selected section of a variable kind is marked deleted and
// leaves the list; the next one (or the one before) is shown.
void on_delete(HWND dlg) {
  HWND lb = item(dlg, IDC_RUBRIEKEN);
  int sel = static_cast<int>(SendMessageW(lb, LB_GETCURSEL, 0, 0));
  if (sel < 0 || g_ed->section.empty() || !is_var_instance(g_ed->section)) return;
  zv_set_ini(g_ed->work, g_ed->section.c_str(), kDeleted, ZV_T_STRING, L"1");
  SendMessageW(lb, LB_DELETESTRING, static_cast<WPARAM>(sel), 0);
  int left = static_cast<int>(SendMessageW(lb, LB_GETCOUNT, 0, 0));
  if (left > 0) {
    SendMessageW(lb, LB_SETCURSEL, static_cast<WPARAM>(sel < left ? sel : left - 1), 0);
    select_section(dlg);
  } else {
    g_ed->section.clear();
    SendMessageW(item(dlg, IDC_ITEMS), LVM_DELETEALLITEMS, 0, 0);
    g_ed->rowDefault.clear();
    g_ed->selRow = -1;
    set_value_field(dlg, L"");
    EnableWindow(lb, FALSE);
    EnableWindow(item(dlg, IDC_ITEMS), FALSE);
    EnableWindow(item(dlg, IDC_WAARDE), FALSE);
    SetDlgItemTextW(dlg, IDC_OMSCHRIJVING, L"");
  }
  SetFocus(lb);
}

// WM_INITDIALOG of 9002: texts, columns, the sections and the first
// section's items; no row is chosen yet.
void init_editor(HWND dlg) {
  if (g_caption[0]) SetWindowTextW(dlg, g_caption);
  static const struct { int id, number; } kTexts[] = {
      {IDC_LBL_RUBRIEKEN, 85}, {IDC_GRP_OMSCHRIJVING, 86}, {IDC_LBL_INHOUD, 87},
      {IDC_LBL_WAARDE, 88},    {IDC_HERSTEL, 89},          {IDC_DEFAULT, 90},
      {IDC_NIEUW, 91},         {IDC_VERWIJDER, 92},        {IDOK, 93},
      {IDCANCEL, 94}};
  for (const auto& t : kTexts) SetDlgItemTextW(dlg, t.id, msg(t.number).c_str());
  HWND lv = item(dlg, IDC_ITEMS);
  static const struct { int number, width; } kColumns[] = {{70, 160}, {71, 300}};
  for (int c = 0; c < 2; ++c) {
    std::wstring title = msg(kColumns[c].number);
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    col.cx = kColumns[c].width;
    col.pszText = title.data();
    col.iSubItem = c;
    SendMessageW(lv, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
  }
  HWND field = item(dlg, IDC_WAARDE);
  SendMessageW(field, EM_LIMITTEXT, kValueMax, 0);
  EnableWindow(field, FALSE);
  SetDlgItemTextW(dlg, IDC_OMSCHRIJVING, L"");
  if (pattern_prefixes(g_ed->edited).empty()) EnableWindow(item(dlg, IDC_NIEUW), FALSE);
  HWND lb = item(dlg, IDC_RUBRIEKEN);
  std::vector<std::wstring> sections = section_names(g_ed->work);
  for (const std::wstring& s : sections)
    SendMessageW(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
  if (sections.empty()) {
    EnableWindow(lb, FALSE);
    EnableWindow(lv, FALSE);
  } else {
    SendMessageW(lb, LB_SETCURSEL, 0, 0);
    select_section(dlg);
  }
  g_ed->modified = false;
  update_delete_button(dlg);
}

// The dialog procedure of 9002.
INT_PTR editor_proc(HWND dlg, UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_INITDIALOG:
      init_editor(dlg);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lp);
      if (!hdr || hdr->idFrom != IDC_ITEMS) return FALSE;
      if (hdr->code == NM_CLICK || hdr->code == NM_CUSTOMDRAW) {
        choose_row(dlg);
        SetWindowLongPtrW(dlg, DWLP_MSGRESULT, CDRF_DODEFAULT);
        return TRUE;
      }
      if (hdr->code == NM_SETFOCUS) EnableWindow(item(dlg, IDC_VERWIJDER), FALSE);
      return FALSE;
    }
    case WM_COMMAND: {
      int id = LOWORD(wp);
      int code = HIWORD(wp);
      switch (id) {
        case IDC_RUBRIEKEN:
          if (code == LBN_SELCHANGE) {
            select_section(dlg);
            update_delete_button(dlg);
          } else if (code == LBN_SETFOCUS) {
            update_delete_button(dlg);
          }
          return TRUE;
        case IDC_WAARDE:
          if (code == EN_SETFOCUS) EnableWindow(item(dlg, IDC_VERWIJDER), FALSE);
          else if (code == EN_KILLFOCUS && !g_ed->ending) apply_value(dlg, false);
          else if (code == EN_UPDATE) g_ed->modified = true;
          return TRUE;
        case IDC_DEFAULT:
          if (code == BN_CLICKED) {
            on_default(dlg);
            EnableWindow(item(dlg, IDC_VERWIJDER), FALSE);
          }
          return TRUE;
        case IDC_HERSTEL:
          if (code == BN_CLICKED) {
            on_restore(dlg);
            EnableWindow(item(dlg, IDC_VERWIJDER), FALSE);
          }
          return TRUE;
        case IDC_NIEUW:
          if (code == BN_CLICKED) {
            on_new(dlg);
            EnableWindow(item(dlg, IDC_VERWIJDER), FALSE);
          }
          return TRUE;
        case IDC_VERWIJDER:
          if (code == BN_CLICKED) {
            on_delete(dlg);
            EnableWindow(item(dlg, IDC_VERWIJDER), FALSE);
          }
          return TRUE;
        case IDOK: {
          // Enter in the value field applies the value; only the OK button
          // itself ends the dialog.
          HWND focus = GetFocus();
          if (focus == item(dlg, IDOK)) {
            g_ed->ending = true;
            EndDialog(dlg, IDOK);
          }
          else if (focus == item(dlg, IDC_WAARDE)) apply_value(dlg, true);
          EnableWindow(item(dlg, IDC_VERWIJDER), FALSE);
          return TRUE;
        }
        case IDCANCEL:
          g_ed->ending = true;
          EndDialog(dlg, IDCANCEL);
          return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY:
      g_ed->rowDefault.clear();
      drop_last_applied();
      return FALSE;
  }
  return FALSE;
}

// --- Dialog 9003: a new section ----------------------------------------------

// Fills the prototype list: "<Geen prototype>", then the working copy's
// sections of the chosen type (sections the user deleted are gone for him).
void fill_prototypes(HWND dlg) {
  HWND list = item(dlg, IDC_PROTOTYPE);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  if (g_ed->newType.empty()) {
    EnableWindow(list, FALSE);
    return;
  }
  EnableWindow(list, TRUE);
  SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(msg(79).c_str()));
  for (const std::wstring& s : section_names(g_ed->work)) {
    if (!starts_with_nocase(s, g_ed->newType)) continue;
    if (zvini::lookup_item(g_ed->work, s.c_str(), kDeleted)) continue;
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
  }
  SendMessageW(list, CB_SETCURSEL, 0, 0);
}

// The text of a combo box row (empty for a missing row).
std::wstring combo_text(HWND dlg, int id, int index) {
  HWND combo = item(dlg, id);
  LRESULT len = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (len < 0) return L"";
  std::wstring text(static_cast<size_t>(len) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  return text.c_str();
}

// OK of dialog 9003. Returns true when the section was made.
bool make_new_section(HWND dlg) {
  std::wstring name = g_ed->newName;
  if (!starts_with_nocase(name, g_ed->newType)) name = g_ed->newType + name;
  // A section the user deleted in this session is gone for him: its name
  // may be used again, and the new section replaces it on OK.
  if (zvini::lookup_item(g_ed->work, name.c_str(), kDeleted)) {
    zv_del_ini_rubriek(g_ed->work, name.c_str());
    g_ed->recreated.push_back(name);
  }
  if (zvini::lookup_section(g_ed->work, name.c_str())) {
    std::wstring text = msg(80);
    ArvFmtArg arg = ArvFmtArg::ofWStr(name.c_str());
    text = arv_format_checked(text.c_str(), &arg, 1);
    std::wstring caption = msg(18);
    MessageBoxW(dlg, text.c_str(), caption.c_str(), MB_OK);
    SetFocus(item(dlg, IDC_NAAM));
    return false;
  }
  // A name the store cannot carry was reported by the store; the user
  // corrects it in the field.
  if (zv_set_ini(g_ed->work, name.c_str(), kPlaceholder, ZV_T_STRING, kPlaceholder) != 0) {
    SetFocus(item(dlg, IDC_NAAM));
    return false;
  }
  // The prototype: the pattern of the chosen type, or the chosen section.
  IniSection* proto = nullptr;
  int choice = static_cast<int>(SendMessageW(item(dlg, IDC_PROTOTYPE), CB_GETCURSEL, 0, 0));
  if (choice == 0) {
    IniFileRecord* pat = zvini::find_record(zvini::g_schemas, g_ed->work);
    for (IniSection* s = pat ? pat->firstSection : nullptr; s && !proto; s = s->next)
      if (zvini::icmp(s->name, g_ed->newType.c_str()) == 0) proto = s;
  } else if (choice > 0) {
    proto = zvini::lookup_section(g_ed->work, combo_text(dlg, IDC_PROTOTYPE, choice).c_str());
  }
  IniSection* sec = zvini::lookup_section(g_ed->work, name.c_str());
  if (proto && sec && proto != sec) {
    for (IniItem* it = proto->firstItem; it; it = it->next) {
      // A copy never inherits the prototype's own deletion mark.
      if (zvini::icmp(it->name, kDeleted) == 0) continue;
      IniItem* copy = zvini::clone_item(it);
      IniItem* last = sec->firstItem;
      while (last->next) last = last->next;
      last->next = copy;
      copy->previous = last;
    }
    zvini::forget_index(sec);
    if (IniItem* placeholder = zvini::find_item(sec, kPlaceholder)) zvini::free_item(sec, placeholder);
    sec->catalogSection = proto->catalogSection;
    sec->varInstance = 1;
    zv_set_ini(g_ed->work, name.c_str(), kVarSection, ZV_T_STRING, L"1");
  }
  // The list shows the stored spelling.
  g_ed->created = sec && sec->name ? sec->name : name;
  return true;
}

// WM_INITDIALOG of 9003: texts, the types (the first chosen), the
// prototypes; OK waits for a name.
void init_new_section(HWND dlg) {
  SetWindowTextW(dlg, msg(95).c_str());
  static const struct { int id, number; } kTexts[] = {
      {IDC_LBL_NAAM, 96}, {IDC_LBL_TYPE, 97}, {IDC_LBL_PROTOTYPE, 98}, {IDOK, 93}, {IDCANCEL, 94}};
  for (const auto& t : kTexts) SetDlgItemTextW(dlg, t.id, msg(t.number).c_str());
  SendMessageW(item(dlg, IDC_NAAM), EM_LIMITTEXT, kNameMax, 0);
  g_ed->newName[0] = L'\0';
  g_ed->newType.clear();
  HWND types = item(dlg, IDC_TYPE);
  for (const std::wstring& p : pattern_prefixes(g_ed->edited))
    SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.c_str()));
  if (SendMessageW(types, CB_GETCOUNT, 0, 0) > 0) {
    SendMessageW(types, CB_SETCURSEL, 0, 0);
    g_ed->newType = combo_text(dlg, IDC_TYPE, 0);
  }
  fill_prototypes(dlg);
  EnableWindow(item(dlg, IDOK), FALSE);
}

// The dialog procedure of 9003; dialog 9002 finds the section made in
// g_ed->created.
INT_PTR new_section_proc(HWND dlg, UINT message, WPARAM wp, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      init_new_section(dlg);
      return FALSE;  // the focus is set when the window shows
    case WM_SHOWWINDOW:
      if (wp) SetFocus(item(dlg, IDC_NAAM));
      return FALSE;
    case WM_COMMAND: {
      int id = LOWORD(wp);
      int code = HIWORD(wp);
      if (id == IDC_NAAM && code == EN_CHANGE) {
        GetDlgItemTextW(dlg, IDC_NAAM, g_ed->newName, kNameMax + 1);
        EnableWindow(item(dlg, IDOK), g_ed->newName[0] != L'\0');
        return TRUE;
      }
      if (id == IDC_TYPE && code == CBN_CLOSEUP) {
        int sel = static_cast<int>(SendMessageW(item(dlg, IDC_TYPE), CB_GETCURSEL, 0, 0));
        g_ed->newType = sel >= 0 ? combo_text(dlg, IDC_TYPE, sel) : L"";
        fill_prototypes(dlg);
        return TRUE;
      }
      if (id == IDOK && code == BN_CLICKED) {
        // Enter with an empty name (OK disabled) does nothing.
        if (g_ed->newName[0] && make_new_section(dlg)) EndDialog(dlg, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

// --- The copy back on OK --------------------------------------------------------

// Copies every section of the working copy into the edited store: deleted
// sections are deleted there, the others written item by item with their
// schema fields, an item on its default losing its value.
void copy_back() {
  IniFileRecord* rec = zv_find_ini_file(g_ed->work);
  if (!rec) return;
  const wchar_t* edited = g_ed->edited;
  for (IniSection* s = rec->firstSection; s; s = s->next) {
    const wchar_t* sec = s->name;
    if (!sec || zvini::is_deleted(s)) continue;
    if (zvini::lookup_item(g_ed->work, sec, kDeleted)) {
      zv_del_ini_rubriek(edited, sec);
      continue;
    }
    for (const std::wstring& r : g_ed->recreated)
      if (zvini::icmp(r.c_str(), sec) == 0) zv_del_ini_rubriek(edited, sec);
    wchar_t** names = nullptr;
    wchar_t** values = nullptr;
    int count = 0;
    if (zv_get_ini_rubriek(g_ed->work, sec, &names, &values, &count, 0) != 0) continue;
    IniSection secInfo{};
    zv_get_ini_rubriek_info(g_ed->work, sec, &secInfo);
    for (int i = 0; i < count; ++i) {
      bool useDefault = zv_ini_use_default(g_ed->work, sec, names[i], -1) == 1;
      // An item on its default has no text worth checking: it is only made
      // when the edited store lacks it, so that it keeps its place.
      if (!useDefault || !zvini::lookup_item(edited, sec, names[i]))
        zv_set_ini(edited, sec, names[i], ZV_T_STRING, values[i]);
      IniItem info{};
      if (zv_get_ini_item_info(g_ed->work, sec, names[i], &info) == 0) {
        zv_set_ini_item_info(edited, sec, names[i], &info);
        free(info.defval);
        free(info.range);
      }
      if (useDefault) zv_del_ini(edited, sec, names[i]);
      free(names[i]);
      free(values[i]);
    }
    free(names);
    free(values);
    zv_set_ini_rubriek_info(edited, sec, &secInfo);
  }
}

// Tells the user that the settings could not be saved; the changes stay in
// the open store.
void report_not_written(const wchar_t* handle) {
  wchar_t path[ZV_INI_PATH_LEN] = L"";
  zv_get_full_ini_name(path, handle);
  std::wstring text = zv_toolkit_text(99);
  ArvFmtArg arg = ArvFmtArg::ofWStr(path);
  text = arv_format_checked(text.c_str(), &arg, 1);
  std::wstring caption = msg(18);
  MessageBoxW(adsw_acadMainWnd(), text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

int zv_edit_ini(const wchar_t* pathOrHandle, int schemaSection, int linesPerItem, int mode,
                const wchar_t* caption) {
  if (!pathOrHandle || !pathOrHandle[0]) return ZV_EDIT_INI_NOT_OPENED;
  InitCommonControls();
  EditorState state{};
  state.newName[0] = L'\0';
  // The store: a handle that is open already, else a path to open.
  bool openedHere = false;
  if (zv_ini_is_open(pathOrHandle)) {
    zvini::copy_cut(state.edited, ZV_INI_HANDLE_LEN, pathOrHandle);
  } else {
    int rc = zv_init_ini(pathOrHandle, state.edited, schemaSection, linesPerItem, mode);
    if (rc == 1) return ZV_EDIT_INI_NOT_OPENED;
    openedHere = rc == 0;
  }
  // The working copy, never written to disk.
  wchar_t workPath[ZV_INI_PATH_LEN] = L"WerkIni";
  zv_ini_handle_name(workPath, state.work);
  int copied = zv_copy_ini(state.edited, workPath, state.work, 1);
  if (copied == 0) zv_ini_set_message_mode(state.work, 1);
  if (caption && caption[0]) zvini::copy_cut(g_caption, kCaptionMax + 1, caption);
  if (copied != 0) {
    // A working copy of that name is someone else's: leave it alone.
    if (openedHere) zv_free_ini(state.edited);
    return copied == 1 ? ZV_EDIT_INI_NOT_OPENED : ZV_EDIT_INI_CANCEL;
  }
  g_ed = &state;
  INT_PTR r = DialogBoxParamW(zv_resource_instance(), MAKEINTRESOURCEW(IDD_ZVINI_EDIT),
                              adsw_acadMainWnd(), editor_proc, 0);
  int result = ZV_EDIT_INI_CANCEL;
  if (r == IDOK) {
    copy_back();
    result = ZV_EDIT_INI_OK;
    // Mode 0 frees the store only when it was written, so a failed write
    // keeps the user's changes in memory.
    if (openedHere && zv_write_ini(state.edited, 0) != 0) {
      report_not_written(state.edited);
      result = ZV_EDIT_INI_NOT_WRITTEN;
    }
  } else if (openedHere) {
    zv_free_ini(state.edited);
  }
  zv_free_ini(state.work);
  drop_last_applied();
  g_ed = nullptr;
  return result;
}
