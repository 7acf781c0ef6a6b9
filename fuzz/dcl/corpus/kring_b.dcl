@include "kring_a.dcl"
