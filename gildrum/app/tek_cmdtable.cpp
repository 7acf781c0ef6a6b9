// The drafting module's command table: 183 rows in the order of their
// function codes. A row's title number gives the banner's title (message
// 1/n) and the help topic n + 1000; every minor version is "92".
#include "annotation/quantities/tek_quantities.h"
#include "annotation/dimensions/tek_dimension_cmds.h"
#include "annotation/dimstyles/tek_dimstyle_cmds.h"
#include "annotation/grid/tek_grid.h"
#include "annotation/inspector/tek_inspector.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "app/tek_entry.h"
#include "core/tek_layer_commands.h"
#include "core/tek_layer_groups.h"
#include "core/tek_layer_tools.h"
#include "core/tek_layers.h"
#include "core/tek_maint.h"
#include "core/tek_scales.h"
#include "core/tek_lisp.h"
#include "core/tek_setup.h"
#include "core/tek_stamps.h"
#include "steel/tek_bolt_pattern.h"
#include "foundations/element/tek_element.h"
#include "foundations/tek_piles.h"
#include "foundations/beams/tek_beam_cmds.h"
#include "foundations/symbols/tek_symbols.h"
#include "steel/tek_profile_cmds.h"
#include "steel/tek_user_profiles.h"
#include "tools/annotation/tek_annotation.h"
#include "tools/blocks/tek_block_cmds.h"
#include "tools/convert/tek_convert.h"
#include "tools/edit/tek_edit.h"
#include "tools/lines/tek_lines.h"
#include "tools/text/tek_text_cmds.h"
#include "zv_debug.h"
#include "zv_input.h"
#include "zv_select.h"

