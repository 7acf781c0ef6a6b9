// qvaconvert: converts the drawing by the current conversion table (see
// tek_convert.h): linetypes loaded from ACAD.LIN, new layers made with their
// colour and linetype, new text styles made, then every entity (and, in
// drawings with pile blocks, every block definition) moved to its new layer
// and style.
//
// Names from the table go into the answers of host commands, so only names
// the symbol-name check accepts are passed; the others are reported and
// left out. A linetype that is not there after loading is not handed to
// LAYER either (the host would ask again and every later answer would land
// on the wrong question): that layer keeps CONTINUOUS and the user is told.
#include "tools/convert/tek_convert.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_path.h"
#include "zv_progress.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

bool same(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

// A host command's answers, built one by one and sent at once.
class Answers {
 public:
  explicit Answers(const wchar_t* command) { add(command); }
  ~Answers() { acutRelRb(head_); }
  void add(const wchar_t* text) { link(acutBuildList(RTSTR, text, 0)); }
  void add(int value) { link(acutBuildList(RTSHORT, value, 0)); }
  int send() { return head_ ? acedCmdS(head_) : RTERROR; }

 private:
  void link(resbuf* rb) {
    if (!rb) return;
    if (tail_) tail_->rbnext = rb; else head_ = rb;
    tail_ = rb;
  }
  resbuf* head_ = nullptr;
  resbuf* tail_ = nullptr;
};

// The value of item in section of the table, or false when it has none.
bool table_value(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                 wchar_t* out) {
  out[0] = L'\0';
  return zv_get_ini(handle, section, item, ZV_T_STRING, out, ZV_INI_VALUE_LEN) == 0;
}

// A new name from a Van- section that may be applied: present, not "." and
// a valid symbol name.
bool usable_target(const wchar_t* value) {
  return value[0] && wcscmp(value, L".") != 0 && zv_symbol_name_check(value) == 0;
}

// Replaces a text group's value.
void set_text(resbuf* rb, const wchar_t* text) {
  free(rb->resval.rstring);
  rb->resval.rstring = static_cast<wchar_t*>(malloc((wcslen(text) + 1) * sizeof(wchar_t)));
  wcscpy(rb->resval.rstring, text);
}

// Gives the list's group code (8 the layer, 7 the style) its new name from
// section when the table maps the old one to a usable name.
bool map_group(resbuf* list, int code, const wchar_t* section, const wchar_t* handle) {
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype != code || !rb->resval.rstring) continue;
    wchar_t target[ZV_INI_VALUE_LEN];
    if (!table_value(handle, section, rb->resval.rstring, target) || !usable_target(target))
      return false;
    set_text(rb, target);
    return true;
  }
  return false;
}
bool map_layer(resbuf* list, const wchar_t* handle) { return map_group(list, 8, L"Van-Lagen", handle); }
bool map_style(resbuf* list, const wchar_t* handle) { return map_group(list, 7, L"Van-Stylen", handle); }

std::wstring text_of(const resbuf* list, int code) {
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == code && rb->resval.rstring) return rb->resval.rstring;
  return L"";
}

int short_of(const resbuf* list, int code) {
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb->resval.rint;
  return 0;
}

// Reports a name from the table that is not passed on.
void refuse_name(const wchar_t* name) {
  zv_print_message(TEK_CONVERT_MSG, 13, ZV_T_STRING, name);
}

// Reports every mapping of a Van- section whose target cannot be used as a
// name (those entities keep their layer or style).
void report_bad_targets(const wchar_t* handle, const wchar_t* section) {
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  if (zv_get_ini_rubriek(handle, section, &names, &values, &count, 0) != 0) return;
  for (int i = 0; i < count; ++i)
    if (values[i][0] && wcscmp(values[i], L".") != 0 && zv_symbol_name_check(values[i]) != 0)
      refuse_name(values[i]);
  for (int i = 0; i < count; ++i) {
    free(names[i]);
    free(values[i]);
  }
  free(names);
  free(values);
}

