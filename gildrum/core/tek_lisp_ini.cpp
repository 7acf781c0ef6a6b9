// The LISP interface to the INI store: nineteen functions that give the LISP
// programs of an installation the toolkit's settings files by handle (the
// same open files as the module's own, so a program can read and change the
// drafting settings and layer files too).
//
// Wrong arguments print one of the toolkit texts 100/44 (wrong type), 100/45
// (wrong number) or 100/46 (either), loaded once, followed by the function's
// syntax line, and return nil; some functions just return nil. Handles,
// names and paths are taken whole: a handle longer than the store's handles
// names no open file and answers as one that is not open.
#include <cwchar>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/lispapi.h"
#include "core/tek_lisp.h"
#include "core/tek_lisp_args.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_ini.h"
#include "zv_types.h"

namespace {

// The three error texts, read from the catalogue on first use.
const std::wstring& error_text(int number) {
  static std::wstring texts[3];
  static bool loaded = false;
  if (!loaded) {
    texts[0] = zv_toolkit_message(44, L"FOUT: Verkeerd type argument meegegeven!");
    texts[1] = zv_toolkit_message(45, L"FOUT: Incorrect aantal argumenten meegegeven!");
    texts[2] = zv_toolkit_message(46, L"FOUT: Incorrect aantal of verkeerd type argumenten meegegeven!");
    loaded = true;
  }
  return texts[number - 44];
}

enum { BAD_TYPE = 44, BAD_COUNT = 45, BAD_EITHER = 46, SYNTAX_ONLY = 0 };

// The arguments of one call, with its syntax line.
class IniArgs {
 public:
  explicit IniArgs(const wchar_t* syntax) : args_(acedGetArgs()), syntax_(syntax) {}
  ~IniArgs() { acutRelRb(args_); }
  IniArgs(const IniArgs&) = delete;
  IniArgs& operator=(const IniArgs&) = delete;

  const resbuf* at(int n) const {
    const resbuf* rb = args_;
    for (int k = 0; k < n && rb; ++k) rb = tek_lisp_next_arg(rb);
    return rb;
  }
  bool none() const { return !args_; }
  // n strings from the first on: the index of the first that is missing or
  // no string, or -1 when all are.
  int bad_string(int n) const {
    for (int k = 0; k < n; ++k) {
      const resbuf* rb = at(k);
      if (!rb || rb->restype != RTSTR || !rb->resval.rstring) return k;
    }
    return -1;
  }
  std::wstring text(int n) const {
    const resbuf* rb = at(n);
    return rb && rb->restype == RTSTR && rb->resval.rstring ? rb->resval.rstring : L"";
  }
  // Prints the error text (none for SYNTAX_ONLY) and the syntax line; nil.
  int fail(int which) const {
    if (which != SYNTAX_ONLY) acutPrintf(L"%s\n", error_text(which).c_str());
    acutPrintf(L"%s", syntax_);
    return acedRetNil();
  }

 private:
  resbuf* args_;
  const wchar_t* syntax_;
};

int ret_bool(bool ok) { return ok ? acedRetT() : acedRetNil(); }

// A name in its stored spelling through a store call that replaces it in
// place (the stored spelling has the same length); false when not found.
bool stored_spelling(std::wstring& name, int (*lookup)(const wchar_t*, const wchar_t*, wchar_t*),
                     const wchar_t* handle, const wchar_t* section) {
  std::vector<wchar_t> buf(name.begin(), name.end());
  buf.push_back(L'\0');
  if (lookup(handle, section, buf.data()) != 0) return false;
  name = buf.data();
  return true;
}
int section_lookup(const wchar_t* handle, const wchar_t*, wchar_t* section) {
  return zv_get_ini_rubriek_name(handle, section);
}

}  // namespace

std::vector<TekIniItem> tek_ini_section_items(const wchar_t* handle, const wchar_t* section) {
  std::vector<TekIniItem> out;
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  if (zv_get_ini_rubriek(handle, section, &names, &values, &count, 0) != 0) return out;
  for (int k = 0; k < count; ++k) {
    out.push_back({names[k], values[k]});
    std::free(names[k]);
    std::free(values[k]);
  }
  std::free(names);
  std::free(values);
  return out;
}

