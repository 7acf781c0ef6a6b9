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

// qvainstel: scale, unit, linetype scale factor and dimension-point block
// of a drawing, and whether the system and dimension variables of the
// settings are set.
qva_instel : dialog {
  label = "Tekening instellen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : row {
    : list_box { key = "scl"; label = "Schaal"; width = 14; height = 10; }
    : column {
      : list_box { key = "units"; label = "Eenheid"; width = 18; height = 4; }
      : edit_box { key = "ltscale_faktor"; label = "Lijntypeschaalfactor:"; edit_width = 8; edit_limit = 20; }
      : popup_list { key = "mtpunt_blk"; label = "Maatpunt:"; edit_width = 10; }
      : toggle { key = "sysvars"; label = "Systeemvariabelen instellen"; }
      : toggle { key = "dimvars"; label = "Maatvoeringsvariabelen instellen"; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

// qvaschaal and the scale frames: a scale from the list or typed.
qva_schaal : dialog {
  label = "Schaal";
  : text { key = "dcl_label"; label = ""; width = 40; }
  : row {
    : text { label = "Huidige werkschaal:"; }
    : text { key = "cur_schaal"; label = ""; width = 12; }
  }
  : list_box { key = "schaal_list"; label = "Schalen"; width = 20; height = 10; }
  : edit_box { key = "new_schaal"; label = "Nieuwe schaal 1:"; edit_width = 8; edit_limit = 12; }
  spacer_1;
  ok_cancel_help;
}

// qvadfstmpl and qvaplstmpl: the stamp to define or place, with its drawing.
qva_stempel_naam : dialog {
  label = "Stempel kiezen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : row {
    : list_box { key = "stempel_list"; label = "Stempels"; width = 24; height = 8; }
    : column {
      : edit_box { key = "stemp_naam"; label = "Naam:"; edit_width = 20; edit_limit = 29; }
      : text { key = "cur_block"; label = ""; width = 24; }
      : button { key = "pick_block"; label = "Tekening..."; }
      : button { key = "delete"; label = "Verwijderen"; }
      spacer_1;
    }
  }
  spacer_1;
  ok_cancel_help;
}

// qvadfstmpl: the attributes of a stamp, each fixed or asked every time.
qva_def_stempel : dialog {
  label = "Stempel definieren";
  : text { key = "dcl_label"; label = ""; width = 60; }
  : text { key = "cur_stemp"; label = ""; width = 60; }
  : row {
    : list_box { key = "item_list"; label = "Attributen"; width = 20; height = 10; }
    : column {
      : edit_box { key = "attribute"; label = "Attribuut:"; edit_width = 20; edit_limit = 30; }
      : edit_box { key = "omschrijving"; label = "Omschrijving:"; edit_width = 30; edit_limit = 79; }
      : radio_row {
        : radio_button { key = "0_type"; label = "Vast"; }
        : radio_button { key = "1_type"; label = "Steeds vragen"; }
      }
      : row {
        : button { key = "add"; label = "Toevoegen"; }
        : button { key = "delete"; label = "Verwijderen"; }
        : button { key = "lees_attrib"; label = "Uit tekening"; }
      }
    }
  }
  spacer_1;
  ok_cancel_help;
}

// qvaplstmpl: the value of one stamp attribute.
qva_get_stemp_geg : dialog {
  label = "Stempelgegevens";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : text { key = "omschrijving"; label = ""; width = 50; }
  : edit_box { key = "gegevens"; label = "Waarde:"; edit_width = 40; edit_limit = 49; }
  spacer_1;
  ok_cancel;
}
