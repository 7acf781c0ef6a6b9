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