bool tek_ini_text(const wchar_t* handle, const wchar_t* section, const wchar_t* item, std::wstring& out) {
  // A value may be long: read with room to spare, and again with more when
  // it filled the buffer.
  for (size_t size = 1024;; size *= 4) {
    std::vector<wchar_t> v(size, L'\0');
    if (zv_get_ini(handle, section, item, ZV_T_STRING, v.data(), size) != 0) return false;
    if (wcslen(v.data()) + 1 < size || size > (1u << 22)) {
      out = v.data();
      return true;
    }
  }
}

// The section names of an open file in file order, without the hidden
// section of lines before the first header and without deleted sections.
std::vector<std::wstring> tek_ini_section_names(const wchar_t* handle) {
  std::vector<std::wstring> out;
  wchar_t** names = nullptr;
  int count = 0;
  if (zv_get_ini_rubrieken(handle, &names, &count, nullptr) != 0) return out;
  const size_t deleted = wcslen(ZV_INI_DELETED_PREFIX), work = wcslen(ZV_INI_WORKCOPY_PREFIX);
  for (int k = 0; k < count; ++k) {
    const wchar_t* n = names[k];
    if (wcscmp(n, ZV_INI_DUMMY_SECTION) != 0 && wcsncasecmp(n, ZV_INI_DELETED_PREFIX, deleted) != 0 &&
        wcsncasecmp(n, ZV_INI_WORKCOPY_PREFIX, work) != 0)
      out.push_back(n);
    std::free(names[k]);
  }
  std::free(names);
  return out;
}

// (t:init_ini "full_ini_name"): the handle; a list of it when that file was
// open already; nil when the store failed.
int tek_lisp_init_ini() {
  IniArgs a(L"Syntax : (t:init_ini \"full_ini_name\")\n");
  if (a.none()) return a.fail(BAD_COUNT);
  if (a.bad_string(1) >= 0) return a.fail(BAD_TYPE);
  wchar_t handle[ZV_INI_HANDLE_LEN] = L"";
  int rc = zv_init_ini(a.text(0).c_str(), handle, 0, 0, 0);
  if (rc == 0) return acedRetStr(handle);
  if (rc == -1) {
    resbuf* one = acutBuildList(RTSTR, handle, 0);
    acedRetList(one);
    acutRelRb(one);
    return RTNORM;
  }
  return a.fail(SYNTAX_ONLY);
}

// (t:get_ini "ini_handle" "rubriek" "item" [var_type]): the value as the
// type asks (0 text, 1 integer, 2 real, 3 2D point, 4 3D point; a real or
// point as fourth argument asks its own type); nil when missing.
int tek_lisp_get_ini() {
  IniArgs a(L"Syntax : (t:get_ini \"ini_handle\" \"rubriek\" \"item\" [var_type] )\n");
  if (a.none() || a.bad_string(1) == 0 || !a.at(1)) return a.fail(BAD_COUNT);
  if (a.bad_string(3) >= 0) return a.fail(BAD_EITHER);
  enum { TEXT, INT, REAL, P2, P3 } kind = TEXT;
  if (const resbuf* t = a.at(3)) {
    if (t->restype == RTSHORT || t->restype == RTLONG) {
      long code = t->restype == RTSHORT ? t->resval.rint : t->resval.rlong;
      kind = code == 0 ? TEXT : code == 2 ? REAL : code == 3 ? P2 : code == 4 ? P3 : INT;
    } else if (t->restype == RTREAL) {
      kind = REAL;
    } else if (t->restype == RTPOINT) {
      kind = P2;
    } else if (t->restype == RT3DPOINT) {
      kind = P3;
    }
  }
  std::wstring h = a.text(0), s = a.text(1), i = a.text(2);
  switch (kind) {
    case INT: {
      int32_t v = 0;
      return zv_get_ini(h.c_str(), s.c_str(), i.c_str(), ZV_T_LONG, &v) == 0 ? acedRetInt(v) : acedRetNil();
    }
    case REAL: {
      double v = 0.0;
      return zv_get_ini(h.c_str(), s.c_str(), i.c_str(), ZV_T_REAL, &v) == 0 ? acedRetReal(v) : acedRetNil();
    }
    case P2: {
      double p[2] = {0.0, 0.0};
      if (zv_get_ini(h.c_str(), s.c_str(), i.c_str(), ZV_T_POINT2, p, 0) != 0) return acedRetNil();
      resbuf* list = acutBuildList(RTREAL, p[0], RTREAL, p[1], 0);
      acedRetList(list);
      acutRelRb(list);
      return RTNORM;
    }
    case P3: {
      Point3 p{0.0, 0.0, 0.0};
      if (zv_get_ini(h.c_str(), s.c_str(), i.c_str(), ZV_T_POINT3, &p) != 0) return acedRetNil();
      ads_point q = {p.x, p.y, p.z};
      return acedRetPoint(q);
    }
    case TEXT: break;
  }
  std::wstring v;
  return tek_ini_text(h.c_str(), s.c_str(), i.c_str(), v) ? acedRetStr(v.c_str()) : acedRetNil();
}