bool table_has(const wchar_t* table, const wchar_t* name) {
  resbuf* r = acdbTblSearch(table, name, 0);
  if (!r) return false;
  acutRelRb(r);
  return true;
}

// The table to use: the command line in scripts or when the user does not
// want the dialog, else qva_convert. False when the user stops.
bool choose_table() {
  if (tek_cfg_use_dialog(L"ConverteerTekening")) return tek_convert_dialog() == TEK_CONVERT_STATUS;
  for (;;) {
    wchar_t prompt[300];
    zv_get_message(prompt, TEK_CONVERT_MSG, 31, ZV_T_STRING, tek_cfg_conversion_file());
    wchar_t typed[122] = L"";
    if (acedGetString(0, prompt, typed, 122) != RTNORM) return false;
    zv_trim(typed);
    if (!typed[0]) return true;
    wchar_t name[122];
    wcscpy(name, typed);
    if (wchar_t* dot = wcsrchr(name, L'.'); dot && wcslen(dot) <= 10 && !wcspbrk(dot, L"\\/:"))
      *dot = L'\0';
    wchar_t path[ZV_PATH_LEN];
    if (zv_find_block_file(name, L"CNV", path, 0) == 0) {
      tek_cfg_set_conversion_file(path);
      return true;
    }
    zv_print_message(TEK_CONVERT_MSG, 32, ZV_T_STRING, typed);
  }
}

struct NewLayer {
  std::wstring name, linetype;
  int colour;
};

// Loads the linetypes the new layers need and makes the layers.
void make_layers(wchar_t** names, wchar_t** values, int count) {
  std::vector<std::wstring> known;
  tek_linetypes_from_acad_lin(&known);
  std::vector<NewLayer> layers;
  for (int i = 0; i < count; ++i) {
    NewLayer l;
    l.name = names[i];
    tek_conversion_layer_value(values[i], &l.colour, &l.linetype);
    if (zv_symbol_name_check(names[i]) != 0) {
      refuse_name(names[i]);
      continue;
    }
    if (zv_symbol_name_check(l.linetype.c_str()) != 0) {
      refuse_name(l.linetype.c_str());
      l.linetype = L"CONTINUOUS";
    }
    // The host refuses other colours and would ask again.
    if (l.colour < 1 || l.colour > 255) l.colour = 7;
    layers.push_back(l);
  }

  zv_print_message(TEK_CONVERT_MSG, 7, ZV_T_NONE, nullptr);
  Answers load(L"_.LINETYPE");
  for (const NewLayer& l : layers) {
    if (l.linetype.empty() || same(l.linetype, L"CONTINUOUS")) continue;
    bool listed = false;
    for (const std::wstring& k : known) listed = listed || same(k, l.linetype);
    if (!listed) continue;
    load.add(L"_L");
    load.add(l.linetype.c_str());
    load.add(L"ACAD");
  }
  load.add(L"");
  load.send();

  zv_print_message(TEK_CONVERT_MSG, 8, ZV_T_NONE, nullptr);
  zv_spinner_init(5);
  Answers make(L"_.LAYER");
  int step = 0;
  for (NewLayer& l : layers) {
    // A new layer is CONTINUOUS already; a drawing without that linetype
    // record would refuse the name.
    const bool loaded = table_has(L"LTYPE", l.linetype.c_str());
    if (!loaded && !same(l.linetype, L"CONTINUOUS"))
      zv_print_message(TEK_CONVERT_MSG, 12, ZV_T_STRING, l.linetype.c_str());
    make.add(L"_M");
    make.add(l.name.c_str());
    make.add(L"_C");
    make.add(std::to_wstring(l.colour).c_str());
    make.add(l.name.c_str());
    if (loaded) {
      make.add(L"_L");
      make.add(l.linetype.c_str());
      make.add(l.name.c_str());
    }
    zv_spinner_step(++step);
  }
  make.add(L"");
  make.send();
  tek_spinner_clear();
}

