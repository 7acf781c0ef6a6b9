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