// (t:set_ini "ini_handle" "rubriek" "item" value): T when written.
int tek_lisp_set_ini() {
  IniArgs a(L"Syntax : (t:set_ini \"ini_handle\" \"rubriek\" \"item\" \"waarde\" )\n");
  if (a.none()) return a.fail(BAD_COUNT);
  if (a.bad_string(3) >= 0 || !a.at(3)) return a.fail(BAD_EITHER);
  std::wstring h = a.text(0), s = a.text(1), i = a.text(2);
  const resbuf* v = a.at(3);
  int rc = 1;
  switch (v->restype) {
    case RTREAL: rc = zv_set_ini(h.c_str(), s.c_str(), i.c_str(), ZV_T_REAL, &v->resval.rreal); break;
    case RTSHORT: case RTLONG: {
      int32_t n = v->restype == RTSHORT ? v->resval.rint : v->resval.rlong;
      rc = zv_set_ini(h.c_str(), s.c_str(), i.c_str(), ZV_T_LONG, &n);
      break;
    }
    case RTSTR:
      rc = zv_set_ini(h.c_str(), s.c_str(), i.c_str(), ZV_T_STRING, v->resval.rstring ? v->resval.rstring : L"");
      break;
    case RTPOINT: case RT3DPOINT: {
      std::wstring t = v->restype == RTPOINT
                           ? arv_format(L"%lf,%lf", v->resval.rpoint[0], v->resval.rpoint[1])
                           : arv_format(L"%lf,%lf,%lf", v->resval.rpoint[0], v->resval.rpoint[1],
                                        v->resval.rpoint[2]);
      rc = zv_set_ini(h.c_str(), s.c_str(), i.c_str(), ZV_T_STRING, t.c_str());
      break;
    }
    default:
      zv_debug_print(L"Onbekend variabeletype %d kan niet worden opgeslagen\n", static_cast<int>(v->restype));
      return acedRetVoid();
  }
  return ret_bool(rc == 0);
}

// (t:free_ini "ini_handle"): closes the file unwritten; T.
int tek_lisp_free_ini() {
  IniArgs a(L"Syntax : (t:free_ini \"ini_handle\")\n");
  if (a.none()) return a.fail(BAD_COUNT);
  if (a.bad_string(1) >= 0) return a.fail(BAD_TYPE);
  zv_free_ini(a.text(0).c_str());
  return acedRetT();
}

