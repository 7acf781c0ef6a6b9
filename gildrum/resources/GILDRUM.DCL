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

// Connection details: the pattern settings, the pattern dialogs (in a plate
// under a profile and in a plate without profile) and the head plate. A
// click in "prf_image" chooses the insertion point.
qva_edit_pat_inst : dialog {
  label = "Instellingen boutpatroon";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : boxed_column {
    label = "Tekenen";
    : toggle { key = "arcering"; label = "Profieldoorsnede arceren"; }
    : toggle { key = "symmetrisch"; label = "Patroon symmetrisch om het invoegpunt"; }
    : toggle { key = "tekst"; label = "Teksten plaatsen"; }
    : toggle { key = "maatvoeren"; label = "Maatvoering plaatsen"; }
    : toggle { key = "dim_ins_pt"; label = "Invoegpunt in de maatvoering"; }
  }
  : boxed_column {
    label = "Gaten";
    : row {
      : edit_box { key = "cur_blok"; label = "Blok:"; edit_width = 20; edit_limit = 80; }
      : button { key = "pick_blok"; label = "Kiezen..."; }
    }
    : radio_row {
      : radio_button { key = "101_type"; label = "Bouten"; }
      : radio_button { key = "102_type"; label = "Gaten"; }
    }
    : edit_box { key = "boutkwal"; label = "Boutkwaliteit (0 = geen):"; edit_width = 10; edit_limit = 30; }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Annuleren"; is_cancel = true; }
    : button { key = "help"; label = "Help"; }
  }
}

qva_def_patroon : dialog {
  label = "Voetplaat";
  : text { key = "dcl_label"; label = ""; width = 70; }
  : row {
    : column {
      : boxed_column {
        key = "plaat";
        label = "Profiel en plaat";
        : row {
          : edit_box { key = "prof_naam"; label = "Profiel:"; edit_width = 16; edit_limit = 16; }
          : button { key = "pick_prof"; label = "Kiezen..."; }
        }
        : row {
          : edit_box { key = "cur_rotatie"; label = "Rotatie:"; edit_width = 6; }
          : slider { key = "prof_rotatie"; min_value = 0; max_value = 360; width = 20; }
        }
        : edit_box { key = "0_afm"; label = "Lengte (X):"; edit_width = 8; }
        : edit_box { key = "1_afm"; label = "Breedte (Y):"; edit_width = 8; }
        : edit_box { key = "2_afm"; label = "Dikte:"; edit_width = 8; }
        : edit_box { key = "pos_nr"; label = "Positienummer:"; edit_width = 8; edit_limit = 79; }
        : row {
          key = "plt_inv_pt";
          : edit_box { key = "0_plt_offset"; label = "Plaat X:"; edit_width = 6; }
          : edit_box { key = "1_plt_offset"; label = "Y:"; edit_width = 6; }
        }
      }
      : boxed_column {
        label = "Gatengroep";
        : list_box { key = "volgnr_list"; label = "Groep"; height = 4; width = 8; }
        : edit_box { key = "diameter"; label = "Diameter:"; edit_width = 8; }
        : edit_box { key = "0_delta"; label = "Afstanden X:"; edit_width = 20; edit_limit = 30; }
        : edit_box { key = "1_delta"; label = "Afstanden Y:"; edit_width = 20; edit_limit = 30; }
        : row {
          key = "pat_inv_pt";
          : edit_box { key = "0_pat_offset"; label = "Patroon X:"; edit_width = 6; }
          : edit_box { key = "1_pat_offset"; label = "Y:"; edit_width = 6; }
        }
      }
    }
    : image_button { key = "prf_image"; width = 40; height = 18; color = -15; }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Annuleren"; is_cancel = true; }
    : button { key = "edit"; label = "Instellingen..."; }
    : button { key = "help"; label = "Help"; }
  }
}

qva_def_boutpatroon : dialog {
  label = "Boutpatroon";
  : text { key = "dcl_label"; label = ""; width = 70; }
  : row {
    : column {
      : boxed_column {
        key = "plaat";
        label = "Plaat";
        : row {
          key = "plt_inv_pt";
          : edit_box { key = "0_plt_offset"; label = "Plaat X:"; edit_width = 6; }
          : edit_box { key = "1_plt_offset"; label = "Y:"; edit_width = 6; }
        }
      }
      : boxed_column {
        label = "Gatengroep";
        : list_box { key = "volgnr_list"; label = "Groep"; height = 4; width = 8; }
        : edit_box { key = "diameter"; label = "Diameter:"; edit_width = 8; }
        : edit_box { key = "0_delta"; label = "Afstanden X:"; edit_width = 20; edit_limit = 30; }
        : edit_box { key = "1_delta"; label = "Afstanden Y:"; edit_width = 20; edit_limit = 30; }
        : row {
          key = "pat_inv_pt";
          : edit_box { key = "0_pat_offset"; label = "Patroon X:"; edit_width = 6; }
          : edit_box { key = "1_pat_offset"; label = "Y:"; edit_width = 6; }
        }
      }
    }
    : image_button { key = "prf_image"; width = 40; height = 18; color = -15; }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Annuleren"; is_cancel = true; }
    : button { key = "edit"; label = "Instellingen..."; }
    : button { key = "help"; label = "Help"; }
  }
}

qva_kopplaat : dialog {
  label = "Kopplaat";
  : text { key = "dcl_label"; label = ""; width = 70; }
  : row {
    : column {
      : edit_box { key = "pos_nr"; label = "Positienummer:"; edit_width = 8; edit_limit = 79; }
      : row {
        : edit_box { key = "cur_rotatie"; label = "Hoek gatenrij:"; edit_width = 6; }
        : slider { key = "rotatie"; min_value = 0; max_value = 360; width = 20; }
      }
      : edit_box { key = "0_afm"; label = "Lengte (X):"; edit_width = 8; }
      : edit_box { key = "1_afm"; label = "Breedte (Y):"; edit_width = 8; }
      : edit_box { key = "2_afm"; label = "Dikte:"; edit_width = 8; }
      : edit_box { key = "diameter"; label = "Diameter gaten:"; edit_width = 8; }
      : edit_box { key = "0_delta"; label = "Afstanden X:"; edit_width = 20; edit_limit = 30; }
      : edit_box { key = "1_delta"; label = "Afstanden Y:"; edit_width = 20; edit_limit = 30; }
      : row {
        : edit_box { key = "0_pat_offset"; label = "Eerste gat X:"; edit_width = 6; }
        : edit_box { key = "1_pat_offset"; label = "Y:"; edit_width = 6; }
      }
    }
    : image { key = "plt_image"; width = 40; height = 18; color = -15; }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Annuleren"; is_cancel = true; }
    : button { key = "help"; label = "Help"; }
  }
}

