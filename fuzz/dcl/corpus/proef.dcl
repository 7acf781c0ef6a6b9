// Proefdialogen voor de DCL-runtime: lijsten, plaatjes, keuzeknoppen,
// een invoerveld en een geneste dialoog.
@include "proef_basis.dcl"

/* De hoofddialoog. Alle soorten tegels komen erin voor. */
proef_main : dialog {
  label = "Proef";
  initial_focus = "naam";
  : kop_tekst { key = "dcl_label"; }
  : row {
    : list_box { key = "namen"; multiple_select = true; list = "A\nB\nC\nD\nE\nF"; value = "1"; }
    : popup_list { key = "niveau"; list = "0\n1\n2"; value = "2"; }
  }
  : edit_box { key = "naam"; label = "Naam:"; edit_limit = 4; value = "PIET"; }
  : text { key = "uitleg"; label = "Hoogstens vier tekens"; }
  : radio_row {
    key = "soort";
    : radio_button { key = "0_soort"; label = "Lijn"; }
    : radio_button { key = "1_soort"; label = "Boog"; value = "1"; }
  }
  : boxed_column {
    key = "extra";
    label = "Extra";
    : toggle { key = "vlag"; label = "Vlag"; }
    : slider { key = "draai"; min_value = 0; max_value = 360; value = 90; }
  }
  : image_button { key = "plaatje"; width = 20; height = 4; color = -15; }
  : row {
    : proef_knop { key = "genest"; label = "Genest..."; }
    : proef_knop { key = "kies"; label = "Kies <"; }
  }
  ok_cancel_help_errtile;
}

proef_nested : dialog {
  label = "Genest";
  : edit_box { key = "waarde"; edit_limit = 10; allow_accept = true; }
  ok_cancel;
}

proef_balk : dialog {
  label = "Bezig";
  : text { key = "header"; }
  : text { key = "info_txt"; }
  : image { key = "percentage_bar"; width = 33.34; height = 1.31; color = 5; }
}
