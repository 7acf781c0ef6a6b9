// GILDRUM.DCL: the dialogs of the drafting module. The module loads this
// file once (the first drawing) and opens every dialog from it; the
// toolkit's own dialogs come in through the include below. Every dialog has
// the text tile "dcl_label" for its caption and the buttons of ok_cancel_help
// ("help" opens the command's help topic). Keys are what the code binds;
// the layout may change.

@include "zvtoolkit.dcl"

// qvauser: users of a network installation with their levels (0 to 5).
qva_user : dialog {
  label = "Gebruikers";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : row {
    : list_box {
      key = "user_list";
      label = "Gebruikers en niveaus";
      width = 30;
      height = 12;
      tabs = "14";
    }
    : column {
      : edit_box {
        key = "user_naam";
        label = "Naam:";
        edit_width = 12;
        edit_limit = 10;
      }
      : popup_list {
        key = "user_level";
        label = "Niveau:";
        edit_width = 4;
      }
      : button {
        key = "del_user";
        label = "Verwijderen";
      }
      spacer_1;
    }
  }
  spacer_1;
  ok_cancel_help;
}

// qvareinitcfg: which settings files are read again from disk.
qva_reinit_cfg : dialog {
  label = "Instellingen opnieuw inlezen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : boxed_column {
    label = "Opnieuw inlezen";
    : toggle { key = "1_toggle"; label = "Algemene instellingen"; value = "0"; }
    : toggle { key = "2_toggle"; label = "Instellingen van de gebruiker"; value = "0"; }
    : toggle { key = "3_toggle"; label = "Laagconfiguratie van de tekening"; value = "0"; }
  }
  spacer_1;
  ok_cancel_help;
}

// Text layers by height: the classes of [TekstLaagInstellingen] of the
// drawing's layer configuration file.
qva_text_cfg : dialog {
  label = "Tekstlagen";
  : text { key = "dcl_label"; label = ""; width = 60; }
  : text { key = "cur_file"; label = ""; width = 60; }
  : row {
    : edit_box { key = "format"; label = "Voorvoegsel laagnaam:"; edit_width = 10; edit_limit = 31; }
    : edit_box { key = "txt_interval"; label = "Klassebreedte:"; edit_width = 5; edit_limit = 5; }
  }
  : row {
    : list_box { key = "int_list"; label = "Klassen"; width = 24; height = 10; }
    : column {
      : edit_box { key = "interval"; label = "Klasse:"; edit_width = 5; edit_limit = 5; }
      : text { key = "verkl"; label = ""; width = 32; }
      : edit_box { key = "hoogte"; label = "Laagnummer:"; edit_width = 5; edit_limit = 5; }
      : button { key = "delete"; label = "Verwijderen"; }
      spacer_1;
    }
  }
  spacer_1;
  ok_cancel_help;
}

// The layer picker: a layer of the drawing, or an object to pick on screen.
qva_kies_layer : dialog {
  label = "Laag kiezen";
  : text { key = "dcl_label"; label = ""; width = 40; }
  : list_box { key = "layer_list"; label = "Lagen"; width = 40; height = 14; }
  : text { key = "cur_layer"; label = ""; width = 40; }
  : button { key = "pick_layer"; label = "Object aanwijzen <"; }
  spacer_1;
  ok_cancel_help;
}

// The hatch-pattern picker: twelve pattern slides to a page.
qva_pattern_icon : image_button {
  width = 12;
  height = 5;
  color = 0;
  aspect_ratio = 0.75;
}

qva_pick_hatch_pattern : dialog {
  label = "Arceerpatroon kiezen";
  : text { key = "dcl_label"; label = ""; width = 60; }
  : row {
    : column { : qva_pattern_icon { key = "icon_0"; } : text { key = "text_0"; label = ""; width = 12; } }
    : column { : qva_pattern_icon { key = "icon_1"; } : text { key = "text_1"; label = ""; width = 12; } }
    : column { : qva_pattern_icon { key = "icon_2"; } : text { key = "text_2"; label = ""; width = 12; } }
    : column { : qva_pattern_icon { key = "icon_3"; } : text { key = "text_3"; label = ""; width = 12; } }
  }
  : row {
    : column { : qva_pattern_icon { key = "icon_4"; } : text { key = "text_4"; label = ""; width = 12; } }
    : column { : qva_pattern_icon { key = "icon_5"; } : text { key = "text_5"; label = ""; width = 12; } }
    : column { : qva_pattern_icon { key = "icon_6"; } : text { key = "text_6"; label = ""; width = 12; } }
    : column { : qva_pattern_icon { key = "icon_7"; } : text { key = "text_7"; label = ""; width = 12; } }
  }
  : row {
    : column { : qva_pattern_icon { key = "icon_8"; } : text { key = "text_8"; label = ""; width = 12; } }
    : column { : qva_pattern_icon { key = "icon_9"; } : text { key = "text_9"; label = ""; width = 12; } }
    : column { : qva_pattern_icon { key = "icon_10"; } : text { key = "text_10"; label = ""; width = 12; } }
    : column { : qva_pattern_icon { key = "icon_11"; } : text { key = "text_11"; label = ""; width = 12; } }
  }
  : row {
    : button { key = "vorige"; label = "< Vorige"; }
    : button { key = "volgende"; label = "Volgende >"; }
    cancel_button;
    help_button;
  }
}

