// qvamarkeer: adds a picked entity (Enter: the newest of the drawing) at
// the end of the LISP list #MARK, which LISP programs take as a marked
// series. A #MARK that holds something else than a list starts a new one.
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "tools/edit/tek_edit.h"
#include "tools/lines/tek_line_tools.h"
#include "zv_catalog.h"
#include "zv_select.h"

namespace {

constexpr int kMsg = 18;

// The number of elements of the list at its top level.
int32_t elements(const resbuf* list) {
  int32_t n = 0, depth = 0;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == RTLB) {
      if (depth++ == 1) ++n;
    } else if (rb->restype == RTLE || rb->restype == RTDOTE) {
      --depth;
    } else if (depth == 1) {
      ++n;
    }
  }
  return n;
}

}  // namespace

int tek_cmd_qvamarkeer() {
  TekCommandScope scope;
  EntityName ent;
  const int32_t picked = zv_entsel(tek_text(kMsg, 11).c_str(), &ent, nullptr, nullptr);
  if (picked == 0 || picked == 1) {
    ads_name e = {0, 0};
    bool have = true;
    if (picked == 0) zv_ename_to_ads(ent, e);
    else have = acdbEntLast(e) == RTNORM;
    resbuf* list = nullptr;
    if (!have) {
      // Nothing in the drawing: a list holding only nil.
      list = acutBuildList(RTLB, RTNIL, RTLE, 0);
    } else {
      resbuf* old = nullptr;
      if (acedGetSym(L"#MARK", &old) == RTNORM && old && old->restype == RTLB) {
        // Insert before the closing bracket of the list.
        resbuf* last = old;
        while (last->rbnext && last->rbnext->rbnext) last = last->rbnext;
        resbuf* item = acutBuildList(RTENAME, e, 0);
        item->rbnext = last->rbnext;
        last->rbnext = item;
        list = old;
      } else {
        if (old) acutRelRb(old);
        list = acutBuildList(RTLB, RTENAME, e, RTLE, 0);
      }
    }
    acedPutSym(L"#MARK", list);
    int32_t n = elements(list);
    acutRelRb(list);
    zv_print_message(kMsg, 125, ZV_T_LONG, &n);
  }
  acedRetVoid();
  return 0;
}
