// The ads_* dialog calls of the stand-in host: loaded dialog files, open
// dialogs and their tiles, lists and images.
//
// Dialog handles are serial numbers handed out as pointers, so a handle of a
// closed dialog never names a later one (the toolkit keys its list records by
// handle). Every call checks its handle against the open dialogs and fails
// with RTERROR on a stale one instead of touching freed memory.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "arx/acedads.h"
#include "dcl_internal.h"
#include "platform/codec.h"
#include "platform/hostapi.h"
#include "platform/paths.h"
#include "platform/session.h"


namespace arv::dcl {
namespace {

// Where a centred dialog stands: the middle of a 1280 by 1024 screen for a
// dialog of 300 by 200 pixels.
constexpr int kCentreX = 490, kCentreY = 412;

struct Runtime {
  std::map<int, std::shared_ptr<DclFile>> files;  // loaded files by id
  int next_file = 1;
  std::vector<std::unique_ptr<Dialog>> dialogs;   // open dialogs, oldest first
  uintptr_t next_dialog = 1;
  std::wstring last_error;
  int running = 0;                                // dialogs inside ads_start_dialog

  // The list between ads_start_list and ads_end_list.
  bool list_open = false;
  uintptr_t list_dialog = 0;
  Tile* list_tile = nullptr;
  size_t list_index = 0;