// Makes the new text styles that the drawing lacks.
void make_styles(const wchar_t* handle) {
  zv_print_message(TEK_CONVERT_MSG, 9, ZV_T_NONE, nullptr);
  zv_spinner_init(1);
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  if (zv_get_ini_rubriek(handle, L"Naar-Stylen", &names, &values, &count, 0) == 0) {
    for (int i = 0; i < count; ++i) {
      if (zv_symbol_name_check(names[i]) != 0)
        refuse_name(names[i]);
      else if (!table_has(L"STYLE", names[i]))
        zv_textstyle_create_with_font(names[i], values[i]);
      zv_spinner_step(i + 1);
    }
    for (int i = 0; i < count; ++i) {
      free(names[i]);
      free(values[i]);
    }
    free(names);
    free(values);
  }
  tek_spinner_clear();
}

// Converts the contents of every block definition once, in table order;
// the layout blocks are the drawing's own spaces, converted already.
void convert_blocks(const wchar_t* handle) {
  int step = 0;
  for (resbuf* rec = acdbTblNext(L"BLOCK", 1); rec; rec = acdbTblNext(L"BLOCK", 0)) {
    const std::wstring name = text_of(rec, 2);
    EntityName e;
    bool any = false;
    for (resbuf* rb = rec; rb; rb = rb->rbnext)
      if (rb->restype == -2) {
        e.w[0] = rb->resval.rlname[0];
        e.w[1] = rb->resval.rlname[1];
        any = true;
      }
    acutRelRb(rec);
    if (!any || _wcsnicmp(name.c_str(), L"*MODEL_SPACE", 12) == 0 ||
        _wcsnicmp(name.c_str(), L"*PAPER_SPACE", 12) == 0)
      continue;
    for (bool more = true; more; more = acdbEntNext(e.w, e.w) == RTNORM) {
      tek_conversion_apply_entity(&e, handle);
      zv_spinner_step(++step);
    }
  }
}

}  // namespace

void tek_conversion_layer_value(const wchar_t* value, int* colour, std::wstring* linetype) {
  const wchar_t* comma = value ? wcschr(value, L',') : nullptr;
  if (!comma) {
    *colour = value && *value ? int(std::wcstol(value, nullptr, 10)) : 7;
    *linetype = L"CONTINUOUS";
    return;
  }
  auto trimmed = [](std::wstring t) {
    const size_t b = t.find_first_not_of(L" \t");
    const size_t e = t.find_last_not_of(L" \t");
    return b == std::wstring::npos ? std::wstring() : t.substr(b, e - b + 1);
  };
  const std::wstring part = trimmed(std::wstring(value, comma));
  *colour = part.empty() ? 7 : int(std::wcstol(part.c_str(), nullptr, 10));
  *linetype = trimmed(comma + 1);
}

int tek_conversion_apply_entity(EntityName* ent, const wchar_t* handle) {
  resbuf* list = acdbEntGet(ent->w);
  if (!list) return 0;
  const std::wstring type = text_of(list, 0);
  const bool layerChanged = map_layer(list, handle);

  const std::wstring newLayer = layerChanged ? text_of(list, 8) : L"";
  if (type == L"POLYLINE" || (type == L"INSERT" && short_of(list, 66) != 0)) {
    // The sub-entities follow up to the SEQEND: a polyline's take its new
    // layer, an insert's attributes are mapped by their own layers.
    ads_name sub = {ent->w[0], ent->w[1]};
    while (acdbEntNext(sub, sub) == RTNORM) {
      resbuf* s = acdbEntGet(sub);
      if (!s) break;
      const std::wstring subType = text_of(s, 0);
      bool changed = false;
      if (type == L"POLYLINE") {
        if (layerChanged) {
          for (resbuf* rb = s; rb; rb = rb->rbnext)
            if (rb->restype == 8 && rb->resval.rstring) {
              set_text(rb, newLayer.c_str());
              changed = true;
            }
        }
      } else {
        changed = map_layer(s, handle);
      }
      if (changed) acdbEntMod(s);
      acutRelRb(s);
      ent->w[0] = sub[0];
      ent->w[1] = sub[1];
      if (subType == L"SEQEND") break;
    }
  }
  bool styleChanged = false;
  if (type == L"TEXT" || type == L"ATTDEF") styleChanged = map_style(list, handle);
  if (layerChanged || styleChanged) acdbEntMod(list);
  acutRelRb(list);
  return 0;
}