// (t:write_ini "ini_handle" [mode]): writes a changed file; mode 0 keeps
// it open, anything else closes it. nil.
int tek_lisp_write_ini() {
  IniArgs a(L"Syntax : (t:write_ini \"ini_handle\" [mode])\n");
  if (a.none()) return a.fail(BAD_COUNT);
  if (a.bad_string(1) >= 0) return a.fail(BAD_TYPE);
  const resbuf* m = a.at(1);
  bool keep = m && ((m->restype == RTSHORT && m->resval.rint == 0) || (m->restype == RTLONG && m->resval.rlong == 0));
  zv_write_ini(a.text(0).c_str(), keep ? 1 : 2);
  return acedRetNil();
}

// (t:toon_ini "ini_handle"): the file on the debug log; T.
int tek_lisp_toon_ini() {
  IniArgs a(L"");
  if (a.bad_string(1) >= 0) return acedRetNil();
  zv_toon_ini(a.text(0).c_str());
  return acedRetT();
}

// (t:del_ini "ini_handle" "rubriek" "item"): deletes the item; T.
int tek_lisp_del_ini() {
  IniArgs a(L"Syntax : (t:del_ini \"ini_handle\" \"rubriek\" \"item\")\n");
  if (a.none()) return a.fail(BAD_COUNT);
  if (a.bad_string(3) >= 0) return a.fail(BAD_TYPE);
  zv_del_ini(a.text(0).c_str(), a.text(1).c_str(), a.text(2).c_str());
  return acedRetT();
}

// (t:get_ini_rubriek "ini_handle" "rubriek"): ((name . value) ...) in file
// order; nil for an empty section.
int tek_lisp_get_ini_rubriek() {
  IniArgs a(L"Syntax : (t:get_ini_rubriek \"ini_handle\" \"rubriek\")\n");
  if (a.none()) return a.fail(BAD_COUNT);
  if (a.bad_string(2) >= 0) return a.fail(BAD_EITHER);
  std::wstring h = a.text(0), s = a.text(1);
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  if (zv_get_ini_rubriek(h.c_str(), s.c_str(), &names, &values, &count, 1) != 0) {
    std::wstring stored = s;
    // A section that is there but holds no items is just empty.
    if (zv_ini_is_open(h.c_str()) && stored_spelling(stored, section_lookup, h.c_str(), nullptr))
      return acedRetNil();
    return a.fail(BAD_EITHER);
  }
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  auto add = [&](resbuf* rb) {
    if (tail) tail->rbnext = rb; else head = rb;
    tail = rb;
  };
  for (int k = 0; k < count; ++k) {
    add(acutNewRb(RTLB));
    add(acutBuildList(RTSTR, names[k], 0));
    add(acutBuildList(RTSTR, values[k], 0));
    add(acutNewRb(RTDOTE));
    std::free(names[k]);
    std::free(values[k]);
  }
  std::free(names);
  std::free(values);
  acedRetList(head);
  acutRelRb(head);
  return RTNORM;
}

// (t:get_full_ini_name "ini_handle"): the file's full name.
int tek_lisp_get_full_ini_name() {
  IniArgs a(L"Syntax : (t:get_full_ini_name \"ini_handle\")\n");
  if (a.none()) return a.fail(BAD_COUNT);
  if (a.bad_string(1) >= 0) return a.fail(BAD_TYPE);
  wchar_t path[ZV_INI_PATH_LEN] = L"";
  if (zv_get_full_ini_name(path, a.text(0).c_str()) != 0) return a.fail(SYNTAX_ONLY);
  return acedRetStr(path);
}

// (t:set_full_ini_name "ini_handle" "full_ini_name"): the handle writes to
// the other file; T, or nil when that file cannot be written.
int tek_lisp_set_full_ini_name() {
  IniArgs a(L"Syntax : (t:set_full_ini_name \"ini_handle\" \"full_ini_name\")\n");
  if (a.none()) return a.fail(BAD_COUNT);
  if (a.bad_string(2) >= 0) return a.fail(BAD_EITHER);
  return ret_bool(zv_set_ini_path(ZvIniHandle(a.text(0).c_str()), a.text(1).c_str()) == 0);
}