  // The image between ads_start_image and ads_end_image.
  bool image_open = false;
  uintptr_t image_dialog = 0;
  Tile* image_tile = nullptr;
};

Runtime& rt() {
  static Runtime r;
  return r;
}

ads_hdlg handle_of(const Dialog& d) { return reinterpret_cast<ads_hdlg>(d.id); }

// --- files -----------------------------------------------------------------

bool native_exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A host file name to a native path through the platform's path mapper; a
// relative name is taken in dir (a native folder; the current folder when
// empty).
std::string to_native(const std::wstring& name, const std::string& dir) {
  bool relative = !name.empty() && name[0] != L'\\' && name[0] != L'/' &&
                  !(name.size() >= 2 && name[1] == L':');
  if (relative && !dir.empty()) return windows_to_native(native_to_windows(dir) + L"\\" + name);
  return windows_to_native(name);
}

// The folder part of a native path; "" for a bare name.
std::string dir_of(const std::string& native) {
  size_t s = native.rfind('/');
  return s == std::string::npos ? std::string() : native.substr(0, s);
}

// Reads a whole file as text; false when it cannot be opened.
bool read_text(const std::string& native, std::wstring& text) {
  std::ifstream in(native, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string bytes = ss.str();
  // Dialog files are ANSI (Windows-1252) unless they carry a byte order mark.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) text = utf8_decode(bytes.substr(3));
  else if (bytes.rfind("\xFF\xFE", 0) == 0) text = utf16le_decode(bytes.substr(2));
  else text = cp1252_decode(bytes);
  return true;
}

// Finds a dialog file: beside the including file first, then through the
// host's support-file search, then as named from the current folder.
bool find_file(const std::wstring& name, const std::string& dir, std::string& native) {
  if (!dir.empty()) {
    native = to_native(name, dir);
    if (native_exists(native)) return true;
  }
  {
    ACHAR found[1024] = {0};
    if (acedFindFile(name.c_str(), found, 1024) == RTNORM) {
      native = to_native(found, "");
      if (native_exists(native)) return true;
    }
  }
  native = to_native(name, "");
  return native_exists(native);
}

// The files of one load: those being read (innermost last), so that a file
// including itself is an error, not an endless loop; and those read already,
// so that a file included from several places is read and checked once.
struct Loading {
  std::vector<std::string> chain;
  std::map<std::string, std::shared_ptr<DclFile>> done;
};

// Parses text into a file record with its includes loaded (see below).
bool load_parsed(const std::wstring& text, const std::wstring& display, const std::string& dir,
                 Loading& loading, std::shared_ptr<DclFile>& out,
                 std::wstring& error);

// Finds, reads and parses a dialog file and what it includes. where prefixes
// messages about the file itself (the including file and line). False with
// the message in error.
bool load_file(const std::wstring& name, const std::string& from_dir, Loading& loading,
               std::shared_ptr<DclFile>& out, std::wstring& error, const std::wstring& where) {
  std::string native;
  if (!find_file(name, from_dir, native)) {
    error = where + L"cannot find the dialog file \"" + name + L"\"";
    return false;
  }
  if (std::find(loading.chain.begin(), loading.chain.end(), native) != loading.chain.end()) {
    error = where + L"\"" + name + L"\" includes itself";
    return false;
  }
  if (auto it = loading.done.find(native); it != loading.done.end()) {
    out = it->second;
    return true;
  }
  std::wstring text;
  if (!read_text(native, text)) {
    error = where + L"cannot read the dialog file \"" + name + L"\"";
    return false;
  }
  loading.chain.push_back(native);
  bool ok = load_parsed(text, name, dir_of(native), loading, out, error);
  loading.chain.pop_back();
  if (ok) loading.done[native] = out;
  return ok;
}

// Parses text named display (includes are looked up in dir first) into a
// file record; false with "FILE, line N: ..." in error.
bool load_parsed(const std::wstring& text, const std::wstring& display, const std::string& dir,
                 Loading& loading, std::shared_ptr<DclFile>& out,
                 std::wstring& error) {
  ParsedText parsed;
  if (!parse_text(text, display, parsed, error)) return false;
  auto f = std::make_shared<DclFile>();
  f->name = display;
  f->dir = dir;
  for (const auto& [inc, line] : parsed.includes) {
    std::shared_ptr<DclFile> sub;
    std::wstring where = display + L", line " + std::to_wstring(line) + L": ";
    if (!load_file(inc, dir, loading, sub, error, where)) return false;
    if (std::find(f->includes.begin(), f->includes.end(), sub) == f->includes.end())
      f->includes.push_back(sub);
  }
  for (Node& n : parsed.defs) {
    std::wstring name = n.name;
    f->defs[name] = Definition{std::move(n), f.get()};
  }
  // Every definition is checked now so that a missing prototype is reported
  // when the file loads, not when a user opens the dialog.
  if (!check_definitions(*f, error)) return false;
  out = f;
  return true;
}

// Keeps a loaded file under a new id; RTNORM.
int register_file(std::shared_ptr<DclFile> f, int* dcl_id) {
  Runtime& r = rt();
  int id = r.next_file++;
  r.files[id] = std::move(f);
  r.last_error.clear();
  if (dcl_id) *dcl_id = id;
  return RTNORM;
}

// Reports a failed load on the transcript and keeps the message; RTERROR.
int load_failed(const std::wstring& error, int* dcl_id) {
  rt().last_error = error;
  transcript_line(L"*** DCL error: " + error + L"\n");
  if (dcl_id) *dcl_id = -1;
  return RTERROR;
}

// --- dialogs and tiles -------------------------------------------------------

// Lists t and everything below it in tree order.
void index_tiles(Tile& t, std::vector<Tile*>& out) {
  out.push_back(&t);
  for (auto& c : t.children) index_tiles(*c, out);
}

// Frees an open dialog; nothing happens for an id that is not open.
void erase_dialog(uintptr_t id) {
  auto& v = rt().dialogs;
  v.erase(std::remove_if(v.begin(), v.end(), [id](const auto& d) { return d->id == id; }), v.end());
}

// The tile of an open dialog by key; null for a stale handle or unknown key.
// dlg (when given) gets the dialog.
Tile* tile_of(ads_hdlg h, const ACHAR* key, Dialog** dlg = nullptr) {
  Dialog* d = find_dialog(h);
  if (!d || !key) return nullptr;
  if (dlg) *dlg = d;
  return d->find(key);
}

// The tile when it belongs to an open dialog; null otherwise.
Tile* live_tile(ads_htile tile) {
  for (const auto& d : rt().dialogs)
    for (Tile* t : d->tiles)
      if (t == tile) return t;
  return nullptr;
}

// Copies s into buf, at most maxlen-1 characters and terminated; nothing
// for a null buffer or maxlen below 1. RTNORM.
int copy_out(const std::wstring& s, ACHAR* buf, int maxlen) {
  if (!buf || maxlen < 1) return RTNORM;
  size_t n = std::min(s.size(), static_cast<size_t>(maxlen - 1));
  std::wmemcpy(buf, s.data(), n);
  buf[n] = 0;
  return RTNORM;
}

// ads_new_dialog and ads_new_positioned_dialog (x or y negative: centred).
int open_dialog(const ACHAR* name, int dcl_id, CLIENTFUNC cb, int x, int y, ads_hdlg* hdlg) {
  if (hdlg) *hdlg = nullptr;
  Runtime& r = rt();
  auto f = r.files.find(dcl_id);
  if (!name || f == r.files.end()) return RTERROR;
  std::unique_ptr<Tile> root;
  std::wstring error;
  if (!build_tile_tree(*f->second, name, root, error) || root->type != L"dialog") return RTERROR;
  auto d = std::make_unique<Dialog>();
  d->id = r.next_dialog++;
  d->name = name;
  d->root = std::move(root);
  index_tiles(*d->root, d->tiles);
  d->def_callback = cb;
  d->x = x < 0 || y < 0 ? kCentreX : x;
  d->y = x < 0 || y < 0 ? kCentreY : y;
  d->focus = d->root->attr(L"initial_focus");
  if (hdlg) *hdlg = handle_of(*d);
  r.dialogs.push_back(std::move(d));
  return RTNORM;
}

}  // namespace

Tile* Dialog::find(const std::wstring& key) const {
  if (key.empty()) return nullptr;
  for (Tile* t : tiles)
    if (t->key == key) return t;
  return nullptr;
}

bool Dialog::effectively_enabled(const Tile& t) const {
  for (const Tile* p = &t; p; p = p->parent)
    if (!p->enabled) return false;
  return true;
}

Dialog* find_dialog(ads_hdlg h) {
  uintptr_t id = reinterpret_cast<uintptr_t>(h);
  for (const auto& d : rt().dialogs)
    if (d->id == id) return d.get();
  return nullptr;
}

bool fire(Dialog& d, Tile& t, int reason, long x, long y) {
  CLIENTFUNC f = t.action ? t.action : d.def_callback;
  if (!f) return false;
  // The action gets its own copy of the value; the tile may change meanwhile.
  std::vector<ACHAR> value(t.value.begin(), t.value.end());
  value.push_back(0);
  ads_callback_packet p{handle_of(d), &t, value.data(), t.client, reason, x, y};
  f(&p);
  return true;
}

void finish(Dialog& d, int status) {
  d.done = true;
  d.status = status;
  if (d.started) return;  // its loop closes it when the action returns
  // A dialog that was only shown (a progress bar) closes now; the transcript
  // shows it as it last stood.
  write_listing(d, L"shown while the command worked");
  transcript_line(L"[Dialog \"" + d.root->attr(L"label") + L"\" closed: " +
                   std::to_wstring(status) + L"]\n");
  erase_dialog(d.id);
}

}  // namespace arv::dcl

using namespace arv::dcl;

int ads_load_dialog(const ACHAR* dclfile, int* dcl_id) {
  if (dcl_id) *dcl_id = -1;
  if (!dclfile || !*dclfile) return load_failed(L"no dialog file named", dcl_id);
  std::wstring name = dclfile;
  size_t sep = name.find_last_of(L"\\/:");
  size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos || (sep != std::wstring::npos && dot < sep)) name += L".dcl";
  Loading loading;
  std::shared_ptr<DclFile> f;
  std::wstring error;
  if (!load_file(name, "", loading, f, error, L"")) return load_failed(error, dcl_id);
  return register_file(std::move(f), dcl_id);
}