int tek_linetypes_from_acad_lin(std::vector<std::wstring>* names) {
  names->clear();
  names->push_back(L"CONTINUOUS");
  wchar_t path[ZV_PATH_LEN];
  const int found = zv_find_block_file(L"ACAD.LIN", nullptr, path, 0);
  if (found != 0) return found;
  FILE* f = _wfopen(path, L"r");
  if (!f) return 1;
  char line[101];
  while (fgets(line, sizeof line, f)) {
    if (line[0] != '*') continue;
    const char* comma = strchr(line, ',');
    if (!comma || comma == line + 1) continue;
    std::wstring name;
    for (const char* c = line + 1; c < comma; ++c) name.push_back(wchar_t(static_cast<unsigned char>(*c)));
    bool listed = false;
    for (const std::wstring& n : *names) listed = listed || same(n, name);
    if (!listed) names->push_back(name);
  }
  fclose(f);
  return 0;
}

int tek_cmd_qvaconvert() {
  TekCommandScope scope;
  if (!choose_table()) {
    acedRetVoid();
    return 0;
  }
  wchar_t path[ZV_INI_PATH_LEN];
  tek_copy_cut(path, ZV_INI_PATH_LEN, tek_cfg_conversion_file());
  wchar_t handle[ZV_INI_HANDLE_LEN] = L"";
  const int opened = zv_init_ini(path, handle, 0, 1, 0);
  if (opened != 0) {
    acedRetVoid();
    return 0;
  }
  zv_save_sysvar(L"REGENMODE", 0);

  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  if (zv_get_ini_rubriek(handle, L"Naar-Lagen", &names, &values, &count, 0) == 0) {
    zv_layer_set_current(L"0", 0, nullptr, 0);
    zv_save_sysvar(L"EXPERT", 5);
    make_layers(names, values, count);
    for (int i = 0; i < count; ++i) {
      free(names[i]);
      free(values[i]);
    }
    free(names);
    free(values);
    make_styles(handle);
    zv_restore_sysvar(L"EXPERT");
    report_bad_targets(handle, L"Van-Lagen");
    report_bad_targets(handle, L"Van-Stylen");

    EntityName ss;
    int32_t selected = 0;
    if (zv_ssget(L"X", nullptr, nullptr, nullptr, &ss, &selected) == 0) {
      zv_print_message(TEK_CONVERT_MSG, 10, ZV_T_NONE, nullptr);
      zv_spinner_init(5);
      for (int32_t i = 0; i < selected; ++i) {
        EntityName e;
        if (acedSSName(ss.w, i, e.w) == RTNORM) tek_conversion_apply_entity(&e, handle);
        zv_spinner_step(i + 1);
      }
      acedSSFree(ss.w);
      tek_spinner_clear();
      zv_print_message(TEK_CONVERT_MSG, 11, ZV_T_NONE, nullptr);
      zv_spinner_init(1);
      if (table_has(L"BLOCK", L"PAAL18")) convert_blocks(handle);
      tek_spinner_clear();
      Answers regen(L"_.REGEN");
      regen.send();
    }
  }

  zv_free_ini(handle);
  zv_restore_sysvar(L"REGENMODE");
  int32_t undoctl = 0;
  if (zv_get_var(L"UNDOCTL", ZV_T_SHORT, &undoctl) == 0 && undoctl >= 3) {
    Answers off(L"_.UNDO");
    off.add(L"_C");
    off.add(L"_N");
    off.send();
    // With undo off the host asks the control question at once.
    int32_t now = 0;
    zv_get_var(L"UNDOCTL", ZV_T_SHORT, &now);
    Answers on(L"_.UNDO");
    if (now & 1) on.add(L"_C");
    on.add((undoctl & 2) ? L"_O" : L"_A");
    on.send();
  }
  acedRetVoid();
  return 0;
}
