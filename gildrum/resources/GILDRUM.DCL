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

// t:edit_ini: any INI file by section and item, with the description of the
// selected item from a description file (lines of 45 characters).
zv_edit_ini : dialog {
  label = "INI-bestand bewerken";
  : text { key = "dcl_label"; label = ""; width = 70; }
  : row {
    : column {
      : list_box { key = "rubriek_list"; label = "Rubrieken"; width = 26; height = 12; }
      : edit_box { key = "cur_rubriek"; label = "Rubriek:"; edit_width = 20; edit_limit = 50; }
    }
    : column {
      : list_box { key = "inhoud_list"; label = "Items"; width = 44; height = 12; tabs = "20"; }
      : edit_box { key = "cur_item"; label = "Item:"; edit_width = 30; edit_limit = 80; }
      : edit_box { key = "value"; label = "Waarde:"; edit_width = 30; edit_limit = 250; }
      : row {
        : button { key = "save_item"; label = "Item opslaan"; }
        : button { key = "del_item"; label = "Item verwijderen"; }
      }
    }
  }
  : list_box { key = "omschrijving"; label = "Omschrijving"; width = 50; height = 5; }
  spacer_1;
  ok_cancel_help;
}

// qvaconfig: the settings of the module through the settings editor.
qva_edit_cfg : dialog {
  label = "Instellingen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : boxed_column {
    label = "Instellingen bewerken";
    : button { key = "algemeen"; label = "Algemene instellingen..."; }
    : button { key = "user"; label = "Mijn instellingen..."; }
    : button { key = "save"; label = "Instellingen opslaan"; }
  }
  spacer_1;
  ok_cancel_help;
}

// qvaconfig for users of level 4 and 5 of a network installation: the
// shared settings apply to every user.
qva_edit_cfg_super : dialog {
  label = "Instellingen (beheerder)";
  : text { key = "dcl_label"; label = ""; width = 56; }
  : boxed_column {
    label = "Voor alle gebruikers van de netwerkinstallatie";
    : button { key = "algemeen"; label = "Algemene instellingen..."; }
    : text { label = "Wijzigingen gelden voor iedere gebruiker."; }
  }
  : boxed_column {
    label = "Voor de aangemelde gebruiker";
    : button { key = "user"; label = "Mijn instellingen..."; }
  }
  : button { key = "save"; label = "Beide instellingsbestanden opslaan"; }
  spacer_1;
  ok_cancel_help;
}

// The six layer switches of qvalaaggrp and qvalginstl.
qva_layer_switches : column {
  : row {
    : boxed_column { label = "Aan/uit"; : toggle { key = "0_toggle"; label = "Aan"; } : toggle { key = "1_toggle"; label = "Uit"; } }
    : boxed_column { label = "Bevriezen"; : toggle { key = "2_toggle"; label = "Ontdooien"; } : toggle { key = "3_toggle"; label = "Bevriezen"; } }
    : boxed_column { label = "Vergrendelen"; : toggle { key = "4_toggle"; label = "Ontgrendelen"; } : toggle { key = "5_toggle"; label = "Vergrendelen"; } }
  }
}