// --- Steel profiles ---------------------------------------------------------

// The profile picker: ten family pictures (60 x 52 pixels) and the names of
// the chosen family.
zv_prof_familie : image_button {
  width = 10;
  height = 4;
  color = -15;
}

zv_kies_profiel : dialog {
  label = "Profiel kiezen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : row {
    : column {
      : row {
        : zv_prof_familie { key = "0_hea_image"; }
        : zv_prof_familie { key = "1_heb_image"; }
        : zv_prof_familie { key = "2_hem_image"; }
        : zv_prof_familie { key = "3_ipe_image"; }
        : zv_prof_familie { key = "4_inp_image"; }
      }
      : row {
        : zv_prof_familie { key = "5_unp_image"; }
        : zv_prof_familie { key = "6_koker_image"; }
        : zv_prof_familie { key = "7_buis_image"; }
        : zv_prof_familie { key = "8_hoek_image"; }
        : zv_prof_familie { key = "9_t_image"; }
      }
    }
    : list_box { key = "prof_list"; label = "Profielen"; width = 20; height = 12; }
  }
  ok_cancel_help;
}

// qvaproftek: one profile in section or in view; a click in the preview
// (240 x 234 pixels) sets the insertion point.
zv_prof_teken : dialog {
  label = "Profiel tekenen";
  : text { key = "dcl_label"; label = ""; width = 70; }
  : row {
    : column {
      : boxed_radio_row {
        label = "Tekenen";
        : radio_button { key = "teken_doorsnede"; label = "Doorsnede"; }
        : radio_button { key = "teken_vooraanzicht"; label = "Vooraanzicht"; }
        : radio_button { key = "teken_bovenaanzicht"; label = "Bovenaanzicht"; }
      }
      : row {
        : edit_box { key = "prof_naam"; label = "Profiel:"; edit_width = 16; edit_limit = 16; }
        : button { key = "sel_prof"; label = "Kiezen..."; }
      }
      : row {
        : edit_box { key = "cur_rotatie"; label = "Rotatie:"; edit_width = 5; edit_limit = 3; }
        : slider { key = "prof_rotatie"; min_value = 0; max_value = 360; width = 20; }
      }
      : boxed_column {
        key = "laag_edit";
        label = "Lagen";
        : row {
          : button { key = "sel_omtrek"; label = "Omtrek..."; }
          : text { key = "cur_omtrek"; label = ""; width = 30; }
        }
        : row {
          key = "stippel_laag";
          : button { key = "sel_stippel"; label = "Stippellijnen..."; }
          : text { key = "cur_stippel"; label = ""; width = 30; }
        }
        : row {
          key = "hatch_laag";
          : button { key = "sel_hatch"; label = "Arcering..."; }
          : text { key = "cur_hatch"; label = ""; width = 30; }
        }
      }
      : boxed_column {
        label = "Opties";
        : toggle { key = "arcering"; label = "Arceren"; }
        : toggle { key = "spiegel"; label = "Spiegelen"; }
        : toggle { key = "show_lijf"; label = "Lijflijnen tekenen"; }
        : toggle { key = "show_flens"; label = "Flenslijnen tekenen"; }
        : toggle { key = "show_leglijn"; label = "Legginglijn tekenen"; }
        : toggle { key = "plaats_tekst"; label = "Profielnaam plaatsen"; }
      }
      : boxed_column {
        label = "Lengte";
        : edit_box { key = "start_minmaat"; label = "Minimale afstand begin:"; edit_width = 8; }
        : edit_box { key = "eind_minmaat"; label = "Minimale afstand eind:"; edit_width = 8; }
        : edit_box { key = "staaf_lengte"; label = "Vaste lengte:"; edit_width = 8; }
      }
    }
    : column {
      : image { key = "profiel_image"; width = 40; height = 18; color = -15; }
      : text { key = "image_key"; label = ""; width = 40; }
    }
  }
  ok_cancel_help;
}
