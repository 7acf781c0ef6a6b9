// Fuzz harness of the record readers that take an entity's XData as a
// list: the pile record (QVA_PAAL) and the pile types of a pile frame. The
// input is a list of items, each a type byte and its value: too short, too
// long, items of the wrong type, any count, NaN or negative sizes. Reading
// never faults; a record read and updated with the dialog's settings reads
// back with those settings; the pile types build a list that reads back as
// the same types.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/adsdef.h"
#include "zv_types.h"
#include "foundations/tek_piles.h"
#include "../xdata_items.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* p = data;
  const uint8_t* end = data + size;
  resbuf* head = acutBuildList(-3, 1001, TEK_PILE_APP, 0);
  resbuf* last = head;
  while (last->rbnext) last = last->rbnext;
  fuzzx::append_items(last, p, end, "QVA_PAAL");

  PileXData pile;
  if (tek_pile_xdata_read(head, &pile) == 0) {
    wchar_t shape[TEK_PILE_TEXT_LEN];
    tek_pile_shape_text(&pile, shape, TEK_PILE_TEXT_LEN);
    PileInsertSettings s;
    tek_pile_settings_defaults(&s);
    double xs = 0, ys = 0;
    tek_pile_scales(s, 1.0, &xs, &ys);
    if (tek_pile_xdata_update(head, s) != 0) std::abort();
    PileXData again;
    if (tek_pile_xdata_read(head, &again) != 0 || std::wcscmp(again.level, s.level) != 0) std::abort();
  }

  PileTypeRecord* records = nullptr;
  int32_t count = 0;
  // The frame's list is the items after the application name.
  tek_read_pile_types(head->rbnext, &records, &count);
  if (count > 0) {
    resbuf* chain = acutBuildList(1001, TEK_PILE_FRAME_APP, 0);
    tek_build_pile_type_xdata(records, count, &chain);
    PileTypeRecord* back = nullptr;
    int32_t backCount = 0;
    if (tek_read_pile_types(chain, &back, &backCount) != 0 || backCount != count) std::abort();
    for (int32_t i = 0; i < count; ++i)
      if (std::wcscmp(back[i].type, records[i].type) != 0) std::abort();
    std::free(back);
    acutRelRb(chain);
  }
  std::free(records);
  acutRelRb(head);
  return 0;
}