// (t:save_all_ini [mode]): 0 (or none, or another number) writes every open
// file and keeps it open, 1 writes and closes them, 2 closes them unwritten.
int tek_lisp_save_all_ini() {
  IniArgs a(L"");
  const resbuf* m = a.at(0);
  long mode = 0;
  if (m && m->restype == RTSHORT) mode = m->resval.rint;
  else if (m && m->restype == RTLONG) mode = m->resval.rlong;
  zv_save_all_ini(mode == 1 ? 2 : mode == 2 ? 3 : 1);
  return acedRetT();
}

// (t:get_ini_rubrieken "ini_handle"): every section name, or nil.
int tek_lisp_get_ini_rubrieken() {
  IniArgs a(L"");
  if (a.bad_string(1) >= 0) return acedRetNil();
  std::vector<std::wstring> names = tek_ini_section_names(a.text(0).c_str());
  if (names.empty()) return acedRetNil();
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const std::wstring& n : names) {
    resbuf* rb = acutBuildList(RTSTR, n.c_str(), 0);
    if (tail) tail->rbnext = rb; else head = rb;
    tail = rb;
  }
  acedRetList(head);
  acutRelRb(head);
  return RTNORM;
}

// (t:reinit_ini "ini_handle"): the file read again from disk; T or nil.
int tek_lisp_reinit_ini() {
  IniArgs a(L"");
  if (a.bad_string(1) >= 0) return acedRetNil();
  std::wstring h = a.text(0);
  if (h.size() >= ZV_INI_HANDLE_LEN || !zv_ini_is_open(h.c_str())) return acedRetNil();
  wchar_t handle[ZV_INI_HANDLE_LEN];
  wcscpy(handle, h.c_str());
  return ret_bool(zv_reinit_ini(handle) == 0);
}

// (t:del_ini_rubriek "ini_handle" "rubriek"): T, or nil when it failed.
int tek_lisp_del_ini_rubriek() {
  IniArgs a(L"");
  if (a.bad_string(2) >= 0) return acedRetNil();
  return ret_bool(zv_del_ini_rubriek(a.text(0).c_str(), a.text(1).c_str()) == 0);
}

// (t:get_ini_rubriek_name "ini_handle" "rubriek"): the stored spelling.
int tek_lisp_get_ini_rubriek_name() {
  IniArgs a(L"");
  if (a.bad_string(2) >= 0) return acedRetNil();
  std::wstring s = a.text(1);
  if (!stored_spelling(s, section_lookup, a.text(0).c_str(), nullptr)) return acedRetNil();
  return acedRetStr(s.c_str());
}

// (t:get_ini_item_name "ini_handle" "rubriek" "item"): the stored spelling.
int tek_lisp_get_ini_item_name() {
  IniArgs a(L"");
  if (a.bad_string(3) >= 0) return acedRetNil();
  std::wstring i = a.text(2), s = a.text(1);
  if (!stored_spelling(i, zv_get_ini_item_name, a.text(0).c_str(), s.c_str())) return acedRetNil();
  return acedRetStr(i.c_str());
}

// (t:copy_ini_rubriek "ini_handle" "from" "to"): T.
int tek_lisp_copy_ini_rubriek() {
  IniArgs a(L"");
  if (a.bad_string(3) >= 0) return acedRetNil();
  zv_copy_ini_rubriek(a.text(0).c_str(), a.text(1).c_str(), a.text(2).c_str());
  return acedRetT();
}

// (t:ini_is_open "ini_handle"): T when open.
int tek_lisp_ini_is_open() {
  IniArgs a(L"");
  if (a.bad_string(1) >= 0) return acedRetNil();
  return ret_bool(zv_ini_is_open(a.text(0).c_str()) != 0);
}

// (t:edit_ini "full_ini_name" ["description_ini_name"]): T after OK.
int tek_lisp_edit_ini() {
  IniArgs a(L"");
  if (a.bad_string(1) >= 0) return acedRetNil();
  const resbuf* d = a.at(1);
  if (d && d->restype != RTSTR) return acedRetNil();
  std::wstring desc = a.text(1);
  return ret_bool(tek_ini_edit(a.text(0).c_str(), desc.c_str()) == 0);
}
