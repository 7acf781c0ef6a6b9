// Command-line point input: zv_getpoint with its reference-point option,
// zv_getcorner, the point series of zv_getpoints with its rubber-band
// lines, and the pause prompt zv_wait_key. The snap functions are in
// zv_input_snap.cpp. See zv_input.h for the contracts.
#include "zv_input.h"

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_savevars.h"
#include "zv_values.h"

namespace {

// The toolkit texts of the point input.
enum {
  kTextRsnapList = 37,  // "(RSNAP) " at the start of every keyword list
  kTextRsnap = 38,      // "(RSNAP)" as compared
  kTextRefPoint = 39,   // "Geef referentiepunt : "
  kTextNoKeyword = 40,  // "Point or option keyword required"
  kTextFirst = 41,      // "Geef eerste punt : "
  kTextNext = 42,       // "<Geef punt nr. %d>/Undo : "
  kTextUndo = 43,       // "Undo"
  kTextWaitKey = 47,    // "Press any key to continue..."
};

// Copies a keyword into an output buffer of ZV_KEYWORD_LEN characters.
void copy_keyword(wchar_t* out, const wchar_t* word) {
  if (!out) return;
  wcsncpy(out, word, ZV_KEYWORD_LEN - 1);
  out[ZV_KEYWORD_LEN - 1] = L'\0';
}

// True when the entry chooses the reference option: it matches text 38 in
// all but the text's last character (the closing bracket), case-blind.
bool is_rsnap(const wchar_t* entry) {
  std::wstring rsnap = zv_toolkit_text(kTextRsnap);
  if (rsnap.empty() || !*entry) return false;
  size_t n = rsnap.size() - 1;
  return wcslen(entry) >= n && _wcsnicmp(entry, rsnap.c_str(), n) == 0 &&
         wcslen(entry) <= rsnap.size();
}

// The point loop shared by zv_getpoint and zv_getcorner.
int ask_point(bool corner, const Point3* base, const wchar_t* prompt, Point3* result, int flags,
              const wchar_t* keywords, wchar_t* kwout) {
  std::wstring list = zv_toolkit_text(kTextRsnapList);
  if (keywords) {
    list += keywords;
    list += L' ';
  }
  Point3 scratch{};
  if (!result) result = &scratch;
  Point3 reference{};
  bool pending = false;  // a reference point waits to be the next base
  for (;;) {
    if (acedInitGet(flags, list.c_str()) != RTNORM) return RTERROR;  // the host refused the list
    int rc;
    if (corner) {
      rc = acedGetCorner(base ? base->ads() : nullptr, prompt, result->ads());
    } else if (pending) {
      // From the reference point the user shows a distance and direction;
      // running snaps would pull the point away from what was meant.
      zv_osmode_save_off();
      rc = acedGetPoint(reference.ads(), prompt, result->ads());
      zv_osmode_restore();
      pending = false;
    } else {
      rc = acedGetPoint(base ? base->ads() : nullptr, prompt, result->ads());
    }
    if (rc != RTKWORD) return rc;

    wchar_t entry[ZV_KEYWORD_LEN] = L"";
    if (acedGetInput(entry, ZV_KEYWORD_LEN) != RTNORM) return RTERROR;
    if (is_rsnap(entry)) {
      acutPrintf(L"\n");
      // A copy: the toolkit texts' buffer may be refilled while the host waits.
      const std::wstring ask = zv_toolkit_text(kTextRefPoint);
      int r = acedGetPoint(nullptr, ask.c_str(), reference.ads());
      if (r == RTNORM) {
        pending = !corner;
        continue;
      }
      if (r == RTNONE) continue;
      return RTERROR;
    }
    if (corner && (_wcsicmp(entry, L"(C:DS)") == 0 || _wcsicmp(entry, L"DS") == 0)) {
      return zv_osnap_track(result) == 0 ? RTNORM : 1;
    }
    if (!*entry) return RTNONE;
    std::wstring padded = L" " + list;
    if (padded.find(L" " + std::wstring(entry) + L" ") != std::wstring::npos) {
      copy_keyword(kwout, entry);
      return RTKWORD;
    }
    acutPrintf(L"\n%s\n", zv_toolkit_text(kTextNoKeyword));
  }
}

// The prompt for point number n of the series from a caller's format or
// text 42, formatted with the checked formatter (a format from data may
// hold anything).
std::wstring next_prompt(const wchar_t* format, int32_t n) {
  ArvFmtArg arg = ArvFmtArg::ofInt(n);
  return arv_format_checked(format, &arg, 1);
}

// Makes the rubber-band line from a to b (UCS) and gives its name.
bool make_line(const Point3& a, const Point3& b, ads_name made) {
  Point3 wa = a, wb = b;
  zv_trans_point(wa, 0, 1);
  zv_trans_point(wb, 0, 1);
  wchar_t layer[ZV_NAME_LEN] = L"0";
  zv_get_var(L"CLAYER", ZV_T_STRING, layer);
  int32_t cvport = 2;
  zv_get_var(L"CVPORT", ZV_T_SHORT, &cvport);
  resbuf* list = acutBuildList(RTDXF0, L"LINE", 8, layer, 10, wa.ads(), 11, wb.ads(), 0);
  if (!list) return false;
  if (cvport == 1) {
    resbuf* last = list;
    while (last->rbnext) last = last->rbnext;
    last->rbnext = acutBuildList(67, 1, 0);
  }
  int rc = acdbEntMake(list);
  acutRelRb(list);
  return rc == RTNORM && acdbEntLast(made) == RTNORM;
}

}  // namespace