// Drawing conversion: the start dialog of qvaconvert, the editors of a
// conversion table's layers and styles, and the colour palette.
qva_convert : dialog {
  label = "Tekening omzetten";
  : text { key = "dcl_label"; label = ""; width = 60; }
  : row {
    : edit_box { key = "conv_file"; label = "Conversietabel:"; edit_width = 40; is_enabled = false; }
    : button { key = "pick_file"; label = "Kiezen..."; }
  }
  : row {
    : button { key = "layer_cnv"; label = "Lagen..."; }
    : button { key = "style_cnv"; label = "Tekststijlen..."; }
  }
  : row {
    : button { key = "convert"; label = "Omzetten"; }
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Annuleren"; is_cancel = true; }
    : button { key = "help"; label = "Help"; }
  }
}

qva_def_convert_layer : dialog {
  label = "Lagen van de conversietabel";
  : text { key = "dcl_label"; label = ""; width = 70; }
  : row {
    : text { key = "cur_file"; label = ""; width = 50; }
    : button { key = "pick_file"; label = "Openen..."; }
    : button { key = "save_as"; label = "Opslaan als..."; }
  }
  : row {
    : column {
      : list_box { key = "van_list"; label = "Van laag"; width = 24; height = 12; }
      : edit_box { key = "van_laag_naam"; label = "Laag:"; edit_width = 20; }
      : button { key = "del_van"; label = "Verwijderen"; }
      : button { key = "lees_tek"; label = "Lagen uit tekening"; }
    }
    : column {
      : list_box { key = "naar_list"; label = "Naar laag"; width = 36; height = 12; tabs = "16 22"; }
      : edit_box { key = "naar_laag_naam"; label = "Laag:"; edit_width = 20; }
      : row {
        : edit_box { key = "kleur"; label = "Kleur:"; edit_width = 4; }
        : image_button { key = "pick_kleur"; width = 4; height = 1; color = 7; }
      }
      : popup_list { key = "ltype_list"; label = "Lijntype:"; width = 24; }
      : button { key = "del_naar"; label = "Verwijderen"; }
    }
  }
  : row {
    : image { key = "status_img"; width = 2; height = 1; color = 3; }
    : text { key = "status"; label = ""; width = 50; }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Annuleren"; is_cancel = true; }
    : button { key = "help"; label = "Help"; }
  }
}

qva_convert_style : dialog {
  label = "Tekststijlen van de conversietabel";
  : text { key = "dcl_label"; label = ""; width = 70; }
  : row {
    : text { key = "cur_file"; label = ""; width = 50; }
    : button { key = "pick_file"; label = "Openen..."; }
    : button { key = "save_as"; label = "Opslaan als..."; }
  }
  : row {
    : column {
      : list_box { key = "van_list"; label = "Van stijl"; width = 24; height = 12; }
      : edit_box { key = "van_style_naam"; label = "Stijl:"; edit_width = 20; }
      : button { key = "del_van"; label = "Verwijderen"; }
      : button { key = "lees_tek"; label = "Stijlen uit tekening"; }
    }
    : column {
      : list_box { key = "naar_list"; label = "Naar stijl"; width = 36; height = 12; tabs = "16"; }
      : edit_box { key = "naar_style_naam"; label = "Stijl:"; edit_width = 20; }
      : row {
        : edit_box { key = "font"; label = "Lettertype:"; edit_width = 16; }
        : button { key = "pick_font"; label = "Kiezen..."; }
      }
      : button { key = "del_naar"; label = "Verwijderen"; }
    }
  }
  : row {
    : image { key = "status_img"; width = 2; height = 1; color = 3; }
    : text { key = "status"; label = ""; width = 50; }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Annuleren"; is_cancel = true; }
    : button { key = "help"; label = "Help"; }
  }
}

qva_color_palette : dialog {
  label = "Kleur kiezen";
  : text { key = "dcl_label"; label = ""; width = 40; }
  : row {
    : image_button { key = "001"; width = 3; height = 1; color = 1; }
    : image_button { key = "002"; width = 3; height = 1; color = 2; }
    : image_button { key = "003"; width = 3; height = 1; color = 3; }
    : image_button { key = "004"; width = 3; height = 1; color = 4; }
    : image_button { key = "005"; width = 3; height = 1; color = 5; }
    : image_button { key = "006"; width = 3; height = 1; color = 6; }
    : image_button { key = "007"; width = 3; height = 1; color = 7; }
  }
  : row {
    : image_button { key = "250"; width = 3; height = 1; color = 250; }
    : image_button { key = "251"; width = 3; height = 1; color = 251; }
    : image_button { key = "252"; width = 3; height = 1; color = 252; }
    : image_button { key = "253"; width = 3; height = 1; color = 253; }
    : image_button { key = "254"; width = 3; height = 1; color = 254; }
    : image_button { key = "255"; width = 3; height = 1; color = 255; }
  }
  : row {
    : edit_box { key = "color_edit"; label = "Kleur:"; edit_width = 4; }
    : image { key = "color_image"; width = 4; height = 1; color = 7; }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Annuleren"; is_cancel = true; }
    : button { key = "help"; label = "Help"; }
  }
}


// --- Piles, sheet piles and soundings ------------------------------------------

// The block picker: symbol blocks as slides with their names, a page at a
// time (nine, or 36 with the list of every name in the extended pile form).
qva_block_icon : image_button {
  width = 10;
  height = 4;
  color = 0;
  aspect_ratio = 0.75;
}

qva_pick_block : dialog {
  label = "Blok kiezen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : column {
    : row {
      : column { : qva_block_icon { key = "icon_0"; } : text { key = "text_0"; label = ""; width = 10; } }
      : column { : qva_block_icon { key = "icon_1"; } : text { key = "text_1"; label = ""; width = 10; } }
      : column { : qva_block_icon { key = "icon_2"; } : text { key = "text_2"; label = ""; width = 10; } }
    }
    : row {
      : column { : qva_block_icon { key = "icon_3"; } : text { key = "text_3"; label = ""; width = 10; } }
      : column { : qva_block_icon { key = "icon_4"; } : text { key = "text_4"; label = ""; width = 10; } }
      : column { : qva_block_icon { key = "icon_5"; } : text { key = "text_5"; label = ""; width = 10; } }
    }
    : row {
      : column { : qva_block_icon { key = "icon_6"; } : text { key = "text_6"; label = ""; width = 10; } }
      : column { : qva_block_icon { key = "icon_7"; } : text { key = "text_7"; label = ""; width = 10; } }
      : column { : qva_block_icon { key = "icon_8"; } : text { key = "text_8"; label = ""; width = 10; } }
    }
  }
  : row {
    : button { key = "vorige"; label = "< Vorige"; }
    : button { key = "volgende"; label = "Volgende >"; }
  }
  ok_cancel_help;
}

