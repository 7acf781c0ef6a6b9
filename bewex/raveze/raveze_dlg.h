// What every RAVEZE dialog does when it opens: the module's icon, the
// caption (message 3/n with the host release text) and the texts of its
// labels and buttons (messages of section 10). Called first thing in
// OnInitDialog, after CDialog::OnInitDialog.
#pragma once
#include <cstddef>

#include "mfc/afxwin.h"

// A control and the number of its text (section 10 unless the call names
// another).
struct WapDlgLabel {
  int id;
  int number;
};

// Sets icon 150, the caption from message 3/caption and each label's text
// from the section. Controls the template lacks are skipped.
void wap_raveze_dialog_init(CDialog& dlg, int caption, int section, const WapDlgLabel* labels,
                            size_t count);
template <size_t N>
inline void wap_raveze_dialog_init(CDialog& dlg, int caption, const WapDlgLabel (&labels)[N],
                                   int section = 10) {
  wap_raveze_dialog_init(dlg, caption, section, labels, N);
}
