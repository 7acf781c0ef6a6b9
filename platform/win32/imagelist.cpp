// Image lists (win32/commctrl.h): equally sized images cut from bitmaps.
// Only sizes and counts are kept (the stand-in draws no pixels); the
// handles are records in a table, so a stale handle is refused.
#include <algorithm>
#include <map>
#include <memory>

#include "win32/commctrl.h"
#include "win32/resources.h"

struct IMAGELIST {
  int cx = 0, cy = 0;  // size of one image
  int count = 0;
};

namespace {

std::map<HIMAGELIST, std::unique_ptr<IMAGELIST>>& lists() {
  static std::map<HIMAGELIST, std::unique_ptr<IMAGELIST>> m;
  return m;
}

IMAGELIST* find(HIMAGELIST h) {
  auto it = lists().find(h);
  return it == lists().end() ? nullptr : it->second.get();
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT, int, int) {
  if (cx < 1 || cy < 1) return nullptr;
  auto l = std::make_unique<IMAGELIST>();
  l->cx = cx;
  l->cy = cy;
  HIMAGELIST h = l.get();
  lists()[h] = std::move(l);
  return h;
}

int ImageList_Add(HIMAGELIST h, HBITMAP image, HBITMAP) {
  IMAGELIST* l = find(h);
  arv::ImageInfo info;
  if (!l || !arv::image_info(image, info)) return -1;
  int first = l->count;
  l->count += info.width > 0 ? std::max(1, info.width / l->cx) : 1;
  return first;
}

int ImageList_AddMasked(HIMAGELIST h, HBITMAP image, COLORREF) { return ImageList_Add(h, image, nullptr); }

int ImageList_GetImageCount(HIMAGELIST h) {
  IMAGELIST* l = find(h);
  return l ? l->count : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST h, int* cx, int* cy) {
  IMAGELIST* l = find(h);
  if (!l || !cx || !cy) return FALSE;
  *cx = l->cx;
  *cy = l->cy;
  return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST h, int index) {
  IMAGELIST* l = find(h);
  if (!l || index < -1 || index >= l->count) return FALSE;
  l->count = index == -1 ? 0 : l->count - 1;
  return TRUE;
}

BOOL ImageList_Destroy(HIMAGELIST h) { return lists().erase(h) ? TRUE : FALSE; }