qva_pick_block_6_6 : dialog {
  label = "Paaltype kiezen";
  : text { key = "dcl_label"; label = ""; width = 80; }
  : row {
    : column {
    : row {
      : column { : qva_block_icon { key = "icon_0"; } : text { key = "text_0"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_1"; } : text { key = "text_1"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_2"; } : text { key = "text_2"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_3"; } : text { key = "text_3"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_4"; } : text { key = "text_4"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_5"; } : text { key = "text_5"; label = ""; width = 8; } }
    }
    : row {
      : column { : qva_block_icon { key = "icon_6"; } : text { key = "text_6"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_7"; } : text { key = "text_7"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_8"; } : text { key = "text_8"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_9"; } : text { key = "text_9"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_10"; } : text { key = "text_10"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_11"; } : text { key = "text_11"; label = ""; width = 8; } }
    }
    : row {
      : column { : qva_block_icon { key = "icon_12"; } : text { key = "text_12"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_13"; } : text { key = "text_13"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_14"; } : text { key = "text_14"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_15"; } : text { key = "text_15"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_16"; } : text { key = "text_16"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_17"; } : text { key = "text_17"; label = ""; width = 8; } }
    }
    : row {
      : column { : qva_block_icon { key = "icon_18"; } : text { key = "text_18"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_19"; } : text { key = "text_19"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_20"; } : text { key = "text_20"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_21"; } : text { key = "text_21"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_22"; } : text { key = "text_22"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_23"; } : text { key = "text_23"; label = ""; width = 8; } }
    }
    : row {
      : column { : qva_block_icon { key = "icon_24"; } : text { key = "text_24"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_25"; } : text { key = "text_25"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_26"; } : text { key = "text_26"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_27"; } : text { key = "text_27"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_28"; } : text { key = "text_28"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_29"; } : text { key = "text_29"; label = ""; width = 8; } }
    }
    : row {
      : column { : qva_block_icon { key = "icon_30"; } : text { key = "text_30"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_31"; } : text { key = "text_31"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_32"; } : text { key = "text_32"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_33"; } : text { key = "text_33"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_34"; } : text { key = "text_34"; label = ""; width = 8; } }
      : column { : qva_block_icon { key = "icon_35"; } : text { key = "text_35"; label = ""; width = 8; } }
    }
    }
    : list_box { key = "paal_lst"; label = "Paaltypen"; width = 16; height = 24; }
  }
  : row {
    : button { key = "vorige"; label = "< Vorige"; }
    : button { key = "volgende"; label = "Volgende >"; }
  }
  ok_cancel_help;
}

// qvapaalin and qvapaalnaam: pile type, number, data and size, and one pile
// or rows of piles with their spacings.
qva_paal_invoegen : dialog {
  label = "Paal invoegen";
  : text { key = "dcl_label"; label = ""; width = 60; }
  : row {
    : edit_box { key = "paal_naam"; label = "Paaltype:"; edit_width = 16; edit_limit = 255; }
    : button { key = "pick_paal"; label = "Kiezen..."; }
  }
  : row {
    : column {
      : edit_box { key = "nummer"; label = "Paalnummer:"; edit_width = 10; edit_limit = 10; }
      : edit_box { key = "inhei_nivo"; label = "Inheiniveau:"; edit_width = 10; edit_limit = 10; }
      : edit_box { key = "lengte"; label = "Lengte:"; edit_width = 10; edit_limit = 21; }
      : edit_box { key = "pmax"; label = "Pmax:"; edit_width = 10; edit_limit = 10; }
    }
    : boxed_column {
      label = "Vorm";
      : radio_button { key = "0_vorm"; label = "Vierkant"; }
      : radio_button { key = "1_vorm"; label = "Rond"; }
      : radio_button { key = "2_vorm"; label = "Rechthoekig"; }
      : toggle { key = "teken_afm"; label = "Op maat tekenen"; }
      : row {
        : text { key = "soort_afm"; label = "Zijde:"; width = 10; }
        : edit_box { key = "x_maat"; edit_width = 8; edit_limit = 20; }
        : edit_box { key = "y_maat"; edit_width = 8; edit_limit = 20; }
      }
    }
  }
  : boxed_radio_row {
    key = "invoegen";
    label = "Invoegen";
    : radio_button { key = "enkel"; label = "Een paal"; }
    : radio_button { key = "array"; label = "Rijen palen"; }
  }
  : boxed_column {
    key = "maten";
    label = "Hartafstanden (bijvoorbeeld 3*1000,500)";
    : edit_box { key = "maat_hor"; label = "In de rij:"; edit_width = 30; edit_limit = 30; }
    : edit_box { key = "maat_ver"; label = "Tussen de rijen:"; edit_width = 30; edit_limit = 30; }
  }
  ok_cancel_help;
}

// qvasondin: the sounding block, its kind and its number.
qva_insert_sond : dialog {
  label = "Sondering invoegen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : row {
    : edit_box { key = "sond_naam"; label = "Sonderingsblok:"; edit_width = 16; edit_limit = 30; }
    : button { key = "pick_sond"; label = "Kiezen..."; }
  }
  : edit_box { key = "soort_sond"; label = "Soort sondering:"; edit_width = 15; edit_limit = 15; }
  : edit_box { key = "sond_nr"; label = "Nummer:"; edit_width = 10; edit_limit = 10; }
  ok_cancel_help;
}

// --- Element calculation -----------------------------------------------------------

// qvaelber: the element layers, a new element layer (kind and level), and
// the steps that need the drawing (draw, make the layer, compute).
qva_bereken_element : dialog {
  label = "Elementberekening";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : row {
    : column {
      : list_box { key = "layer_list"; label = "Elementlagen"; width = 20; height = 10; }
      : text { key = "layer_old"; label = ""; width = 24; }
      : button { key = "layer_draw"; label = "Doorsnede tekenen <"; }
    }
    : column {
      : boxed_radio_column {
        label = "Soort";
        : radio_button { key = "layer_M"; label = "M  Element"; }
        : radio_button { key = "layer_O"; label = "O  Sparing open aan de onderkant"; }
        : radio_button { key = "layer_B"; label = "B  Sparing open aan de bovenkant"; }
        : radio_button { key = "layer_S"; label = "S  Sparing door het hele element"; }
        : radio_button { key = "layer_I"; label = "I  Inwendige sparing"; }
      }
      : edit_box { key = "layer_dikte"; label = "Niveau:"; edit_width = 8; edit_limit = 8; }
      : text { key = "layer_new"; label = ""; width = 24; }
      : button { key = "layer_add"; label = "Laag maken <"; }
    }
  }
  : button { key = "layer_calc"; label = "Berekenen <"; }
  ok_cancel_help;
}

// The densities of the calculation: one density, or up to five layers of a
// thickness and a density stacked from level 0.
qva_massa_element : dialog {
  label = "Soortelijk gewicht";
  : text { key = "dcl_label"; label = ""; width = 40; }
  : toggle { key = "mas_lok_glob"; label = "Dichtheid per laag"; }
  : row {
    : column {
      : text { label = "Dikte"; }
      : edit_box { key = "mas_dkt_0"; edit_width = 10; }
      : edit_box { key = "mas_dkt_1"; edit_width = 10; }
      : edit_box { key = "mas_dkt_2"; edit_width = 10; }
      : edit_box { key = "mas_dkt_3"; edit_width = 10; }
      : edit_box { key = "mas_dkt_4"; edit_width = 10; }
    }
    : column {
      : text { label = "Dichtheid (kg/m3)"; }
      : edit_box { key = "mas_mas_0"; edit_width = 10; }
      : edit_box { key = "mas_mas_1"; edit_width = 10; }
      : edit_box { key = "mas_mas_2"; edit_width = 10; }
      : edit_box { key = "mas_mas_3"; edit_width = 10; }
      : edit_box { key = "mas_mas_4"; edit_width = 10; }
    }
  }
  ok_cancel_help;
}


// qvabalkplan: half widths of the beams to select next, the plan layer and
// whether the centre lines go once the outlines are drawn.
qva_genereer_balkplan : dialog {
  label = "Balkenplan";
  : text { key = "dcl_label"; label = ""; width = 44; }
  : boxed_column {
    label = "Afstand tot de hartlijn";
    : edit_box { key = "dist_r"; label = "Rechts:"; edit_width = 10; }
    : edit_box { key = "dist_l"; label = "Links:"; edit_width = 10; }
  }
  : row {
    key = "laag_edit";
    : edit_box { key = "cur_layer"; label = "Laag:"; edit_width = 20; edit_limit = 255; }
    : button { key = "pick_layer"; label = "Kiezen..."; }
  }
  : toggle { key = "delete"; label = "Hartlijnen verwijderen"; }
  : row {
    : button { key = "sel_lijnen"; label = "Lijnen selecteren <"; }
    : button { key = "genereer"; label = "Genereren"; }
  }
  ok_cancel_help;
}

// qvabalktek: the beam's sizes (k_afm) and what is drawn (k_toggle); the
// dialog opens again after each section until it is closed.
qva_teken_balk : dialog {
  label = "Balkdoorsnede";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : boxed_column {
    label = "Balk";
    : edit_box { key = "0_afm"; label = "Breedte b:"; edit_width = 10; }
    : edit_box { key = "1_afm"; label = "Hoogte h:"; edit_width = 10; }
  }
  : row {
    : boxed_column {
      label = "Vloer";
      : toggle { key = "0_toggle"; label = "Links"; }
      : edit_box { key = "2_afm"; label = "Dikte links:"; edit_width = 8; }
      : toggle { key = "1_toggle"; label = "Rechts"; }
      : edit_box { key = "3_afm"; label = "Dikte rechts:"; edit_width = 8; }
    }
    : boxed_column {
      label = "Neus";
      : toggle { key = "2_toggle"; label = "Links"; }
      : edit_box { key = "4_afm"; label = "Breedte links:"; edit_width = 8; }
      : edit_box { key = "5_afm"; label = "Hoogte links:"; edit_width = 8; }
      : toggle { key = "3_toggle"; label = "Rechts"; }
      : edit_box { key = "6_afm"; label = "Breedte rechts:"; edit_width = 8; }
      : edit_box { key = "7_afm"; label = "Hoogte rechts:"; edit_width = 8; }
    }
  }
  : toggle { key = "4_toggle"; label = "Maatvoeren"; }
  : toggle { key = "5_toggle"; label = "Beugel en staven tekenen"; }
  : button { key = "balk_tekenen"; label = "Tekenen <"; }
  ok_cancel_help;
}

// qvasparing: recess as a polyline (with its diagonals) or a symbol block,
// by two corners, three points or an insertion point with sizes; a click in
// the picture chooses the rectangle's point that the insertion point is.
qva_sparing : dialog {
  label = "Sparing";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : row {
    : boxed_radio_column {
      label = "Tekenen als";
      : radio_button { key = "type_poly"; label = "Polylijn"; }
      : radio_button { key = "type_block"; label = "Blok"; }
    }
    : boxed_column {
      : toggle { key = "tek_kruis"; label = "Diagonalen tekenen"; }
      : row {
        key = "blok_geg";
        : edit_box { key = "blok_naam"; label = "Blok:"; edit_width = 20; edit_limit = 120; }
        : button { key = "pick_block"; label = "Bladeren..."; }
      }
    }
  }
  : boxed_radio_column {
    label = "Invoer";
    : radio_button { key = "2_punten"; label = "Twee hoekpunten"; }
    : radio_button { key = "3_punten"; label = "Drie punten"; }
    : radio_button { key = "koordinaat"; label = "Invoegpunt en maten"; }
  }
  : row {
    key = "koor_geg";
    : column {
      : edit_box { key = "breedte"; label = "Breedte:"; edit_width = 10; }
      : edit_box { key = "hoogte"; label = "Hoogte:"; edit_width = 10; }
    }
    : image { key = "invpt_image"; width = 18; height = 6; color = -15; }
  }
  : toggle { key = "multiple"; label = "Meerdere sparingen"; }
  ok_cancel_help;
}

// qvabijwap, qvakopwap: the bars' number, diameter, length, position and
// reinforcement layer (the flag's teeth), where the picked point lies on
// the bar, and the layers of bar, texts and flag.
qva_wap_lagen : boxed_column {
  label = "Lagen";
  key = "lagen";
  : row {
    : edit_box { key = "0_cur_layer"; label = "Staaf:"; edit_width = 16; edit_limit = 255; }
    : button { key = "0_pick_layer"; label = "..."; }
  }
  : row {
    : edit_box { key = "1_cur_layer"; label = "Teksten:"; edit_width = 16; edit_limit = 255; }
    : button { key = "1_pick_layer"; label = "..."; }
  }
  : row {
    : edit_box { key = "2_cur_layer"; label = "Vlag en lijnen:"; edit_width = 16; edit_limit = 255; }
    : button { key = "2_pick_layer"; label = "..."; }
  }
}

qva_wapening : dialog {
  label = "Wapening";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : boxed_column {
    label = "Staven";
    : edit_box { key = "aantal"; label = "Aantal:"; edit_width = 8; }
    : edit_box { key = "diameter"; label = "Diameter:"; edit_width = 8; }
    : edit_box { key = "lengte"; label = "Lengte:"; edit_width = 10; }
    : edit_box { key = "laag_nr"; label = "Wapeningslaag:"; edit_width = 4; }
  }
  : row {
    : boxed_radio_column {
      label = "Ligging";
      : radio_button { key = "boven"; label = "Boven"; }
      : radio_button { key = "onder"; label = "Onder"; }
    }
    : boxed_radio_column {
      label = "Aangewezen punt";
      : radio_button { key = "links"; label = "Begin"; }
      : radio_button { key = "midden"; label = "Midden"; }
      : radio_button { key = "rechts"; label = "Einde"; }
    }
  }
  qva_wap_lagen;
  ok_cancel_help;
}

// qvawapstaaf: a strip of given width round a point or a line between two
// points, the bar's length and text, its position and reinforcement layer.
qva_wap_staaf : dialog {
  label = "Wapeningsstaaf";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : boxed_column {
    label = "Verdeling";
    : radio_row {
      : radio_button { key = "0_type"; label = "Strook om een punt"; }
      : radio_button { key = "1_type"; label = "Tussen twee punten"; }
    }
    : edit_box { key = "strook_breedte"; label = "Breedte van de strook:"; edit_width = 10; }
  }
  : boxed_column {
    label = "Staaf";
    : edit_box { key = "staaf_lengte"; label = "Lengte:"; edit_width = 10; }
    : edit_box { key = "tekst"; label = "Tekst:"; edit_width = 20; edit_limit = 80; }
    : edit_box { key = "laag_nr"; label = "Wapeningslaag:"; edit_width = 4; }
    : radio_row {
      : radio_button { key = "boven"; label = "Boven"; }
      : radio_button { key = "onder"; label = "Onder"; }
    }
  }
  qva_wap_lagen;
  ok_cancel_help;
}

// qvaspouw: thicknesses (k_dikte: leaf 1, leaf 2, insulation, air cavity),
// the patterns of leaf 1, leaf 2 and insulation ("ISOLATIE" draws the
// zigzag), the order of insulation and air cavity, and a picture whose
// lower corners choose the face the reference line lies on.
qva_spouw : dialog {
  label = "Spouwmuur";
  : text { key = "dcl_label"; label = ""; width = 56; }
  : row {
    : column {
      : edit_box { key = "0_dikte"; label = "Blad 1:"; edit_width = 8; }
      : edit_box { key = "1_dikte"; label = "Blad 2:"; edit_width = 8; }
      : edit_box { key = "2_dikte"; label = "Isolatie:"; edit_width = 8; }
      : edit_box { key = "3_dikte"; label = "Luchtspouw:"; edit_width = 8; }
      : text { key = "tot_dikte"; label = ""; width = 24; }
    }
    : image { key = "spouw_image"; width = 24; height = 8; color = -15; }
  }
  : boxed_column {
    label = "Arceringen";
    : row {
      : edit_box { key = "0_arcering"; label = "Blad 1:"; edit_width = 12; edit_limit = 30; }
      : button { key = "0_pick_arcering"; label = "..."; }
    }
    : row {
      : edit_box { key = "1_arcering"; label = "Blad 2:"; edit_width = 12; edit_limit = 30; }
      : button { key = "1_pick_arcering"; label = "..."; }
    }
    : row {
      : edit_box { key = "2_arcering"; label = "Isolatie:"; edit_width = 12; edit_limit = 30; }
      : button { key = "2_pick_arcering"; label = "..."; }
    }
  }
  : popup_list {
    key = "pos";
    label = "Volgorde:";
    list = "Isolatie tegen blad 1\nLuchtspouw tegen blad 1";
  }
  ok_cancel_help;
}


// The list output dialog of qvaxtrovz, qvabloktel and the pile legend: the
// list, the output target and the choice between closing and printing.
// Esc closes like "Sluiten": only "Afdrukken" writes the list.
qva_extract : dialog {
  label = "Lijst";
  : text { key = "dcl_label"; label = ""; width = 86; }
  : list_box { key = "geg_list"; label = ""; width = 86; height = 20; fixed_width_font = true; }
  : row {
    : button { key = "best_naam"; label = "Uitvoer naar..."; }
    : button { key = "print"; label = "Afdrukken"; }
    : button { key = "accept"; label = "Sluiten"; is_default = true; is_cancel = true; }
    : button { key = "help"; label = "Help"; }
  }
}

// qvabloktel: which block names are counted.
qva_blok_tel : dialog {
  label = "Blokken tellen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : boxed_radio_column {
    label = "Tellen";
    : radio_button { key = "220_opt"; label = "Alle blokken van de tekening"; }
    : radio_button { key = "221_opt"; label = "Blokken waarvan de naam past op:"; }
    : edit_box { key = "blok_names"; label = "Patroon:"; edit_width = 30; edit_limit = 120; }
    : radio_button { key = "222_opt"; label = "Blokken van geselecteerde verwijzingen"; }
  }
  ok_cancel_help;
}

// qvawzattrib: how the chosen attributes change.
qva_schaal_attribs : dialog {
  label = "Attributen wijzigen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : boxed_column {
    label = "Verschuiving";
    : edit_box { key = "delta_x"; label = "Langs de tekst:"; edit_width = 10; }
    : edit_box { key = "delta_y"; label = "Haaks op de tekst:"; edit_width = 10; }
  }
  : boxed_column {
    label = "Teksthoogte";
    : row {
      : radio_button { key = "0_factor"; label = "Factor:"; }
      : edit_box { key = "0_waarde"; edit_width = 10; }
    }
    : row {
      : radio_button { key = "1_factor"; label = "Geplotte hoogte (0,1 mm):"; }
      : edit_box { key = "1_waarde"; edit_width = 10; }
    }
  }
  : boxed_column {
    label = "Draaihoek";
    : row {
      : radio_button { key = "2_factor"; label = "Erbij:"; }
      : edit_box { key = "2_waarde"; edit_width = 10; }
    }
    : row {
      : radio_button { key = "3_factor"; label = "Absoluut:"; }
      : edit_box { key = "3_waarde"; edit_width = 10; }
    }
  }
  : toggle { key = "new_txt"; label = "Nieuwe tekst"; }
  : edit_box { key = "tekst"; label = "Tekst:"; edit_width = 40; edit_limit = 120; }
  ok_cancel_help;
}

// qvawzattrib: which attribute tags change, five to a page.
qva_select_attributes : dialog {
  label = "Attributen kiezen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : row { : toggle { key = "0_toggle"; label = ""; } : text { key = "0_text"; label = ""; width = 40; } }
  : row { : toggle { key = "1_toggle"; label = ""; } : text { key = "1_text"; label = ""; width = 40; } }
  : row { : toggle { key = "2_toggle"; label = ""; } : text { key = "2_text"; label = ""; width = 40; } }
  : row { : toggle { key = "3_toggle"; label = ""; } : text { key = "3_text"; label = ""; width = 40; } }
  : row { : toggle { key = "4_toggle"; label = ""; } : text { key = "4_text"; label = ""; width = 40; } }
  : row {
    : button { key = "vorige"; label = "< Vorige"; }
    : button { key = "volgende"; label = "Volgende >"; }
  }
  ok_cancel_help;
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

// qvamtln: the dimension line dialog, which gathers points over several
// openings and places the chain.
qva_maatlijn : dialog {
  label = "Maatlijn";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : boxed_column {
    label = "Punten";
    : button { key = "punt_maten"; label = "Punten aanwijzen <"; }
    : button { key = "lijn_maten"; label = "Snijpunten met lijnen <"; }
    : button { key = "blok_maten"; label = "Invoegpunten van blokken <"; }
    : row {
      key = "undo_grp";
      : edit_box { key = "undo_aantal"; label = "Aantal:"; edit_width = 4; }
      : button { key = "undo"; label = "Laatste punten verwijderen"; }
    }
  }
  : boxed_column {
    label = "Instellingen";
    : text { key = "mtln_type"; label = ""; width = 40; }
    : text { key = "move_defpoints"; label = ""; width = 40; }
    : text { key = "totmaat_dist"; label = ""; width = 40; }
    : text { key = "cur_dimstyle"; label = ""; width = 40; }
    : text { key = "cur_dim_layer"; label = ""; width = 40; }
    : button { key = "edit_settings"; label = "Instellingen..."; }
  }
  : toggle { key = "plaats_totmaat"; label = "Totaalmaat plaatsen"; }
  : row {
    : button { key = "mtln_richting"; label = "Richting <"; }
    : button { key = "plaats_mtln"; label = "Maatlijn plaatsen <"; }
  }
  spacer_1;
  ok_cancel_help;
}

// The settings of the dimension lines: the line type, the definition
// points, the distance of the total dimension, the style and the layer.
qva_maatlijn_instel : dialog {
  label = "Instellingen maatlijn";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : boxed_radio_column {
    label = "Soort";
    : radio_button { key = "maatlijn"; label = "Maatketting"; }
    : radio_button { key = "kettinglijn"; label = "Ordinaatmaten"; }
    : radio_button { key = "kombilijn"; label = "Maatketting en ordinaatmaten"; }
  }
  : toggle { key = "move_defpoints"; label = "Maatpunten op de maatlijn"; }
  : edit_box { key = "totmaat_dist"; label = "Afstand totaalmaat (mm):"; edit_width = 4; }
  : row {
    : button { key = "kies_dimstyle"; label = "Maatstijl..."; }
    : text { key = "cur_dimstyle"; label = ""; width = 20; }
  }
  : row {
    : button { key = "kies_layer"; label = "Laag..."; }
    : text { key = "cur_dim_layer"; label = ""; width = 20; }
  }
  spacer_1;
  ok_cancel_help;
}


// qvaohatch and the double-line dialog: the host's hatch settings, a
// stored pattern (name, scale) or the user-defined pattern of parallel
// lines (spacing, crossed), the angle for both.
qva_hatch : dialog {
  label = "Arcering";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : radio_row {
    : radio_button { key = "stored_hatch"; label = "Patroon"; }
    : radio_button { key = "user_hatch"; label = "Evenwijdige lijnen"; }
  }
  : row {
    : edit_box { key = "patroon"; label = "Patroon:"; edit_width = 16; edit_limit = 30; }
    : button { key = "pick_hatch"; label = "Kiezen..."; }
  }
  : edit_box { key = "schaal"; label = "Schaal:"; edit_width = 10; edit_limit = 20; }
  : edit_box { key = "hoek"; label = "Hoek:"; edit_width = 10; edit_limit = 20; }
  : edit_box { key = "faktor"; label = "Lijnafstand:"; edit_width = 10; edit_limit = 20; }
  : edit_box { key = "dubbel"; label = "Kruisarcering (0/1):"; edit_width = 4; edit_limit = 2; }
  : button { key = "sel_hatch"; label = "Uit tekening <"; }
  spacer_1;
  ok_cancel_help;
}

// qvadubbel: distances, layers, the figure and its hatch.
qva_dubbel : dialog {
  label = "Dubbele lijnen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : boxed_column {
    key = "laag_edit";
    label = "Lagen";
    : row {
      : edit_box { key = "lijnen"; label = "Lijnen:"; edit_width = 16; edit_limit = 255; }
      : button { key = "pick_lijnen"; label = "Laag..."; }
    }
    : row {
      : edit_box { key = "arcering"; label = "Arcering:"; edit_width = 16; edit_limit = 255; }
      : button { key = "pick_arcering"; label = "Laag..."; }
    }
  }
  : edit_box { key = "dist_l"; label = "Afstand links:"; edit_width = 10; edit_limit = 20; }
  : edit_box { key = "dist_r"; label = "Afstand rechts:"; edit_width = 10; edit_limit = 20; }
  : toggle { key = "close_line"; label = "Gesloten figuur"; }
  : toggle { key = "vul_einden"; label = "Einden dichtmaken"; }
  : row {
    : toggle { key = "use_hatch"; label = "Arceren"; }
    : button { key = "pick_hatch"; label = "Arcering..."; }
  }
  spacer_1;
  ok_cancel_help;
}

// qvaisolatie: distances, layers and closed ends of the insulation.
qva_isolatie : dialog {
  label = "Isolatie";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : boxed_column {
    key = "laag_edit";
    label = "Lagen";
    : row {
      : edit_box { key = "lijnen"; label = "Lijnen:"; edit_width = 16; edit_limit = 255; }
      : button { key = "pick_lijnen"; label = "Laag..."; }
    }
    : row {
      : edit_box { key = "arcering"; label = "Isolatie:"; edit_width = 16; edit_limit = 255; }
      : button { key = "pick_arcering"; label = "Laag..."; }
    }
  }
  : edit_box { key = "dist_l"; label = "Afstand links:"; edit_width = 10; edit_limit = 20; }
  : edit_box { key = "dist_r"; label = "Afstand rechts:"; edit_width = 10; edit_limit = 20; }
  : toggle { key = "vul_einden"; label = "Einden dichtmaken"; }
  spacer_1;
  ok_cancel_help;
}

// qvaobjinfo and the entity inspector: the characteristic values of one
// entity, one line in each text tile.
qva_info_entitie : dialog {
  label = "Objectinformatie";
  : text { key = "dcl_label"; label = ""; width = 60; }
  : boxed_column {
    label = "Gegevens";
    : text { key = "help_0"; label = ""; width = 82; }
    : text { key = "help_1"; label = ""; width = 82; }
    : text { key = "help_2"; label = ""; width = 82; }
    : text { key = "help_3"; label = ""; width = 82; }
    : text { key = "help_4"; label = ""; width = 82; }
    : text { key = "help_5"; label = ""; width = 82; }
    : text { key = "help_6"; label = ""; width = 82; }
    : text { key = "help_7"; label = ""; width = 82; }
    : text { key = "help_8"; label = ""; width = 82; }
    : text { key = "help_9"; label = ""; width = 82; }
  }
  spacer_1;
  : row {
    ok_button;
    help_button;
  }
}

// qvatussen: distances, layers, open boundaries and centre line of the
// lines between two walls.
qva_tussen : dialog {
  label = "Tussenlijnen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : edit_box { key = "0_dist"; label = "Afstand links:"; edit_width = 10; edit_limit = 20; }
  : edit_box { key = "1_dist"; label = "Afstand rechts:"; edit_width = 10; edit_limit = 20; }
  : toggle { key = "open_line"; label = "Begrenzingen openbreken en aansluiten"; }
  : toggle { key = "draw_cl"; label = "Hartlijn tekenen"; }
  : boxed_column {
    key = "laag_edit";
    label = "Lagen";
    : row {
      : edit_box { key = "0_laag"; label = "Lijnen:"; edit_width = 16; edit_limit = 255; }
      : button { key = "0_pick_laag"; label = "Laag..."; }
    }
    : row {
      : edit_box { key = "1_laag"; label = "Hartlijn:"; edit_width = 16; edit_limit = 255; }
      : button { key = "1_pick_laag"; label = "Laag..."; }
    }
  }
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


// qvacloth: the clothoid's start point and direction, parameter A, start
// and end radius ("Inf." infinite), series terms and points; the buttons
// pick the point, the direction or a radius in the drawing.
qva_bereken_clothoide : dialog {
  label = "Clothoide";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : boxed_column {
    label = "Begin";
    : row {
      : edit_box { key = "cloth_bx_punt"; label = "X:"; edit_width = 12; }
      : edit_box { key = "cloth_by_punt"; label = "Y:"; edit_width = 12; }
      : button { key = "cloth_b_punt"; label = "Punt <"; }
    }
    : row {
      : edit_box { key = "cloth_bx_hoek"; label = "Richting (graden):"; edit_width = 12; }
      : button { key = "cloth_b_hoek"; label = "Richting <"; }
    }
  }
  : boxed_column {
    label = "Stralen";
    : row {
      : edit_box { key = "cloth_bx_straal"; label = "Beginstraal:"; edit_width = 12; }
      : button { key = "cloth_b_straal"; label = "Beginstraal <"; }
    }
    : row {
      : edit_box { key = "cloth_ex_straal"; label = "Eindstraal:"; edit_width = 12; }
      : button { key = "cloth_e_straal"; label = "Eindstraal <"; }
    }
  }
  : boxed_column {
    label = "Berekening";
    : edit_box { key = "cloth_a_punt"; label = "Parameter A:"; edit_width = 12; }
    : edit_box { key = "cloth_n_punt"; label = "Aantal termen:"; edit_width = 12; }
    : edit_box { key = "cloth_i_punt"; label = "Aantal punten:"; edit_width = 12; }
  }
  ok_cancel_help;
}

// qvacpchgtxt: the copies' new height (tenths of a plotted millimetre),
// rotation and text.
qva_copy_change_tekst : dialog {
  label = "Tekst kopieren en wijzigen";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : edit_box { key = "txt_hoogte"; label = "Teksthoogte:"; edit_width = 12; }
  : edit_box { key = "rot_hoek"; label = "Draaihoek:"; edit_width = 12; }
  : edit_box { key = "tekst"; label = "Tekst:"; edit_width = 40; edit_limit = 80; }
  ok_cancel_help;
}


// qvadxfrd: the entity inspector. The rows are "<code> <description>",
// a tab and the value.
qva_wijzig_entitie : dialog {
  label = "Objectgegevens";
  : text { key = "dcl_label"; label = ""; width = 60; }
  : row {
    : list_box { key = "ent_list"; label = "Groepcodes"; width = 82; height = 20; tabs = "40"; }
    : column {
      : button { key = "ent_entitie"; label = "Object kiezen <"; }
      : button { key = "ent_next"; label = "Volgende"; }
      : button { key = "ent_edit"; label = "Wijzigen..."; }
      : button { key = "ent_upd"; label = "Terugschrijven"; }
      : boxed_column {
        label = "Tabellen";
        : button { key = "ent_appid"; label = "Applicaties"; }
        : button { key = "ent_block"; label = "Blokken"; }
        : button { key = "ent_dimstyle"; label = "Maatstijlen"; }
        : button { key = "ent_layer"; label = "Lagen"; }
        : button { key = "ent_ltype"; label = "Lijntypen"; }
        : button { key = "ent_style"; label = "Tekststijlen"; }
        : button { key = "ent_view"; label = "Aanzichten"; }
        : button { key = "ent_vport"; label = "Viewports"; }
        : button { key = "ent_ucs"; label = "UCS"; }
      }
    }
  }
  spacer_1;
  ok_cancel_help;
}

// The update dialog of one item of the entity inspector: the field of the
// item's value type is enabled; help_0 .. help_8 explain flag bits.
qva_update_entitie : dialog {
  label = "Objectgegevens wijzigen";
  : text { key = "dcl_label"; label = ""; width = 60; }
  : text { key = "upd_dxf"; label = ""; width = 30; }
  : edit_box { key = "upd_real"; label = "Getal:"; edit_width = 20; edit_limit = 80; }
  : edit_box { key = "upd_integer"; label = "Geheel getal:"; edit_width = 20; edit_limit = 80; }
  : edit_box { key = "upd_string"; label = "Tekst:"; edit_width = 50; edit_limit = 80; }
  : row {
    : edit_box { key = "upd_x_koor"; label = "X:"; edit_width = 14; edit_limit = 80; }
    : edit_box { key = "upd_y_koor"; label = "Y:"; edit_width = 14; edit_limit = 80; }
    : edit_box { key = "upd_z_koor"; label = "Z:"; edit_width = 14; edit_limit = 80; }
  }
  : boxed_column {
    label = "Betekenis";
    : text { key = "help_0"; label = ""; width = 60; }
    : text { key = "help_1"; label = ""; width = 60; }
    : text { key = "help_2"; label = ""; width = 60; }
    : text { key = "help_3"; label = ""; width = 60; }
    : text { key = "help_4"; label = ""; width = 60; }
    : text { key = "help_5"; label = ""; width = 60; }
    : text { key = "help_6"; label = ""; width = 60; }
    : text { key = "help_7"; label = ""; width = 60; }
    : text { key = "help_8"; label = ""; width = 60; }
  }
  spacer_1;
  ok_cancel_help;
}

// qvapaalinfo: the data of one pile and where they came from.
qva_paal_informatie : dialog {
  label = "Paalinformatie";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : row {
    : image { key = "paal_image"; width = 16; height = 7; color = -15; }
    : column {
      : text { key = "paal_naam"; width = 34; }
      : text { key = "paal_nr"; width = 34; }
      : text { key = "inheinivo"; width = 34; }
      : text { key = "lengte"; width = 34; }
      : text { key = "pmax"; width = 34; }
      : text { key = "bron"; width = 34; }
    }
  }
  ok_cancel_help;
}

// qvaplkader: the pile types of a pile frame with their driving level,
// length and pmax.
qva_def_paal_kader : dialog {
  label = "Paalkader";
  : text { key = "dcl_label"; label = ""; width = 60; }
  : list_box { key = "paal_list"; label = "Paaltype   Inheiniveau   Lengte   Pmax"; height = 8; width = 60; tabs = "12 26 38"; }
  : row {
    : column {
      : row {
        : edit_box { key = "cur_paal"; label = "Paaltype:"; edit_width = 16; edit_limit = 31; }
        : button { key = "pick_paal"; label = "Kiezen..."; }
      }
      : edit_box { key = "inheinivo"; label = "Inheiniveau:"; edit_width = 10; edit_limit = 10; }
      : edit_box { key = "lengte"; label = "Lengte:"; edit_width = 10; edit_limit = 10; }
      : edit_box { key = "pmax"; label = "Pmax:"; edit_width = 10; edit_limit = 10; }
      : row {
        : button { key = "add"; label = "Toevoegen"; }
        : button { key = "delete"; label = "Verwijderen"; }
      }
    }
    : image { key = "paal_image"; width = 16; height = 7; color = -15; }
  }
  ok_cancel_help;
}

// qvahernummer: the order of the new numbers, the start number, the
// distance check and the row tolerance.
qva_sort_palen : dialog {
  label = "Palen hernummeren";
  : text { key = "dcl_label"; label = ""; width = 60; }
  : boxed_column {
    label = "Volgorde";
    : row {
      : image_button { key = "1_sort"; width = 12; height = 5; color = -15; }
      : image_button { key = "2_sort"; width = 12; height = 5; color = -15; }
      : image_button { key = "3_sort"; width = 12; height = 5; color = -15; }
      : image_button { key = "4_sort"; width = 12; height = 5; color = -15; }
    }
    : row {
      : image_button { key = "5_sort"; width = 12; height = 5; color = -15; }
      : image_button { key = "6_sort"; width = 12; height = 5; color = -15; }
      : image_button { key = "7_sort"; width = 12; height = 5; color = -15; }
      : image_button { key = "8_sort"; width = 12; height = 5; color = -15; }
    }
  }
  : edit_box { key = "start_nummer"; label = "Startnummer:"; edit_width = 8; edit_limit = 6; }
  : toggle { key = "check_dubbel"; label = "Paalafstanden controleren"; }
  : row {
    : toggle { key = "use_fuzz"; label = "Rijen met tolerantie:"; }
    : edit_box { key = "fuzz_faktor"; edit_width = 10; edit_limit = 20; }
  }
  ok_cancel_help;
}

// qvahernummer at work: the number of piles, the step and its progress.
qva_paal_info : dialog {
  label = "Palen nummeren";
  : text { key = "dcl_label"; label = ""; width = 40; }
  : text { key = "info_1"; label = ""; width = 40; }
  : text { key = "info_2"; label = ""; width = 40; }
  : image {
    key = "percentage_bar";
    width = 33.34;
    height = 1.31;
    fixed_width = true;
    fixed_height = true;
    color = -15;
  }
}

// qvaprrnv: the pile legend's base point, base angle, contents, angle unit
// and output file.
qva_print_renvooi : dialog {
  label = "Paalrenvooi afdrukken";
  : text { key = "dcl_label"; label = ""; width = 60; }
  : row {
    : column {
      : list_box { key = "paal_list"; label = "Paaltypen"; height = 8; width = 24; tabs = "10"; }
      : text { key = "paal_tot"; width = 24; }
    }
    : column {
      : boxed_column {
        label = "Basispunt";
        : row { : edit_box { key = "base_x"; label = "X:"; edit_width = 12; } : button { key = "sel_base"; label = "Aanwijzen <"; } }
        : edit_box { key = "base_y"; label = "Y:"; edit_width = 12; }
        : row { : edit_box { key = "base_ang"; label = "Hoek:"; edit_width = 12; is_enabled = false; } : button { key = "sel_ang"; label = "Aanwijzen <"; } }
      }
      : boxed_radio_row {
        label = "Hoekeenheid";
        : radio_button { key = "0_grads"; label = "Gon"; }
        : radio_button { key = "1_decs"; label = "Graden"; }
        : radio_button { key = "2_rad"; label = "Radialen"; }
      }
      : toggle { key = "print_tot"; label = "Totalen per type"; }
      : toggle { key = "print_koords"; label = "Coordinaten"; }
      : toggle { key = "print_ang"; label = "Hoeken en afstanden"; }
    }
  }
  : row {
    : button { key = "best_naam"; label = "Bestand..."; }
    : button { key = "print"; label = "Afdrukken"; }
  }
  ok_cancel_help;
}

// qvaheirenv: the missing values of one row of the pile-driving register.
qva_heirenvooi : dialog {
  label = "Heirenvooi";
  : text { key = "dcl_label"; label = ""; width = 50; }
  : row {
    : image { key = "paal_image"; width = 16; height = 7; color = -15; }
    : column {
      : text { key = "paal_naam"; width = 30; }
      : edit_box { key = "inheinivo"; label = "Inheiniveau:"; edit_width = 12; edit_limit = 80; }
      : edit_box { key = "lengte"; label = "Lengte:"; edit_width = 12; edit_limit = 80; }
      : edit_box { key = "pmax"; label = "Pmax:"; edit_width = 12; edit_limit = 80; }
    }
  }
  ok_cancel_help;
}
