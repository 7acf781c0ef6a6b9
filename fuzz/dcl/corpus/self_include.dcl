@include "fuzz.dcl"
a : dialog { : ok_only; }
