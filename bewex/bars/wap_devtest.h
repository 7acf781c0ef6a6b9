// The developers' test commands of the module (rows 0 to 5 of the command
// table) and the helpers no command calls. qvwtest2 and qvwtest4 do
// nothing inside their command frame; qvwtest3 draws a stirrup pair;
// qvwtest5 explodes the empty named groups of the drawing. Host command thread only.
#pragma once

// Row 2 and row 4: the command frame and nothing else.
int qvwtest2();
int qvwtest4();

// Row 3: a stirrup pair with its spacing line, ticks and texts between two
// picked points, found on the bars a vertical line through each crosses,
// in one "BGL" group. Spacing and diameter must be above 0.
int qvwtest3();

// Row 5: every named group without members is exploded (CMDECHO 1 while
// it runs); anonymous groups and groups with members stay.
int qvwtest5();

// 1 when text matches pattern, in which "*" stands for any run of
// characters and "?" for one; letters compare exactly. A "*" matches
// lazily and the match falls back to the last "*" when the rest fails;
// trailing "*" match the empty end. Null arguments match nothing.
int wap_wildcard_match(const wchar_t* pattern, const wchar_t* text);
