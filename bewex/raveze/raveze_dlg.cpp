// The common opening of the RAVEZE dialogs (raveze_dlg.h).
#include "raveze/raveze_dlg.h"

#include "shell/wap_app.h"
#include "zv_catalog.h"

// Each label's message is read into the same 256-character buffer as the caption, and that buffer
// is reused for the next label.
void wap_raveze_dialog_init(CDialog& dlg, int caption, int section, const WapDlgLabel* labels,
                            size_t count) {
  // TRUE makes icon 150 of the resource module the dialog's big icon.
  dlg.SetIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(150)), TRUE);
  wchar_t text[256];
  wap_dialog_text(caption, text);
  dlg.SetWindowText(text);
  for (size_t i = 0; i < count; ++i) {
    zv_get_message(text, section, labels[i].number, ZV_T_NONE, nullptr);
    dlg.SetDlgItemText(labels[i].id, text);
  }
}
