// Gedeelde prototypen van de proefdialogen.
kop_tekst : text { label = ""; width = 40; alignment = centered; }
proef_knop : button { width = 12; fixed_width = true; }