int ads_unload_dialog(int dcl_id) { return rt().files.erase(dcl_id) ? RTNORM : RTERROR; }

int ads_new_dialog(const ACHAR* dlgname, int dcl_id, CLIENTFUNC def_callback, ads_hdlg* hdlg) {
  return open_dialog(dlgname, dcl_id, def_callback, -1, -1, hdlg);
}

int ads_new_positioned_dialog(const ACHAR* dlgname, int dcl_id, CLIENTFUNC def_callback, int x,
                              int y, ads_hdlg* hdlg) {
  return open_dialog(dlgname, dcl_id, def_callback, x, y, hdlg);
}

int ads_start_dialog(ads_hdlg hdlg, int* status) {
  Dialog* d = find_dialog(hdlg);
  if (!d || d->started) return RTERROR;
  Runtime& r = rt();
  d->started = true;
  ++r.running;
  arv::host_dialog_begin();  // CMDACTIVE gains 8 while the dialog runs
  write_listing(*d, nullptr);
  run_script_loop(*d);
  arv::host_dialog_end();
  --r.running;
  // The loop ends only when the dialog is done, so the dialog still exists.
  if (status) *status = d->status;
  transcript_line(L"[Dialog \"" + d->root->attr(L"label") + L"\" closed: " +
                   std::to_wstring(d->status) + L"]\n");
  erase_dialog(d->id);
  return RTNORM;
}

int ads_done_dialog(ads_hdlg hdlg, int status) {
  Dialog* d = find_dialog(hdlg);
  if (!d) return RTERROR;
  finish(*d, status);
  return RTNORM;
}

