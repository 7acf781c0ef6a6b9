// qvaxtrovz: the report files of the attribute extraction matching a
// pattern, totalled into one overview (drawings with their multipliers,
// items with their counts) and shown in the list output dialog.
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/tek_extract_list.h"
#include "annotation/quantities/tek_quantities.h"
#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "platform/wfmt.h"
#include "win32/files.h"
#include "zv_catalog.h"
#include "zv_hostenv.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "win32/crt.h"

namespace {

const size_t kPatternLen = 162;  // a pattern: 161 characters
const size_t kMsg = 256;
const int kTitle = 50;           // title message 3/50 of the list

std::wstring catalog(int number) {
  wchar_t text[kMsg] = L"";
  zv_read_textline(text, 32, number);
  return text;
}

// The list being built.
struct ListBuilder {
  std::vector<std::wstring> lines;
  void add(const std::wstring& line) { lines.push_back(line); }
  // Fills catalogue text 32/number with the given arguments through the checked formatter, so the
  // argument list must match that text's fields.
  void add(int number, std::initializer_list<ArvFmtArg> args) {
    add(arv_format_checked(catalog(number).c_str(), args.begin(), args.size()));
  }
  void blank(int n) {
    for (int i = 0; i < n; ++i) add(std::wstring());
  }
};

// Only whether at least one file matches the wildcard matters, so the search handle is closed
// right after the first hit.
bool matches_any(const wchar_t* pattern) {
  WIN32_FIND_DATAW data;
  HANDLE h = FindFirstFileW(pattern, &data);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  return true;
}

// Asks the pattern until one is accepted; false when the user breaks off.
bool ask_pattern(wchar_t (&pattern)[kPatternLen]) {
  std::wstring prompt = catalog(29);
  std::wstring def = catalog(30);
  // The default is catalogue text 30 up to its first blank, or the whole text when it has no
  // blank.
  def = def.substr(0, def.find(L' '));
  for (;;) {
    acutPrintf(L"\n");
    wchar_t answer[kPatternLen] = L"";
    if (acedGetString(0, prompt.c_str(), answer) != RTNORM) return false;
    // Enter takes the default without the extension and match checks that a typed answer must
    // pass.
    if (!answer[0]) {
      tek_copy_cut(pattern, kPatternLen, def.c_str());
      return true;
    }
    // A rejected answer prints its reason (115: no extension, 31: no file matches) and the loop
    // asks again.
    if (!zv_has_extension(answer, 1)) {
      zv_print_message(32, 115, ZV_T_NONE, nullptr);
      continue;
    }
    if (!matches_any(answer)) {
      zv_print_message(32, 31, ZV_T_NONE, nullptr);
      continue;
    }
    tek_copy_cut(pattern, kPatternLen, answer);
    return true;
  }
}

}  // namespace

int tek_cmd_qvaxtrovz() {
  TekCommandScope frame;
  wchar_t pattern[kPatternLen];
  if (!ask_pattern(pattern)) return 0;
  // Upper-cased before the report files are read, and the header line shows it in that form.
  for (wchar_t* c = pattern; *c; ++c) *c = wchar_t(towupper(*c));
  TekExtractDrawing* drawings = nullptr;
  TekExtractItem* items = nullptr;
  int32_t nd = 0, ni = 0;
  // On failure the user sees message box 1/47/48, and the list dialog is not shown.
  if (tek_extract_report_read(pattern, &drawings, &nd, &items, &ni) != 0) {
    zv_ads_message(ZV_MB_OK, 32, 1, ZV_T_NONE, nullptr, 47, ZV_T_NONE, nullptr, 48, ZV_T_NONE,
                   nullptr, 0);
    return 0;
  }
  // Ordered by name with wcscmp, which is case-sensitive; stable sorting keeps the read order
  // among equal names.
  std::stable_sort(drawings, drawings + nd, [](const TekExtractDrawing& a, const TekExtractDrawing& b) {
    return wcscmp(a.name, b.name) < 0;
  });
  std::stable_sort(items, items + ni, [](const TekExtractItem& a, const TekExtractItem& b) {
    return wcscmp(a.name, b.name) < 0;
  });

  ListBuilder list;
  // Layout: title lines, the pattern, the drawings' heading and one line each, then the items'
  // heading and one line each.
  list.add(32, {ArvFmtArg::ofInt(1)});
  list.add(33, {ArvFmtArg::ofWStr(tek_host_release_name), ArvFmtArg::ofWStr(zv_date_text())});
  list.blank(1);
  list.add(34, {ArvFmtArg::ofWStr(pattern)});
  list.blank(3);
  for (int n : {35, 36, 37, 38}) list.add(catalog(n));
  for (int32_t i = 0; i < nd; ++i)
    list.add(39, {ArvFmtArg::ofWStr(drawings[i].name), ArvFmtArg::ofDouble(drawings[i].multiplier)});
  list.blank(3);
  for (int n : {40, 41, 42, 38}) list.add(catalog(n));
  for (int32_t i = 0; i < ni; ++i)
    list.add(43, {ArvFmtArg::ofWStr(items[i].name), ArvFmtArg::ofDouble(items[i].value),
                  ArvFmtArg::ofDouble(items[i].count), ArvFmtArg::ofWStr(items[i].text)});
  list.blank(1);  // the last line: a form feed on a printer port
  // The list already holds formatted copies, so the read arrays can be released here.
  free(drawings);
  free(items);

  // Each line is cut to TEK_EXTRACT_LINE_LEN characters; if the allocation fails, the dialog is
  // skipped without any message.
  auto* lines = static_cast<TekExtractLine*>(calloc(list.lines.size(), sizeof(TekExtractLine)));
  if (lines) {
    for (size_t i = 0; i < list.lines.size(); ++i)
      tek_copy_cut(lines[i], TEK_EXTRACT_LINE_LEN, list.lines[i].c_str());
    tek_extract_list_dialog(lines, int32_t(list.lines.size()), kTitle);
    free(lines);
  }
  acedRetVoid();
  return 0;
}
