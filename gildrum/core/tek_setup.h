// The set-up of a drawing's unit and scales: at every drawing load that is
// not an empty drawing, and when a caller (a sibling application of the
// maker, a LISP program) hands in a scale and unit. It settles the record
// (tek_drawing_data.h), DIMSCALE of the dimension styles, LTSCALE of a new
// drawing and the LISP variables, and writes the record when anything
// changed.
//
// Values come from the drawing's record when it has one; otherwise from a
// loaded sibling application (KELDA, RUVIZIDE or DORMA, asked through
// (YKUNIT) and (YKSCALE)), or from [Voorkeur] Eenheden and Schalen of the
// shared settings. A loaded VUREZIVI hears the working scale through
// (c:qvb_wijzig_schaal scale). Host command thread only.
#pragma once

// Unit codes: 1 mm, 10 cm, 100 dm, 1000 m (any other code is mm).
enum { TEK_UNIT_MM = 1, TEK_UNIT_CM = 10, TEK_UNIT_DM = 100, TEK_UNIT_M = 1000 };

// Mode 0 at drawing load (scale and code are not read), 1 with the
// caller's scale and unit code. 0.
int tek_drawing_setup(int mode, double scale, int code);
// 1 when KELDA, RUVIZIDE or DORMA is loaded, else 0.
int tek_sibling_loaded();
// 1 when a sibling application is loaded and (YKUNIT) answers a non-zero
// unit code: the sibling decides units and scale. Else 0.
int tek_sibling_sets_units();
// Gives the record the unit of a code: index, factor and name.
void tek_unit_from_code(int code);

// LISP functions.
int tek_lisp_ykconnect();     // (c:ykconnect scale [code])
int tek_lisp_qvasettekdata(); // (qvasettekdata scale [unit name])