// qvalaaggrp: a layer group and the switches for all its layers.
qva_layer_group : dialog {
  label = "Laaggroepen";
  : text { key = "dcl_label"; label = ""; width = 56; }
  : row {
    : column {
      : list_box { key = "groep_list"; label = "Groepen"; width = 26; height = 10; }
      : edit_box { key = "groep_naam"; label = "Groep:"; edit_width = 20; edit_limit = 80; }
    }
    : column {
      : qva_layer_switches { }
      : button { key = "onderhoud"; label = "Onderhoud..."; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

// The group editor: groups of the shared settings and their layers.
qva_edit_layer_group : dialog {
  label = "Laaggroepen bewerken";
  : text { key = "dcl_label"; label = ""; width = 60; }
  : row {
    : column {
      : list_box { key = "groep_list"; label = "Groepen"; width = 26; height = 10; }
      : edit_box { key = "groep_naam"; label = "Groep:"; edit_width = 20; edit_limit = 80; }
      : row {
        : button { key = "add_groep"; label = "Toevoegen"; }
        : button { key = "del_groep"; label = "Verwijderen"; }
      }
    }
    : column {
      : list_box { key = "laag_list"; label = "Lagen"; width = 26; height = 10; }
      : edit_box { key = "laag_naam"; label = "Laag:"; edit_width = 20; edit_limit = 255; }
      : row {
        : button { key = "add_layer"; label = "Toevoegen"; }
        : button { key = "del_layer"; label = "Verwijderen"; }
        : button { key = "pick_layer"; label = "Kiezen..."; }
      }
    }
  }
  spacer_1;
  ok_cancel_help;
}

// qvalginstl: the switches for one layer.
qva_layer_instel : dialog {
  label = "Laag instellen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : qva_layer_switches { }
  spacer_1;
  ok_cancel_help;
}

// qvalaagcfg: the command layers by group, the drawing's layer file and the
// text-layer classes.
qva_cmd_layers : dialog {
  label = "Commandolagen";
  : text { key = "dcl_label"; label = ""; width = 70; }
  : text { key = "cur_file"; label = ""; width = 70; }
  : row {
    : list_box { key = "cmd_list"; label = "Opdrachten"; width = 24; height = 14; }
    : column {
      : list_box { key = "layer_list"; label = "Lagen"; width = 40; height = 8; tabs = "22"; }
      : boxed_column {
        key = "laag_edit";
        label = "Laag wijzigen";
        : edit_box { key = "cur_layer"; label = "Laag:"; edit_width = 24; edit_limit = 255; }
        : button { key = "pick_layer"; label = "Laag kiezen..."; }
      }
      : button { key = "pick_file"; label = "Ander laagbestand..."; }
      : button { key = "text_cfg"; label = "Tekstlagen..."; }
    }
  }
  spacer_1;
  ok_cancel_help;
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

// User profiles of qvaprfadd: the list with a preview of the chosen
// outline, a new name with its weight and surface, add, delete and draw.
qva_prof_add_vorm : dialog {
  label = "Gebruikersprofielen";
  : text { key = "dcl_label"; label = ""; width = 60; }
  : row {
    : list_box { key = "prof_list"; label = "Profielen"; width = 20; height = 12; }
    : column {
      : image { key = "prof_image"; width = 36; height = 12; color = -15; }
      : row {
        : text { label = "Hoogte:"; width = 8; }
        : text { key = "prf_hoogte"; label = ""; width = 10; }
        : text { label = "Breedte:"; width = 8; }
        : text { key = "prf_breedte"; label = ""; width = 10; }
      }
    }
  }
  : boxed_column {
    label = "Nieuw profiel";
    : edit_box { key = "prof_naam"; label = "Naam:"; edit_width = 16; edit_limit = 16; }
    : edit_box { key = "prof_gew"; label = "Gewicht per meter:"; edit_width = 10; }
    : edit_box { key = "prof_opp"; label = "Oppervlak per meter:"; edit_width = 10; }
  }
  : row {
    : button { key = "shape_add"; label = "Toevoegen"; }
    : button { key = "shape_delete"; label = "Verwijderen"; }
    : button { key = "shape_draw"; label = "Tekenen"; }
  }
  : row {
    : button { key = "accept"; label = "Sluiten"; is_default = true; is_cancel = true; }
    : button { key = "help"; label = "Help"; }
  }
}

// qvastram: the grid dialog. The current row's codes, distances and text,
// the previews of the grid type and the label block (each opens its own
// dialog), the dimension toggles and style, and the drawing buttons.
qva_stram_preview : image_button {
  width = 16;
  height = 6;
  color = 0;
  aspect_ratio = 0.75;
}

qva_stramien : dialog {
  label = "Stramien";
  : text { key = "dcl_label"; label = ""; width = 60; }
  : row {
    : column {
      : qva_stram_preview { key = "stramien_type"; }
      : qva_stram_preview { key = "stramien_aanduiding"; }
    }
    : column {
      : boxed_radio_row {
        key = "dbl_stram";
        label = "Rij";
        : radio_button { key = "0_stram_row"; label = "Rij 1"; }
        : radio_button { key = "1_stram_row"; label = "Rij 2"; }
      }
      : boxed_radio_row {
        label = "Kodes";
        : radio_button { key = "0_geen_kode"; label = "Geen"; }
        : radio_button { key = "1_cijfers_kode"; label = "Cijfers"; }
        : radio_button { key = "2_letters_kode"; label = "Letters"; }
        : radio_button { key = "3_user_kode"; label = "Eigen lijst"; }
      }
      : row {
        : edit_box { key = "start_kode"; label = "Beginkode:"; edit_width = 5; edit_limit = 4; }
        : edit_box { key = "interval_kode"; label = "Interval:"; edit_width = 4; edit_limit = 4; }
      }
      : edit_box { key = "kode_string"; label = "Eigen kodes:"; edit_width = 30; edit_limit = 79; }
      : row {
        : edit_box { key = "prefix"; label = "Voorvoegsel:"; edit_width = 9; edit_limit = 9; }
        : edit_box { key = "suffix"; label = "Achtervoegsel:"; edit_width = 9; edit_limit = 9; }
      }
      : row {
        : edit_box { key = "tekst_hoogte"; label = "Teksthoogte:"; edit_width = 4; edit_limit = 4; }
        : toggle { key = "tekst_hoek_label"; label = "Kodes horizontaal"; }
      }
    }
  }
  : text { key = "maat_tekst"; label = ""; width = 40; }
  : edit_box { key = "stram_maten"; edit_width = 50; edit_limit = 119; }
  : row {
    : edit_box { key = "rotatie"; label = "Rotatie:"; edit_width = 8; }
    : boxed_row {
      key = "maten";
      label = "Maatvoering";
      : toggle { key = "stram_maat"; label = "Maatketting"; }
      : toggle { key = "totaal_maat"; label = "Totaalmaat"; }
    }
  }
  : row {
    : button { key = "kies_dimstyle"; label = "Maatstijl..."; }
    : text { key = "cur_dimstyle"; label = ""; width = 20; }
  }
  : row {
    : button { key = "start_tekenen"; label = "Tekenen <"; }
    : button { key = "vervolg_tekenen"; label = "Vervolg <"; }
    : button { key = "undo"; label = "Ongedaan maken"; }
  }
  spacer_1;
  ok_cancel_help;
}

// The grid type (parallel, orthogonal, radial) and the corner of an
// orthogonal grid that the picked point is.
qva_kies_stram_type : dialog {
  label = "Soort stramien";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : row {
    : qva_stram_preview { key = "stype_1"; }
    : qva_stram_preview { key = "stype_2"; }
    : qva_stram_preview { key = "stype_3"; }
  }
  : boxed_radio_row {
    key = "base_pt";
    label = "Aangewezen punt";
    : radio_button { key = "0_pos"; label = "Linksboven"; }
    : radio_button { key = "1_pos"; label = "Linksonder"; }
    : radio_button { key = "2_pos"; label = "Rechtsboven"; }
    : radio_button { key = "3_pos"; label = "Rechtsonder"; }
  }
  spacer_1;
  ok_cancel_help;
}

// The label block at the grid lines (stram_1 to stram_4, none, or a block
// of the user's) and where the labels go.
qva_stramien_aanduiding : dialog {
  label = "Stramienaanduiding";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : row {
    : qva_stram_preview { key = "stram_1"; }
    : qva_stram_preview { key = "stram_2"; }
    : qva_stram_preview { key = "stram_3"; }
  }
  : row {
    : qva_stram_preview { key = "stram_4"; }
    : qva_stram_preview { key = "stram_5"; }
    : qva_stram_preview { key = "stram_6"; }
  }
  : boxed_column {
    key = "user_block";
    label = "Eigen blok";
    : edit_box { key = "blok_naam"; label = "Bloknaam:"; edit_width = 20; }
    : row {
      : button { key = "pick_blok"; label = "Uit de tekening..."; }
      : button { key = "find_block"; label = "Bestand zoeken..."; }
    }
  }
  : boxed_radio_row {
    label = "Aanduiding";
    : radio_button { key = "pos_start"; label = "Begin"; }
    : radio_button { key = "pos_einde"; label = "Einde"; }
    : radio_button { key = "pos_beide"; label = "Beide"; }
  }
  spacer_1;
  ok_cancel_help;
}

// qvadmstl: the drawing's dimension styles with arrow block, extension
// lines, dimension line spacing and text height.
qva_mtpunt : image_button {
  width = 8;
  height = 4;
  color = 0;
  aspect_ratio = 0.75;
}

qva_style_create : dialog {
  label = "Maatstijlen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : row {
    : list_box { key = "style_list"; label = "Maatstijlen"; width = 24; height = 10; }
    : column {
      : edit_box { key = "style_naam"; label = "Naam:"; edit_width = 20; edit_limit = 30; }
      : toggle { key = "suppress_ext"; label = "Maathulplijnen tekenen"; }
      : toggle { key = "dim_lap"; label = "Maatlijnen op elkaar"; }
      : edit_box { key = "tekst_hoogte"; label = "Teksthoogte:"; edit_width = 5; edit_limit = 4; }
      : boxed_row {
        label = "Maatpunt";
        : qva_mtpunt { key = "1_mtpunt"; }
        : qva_mtpunt { key = "2_mtpunt"; }
        : qva_mtpunt { key = "3_mtpunt"; }
        : qva_mtpunt { key = "4_mtpunt"; }
      }
    }
  }
  spacer_1;
  ok_cancel_help;
}

// qvasldmstl, qvawzdmstl, the grid and the dimension lines: one of the
// drawing's dimension styles, chosen from the list or from a dimension.
qva_select_dimstyle : dialog {
  label = "Maatstijl kiezen";
  : text { key = "dcl_label"; label = ""; width = 40; }
  : list_box { key = "style_list"; label = "Maatstijlen"; width = 30; height = 10; }
  : button { key = "wijs_aan"; label = "Maatlijn aanwijzen <"; }
  spacer_1;
  ok_cancel_help;
}

// qvagendet: the drawing's scale and the detail's scale, and what happens
// to the source objects and dimensions.
qva_genereer_detail : dialog {
  label = "Detail genereren";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : row {
    : column {
      : list_box { key = "old_list"; label = "Schaal van de tekening"; width = 16; height = 8; }
      : edit_box { key = "old_scale"; label = "1:"; edit_width = 8; }
    }
    : column {
      : list_box { key = "new_list"; label = "Schaal van het detail"; width = 16; height = 8; }
      : edit_box { key = "new_scale"; label = "1:"; edit_width = 8; }
    }
  }
  : toggle { key = "del_old"; label = "Oorspronkelijke objecten wissen"; }
  : toggle { key = "del_dim"; label = "Maatvoering niet meenemen"; }
  spacer_1;
  ok_cancel_help;
}

// qvalabel: a series of labels, numbers or codes, with prefix, suffix,
// text height and an offset from the picked points.
qva_label : dialog {
  label = "Labels plaatsen";
  : text { key = "dcl_label"; label = ""; width = 44; }
  : boxed_radio_row {
    label = "Soort";
    : radio_button { key = "cijfers"; label = "Cijfers"; }
    : radio_button { key = "letters"; label = "Letters"; }
  }
  : edit_box { key = "start_kode"; label = "Beginwaarde:"; edit_width = 15; edit_limit = 15; }
  : edit_box { key = "stap_grootte"; label = "Stapgrootte:"; edit_width = 6; edit_limit = 6; }
  : edit_box { key = "prefix"; label = "Voorvoegsel:"; edit_width = 10; edit_limit = 10; }
  : edit_box { key = "suffix"; label = "Achtervoegsel:"; edit_width = 10; edit_limit = 10; }
  : edit_box { key = "tekst_hoogte"; label = "Teksthoogte (0,1 mm):"; edit_width = 6; edit_limit = 8; }
  : boxed_column {
    label = "Verschuiving";
    : edit_box { key = "offset_x"; label = "X:"; edit_width = 10; edit_limit = 16; }
    : edit_box { key = "offset_y"; label = "Y:"; edit_width = 10; edit_limit = 16; }
    : button { key = "pick_pt"; label = "Aanwijzen <"; }
  }
  spacer_1;
  ok_cancel_help;
}

// qvamodtxt: which properties of the selected texts change, and to what.
qva_wijzig_tekst : dialog {
  label = "Tekst wijzigen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : row {
    : toggle { key = "wijzig_hoogte"; label = "Hoogte (0,1 mm)"; width = 22; }
    : edit_box { key = "new_hoogte"; edit_width = 8; edit_limit = 6; }
  }
  : row {
    : toggle { key = "wijzig_slant"; label = "Helling (graden)"; width = 22; }
    : edit_box { key = "new_slant"; edit_width = 8; edit_limit = 6; }
  }
  : row {
    : toggle { key = "wijzig_width"; label = "Breedtefactor"; width = 22; }
    : edit_box { key = "new_width"; edit_width = 8; edit_limit = 10; }
  }
  : row {
    : toggle { key = "wijzig_rotatie"; label = "Draaiing (graden)"; width = 22; }
    : edit_box { key = "new_rotatie"; edit_width = 8; edit_limit = 10; }
  }
  : row {
    : toggle { key = "wijzig_schaal"; label = "Hoogte schalen"; width = 22; }
    : edit_box { key = "new_schaal"; edit_width = 8; edit_limit = 10; }
  }
  : row {
    : toggle { key = "wijzig_style"; label = "Tekststijl"; width = 22; }
    : edit_box { key = "new_edit_style"; edit_width = 20; edit_limit = 100; }
    : button { key = "new_button_style"; label = "Kiezen..."; }
  }
  : row {
    : toggle { key = "wijzig_layer"; label = "Laag"; width = 22; }
    : edit_box { key = "new_edit_layer"; edit_width = 20; edit_limit = 100; }
    : button { key = "new_button_layer"; label = "Kiezen..."; }
  }
  spacer_1;
  ok_cancel_help;
}

// qvamodtxt: the text style chosen from the drawing's styles.
qva_txt_style_select : dialog {
  label = "Tekststijl kiezen";
  : text { key = "dcl_label"; label = ""; width = 40; }
  : list_box { key = "list_style"; label = "Tekststijlen"; width = 36; height = 10; }
  spacer_1;
  ok_cancel;
}
