// qvavrvngtxt: the whole text of texts, paragraph texts, dimensions,
// attribute definitions (their prompt) and block inserts (their attributes
// and the texts of their block definition) replaced by one new text, typed
// or taken from a picked example. See tek_text_cmds.h.
#include <cwchar>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "tools/text/tek_text_cmds.h"
#include "tools/text/tek_text_common.h"
#include "zv_catalog.h"
#include "zv_entity.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

enum { kTextLen = 256 };  // the new text: 255 characters

bool is(const wchar_t* type, const wchar_t* name) { return wcscmp(type, name) == 0; }

// Puts the text into group 1 of the entity and modifies it; false when the
// entity cannot be read or has no group 1.
bool set_text(const EntityName& e, const wchar_t* text) {
  resbuf* list = zv_entget_app(e, nullptr);
  if (!list) return false;
  const bool ok = tek_text_set_group(list, 1, text);
  if (ok) acdbEntMod(list);
  acutRelRb(list);
  return ok;
}

bool next_entity(EntityName& e) {
  ads_name cur, next;
  zv_ename_to_ads(e, cur);
  if (acdbEntNext(cur, next) != RTNORM) return false;
  zv_ename_from_ads(e, next);
  return true;
}

// The text of a picked example: RTNORM with the text, RTREJ for an object
// without one (message 34/6 printed), another code when the pick ended.
int pick_example(wchar_t* text, size_t size) {
  wchar_t prompt[256];
  tek_text_prompt(5, prompt, 256);
  while (true) {
    acutPrintf(L"\n");
    EntityName e;
    Point3 at{};
    if (zv_nentselp(prompt, &e, &at, 0, nullptr, nullptr) != 0) return RTCAN;
    resbuf* list = zv_entget_app(e, nullptr);
    if (!list) return RTERROR;
    wchar_t type[32] = L"";
    zv_rb_get(list, 0, ZV_T_STRING, type, 1);
    int code = 0;
    if (is(type, L"TEXT") || is(type, L"DIMENSION") || is(type, L"ATTRIB")) code = 1;
    else if (is(type, L"ATTDEF")) code = 2;
    int rc = RTREJ;
    if (code) rc = zv_rb_get(list, code, ZV_T_STRING, text, 1, size) == 0 ? RTNORM : RTERROR;
    acutRelRb(list);
    if (rc != RTREJ) return rc;
    acutPrintf(L"\n");
    zv_print_message(34, 6, ZV_T_NONE, nullptr);
  }
}

}  // namespace

int tek_replace_text_in_insert(const EntityName& insert, const wchar_t* text) {
  resbuf* list = zv_entget_app(insert, nullptr);
  if (!list) return 1;
  wchar_t block[kTextLen] = L"";
  zv_rb_get(list, 2, ZV_T_STRING, block, 1);
  int32_t follow = 0;
  zv_rb_get(list, 66, ZV_T_SHORT, &follow, 1);  // missing: no attributes
  acutRelRb(list);
  if (follow) {
    EntityName e = insert;
    while (next_entity(e)) {
      wchar_t type[32] = L"";
      if (zv_entity_type(e, type) != 0) continue;
      if (is(type, L"SEQEND")) break;
      if (is(type, L"ATTRIB")) set_text(e, text);
    }
  }
  resbuf* rec = acdbTblSearch(L"BLOCK", block, 0);
  EntityName e;
  const bool has = rec && zv_rb_get(rec, -2, ZV_T_ENAME, &e, 1) == 0;
  if (rec) acutRelRb(rec);
  for (bool more = has; more; more = next_entity(e)) {
    wchar_t type[32] = L"";
    zv_entity_type(e, type);
    if (is(type, L"SEQEND")) break;
    if (is(type, L"TEXT")) set_text(e, text);
  }
  ads_name n;
  zv_ename_to_ads(insert, n);
  acdbEntUpd(n);
  return 0;
}

int tek_cmd_qvavrvngtxt() {
  TekCommandScope frame;
  resbuf* filter = acutBuildList(-4, L"<OR", RTDXF0, L"TEXT", RTDXF0, L"MTEXT", RTDXF0, L"DIMENSION", RTDXF0,
                                 L"ATTDEF", RTDXF0, L"INSERT", -4, L"OR>", 0);
  EntityName ss;
  int32_t count = 0;
  const int32_t got = tek_text_select(3, filter, &ss, &count);
  acutRelRb(filter);
  if (got != 0) {
    acedRetVoid();
    return 0;
  }
  wchar_t text[kTextLen] = L"";
  int rc = tek_text_ask_string(4, true, text, kTextLen);
  if (rc == RTNORM && !text[0]) rc = pick_example(text, kTextLen);
  if (rc == RTNORM) {
    // Only what was really changed is reported: a failure ends the loop.
    int32_t changed = 0;
    for (int32_t i = 0; i < count; ++i) {
      EntityName e;
      if (!tek_ss_member(ss, i, &e)) break;
      resbuf* list = zv_entget_app(e, nullptr);
      if (!list) continue;
      wchar_t type[32] = L"";
      zv_rb_get(list, 0, ZV_T_STRING, type, 1);
      bool ok = true;
      if (is(type, L"INSERT")) {
        ok = tek_replace_text_in_insert(e, text) == 0;
      } else {
        ok = tek_text_set_group(list, is(type, L"ATTDEF") ? 3 : 1, text);
        if (ok) acdbEntMod(list);
      }
      acutRelRb(list);
      if (!ok) break;
      ++changed;
    }
    if (changed == 1) zv_print_message(34, 7, ZV_T_NONE, nullptr);
    else zv_print_message(34, 8, ZV_T_LONG, &changed);
  }
  tek_ss_free(ss);
  acedRetVoid();
  return 0;
}
