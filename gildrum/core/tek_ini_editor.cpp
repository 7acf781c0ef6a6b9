// The DCL editor of INI files: the dialog "zv_edit_ini" of the module's DCL
// file, opened by (t:edit_ini). The user browses the sections and items of
// any file of the INI store, changes, adds and deletes items, and reads the
// description of the selected item from a second INI file with the same
// sections and items.
//
// One editor runs at a time (a modal dialog); its state is module-wide and
// emptied when it ends. The lists are filled straight from the store in file
// order, so what the dialog shows is always what the file holds. Only the
// sections a write keeps are listed: a section read empty, or whose last
// item the user deleted, is left out, as a written file holds no empty
// sections; a deleted one's name stays typed in cur_rubriek, so saving an
// item there brings it back.
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_lisp.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_drawvars.h"
#include "zv_ini.h"
#include "zv_ini_schema.h"
#include "zv_msgbox.h"
#include "zv_types.h"

namespace {

const wchar_t kDialog[] = L"zv_edit_ini";
const size_t kLineWidth = 45;  // characters of a description line

// The texts of toolkit section 100 with the editor's own defaults.
std::wstring text100(int number) {
  static const wchar_t* const kDefaults[] = {
      L"Geen omschrijving bekend!",               // 17
      L"FOUT",                                    // 18
      L"Geen rubriek opgegeven!",                 // 19
      L"Kan huidige item niet opslaan",           // 20
      L"Geen item opgegeven!",                    // 21
      L"Moet item %s werkelijk",                  // 22
      L"BEVESTIGING",                             // 23
      L"uit het INI-bestand verwijderd worden?",  // 24
      L"Er is geen item opgegeven!",              // 25
      L"Kan item niet verwijderen",               // 26
      L"Er is geen rubriek opgegeven!",           // 27
  };
  return zv_toolkit_message(number, kDefaults[number - 17]);
}

using Item = TekIniItem;

// The running editor.
struct Editor {
  wchar_t handle[ZV_INI_HANDLE_LEN] = L"";      // the edited file
  wchar_t descHandle[ZV_INI_HANDLE_LEN] = L"";  // the description file, "" none
  ads_hdlg dlg = nullptr;
  std::vector<std::wstring> sections;  // as rubriek_list shows them
  std::wstring section;                // the section inhoud_list shows ("" none)
  std::vector<Item> items;             // its items, as inhoud_list shows them
};
Editor& ed() {
  static Editor e;
  return e;
}

bool same(const std::wstring& a, const std::wstring& b) { return wcscasecmp(a.c_str(), b.c_str()) == 0; }

std::wstring line_of(const Item& it) { return it.name + L"\t= " + it.value; }

void fill_list(const wchar_t* key, const std::vector<std::wstring>& lines) {
  ads_start_list(ed().dlg, key, LIST_NEW, 0);
  for (const std::wstring& l : lines) ads_add_list(l.c_str());
  ads_end_list();
}

void select_index(const wchar_t* key, size_t index) {
  ads_set_tile(ed().dlg, key, std::to_wstring(index).c_str());
}

std::vector<Item> read_items(const std::wstring& section) {
  return tek_ini_section_items(ed().handle, section.c_str());
}

void add_description_line(const wchar_t* text, size_t length, void*) {
  ads_add_list(std::wstring(text, length).c_str());
}

// The description of the item in omschrijving (only with a description
// file).
void describe(const std::wstring& section, const std::wstring& item) {
  if (!ed().descHandle[0]) return;
  std::wstring text = text100(17);
  std::wstring found;
  if (tek_ini_text(ed().descHandle, section.c_str(), item.c_str(), found)) text = found;
  ads_start_list(ed().dlg, L"omschrijving", LIST_NEW, 0);
  tek_description_lines(text.c_str(), add_description_line, nullptr);
  ads_end_list();
}

// Shows item k of inhoud_list in cur_item and value, with its description.
void show_item(size_t k) {
  const Item& it = ed().items[k];
  ads_set_tile(ed().dlg, L"cur_item", it.name.c_str());
  ads_set_tile(ed().dlg, L"value", it.value.c_str());
  describe(ed().section, it.name);
}

// Fills the lists, selecting the section (null: the first) and the item
// (null: the first line).
void fill(const std::wstring* section, const std::wstring* item) {
  Editor& e = ed();
  // Only the sections a write keeps: one read empty would be listed and
  // then vanish from the file at OK.
  std::vector<std::wstring> names = tek_ini_section_names(e.handle);
  names.erase(std::remove_if(names.begin(), names.end(),
                             [&](const std::wstring& n) { return !zv_ini_rubriek_written(e.handle, n.c_str()); }),
              names.end());
  e.sections = names;
  e.items.clear();
  e.section.clear();
  if (names.empty()) {
    fill_list(L"rubriek_list", {});
    ads_mode_tile(e.dlg, L"cur_item", MODE_DISABLE);
    ads_mode_tile(e.dlg, L"value", MODE_DISABLE);
    fill_list(L"inhoud_list", {});
    ads_mode_tile(e.dlg, L"inhoud_list", MODE_DISABLE);
    return;
  }
  ads_mode_tile(e.dlg, L"cur_item", MODE_ENABLE);
  ads_mode_tile(e.dlg, L"value", MODE_ENABLE);
  fill_list(L"rubriek_list", names);
  size_t index = 0;
  if (section) {
    auto it = std::find_if(names.begin(), names.end(), [&](const std::wstring& n) { return same(n, *section); });
    if (it == names.end()) {
      fill_list(L"inhoud_list", {});
      ads_mode_tile(e.dlg, L"inhoud_list", MODE_DISABLE);
      return;
    }
    index = static_cast<size_t>(it - names.begin());
  }
  select_index(L"rubriek_list", index);
  ads_mode_tile(e.dlg, L"inhoud_list", MODE_ENABLE);
  e.section = names[index];
  ads_set_tile(e.dlg, L"cur_rubriek", e.section.c_str());
  e.items = read_items(e.section);
  std::vector<std::wstring> lines;
  for (const Item& it : e.items) lines.push_back(line_of(it));
  fill_list(L"inhoud_list", lines);
  if (e.items.empty()) return;
  size_t line = 0;
  if (item)
    for (size_t k = 0; k < e.items.size(); ++k)
      if (same(e.items[k].name, *item)) line = k;
  select_index(L"inhoud_list", line);
  show_item(line);
}

std::wstring tile(const wchar_t* key) {
  wchar_t buf[TILE_STR_LIMIT + 1] = L"";
  ads_get_tile(ed().dlg, key, buf, TILE_STR_LIMIT + 1);
  return buf;
}

// A refusal of save_item or del_item: the three lines, focus to key.
void refuse(int second, int third, const wchar_t* key) {
  std::wstring l1 = text100(18), l2 = text100(second), l3 = text100(third);
  zv_message_box(ZV_MB_OK, l1.c_str(), l2.c_str(), l3.c_str(), 0);
  ads_mode_tile(ed().dlg, key, MODE_SETFOCUS);
}

void on_section_list(ads_callback_packet* p) {
  long k = p->value ? wcstol(p->value, nullptr, 10) : -1;
  if (k < 0 || static_cast<size_t>(k) >= ed().sections.size()) return;
  std::wstring s = ed().sections[static_cast<size_t>(k)];
  fill(&s, nullptr);
}

void on_section_name(ads_callback_packet* p) {
  std::wstring typed = p->value ? p->value : L"";
  if (!ed().section.empty() && same(typed, ed().section)) {
    ads_set_tile(p->dialog, L"cur_rubriek", ed().section.c_str());
    return;
  }
  fill(&typed, nullptr);
}

void on_item_list(ads_callback_packet* p) {
  long k = p->value ? wcstol(p->value, nullptr, 10) : -1;
  if (k < 0 || static_cast<size_t>(k) >= ed().items.size()) return;
  show_item(static_cast<size_t>(k));
}

void on_item_name(ads_callback_packet* p) {
  std::wstring name = p->value ? p->value : L"";
  if (name.empty()) return;
  Editor& e = ed();
  bool found = false;
  for (size_t k = 0; k < e.items.size(); ++k) {
    if (!same(e.items[k].name, name)) continue;
    name = e.items[k].name;
    ads_set_tile(p->dialog, L"value", e.items[k].value.c_str());
    ads_set_tile(p->dialog, L"cur_item", name.c_str());
    select_index(L"inhoud_list", k);
    found = true;
    break;
  }
  if (!found) ads_set_tile(p->dialog, L"value", L"");
  describe(e.section, name);
  if (p->reason == CBR_SELECT) ads_mode_tile(p->dialog, L"value", MODE_SETFOCUS);
}

void on_value(ads_callback_packet* p) {
  if (p->reason == CBR_SELECT) ads_mode_tile(p->dialog, L"save_item", MODE_SETFOCUS);
}

void on_save(ads_callback_packet* p) {
  std::wstring section = tile(L"cur_rubriek"), item = tile(L"cur_item");
  if (section.empty()) return refuse(19, 20, L"cur_rubriek");
  if (item.empty()) return refuse(21, 20, L"cur_item");
  std::wstring value = tile(L"value");
  zv_set_ini(ed().handle, section.c_str(), item.c_str(), ZV_T_STRING, value.c_str());
  fill(&section, &item);
  ads_mode_tile(p->dialog, L"accept", MODE_SETFOCUS);
}

void on_delete(ads_callback_packet*) {
  std::wstring section = tile(L"cur_rubriek"), item = tile(L"cur_item");
  if (section.empty()) return refuse(27, 26, L"cur_rubriek");
  if (item.empty()) return refuse(25, 26, L"cur_item");
  std::wstring format = text100(22);
  const ArvFmtArg args[] = {ArvFmtArg::ofWStr(item.c_str())};
  std::wstring l1 = text100(23), l2 = arv_format_checked(format.c_str(), args, 1), l3 = text100(24);
  if (zv_message_box(ZV_MB_YESNO, l1.c_str(), l2.c_str(), l3.c_str(), 0) != RTNORM) return;
  zv_del_ini(ed().handle, section.c_str(), item.c_str());
  fill(&section, nullptr);
}

void on_description(ads_callback_packet* p) { ads_set_tile(p->dialog, L"omschrijving", L""); }

void on_accept(ads_callback_packet* p) {
  int x = -1, y = -1;
  ads_done_positioned_dialog(p->dialog, DLGOK, &x, &y);
  DrawingVariableStore* store = zv_var_store();
  zv_var_set_short(store, L"ZvArxEdIniDlgPosX", x, 1);
  zv_var_set_short(store, L"ZvArxEdIniDlgPosY", y, 1);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

}  // namespace

void tek_description_lines(const wchar_t* text, void (*line)(const wchar_t*, size_t, void*),
                           void* context) {
  std::wstring rest = text ? text : L"";
  for (;;) {
    size_t head = std::min(rest.size(), kLineWidth);
    size_t slash = rest.find(L'\\');
    if (slash != std::wstring::npos && slash < head) {
      line(rest.c_str(), slash, context);
      rest.erase(0, slash + 1);
      continue;
    }
    if (rest.size() <= kLineWidth) {
      line(rest.c_str(), rest.size(), context);
      return;
    }
    // The last blank among the 2nd to 45th characters; a first character
    // that is the only blank does not count, so no empty line comes first.
    size_t blank = rest.find_last_of(L' ', kLineWidth - 1);
    if (blank != std::wstring::npos && blank >= 1) {
      line(rest.c_str(), blank, context);
      rest.erase(0, blank + 1);
    } else {
      line(rest.c_str(), kLineWidth, context);
      rest.erase(0, kLineWidth);
    }
  }
}

int tek_ini_edit(const wchar_t* path, const wchar_t* descPath) {
  Editor& e = ed();
  e = Editor();
  DrawingVariableStore* store = zv_var_store();
  int32_t x = -1, y = -1;
  if (zv_var_get_short(store, L"ZvArxEdIniDlgPosX", &x) != 0) x = y = -1;
  else if (zv_var_get_short(store, L"ZvArxEdIniDlgPosY", &y) != 0) y = -1;

  int rc = zv_init_ini(path ? path : L"", e.handle, 0, 0, 0);
  if (rc >= 1) {
    e = Editor();
    return 1;
  }
  bool opened = rc == 0;
  bool descOpened = false;
  if (descPath && *descPath) {
    int d = zv_init_ini(descPath, e.descHandle, 0, 0, 0);
    if (d >= 1) e.descHandle[0] = L'\0';
    descOpened = d == 0;
  }
  int status = DLGCANCEL;
  int result = 1;
  int opening = x < 0 ? ads_new_dialog(kDialog, tek_dcl_id, NULLCB, &e.dlg)
                      : ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, x, y, &e.dlg);
  if (opening != RTNORM || !e.dlg) {
    result = -32000;
  } else {
    tek_dcl_hdlg = e.dlg;
    ads_action_tile(e.dlg, L"rubriek_list", on_section_list);
    ads_action_tile(e.dlg, L"cur_rubriek", on_section_name);
    ads_action_tile(e.dlg, L"inhoud_list", on_item_list);
    ads_action_tile(e.dlg, L"cur_item", on_item_name);
    ads_action_tile(e.dlg, L"value", on_value);
    ads_action_tile(e.dlg, L"save_item", on_save);
    ads_action_tile(e.dlg, L"del_item", on_delete);
    ads_action_tile(e.dlg, L"omschrijving", on_description);
    ads_action_tile(e.dlg, L"accept", on_accept);
    ads_action_tile(e.dlg, L"help", on_help);
    fill(nullptr, nullptr);
    ads_start_dialog(e.dlg, &status);
    result = status == DLGOK ? 0 : 1;
  }
  if (opened) {
    if (result == 0) zv_write_ini(e.handle, 2);
    else zv_free_ini(e.handle);
  }
  if (descOpened) zv_free_ini(e.descHandle);
  e = Editor();
  return result;
}