// Indexed by function code: acrxEntryPoint calls the handler of row acedGetFunCode() only when the
// code is below TEK_ROW_COUNT and the handler is non-null, and load_drawing defines row 78 as both
// qvastram and C:qvastram with code 78, so moving a row changes which command a code runs. Rows
// past the last initializer would be zero-filled and skipped there. Title numbers repeat: rows 8
// to 58 and 178 to 179 all use 16, and rows 75 and 76 both use 35, so each group shares one banner
// and help topic.
const CommandTableRow tek_command_table[TEK_ROW_COUNT] = {
    {3, L"92", 0, L"qvatest", tek_cmd_qvatest, ZV_CMD_MODAL, 0},  // 0
    {4, L"92", 0, L"qvatest1", tek_cmd_qvatest1, ZV_CMD_MODAL, 0},  // 1
    {5, L"92", 0, L"qvatest2", tek_cmd_qvatest2, ZV_CMD_MODAL, 0},  // 2
    {6, L"92", 0, L"qvatest3", tek_cmd_qvatest3, ZV_CMD_MODAL, 0},  // 3
    {7, L"92", 0, L"qvatest4", tek_cmd_qvatest4, ZV_CMD_MODAL, 0},  // 4
    {8, L"92", 0, L"qvatest5", tek_cmd_qvatest5, ZV_CMD_MODAL, 0},  // 5
    {9, L"92", 0, L"getxd", getxd, ZV_CMD_MODAL, 0},  // 6
    {10, L"92", 0, L"qvadebug", zv_cmd_qvadebug, ZV_CMD_MODAL, 0},  // 7
    {16, L"92", ZV_ROW_LISP, L"ds", zv_cmd_ds, ZV_CMD_MODAL, 0},  // 8
    {16, L"92", ZV_ROW_LISP, L"t:opnf2dr", tek_lisp_opnf2dr, ZV_CMD_MODAL, 0},  // 9
    {16, L"92", ZV_ROW_LISP, L"t:lspnam", tek_lisp_lspnam, ZV_CMD_MODAL, 0},  // 10
    {16, L"92", ZV_ROW_LISP, L"t:rad", tek_lisp_rad, ZV_CMD_MODAL, 0},  // 11
    {16, L"92", ZV_ROW_LISP, L"t:graden", tek_lisp_graden, ZV_CMD_MODAL, 0},  // 12
    {16, L"92", ZV_ROW_LISP, L"t:maklen", tek_lisp_maklen, ZV_CMD_MODAL, 0},  // 13
    {16, L"92", ZV_ROW_LISP, L"t:beplen", tek_lisp_beplen, ZV_CMD_MODAL, 0},  // 14
    {16, L"92", ZV_ROW_LISP, L"t:setlay", tek_lisp_setlay, ZV_CMD_MODAL, 0},  // 15
    {16, L"92", ZV_ROW_LISP, L"t:catch", tek_lisp_catch, ZV_CMD_MODAL, 0},  // 16
    {16, L"92", ZV_ROW_LISP, L"t:stest", tek_lisp_stest, ZV_CMD_MODAL, 0},  // 17
    {16, L"92", ZV_ROW_LISP, L"t:gtest", tek_lisp_gtest, ZV_CMD_MODAL, 0},  // 18
    {16, L"92", ZV_ROW_LISP, L"t:ktest", tek_lisp_ktest, ZV_CMD_MODAL, 0},  // 19
    {16, L"92", ZV_ROW_LISP, L"t:head", tek_lisp_head, ZV_CMD_MODAL, 0},  // 20
    {16, L"92", ZV_ROW_LISP, L"t:init", tek_lisp_init, ZV_CMD_MODAL, 0},  // 21
    {16, L"92", ZV_ROW_LISP, L"t:exit", tek_lisp_exit, ZV_CMD_MODAL, 0},  // 22
    {16, L"92", ZV_ROW_LISP, L"t:dnam", tek_lisp_dnam, ZV_CMD_MODAL, 0},  // 23
    {16, L"92", ZV_ROW_LISP, L"t:trans", tek_lisp_trans, ZV_CMD_MODAL, 0},  // 24
    {16, L"92", ZV_ROW_LISP, L"t:ltest", tek_lisp_ltest, ZV_CMD_MODAL, 0},  // 25
    {16, L"92", ZV_ROW_LISP, L"t:savepos", tek_lisp_savepos, ZV_CMD_MODAL, 0},  // 26
    {16, L"92", ZV_ROW_LISP, L"t:restpos", tek_lisp_restpos, ZV_CMD_MODAL, 0},  // 27
    {16, L"92", ZV_ROW_LISP, L"s:menubox", tek_lisp_menubox, ZV_CMD_MODAL, 0},  // 28
    {16, L"92", ZV_ROW_LISP, L"s:svar", tek_lisp_svar, ZV_CMD_MODAL, 0},  // 29
    {16, L"92", ZV_ROW_LISP, L"datum", tek_lisp_datum, ZV_CMD_MODAL, 0},  // 30
    {16, L"92", ZV_ROW_LISP, L"autosave", tek_lisp_autosave, ZV_CMD_MODAL, 0},  // 31
    {16, L"92", ZV_ROW_LISP, L"getscale", tek_lisp_getscale, ZV_CMD_MODAL, 0},  // 32
    {16, L"92", ZV_ROW_LISP, L"laagsave", tek_lisp_laagsave, ZV_CMD_MODAL, 0},  // 33
    {16, L"92", ZV_ROW_LISP, L"laagrest", tek_lisp_laagrest, ZV_CMD_MODAL, 0},  // 34
    {16, L"92", ZV_ROW_LISP, L"pos", tek_lisp_pos, ZV_CMD_MODAL, 0},  // 35
    {16, L"92", ZV_ROW_LISP, L"rsnap", tek_lisp_rsnap, ZV_CMD_MODAL, 0},  // 36
    {16, L"92", ZV_ROW_LISP, L"t:profgeg", tek_lisp_profgeg, ZV_CMD_MODAL, 0},  // 37
    {16, L"92", ZV_ROW_LISP, L"t:sellayer", tek_lisp_sellayer, ZV_CMD_MODAL, 0},  // 38
    {16, L"92", ZV_ROW_LISP, L"t:read_vars", tek_lisp_read_vars, ZV_CMD_MODAL, 0},  // 39
    {16, L"92", ZV_ROW_LISP, L"t:init_ini", tek_lisp_init_ini, ZV_CMD_MODAL, 0},  // 40
    {16, L"92", ZV_ROW_LISP, L"t:get_ini", tek_lisp_get_ini, ZV_CMD_MODAL, 0},  // 41
    {16, L"92", ZV_ROW_LISP, L"t:set_ini", tek_lisp_set_ini, ZV_CMD_MODAL, 0},  // 42
    {16, L"92", ZV_ROW_LISP, L"t:free_ini", tek_lisp_free_ini, ZV_CMD_MODAL, 0},  // 43
    {16, L"92", ZV_ROW_LISP, L"t:write_ini", tek_lisp_write_ini, ZV_CMD_MODAL, 0},  // 44
    {16, L"92", ZV_ROW_LISP, L"t:toon_ini", tek_lisp_toon_ini, ZV_CMD_MODAL, 0},  // 45
    {16, L"92", ZV_ROW_LISP, L"t:del_ini", tek_lisp_del_ini, ZV_CMD_MODAL, 0},  // 46
    {16, L"92", ZV_ROW_LISP, L"t:get_ini_rubriek", tek_lisp_get_ini_rubriek, ZV_CMD_MODAL, 0},  // 47
    {16, L"92", ZV_ROW_LISP, L"t:get_full_ini_name", tek_lisp_get_full_ini_name, ZV_CMD_MODAL, 0},  // 48
    {16, L"92", ZV_ROW_LISP, L"t:set_full_ini_name", tek_lisp_set_full_ini_name, ZV_CMD_MODAL, 0},  // 49
    {16, L"92", ZV_ROW_LISP, L"t:save_all_ini", tek_lisp_save_all_ini, ZV_CMD_MODAL, 0},  // 50
    {16, L"92", ZV_ROW_LISP, L"t:get_ini_rubrieken", tek_lisp_get_ini_rubrieken, ZV_CMD_MODAL, 0},  // 51
    {16, L"92", ZV_ROW_LISP, L"t:reinit_ini", tek_lisp_reinit_ini, ZV_CMD_MODAL, 0},  // 52
    {16, L"92", ZV_ROW_LISP, L"t:del_ini_rubriek", tek_lisp_del_ini_rubriek, ZV_CMD_MODAL, 0},  // 53
    {16, L"92", ZV_ROW_LISP, L"t:get_ini_rubriek_name", tek_lisp_get_ini_rubriek_name, ZV_CMD_MODAL, 0},  // 54
    {16, L"92", ZV_ROW_LISP, L"t:get_ini_item_name", tek_lisp_get_ini_item_name, ZV_CMD_MODAL, 0},  // 55
    {16, L"92", ZV_ROW_LISP, L"t:copy_ini_rubriek", tek_lisp_copy_ini_rubriek, ZV_CMD_MODAL, 0},  // 56
    {16, L"92", ZV_ROW_LISP, L"t:ini_is_open", tek_lisp_ini_is_open, ZV_CMD_MODAL, 0},  // 57
    {16, L"92", ZV_ROW_LISP, L"t:edit_ini", tek_lisp_edit_ini, ZV_CMD_MODAL, 0},  // 58
    {17, L"92", 0, L"qvatekenvel", tek_cmd_qvatekenvel, ZV_CMD_MODAL, 0},  // 59
    {18, L"92", 0, L"qvadfstmpl", tek_cmd_qvadfstmpl, ZV_CMD_MODAL, 0},  // 60
    {19, L"92", 0, L"qvaplstmpl", tek_cmd_qvaplstmpl, ZV_CMD_MODAL, 0},  // 61
    {20, L"92", 0, L"qvablipm", tek_cmd_qvablipm, ZV_CMD_TRANSPARENT, 0},  // 62
    {21, L"92", 0, L"qvahighl", tek_cmd_qvahighl, ZV_CMD_MODAL, 0},  // 63
    {22, L"92", 0, L"qvaucsys", tek_cmd_qvaucsys, ZV_CMD_MODAL, 0},  // 64
    {24, L"92", 0, L"qvavrvngtxt", tek_cmd_qvavrvngtxt, ZV_CMD_MODAL, 0},  // 65
    {25, L"92", 0, L"qvamodtxt", tek_cmd_qvamodtxt, ZV_CMD_MODAL, 0},  // 66
    {26, L"92", 0, L"qvainfo", tek_cmd_qvainfo, ZV_CMD_MODAL, 0},  // 67
    {28, L"92", 0, L"qvaschaal", tek_cmd_qvaschaal, ZV_CMD_MODAL, 0},  // 68
    {29, L"92", 0, L"qvahlpln", tek_cmd_qvahlpln, ZV_CMD_TRANSPARENT, 0},  // 69
    {30, L"92", 0, L"qvadmstl", tek_cmd_qvadmstl, ZV_CMD_MODAL, 0},  // 70
    {31, L"92", 0, L"qvasldmstl", tek_cmd_qvasldmstl, ZV_CMD_MODAL, 0},  // 71
    {32, L"92", 0, L"qvablktek", tek_cmd_qvablktek, ZV_CMD_MODAL, 0},  // 72
    {33, L"92", 0, L"qvamtln", tek_cmd_qvamtln, ZV_CMD_MODAL, 0},  // 73
    {34, L"92", 0, L"qvabalktek", tek_cmd_qvabalktek, ZV_CMD_MODAL, 0},  // 74
    {35, L"92", 0, L"qvaprofteknew", tek_cmd_qvaprofteknew, ZV_CMD_MODAL, 0},  // 75
    {35, L"92", 0, L"qvaproftek", tek_cmd_qvaproftek, ZV_CMD_MODAL, 0},  // 76
    {36, L"92", 0, L"qvadia", tek_cmd_qvadia, ZV_CMD_MODAL, 0},  // 77
    {37, L"92", 0, L"qvastram", tek_cmd_qvastram, ZV_CMD_MODAL, 0},  // 78
    {38, L"92", 0, L"qvahelp", tek_cmd_qvahelp, ZV_CMD_MODAL, 0},  // 79
    {39, L"92", 0, L"qvahernummer", tek_cmd_qvahernummer, ZV_CMD_MODAL, 0},  // 80
    {40, L"92", 0, L"qvabalkplan", tek_cmd_qvabalkplan, ZV_CMD_MODAL, 0},  // 81
    {41, L"92", 0, L"qvaelber", tek_cmd_qvaelber, ZV_CMD_MODAL, 0},  // 82
    {42, L"92", 0, L"qvadxfrd", tek_cmd_qvadxfrd, ZV_CMD_MODAL, 0},  // 83
    {43, L"92", 0, L"qvaprrnv", tek_cmd_qvaprrnv, ZV_CMD_MODAL, 0},  // 84
    {44, L"92", 0, L"qvacloth", tek_cmd_qvacloth, ZV_CMD_MODAL, 0},  // 85
    {45, L"92", 0, L"qvabkdef", tek_cmd_qvabkdef, ZV_CMD_MODAL, 0},  // 86
    {46, L"92", 0, L"qvaxtrct", tek_cmd_qvaxtrct, ZV_CMD_MODAL, 0},  // 87
    {47, L"92", 0, L"qvaclean", tek_cmd_qvaclean, ZV_CMD_MODAL, 0},  // 88
    {48, L"92", 0, L"qvawzdmstl", tek_cmd_qvawzdmstl, ZV_CMD_MODAL, 0},  // 89
    {49, L"92", 0, L"qvainstel", tek_cmd_qvainstel, ZV_CMD_MODAL, 0},  // 90
    {50, L"92", 0, L"qvasclkader", tek_cmd_qvasclkader, ZV_CMD_MODAL, 0},  // 91
    {51, L"92", 0, L"qvaswsclkad", tek_cmd_qvaswsclkad, ZV_CMD_MODAL, 0},  // 92
    {52, L"92", 0, L"qvauser", tek_cmd_qvauser, ZV_CMD_MODAL, 0},  // 93
    {53, L"92", 0, L"qva2lyn1", tek_cmd_qva2lyn1, ZV_CMD_MODAL, 0},  // 94
    {54, L"92", 0, L"qvacopyrot", tek_cmd_qvacopyrot, ZV_CMD_MODAL, 0},  // 95
    {55, L"92", 0, L"qvacurlaag", tek_cmd_qvacurlaag, ZV_CMD_MODAL, 0},  // 96
    {56, L"92", 0, L"qvadellaag", tek_cmd_qvadellaag, ZV_CMD_MODAL, 0},  // 97
    {57, L"92", 0, L"qvaentbylyr", tek_cmd_qvaentbylyr, ZV_CMD_MODAL, 0},  // 98
    {58, L"92", 0, L"qvagendet", tek_cmd_qvagendet, ZV_CMD_MODAL, 0},  // 99
    {59, L"92", 0, L"qvalayerchg", tek_cmd_qvalayerchg, ZV_CMD_MODAL, 0},  // 100
    {60, L"92", 0, L"qvamarkeer", tek_cmd_qvamarkeer, ZV_CMD_MODAL, 0},  // 101
    {61, L"92", 0, L"qvamoffset", tek_cmd_qvamoffset, ZV_CMD_MODAL, 0},  // 102
    {62, L"92", 0, L"qvaohatch", tek_cmd_qvaohatch, ZV_CMD_MODAL, 0},  // 103
    {63, L"92", 0, L"qvamoveucs", tek_cmd_qvamoveucs, ZV_CMD_MODAL, 0},  // 104
    {64, L"92", 0, L"qvarotucs", tek_cmd_qvarotucs, ZV_CMD_MODAL, 0},  // 105
    {65, L"92", 0, L"qvaverleng", tek_cmd_qvaverleng, ZV_CMD_MODAL, 0},  // 106
    {66, L"92", 0, L"qvawblock", tek_cmd_qvawblock, ZV_CMD_MODAL, 0},  // 107
    {67, L"92", 0, L"qvawishulpln", tek_cmd_qvawishulpln, ZV_CMD_MODAL, 0},  // 108
    {68, L"92", 0, L"qvazoommini", tek_cmd_qvazoommini, ZV_CMD_MODAL, 0},  // 109
    {69, L"92", 0, L"qvazoommaxi", tek_cmd_qvazoommaxi, ZV_CMD_MODAL, 0},  // 110
    {70, L"92", 0, L"qvaobjinfo", tek_cmd_qvaobjinfo, ZV_CMD_MODAL, 0},  // 111
    {71, L"92", 0, L"qvavolgcmddia", tek_cmd_qvavolgcmddia, ZV_CMD_MODAL, 0},  // 112
    {72, L"92", 0, L"qvapaalin", tek_cmd_qvapaalin, ZV_CMD_MODAL, 0},  // 113
    {73, L"92", 0, L"qvakespin", tek_cmd_qvakespin, ZV_CMD_MODAL, 0},  // 114
    {74, L"92", 0, L"qvasondin", tek_cmd_qvasondin, ZV_CMD_MODAL, 0},  // 115
    {75, L"92", 0, L"qvapaalnaam", tek_cmd_qvapaalnaam, ZV_CMD_MODAL, 0},  // 116
    {76, L"92", 0, L"qvakespnaam", tek_cmd_qvakespnaam, ZV_CMD_MODAL, 0},  // 117
    {77, L"92", 0, L"qvaheirenv", tek_cmd_qvaheirenv, ZV_CMD_MODAL, 0},  // 118
    {78, L"92", 0, L"qvaplkader", tek_cmd_qvaplkader, ZV_CMD_MODAL, 0},  // 119
    {79, L"92", 0, L"qvaswplkader", tek_cmd_qvaswplkader, ZV_CMD_MODAL, 0},  // 120
    {80, L"92", 0, L"qvapaalinfo", tek_cmd_qvapaalinfo, ZV_CMD_MODAL, 0},  // 121
    {81, L"92", 0, L"qvawapdrsn", tek_cmd_qvawapdrsn, ZV_CMD_MODAL, 0},  // 122
    {82, L"92", 0, L"qvaoverspr", tek_cmd_qvaoverspr, ZV_CMD_MODAL, 0},  // 123
    {83, L"92", 0, L"qvastortnd", tek_cmd_qvastortnd, ZV_CMD_MODAL, 0},  // 124
    {84, L"92", 0, L"qvaxtrovz", tek_cmd_qvaxtrovz, ZV_CMD_MODAL, 0},  // 125
    {85, L"92", 0, L"qvarottext", tek_cmd_qvarottext, ZV_CMD_MODAL, 0},  // 126
    {86, L"92", 0, L"qvascltext", tek_cmd_qvascltext, ZV_CMD_MODAL, 0},  // 127
    {87, L"92", 0, L"qvaupcase", tek_cmd_qvaupcase, ZV_CMD_MODAL, 0},  // 128
    {88, L"92", 0, L"qvacpchgtxt", tek_cmd_qvacpchgtxt, ZV_CMD_MODAL, 0},  // 129
    {89, L"92", 0, L"qvachgtext", tek_cmd_qvachgtext, ZV_CMD_MODAL, 0},  // 130
    {90, L"92", 0, L"qvadeftext", tek_cmd_qvadeftext, ZV_CMD_MODAL, 0},  // 131
    {91, L"92", 0, L"qvalabel", tek_cmd_qvalabel, ZV_CMD_MODAL, 0},  // 132
    {92, L"92", 0, L"qvavarsjabl", tek_cmd_qvavarsjabl, ZV_CMD_MODAL, 0},  // 133
    {93, L"92", 0, L"qvalaagcfg", tek_cmd_qvalaagcfg, ZV_CMD_MODAL, 0},  // 134
    {94, L"92", 0, L"qvawapstaaf", tek_cmd_qvawapstaaf, ZV_CMD_MODAL, 0},  // 135
    {95, L"92", 0, L"qvabijwap", tek_cmd_qvabijwap, ZV_CMD_MODAL, 0},  // 136
    {96, L"92", 0, L"qvakopwap", tek_cmd_qvakopwap, ZV_CMD_MODAL, 0},  // 137
    {97, L"92", 0, L"qvasparing", tek_cmd_qvasparing, ZV_CMD_MODAL, 0},  // 138
    {98, L"92", 0, L"qvadilvoeg", tek_cmd_qvadilvoeg, ZV_CMD_MODAL, 0},  // 139
    {99, L"92", 0, L"qvaisolatie", tek_cmd_qvaisolatie, ZV_CMD_MODAL, 0},  // 140
    {100, L"92", 0, L"qvatussen", tek_cmd_qvatussen, ZV_CMD_MODAL, 0},  // 141
    {101, L"92", 0, L"qvaomtrek", tek_cmd_qvaomtrek, ZV_CMD_MODAL, 0},  // 142
    {102, L"92", 0, L"qvadubbel", tek_cmd_qvadubbel, ZV_CMD_MODAL, 0},  // 143
    {103, L"92", 0, L"qvaspouw", tek_cmd_qvaspouw, ZV_CMD_MODAL, 0},  // 144
    {104, L"92", 0, L"qvadrsn", tek_cmd_qvadrsn, ZV_CMD_MODAL, 0},  // 145
    {105, L"92", 0, L"qvadrsn2", tek_cmd_qvadrsn2, ZV_CMD_MODAL, 0},  // 146
    {106, L"92", 0, L"qvapijl", tek_cmd_qvapijl, ZV_CMD_MODAL, 0},  // 147
    {107, L"92", 0, L"qvatextdpijl", tek_cmd_qvatextdpijl, ZV_CMD_MODAL, 0},  // 148
    {108, L"92", 0, L"qvawzgpijl", tek_cmd_qvawzgpijl, ZV_CMD_MODAL, 0},  // 149
    {109, L"92", 0, L"qvaconfig", tek_cmd_qvaconfig, ZV_CMD_MODAL, 0},  // 150
    {110, L"92", 0, L"qvalaaggrp", tek_cmd_qvalaaggrp, ZV_CMD_MODAL, 0},  // 151
    {111, L"92", 0, L"qvareinitcfg", tek_cmd_qvareinitcfg, ZV_CMD_MODAL, 0},  // 152
    {112, L"92", 0, L"qvamtord", tek_cmd_qvamtord, ZV_CMD_MODAL, 0},  // 153
    {113, L"92", 0, L"qvawzdfpt", tek_cmd_qvawzdfpt, ZV_CMD_MODAL, 0},  // 154
    {114, L"92", 0, L"qvarotblock", tek_cmd_qvarotblock, ZV_CMD_MODAL, 0},  // 155
    {115, L"92", 0, L"qvasclblock", tek_cmd_qvasclblock, ZV_CMD_MODAL, 0},  // 156
    {116, L"92", 0, L"qvaeditblok", tek_cmd_qvaeditblok, ZV_CMD_MODAL, 0},  // 157
    {117, L"92", 0, L"qvablokend", tek_cmd_qvablokend, ZV_CMD_MODAL, 0},  // 158
    {118, L"92", 0, L"qvavrvngblk", tek_cmd_qvavrvngblk, ZV_CMD_MODAL, 0},  // 159
    {119, L"92", 0, L"qvablkspgl", tek_cmd_qvablkspgl, ZV_CMD_MODAL, 0},  // 160
    {120, L"92", 0, L"qvablkchgmr", tek_cmd_qvablkchgmr, ZV_CMD_MODAL, 0},  // 161
    {121, L"92", 0, L"qvawzattrib", tek_cmd_qvawzattrib, ZV_CMD_MODAL, 0},  // 162
    {122, L"92", 0, L"qvablokadd", tek_cmd_qvablokadd, ZV_CMD_MODAL, 0},  // 163
    {123, L"92", 0, L"qvabloktel", tek_cmd_qvabloktel, ZV_CMD_MODAL, 0},  // 164
    {124, L"92", 0, L"qvabrkxtra", tek_cmd_qvabrkxtra, ZV_CMD_MODAL, 0},  // 165
    {126, L"92", 0, L"qvaconvert", tek_cmd_qvaconvert, ZV_CMD_MODAL, 0},  // 166
    {127, L"92", 0, L"qvalaslijn", tek_cmd_qvalaslijn, ZV_CMD_MODAL, 0},  // 167
    {128, L"92", 0, L"qvalasobject", tek_cmd_qvalasobject, ZV_CMD_MODAL, 0},  // 168
    {129, L"92", 0, L"qvavoetplaat", tek_cmd_qvavoetplaat, ZV_CMD_MODAL, 0},  // 169
    {130, L"92", 0, L"qvaboutpatrn", tek_cmd_qvaboutpatrn, ZV_CMD_MODAL, 0},  // 170
    {131, L"92", 0, L"qvakopplaat", tek_cmd_qvakopplaat, ZV_CMD_MODAL, 0},  // 171
    {132, L"92", ZV_ROW_LISP, L"qvacalcu", tek_lisp_qvacalcu, ZV_CMD_MODAL, 0},  // 172
    {133, L"92", 0, L"qvalginstl", tek_cmd_qvalginstl, ZV_CMD_MODAL, 0},  // 173
    {134, L"92", 0, L"qvaprfadd", tek_cmd_qvaprfadd, ZV_CMD_MODAL, 0},  // 174
    {135, L"92", 0, L"qvamoverot", tek_cmd_qvamoverot, ZV_CMD_MODAL, 0},  // 175
    {136, L"92", 0, L"qvaver", tek_cmd_qvaver, ZV_CMD_MODAL, 0},  // 176
    {137, L"92", 0, L"qvadebugmode", tek_cmd_qvadebugmode, ZV_CMD_MODAL, 0},  // 177
    {16, L"92", ZV_ROW_LISP, L"qvasetdmstl", tek_lisp_qvasetdmstl, ZV_CMD_MODAL, 0},  // 178
    {16, L"92", ZV_ROW_LISP, L"qvasettekdata", tek_lisp_qvasettekdata, ZV_CMD_MODAL, 0},  // 179
    {139, L"92", ZV_ROW_LISP, L"c:Qva_Haal_Tekening_Gegevens", tek_lisp_haal_tekening_gegevens, ZV_CMD_MODAL, 0},  // 180
    {140, L"92", ZV_ROW_LISP, L"c:qva_Wijzig_Schaal", tek_lisp_wijzig_schaal, ZV_CMD_MODAL, 0},  // 181
    {141, L"92", ZV_ROW_LISP, L"c:ykconnect", tek_lisp_ykconnect, ZV_CMD_MODAL, 0},  // 182
};