int ads_done_positioned_dialog(ads_hdlg hdlg, int status, int* x_result, int* y_result) {
  Dialog* d = find_dialog(hdlg);
  if (!d) return RTERROR;
  if (x_result) *x_result = d->x;
  if (y_result) *y_result = d->y;
  finish(*d, status);
  return RTNORM;
}

int ads_term_dialog() {
  std::vector<uintptr_t> ids;
  for (const auto& d : rt().dialogs) ids.push_back(d->id);
  for (uintptr_t id : ids)
    if (Dialog* d = find_dialog(reinterpret_cast<ads_hdlg>(id))) finish(*d, DLGALLDONE);
  return RTNORM;
}

int ads_action_tile(ads_hdlg hdlg, const ACHAR* key, CLIENTFUNC tilefunc) {
  Tile* t = tile_of(hdlg, key);
  if (!t) return RTERROR;
  t->action = tilefunc;
  return RTNORM;
}

int ads_client_data_tile(ads_hdlg hdlg, const ACHAR* key, void* clientdata) {
  Tile* t = tile_of(hdlg, key);
  if (!t) return RTERROR;
  t->client = clientdata;
  return RTNORM;
}

int ads_set_tile(ads_hdlg hdlg, const ACHAR* key, const ACHAR* value) {
  Tile* t = tile_of(hdlg, key);
  if (!t || !value) return RTERROR;
  set_value(*t, value);
  return RTNORM;
}

int ads_get_tile(ads_hdlg hdlg, const ACHAR* key, ACHAR* value, int maxlen) {
  Tile* t = tile_of(hdlg, key);
  if (!t) return RTERROR;
  return copy_out(t->value, value, maxlen);
}

int ads_get_attr(ads_hdlg hdlg, const ACHAR* key, const ACHAR* attr, ACHAR* value, int len) {
  Tile* t = tile_of(hdlg, key);
  if (!t || !attr || !t->attrs.count(attr)) return RTERROR;
  return copy_out(t->attr(attr), value, len);
}

int ads_get_attr_string(ads_htile tile, const ACHAR* attr, ACHAR* value, int len) {
  Tile* t = live_tile(tile);
  if (!t || !attr || !t->attrs.count(attr)) return RTERROR;
  return copy_out(t->attr(attr), value, len);
}

int ads_mode_tile(ads_hdlg hdlg, const ACHAR* key, short mode) {
  Dialog* d = nullptr;
  Tile* t = tile_of(hdlg, key, &d);
  if (!t) return RTERROR;
  switch (mode) {
    case MODE_ENABLE: t->enabled = true; break;
    case MODE_DISABLE: t->enabled = false; break;
    case MODE_SETFOCUS:
    case MODE_SETSEL: d->focus = t->key; break;
    case MODE_FLIP: t->highlighted = !t->highlighted; break;
    default: return RTERROR;
  }
  return RTNORM;
}

int ads_start_list(ads_hdlg hdlg, const ACHAR* key, short operation, short index) {
  Runtime& r = rt();
  r.list_open = false;
  Dialog* d = nullptr;
  Tile* t = tile_of(hdlg, key, &d);
  if (!t || !is_list(*t)) return RTERROR;
  switch (operation) {
    case LIST_NEW:
      t->list.clear();
      t->value.clear();
      r.list_index = 0;
      break;
    case LIST_APPEND: r.list_index = t->list.size(); break;
    case LIST_CHANGE:
      if (index < 0 || static_cast<size_t>(index) > t->list.size()) return RTERROR;
      r.list_index = static_cast<size_t>(index);
      break;
    default: return RTERROR;
  }
  r.list_open = true;
  r.list_dialog = d->id;
  r.list_tile = t;
  return RTNORM;
}

int ads_add_list(const ACHAR* item) {
  Runtime& r = rt();
  if (!r.list_open || !item || !find_dialog(reinterpret_cast<ads_hdlg>(r.list_dialog))) return RTERROR;
  Tile* t = r.list_tile;
  if (r.list_index < t->list.size()) t->list[r.list_index] = item;
  else t->list.push_back(item);
  ++r.list_index;
  return RTNORM;
}

int ads_end_list() {
  Runtime& r = rt();
  if (!r.list_open) return RTERROR;
  r.list_open = false;
  if (!find_dialog(reinterpret_cast<ads_hdlg>(r.list_dialog))) return RTERROR;
  set_value(*r.list_tile, r.list_tile->value);
  return RTNORM;
}

