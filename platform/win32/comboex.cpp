// The extended combo box (ComboBoxEx32, win32/commctrl.h): the CBEM_
// messages over the combo box of the dialog runtime, whose items carry the
// image, selected image, overlay and indent. Everything else (selection,
// texts, the script's picks, notifications) is the combo box's own.
#include <algorithm>
#include <cstring>

#include "controls_state.h"

namespace arv::ctlstate {

namespace {

// Copies the fields an item record names into an item.
void take(Item& it, const COMBOBOXEXITEMW& x) {
  if ((x.mask & CBEIF_TEXT) && x.pszText) it.text = x.pszText;
  if (x.mask & CBEIF_IMAGE) it.image = x.iImage;
  if (x.mask & CBEIF_SELECTEDIMAGE) it.selImage = x.iSelectedImage;
  if (x.mask & CBEIF_OVERLAY) it.overlay = x.iOverlay;
  if (x.mask & CBEIF_INDENT) it.indent = x.iIndent;
  if (x.mask & CBEIF_LPARAM) it.data = x.lParam;
}

}  // namespace

bool comboex_message(Ctl* c, HWND h, UINT msg, WPARAM, LPARAM lp, LRESULT& r) {
  int n = static_cast<int>(c->items.size());
  switch (msg) {
    case CBEM_INSERTITEMW: {
      auto* x = reinterpret_cast<const COMBOBOXEXITEMW*>(lp);
      if (!x) { r = -1; return true; }
      int at = static_cast<int>(x->iItem);
      if (at == -1) at = n;
      if (at < 0 || at > n) { r = -1; return true; }
      Item it;
      take(it, *x);
      c->items.insert(c->items.begin() + at, it);
      if (c->cur >= at) ++c->cur;
      InvalidateRect(h, nullptr, TRUE);
      r = at;
      return true;
    }
    case CBEM_SETITEMW:
    case CBEM_GETITEMW: {
      auto* x = reinterpret_cast<COMBOBOXEXITEMW*>(lp);
      // Row -1 is the item the box shows.
      int i = x ? static_cast<int>(x->iItem == -1 ? c->cur : x->iItem) : -1;
      if (i < 0 || i >= n) { r = FALSE; return true; }
      Item& it = c->items[static_cast<size_t>(i)];
      if (msg == CBEM_SETITEMW) {
        take(it, *x);
        InvalidateRect(h, nullptr, TRUE);
      } else {
        if ((x->mask & CBEIF_TEXT) && x->pszText && x->cchTextMax > 0) {
          size_t k = std::min(it.text.size(), static_cast<size_t>(x->cchTextMax) - 1);
          std::wmemcpy(x->pszText, it.text.data(), k);
          x->pszText[k] = 0;
        }
        if (x->mask & CBEIF_IMAGE) x->iImage = it.image;
        if (x->mask & CBEIF_SELECTEDIMAGE) x->iSelectedImage = it.selImage;
        if (x->mask & CBEIF_OVERLAY) x->iOverlay = it.overlay;
        if (x->mask & CBEIF_INDENT) x->iIndent = it.indent;
        if (x->mask & CBEIF_LPARAM) x->lParam = it.data;
      }
      r = TRUE;
      return true;
    }
    case CBEM_SETIMAGELIST:
      r = reinterpret_cast<LRESULT>(c->images);
      c->images = reinterpret_cast<HIMAGELIST>(lp);
      InvalidateRect(h, nullptr, TRUE);
      return true;
    case CBEM_GETIMAGELIST:
      r = reinterpret_cast<LRESULT>(c->images);
      return true;
    default:
      return false;
  }
}

}  // namespace arv::ctlstate
