kies : dialog {
 label = "Kies";
 : boxed_radio_column { key = "r"; value = "r2";
  : radio_button { key = "r1"; label = "een"; }
  : radio_button { key = "r2"; label = "twee"; value = "1"; } }
 : list_box { key = "l"; list = "a\nb\nc"; value = "1 2"; multiple_select = true; }
 : popup_list { key = "p"; list = "x\ny"; value = "5"; }
 : edit_box { key = "e"; edit_width = 1e3; }
 : slider { key = "s"; min_value = -5; max_value = 5; }
 : image_button { key = "i"; aspect_ratio = .5; width = +12.; }
 : toggle { key = "t"; is_enabled = false; }
 errtile;
 ok_cancel;
}