int ads_dimensions_tile(ads_hdlg hdlg, const ACHAR* key, short* cx, short* cy) {
  Tile* t = tile_of(hdlg, key);
  if (!t) return RTERROR;
  int w = 0, h = 0;
  tile_pixels(*t, w, h);
  if (cx) *cx = static_cast<short>(w);
  if (cy) *cy = static_cast<short>(h);
  return RTNORM;
}

namespace {

// The image tile between ads_start_image and ads_end_image; null when none
// is open or its dialog has closed meanwhile.
Tile* open_image() {
  Runtime& r = rt();
  if (!r.image_open || !find_dialog(reinterpret_cast<ads_hdlg>(r.image_dialog))) return nullptr;
  return r.image_tile;
}

}  // namespace

int ads_start_image(ads_hdlg hdlg, const ACHAR* key) {
  Runtime& r = rt();
  r.image_open = false;
  Dialog* d = nullptr;
  Tile* t = tile_of(hdlg, key, &d);
  if (!t || !is_image(*t)) return RTERROR;
  r.image_open = true;
  r.image_dialog = d->id;
  r.image_tile = t;
  return RTNORM;
}

int ads_vector_image(short x1, short y1, short x2, short y2, short color) {
  Tile* t = open_image();
  if (!t) return RTERROR;
  t->image.push_back({arv::DclImageCall::Vector, x1, y1, x2, y2, color, {}});
  return RTNORM;
}

int ads_fill_image(short x1, short y1, short width, short height, short color) {
  Tile* t = open_image();
  if (!t) return RTERROR;
  t->image.push_back({arv::DclImageCall::Fill, x1, y1, width, height, color, {}});
  return RTNORM;
}

int ads_slide_image(short x1, short y1, short width, short height, const ACHAR* slnam) {
  Tile* t = open_image();
  if (!t || !slnam) return RTERROR;
  t->image.push_back({arv::DclImageCall::Slide, x1, y1, width, height, 0, slnam});
  return RTNORM;
}

int ads_end_image() {
  Runtime& r = rt();
  bool was = open_image() != nullptr;
  r.image_open = false;
  return was ? RTNORM : RTERROR;
}

namespace arv {

bool dcl_dialog_active() { return rt().running > 0; }

const std::wstring& dcl_last_error() { return rt().last_error; }

int dcl_load_text(const std::wstring& text, const std::wstring& name, int* dcl_id) {
  if (dcl_id) *dcl_id = -1;
  Loading loading;
  std::shared_ptr<DclFile> f;
  std::wstring error;
  if (!load_parsed(text, name, "", loading, f, error)) return load_failed(error, dcl_id);
  return register_file(std::move(f), dcl_id);
}

std::vector<std::wstring> dcl_list_items(ads_hdlg hdlg, const std::wstring& key) {
  Tile* t = tile_of(hdlg, key.c_str());
  return t ? t->list : std::vector<std::wstring>();
}

std::vector<DclImageCall> dcl_image_calls(ads_hdlg hdlg, const std::wstring& key) {
  Tile* t = tile_of(hdlg, key.c_str());
  return t ? t->image : std::vector<DclImageCall>();
}

void dcl_clear_image_calls(ads_hdlg hdlg, const std::wstring& key) {
  if (Tile* t = tile_of(hdlg, key.c_str())) t->image.clear();
}

bool dcl_tile_enabled(ads_hdlg hdlg, const std::wstring& key) {
  Dialog* d = nullptr;
  Tile* t = tile_of(hdlg, key.c_str(), &d);
  return t && d->effectively_enabled(*t);
}

bool dcl_tile_highlighted(ads_hdlg hdlg, const std::wstring& key) {
  Tile* t = tile_of(hdlg, key.c_str());
  return t && t->highlighted;
}

std::wstring dcl_focus(ads_hdlg hdlg) {
  Dialog* d = find_dialog(hdlg);
  return d ? d->focus : std::wstring();
}

ads_hdlg dcl_top_dialog() {
  auto& v = rt().dialogs;
  return v.empty() ? nullptr : handle_of(*v.back());
}

std::vector<ads_hdlg> dcl_open_dialogs() {
  std::vector<ads_hdlg> out;
  for (const auto& d : rt().dialogs) out.push_back(handle_of(*d));
  return out;
}

void dcl_reset() {
  Runtime& r = rt();
  r.files.clear();
  r.last_error.clear();
  r.list_open = false;
  r.image_open = false;
  if (r.running > 0) {
    // Running dialogs are in use by their loops: they end as ads_term_dialog
    // ends them, and free themselves.
    ads_term_dialog();
    return;
  }
  r.dialogs.clear();
}

}  // namespace arv