int zv_getpoint(const Point3* base, const wchar_t* prompt, Point3* result, int flags,
                const wchar_t* keywords, wchar_t* kwout) {
  return ask_point(false, base, prompt, result, flags, keywords, kwout);
}

int zv_getcorner(const Point3* base, const wchar_t* prompt, Point3* result, int flags,
                 const wchar_t* keywords, wchar_t* kwout) {
  flags = flags <= 0 ? 128 : (flags | 128);
  return ask_point(true, base, prompt, result, flags, keywords, kwout);
}

ZvPointsEnd zv_getpoints(Point3** points, int32_t* count, int flags, wchar_t* keywords,
                         const wchar_t (*prompts)[ZV_PROMPT_LEN]) {
  Point3* pts = nullptr;
  int32_t n = 0;
  const std::wstring undo = zv_toolkit_text(kTextUndo);
  std::wstring undo_list = undo;
  if (keywords && *keywords) undo_list += L" " + std::wstring(keywords);
  // The caller's keyword list, kept apart from the buffer that a chosen
  // keyword is written back into.
  const std::wstring caller_list = keywords ? keywords : L"";
  const bool own_prompts = prompts && prompts[1][0];
  // The lines this call drew, one per segment; only these are erased, so
  // entities made meanwhile (by a transparent command) stay.
  std::vector<EntityName> lines;

  auto finish = [&](ZvPointsEnd end) {
    const int result = static_cast<int>(end);
    for (const EntityName& e : lines) {
      if (zv_ename_is_none(e)) continue;
      ads_name name;
      zv_ename_to_ads(e, name);
      acdbEntDel(name);
    }
    if (result != 0 && result != -1) {
      free(pts);
      pts = nullptr;
      n = 0;
    }
    if (points) *points = pts;
    else free(pts);
    if (count) *count = n;
    return end;
  };

  for (;;) {
    Point3 p{};
    wchar_t chosen[ZV_KEYWORD_LEN] = L"";
    int rc;
    if (n == 0) {
      acutPrintf(L"\n");
      const wchar_t* first = prompts ? prompts[0] : zv_toolkit_text(kTextFirst);
      std::wstring prompt = first;
      rc = zv_getpoint(nullptr, prompt.c_str(), &p, flags, keywords ? caller_list.c_str() : nullptr, chosen);
    } else {
      std::wstring prompt = next_prompt(own_prompts ? prompts[1] : zv_toolkit_text(kTextNext), n + 1);
      acutPrintf(L"\n");
      rc = own_prompts ? zv_getpoint(&pts[n - 1], prompt.c_str(), &p, flags, undo_list.c_str(), chosen)
                       : zv_getpoint(&pts[n - 1], prompt.c_str(), &p, 0, undo.c_str(), chosen);
    }

    if (rc == RTNORM) {
      Point3* grown = static_cast<Point3*>(realloc(pts, sizeof(Point3) * (n + 1)));
      if (!grown) return finish(ZvPointsEnd::Cancel);
      pts = grown;
      pts[n++] = p;
      if (n >= 2) {
        ads_name made;
        EntityName e;
        if (make_line(pts[n - 2], pts[n - 1], made)) {
          zv_ename_from_ads(e, made);
          lines.push_back(e);
        } else {
          zv_ename_set_none(e);
          lines.push_back(e);  // keeps one entry per segment for Undo
        }
      }
      continue;
    }
    if (rc == RTKWORD) {
      wchar_t entry[ZV_KEYWORD_LEN] = L"";
      acedGetInput(entry, ZV_KEYWORD_LEN);
      if (_wcsicmp(entry, undo.c_str()) == 0) {
        if (n == 0) continue;
        if (n >= 2 && !lines.empty()) {
          ads_name name;
          zv_ename_to_ads(lines.back(), name);
          if (!zv_ename_is_none(lines.back())) acdbEntDel(name);
          lines.pop_back();
        }
        --n;
        if (n == 0) {
          free(pts);
          pts = nullptr;
        } else if (Point3* shrunk = static_cast<Point3*>(realloc(pts, sizeof(Point3) * n))) {
          pts = shrunk;
        }
        continue;
      }
      copy_keyword(keywords, entry);
      return finish(ZvPointsEnd::Keyword);
    }
    if (rc == RTNONE) return finish(n >= 2 ? ZvPointsEnd::Done : ZvPointsEnd::TooFew);
    return finish(ZvPointsEnd::Cancel);
  }
}

int zv_wait_key(void) {
  acutPrintf(L"\n");
  // Room for whatever the user types: the answer is not used, but a short
  // buffer would make the host refuse a long one.
  std::vector<wchar_t> answer(2049, L'\0');
  const std::wstring prompt = zv_toolkit_text(kTextWaitKey);  // a copy, kept while the host waits
  int rc = acedGetString(0, prompt.c_str(), answer.data(), answer.size());
  return rc == RTINPUTTRUNCATED ? RTNORM : rc;
}
