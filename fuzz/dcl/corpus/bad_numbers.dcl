a : dialog {
 width = 1.2.3;
 height = -.;
 : ok_cancel;
}
