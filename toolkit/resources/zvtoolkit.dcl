// zvtoolkit.dcl: the toolkit's own DCL dialogs, a dialog file that stands
// alone. A module either loads it with ads_load_dialog ("zvtoolkit.dcl" in
// its application folder) or includes it in its own dialog file with
//     @include "zvtoolkit.dcl"
// and loads that; the identifier it gets is the dialog-file identifier the
// toolkit's DCL dialogs open from. The keys below are what the toolkit's
// code binds; the layout may change.

// Choosing one name of a drawing table (layers, blocks, ...).
zv_table_select : dialog {
  label = "Selecteer";
  : text { key = "kop_tekst"; label = ""; width = 40; }
  : list_box {
    key = "list_type";
    width = 40;
    height = 12;
    allow_accept = true;
  }
  spacer_1;
  ok_cancel;
}

// The percentage bar of a long operation: opened, advanced and closed by the
// code itself; it is never started as a modal dialog.
zv_percentage_balk : dialog {
  label = "Voortgang";
  : text { key = "header"; label = ""; width = 40; }
  : text { key = "info_txt"; label = ""; width = 40; }
  : image {
    key = "percentage_bar";
    width = 33.34;
    height = 1.31;
    fixed_width = true;
    fixed_height = true;
    color = -15;
  }
}
