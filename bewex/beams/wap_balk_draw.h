// The beam elevation drawing: wap_balk_draw draws one beam from the
// module's BeamParameters record after the beam sheet ended with OK - the
// top, flank, bottom and rebate bars, each family with its mark (and,
// except the flank bars, a leader) in one "QVW" group, then the stirrups
// with their spacing line, ticks and one mark per run in one more group.
//
// The beam lies between PuntLinksOnder and PuntRechtsBoven, its axis along
// x. The record is unchanged afterwards. The leader layer stays current
// and the current text style keeps the stirrup text's height until the
// command frame restores them.
#pragma once
#include "beams/wap_balkparams.h"

// Draws the beam of rec (null: g_wap_balk).
void wap_balk_draw(const BeamParameters* rec = nullptr);

// The stirrups half of the drawing (also run by wap_balk_draw): returns 0
// drawn; 1 no stirrups could be spaced (a main spacing of 0 or less and no
// spacing list): nothing drawn and the user told why.
int wap_balk_draw_stirrups(const BeamParameters& rec, double ds);

// The bar axes of the beam: corners A (bottom left), B (bottom right), C
// (top right), D (top left) after the rebate shift, the unshifted top (C',
// D') or bottom (A', B') corners of the rebate bars, the axis box's lowest
// and highest y, and the effective height.
struct WapBalkAxes {
  Point3 A, B, C, D;
  Point3 A0, B0, C0, D0;  // before the rebate shift
  double boxLow, boxHigh; // y range of the axis box before the shift
  double He;              // effective height
  bool shifted;           // a rebate moved the top or bottom axis
  bool top;               // the rebates lie at the top
};
WapBalkAxes wap_balk_axes(const BeamParameters& rec);

// The covers of the beam: top, bottom and side (the top cover all round
// when DekkingGelijk is set).
void wap_balk_covers(const BeamParameters& rec, double* top, double* bottom, double* side);

// The stirrup outline of the beam at x0 = 0, y0 = 0 into pts (at least 8
// points); returns the count (7 rectangular, 8 shaped).
int wap_balk_stirrup_outline(const BeamParameters& rec, Point3* pts);
