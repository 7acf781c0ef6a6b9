// qvabloktel: the block references of the drawing counted per block name.
// The user chooses the names (every block, a wildcard pattern, or the
// blocks of selected references); the counts always cover the whole
// drawing, model space and every layout. The list goes to the list output
// dialog, or without dialogs to the text screen with an optional print to
// LPT1.
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "core/tek_extract_list.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "platform/wfmt.h"
#include "tools/blocks/tek_block_cmds.h"
#include "tools/blocks/tek_block_refs.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_hostenv.h"
#include "zv_progress.h"
#include "zv_select.h"
#include "zv_string.h"
#include "win32/crt.h"

namespace {

// The three choices of names.
enum Choice { kAll = 220, kPattern = 221, kSelected = 222 };

const wchar_t kDialog[] = L"qva_blok_tel";
const size_t kPatternLen = 121;  // a pattern: 120 characters
const size_t kMsg = 256;
const int kTitle = 66;           // title message 3/66 of the list

// What the user chose.
struct Options {
  int choice = kSelected;
  wchar_t pattern[kPatternLen] = L"";
};

int g_x = -1;  // where qva_blok_tel was last closed
int g_y = -1;

std::wstring catalog(int number) {
  wchar_t text[kMsg] = L"";
  zv_read_textline(text, 32, number);
  return text;
}

std::wstring upper(std::wstring s) {
  for (wchar_t& c : s) c = wchar_t(towupper(c));
  return s;
}

// --- the choice dialog ------------------------------------------------------------

void on_radio(ads_callback_packet* p) {
  wchar_t key[32] = L"";
  ads_get_attr_string(p->tile, L"key", key, 32);
  if (wcstol(key, nullptr, 10) == kPattern) {
    ads_mode_tile(p->dialog, L"blok_names", MODE_ENABLE);
    ads_mode_tile(p->dialog, L"blok_names", MODE_SETFOCUS);
  } else {
    ads_mode_tile(p->dialog, L"blok_names", MODE_DISABLE);
  }
}


void on_accept(ads_callback_packet* p) {
  Options* o = static_cast<Options*>(p->client_data);
  if (tek_tile_on(p->dialog, L"220_opt")) {
    o->choice = kAll;
  } else if (tek_tile_on(p->dialog, L"221_opt")) {
    o->choice = kPattern;
    ads_get_tile(p->dialog, L"blok_names", o->pattern, int(kPatternLen));
  } else {
    o->choice = kSelected;
  }
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_x, &g_y);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

// 0 OK, 1 otherwise, -32000 when the dialog cannot be opened.
int choice_dialog(Options& o) {
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_x, g_y, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 67, tek_host_release_name);
  wchar_t key[16];
  swprintf_s(key, L"%d_opt", o.choice);
  ads_set_tile(dlg, key, L"1");
  ads_set_tile(dlg, L"blok_names", o.pattern);
  ads_mode_tile(dlg, L"blok_names", o.choice == kPattern ? MODE_ENABLE : MODE_DISABLE);
  for (const wchar_t* k : {L"220_opt", L"221_opt", L"222_opt"}) ads_action_tile(dlg, k, on_radio);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_client_data_tile(dlg, L"accept", &o);
  ads_action_tile(dlg, L"help", on_help);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  return status == DLGOK ? 0 : 1;
}

// --- the choice on the command line -------------------------------------------------

bool ask_choice(Options& o) {
  acutPrintf(L"\n");
  std::wstring keywords = catalog(86);
  acedInitGet(0, keywords.c_str());
  wchar_t answer[81] = L"";
  int rc = acedGetKword(catalog(85).c_str(), answer);
  if (rc == RTNONE) tek_copy_cut(answer, 81, catalog(88).c_str());
  else if (rc != RTNORM) return false;
  std::wstring letters = catalog(87);
  size_t at = 0;
  while (at < letters.size() && letters[at] != L' ' && towupper(letters[at]) != towupper(answer[0])) ++at;
  if (at >= 3 || at >= letters.size() || letters[at] == L' ') return false;
  o.choice = kAll + int(at);
  if (o.choice != kPattern) return true;
  acutPrintf(L"\n");
  return acedGetString(0, catalog(89).c_str(), o.pattern) == RTNORM && o.pattern[0];
}

// --- the names ----------------------------------------------------------------------

// The named blocks of the drawing (anonymous and layout blocks left out),
// in table order.
std::vector<std::wstring> table_blocks() {
  std::vector<std::wstring> out;
  wchar_t (*names)[256] = nullptr;
  int n = 0;
  if (zv_table_names(L"BLOCK", &names, &n) != 0) return out;
  for (int i = 0; i < n; ++i)
    if (names[i][0] != L'*') out.emplace_back(names[i]);
  free(names);
  return out;
}

