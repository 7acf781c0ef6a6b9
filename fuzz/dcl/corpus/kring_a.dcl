@include "kring_b.dcl"
a_dlg : dialog { label = "A"; ok_only; }