// The block names of selected references that match one of the patterns
// (none: every name), each once, in selection order; false when the user
// breaks off.
bool selected_blocks(std::vector<std::wstring>& out) {
  acutPrintf(L"\n");
  zv_print_message(32, 90, ZV_T_NONE, nullptr);
  EntityName ss{};
  int32_t count = 0;
  int32_t rc = zv_ssget_inserts(nullptr, nullptr, nullptr, nullptr, &ss, &count);
  if (rc != 0) return false;
  acutPrintf(L"\n");
  wchar_t answer[kPatternLen] = L"";
  if (acedGetString(0, catalog(51).c_str(), answer) != RTNORM) {
    acedSSFree(ss.w);
    return false;
  }
  std::wstring a = upper(answer);
  std::wstring all = upper(catalog(52));
  std::vector<std::wstring> patterns;
  if (all.compare(0, a.size(), a) != 0) {
    wchar_t** parts = nullptr;
    int32_t n = 0;
    zv_split_list(&parts, &n, a.c_str(), L",");
    for (int32_t i = 0; i < n; ++i) patterns.emplace_back(parts[i]);
    zv_strings_free(parts, n);
  }
  for (int32_t i = 0; i < count; ++i) {
    ads_name e;
    if (acedSSName(ss.w, i, e) != RTNORM) continue;
    resbuf* data = acdbEntGet(e);
    for (resbuf* r = data; r; r = r->rbnext) {
      if (r->restype != 2 || !r->resval.rstring) continue;
      std::wstring name = r->resval.rstring;
      bool match = patterns.empty();
      for (const std::wstring& p : patterns) match = match || acutWcMatch(name.c_str(), p.c_str()) == RTNORM;
      if (match && name[0] != L'*' && std::find(out.begin(), out.end(), name) == out.end())
        out.push_back(name);
      break;
    }
    acutRelRb(data);
  }
  acedSSFree(ss.w);
  return true;
}

// The name with the wildcard characters escaped, so that a selection
// filter matches it literally.
std::wstring literal(const std::wstring& name) {
  std::wstring out;
  for (wchar_t c : name) {
    if (wcschr(L"#@.*?~[]`,-", c)) out += L'`';
    out += c;
  }
  return out;
}

// The number of references of the block in the whole drawing.
int32_t references(const std::wstring& name) {
  std::wstring pattern = literal(name);
  int32_t n = 0;
  zv_ssget_inserts(L"X", pattern.c_str(), nullptr, nullptr, nullptr, &n);
  return n;
}

// The list: heading, one line per name with its count, closing lines.
std::vector<std::wstring> build_list(const std::vector<std::wstring>& names) {
  std::vector<std::wstring> lines;
  auto fmt = [](int number, std::initializer_list<ArvFmtArg> args) {
    return arv_format_checked(catalog(number).c_str(), args.begin(), args.size());
  };
  lines.push_back(fmt(91, {ArvFmtArg::ofWStr(tek_host_release_name)}));
  std::wstring date = zv_date_text();
  std::wstring time = zv_time_text();
  lines.push_back(fmt(92, {ArvFmtArg::ofWStr(date.c_str()), ArvFmtArg::ofWStr(time.c_str())}));
  lines.emplace_back();
  lines.push_back(catalog(93));
  lines.push_back(catalog(94));
  wchar_t header[kMsg], info[kMsg];
  zv_get_message(header, 32, 97, ZV_T_STRING, tek_host_release_name);
  int32_t n = int32_t(names.size());
  zv_get_message(info, 32, 98, ZV_T_LONG, &n);
  zv_progress_open(n, header, info);
  for (size_t i = 0; i < names.size(); ++i) {
    int32_t count = references(names[i]);
    std::wstring line = fmt(95, {ArvFmtArg::ofInt(int32_t(i + 1)), ArvFmtArg::ofInt(count),
                                 ArvFmtArg::ofWStr(names[i].c_str())});
    if (count == 0) {
      if (line.size() < 9) line.resize(9, L' ');
      line.replace(5, 4, L" -*-");
    }
    lines.push_back(line);
    zv_progress_step(double(i + 1));
  }
  zv_progress_close();
  lines.push_back(catalog(94));
  lines.push_back(catalog(96));
  lines.emplace_back();
  return lines;
}

// The list on the text screen, and printed to LPT1 when the user says so.
void list_on_screen(TekExtractLine* lines, int32_t n) {
  acedTextPage();
  for (int32_t i = 0; i < n; ++i) acutPrintf(L"%s\n", lines[i]);
  std::wstring keywords = catalog(99);
  acedInitGet(0, keywords.c_str());
  wchar_t answer[81] = L"";
  if (acedGetKword(catalog(100).c_str(), answer) != RTNORM) return;
  if (!keywords.empty() && towupper(answer[0]) == towupper(keywords[0]))
    tek_extract_list_write(lines, n, L"LPT1");
}

}  // namespace

int tek_cmd_qvabloktel() {
  TekCommandScope frame;
  Options o;
  if (tek_cfg_use_dialog(L"BlokTel")) {
    if (choice_dialog(o) != 0) return 0;
  } else if (!ask_choice(o)) {
    return 0;
  }
  std::vector<std::wstring> names;
  if (o.choice == kSelected) {
    if (!selected_blocks(names)) return 0;
  } else {
    names = table_blocks();
    if (o.choice == kPattern) {
      std::wstring pattern = upper(o.pattern);
      std::vector<std::wstring> kept;
      for (const std::wstring& n : names)
        if (acutWcMatch(upper(n).c_str(), pattern.c_str()) == RTNORM) kept.push_back(n);
      names.swap(kept);
    }
  }
  if (names.empty()) return 0;
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    return wcscmp(a.c_str(), b.c_str()) < 0;
  });
  std::vector<std::wstring> list = build_list(names);
  auto* lines = static_cast<TekExtractLine*>(calloc(list.size(), sizeof(TekExtractLine)));
  if (!lines) return 0;
  for (size_t i = 0; i < list.size(); ++i) tek_copy_cut(lines[i], TEK_EXTRACT_LINE_LEN, list[i].c_str());
  if (tek_cfg_use_dialog(L"BlokTel"))
    tek_extract_list_dialog(lines, int32_t(list.size()), kTitle);
  else
    list_on_screen(lines, int32_t(list.size()));
  free(lines);
  acedRetVoid();
  return 0;
}
