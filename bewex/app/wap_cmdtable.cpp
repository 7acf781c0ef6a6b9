// The module's command table: 46 rows, each a command or LISP function the
// manager registers with the host at kInitAppMsg and again per drawing.
//
// A row's index is the function code under which the host calls it and the
// value the command frame keeps under "BewexCurCmdID" while it runs; its
// title number (catalogue section 1) gives the banner and, plus 1000, the
// help topic in the help file its selector names.
#include "arx/acedads.h"
#include "bars/wap_bar.h"
#include "bars/wap_check.h"
#include "bars/wap_devtest.h"
#include "reinforcement/wap_lib.h"
#include "bars/wap_merk.h"
#include "bars/wap_modify.h"
#include "beams/qvwbalkwap.h"
#include "raveze/qvwdtgen.h"
#include "raveze/qvwerrrolmat.h"
#include "raveze/qvwgenrolmat.h"
#include "raveze/areas/qvwsparing.h"
#include "raveze/areas/qvwleggebied.h"
#include "raveze/areas/qvwmkrolmat.h"
#include "raveze/areas/qvwwapgebied.h"
#include "beams/wap_bijleg.h"
#include "beams/wap_doorsnede.h"
#include "beams/wap_kolom.h"
#include "meshes/net_def_dlg.h"
#include "meshes/net_fields.h"
#include "raveze/production/qvwschnitt.h"
#include "raveze/production/qvwshowschnitt.h"
#include "meshes/net_insert.h"
#include "meshes/output_definition.h"
#include "raveze/qvwtekgeg.h"
#include "raveze/qvwvrind.h"
#include "shell/wap_app.h"
#include "zv_catalog.h"
#include "zv_types.h"

// Title number, minor version, kind, name, handler, host flags, help file.
const CommandTableRow g_wap_command_table[WAP_ROW_COUNT] = {
    {3, L"92", 0, L"qvwtest", qvwtest, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 0
    {4, L"92", 0, L"qvwtest1", qvwtest1, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 1
    {5, L"92", 0, L"qvwtest2", qvwtest2, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 2
    {6, L"92", 0, L"qvwtest3", qvwtest3, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 3
    {7, L"92", 0, L"qvwtest4", qvwtest4, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 4
    {8, L"92", 0, L"qvwtest5", qvwtest5, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 5
    {10, L"92", 0, L"qvwconfig", qvwconfig, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 6
    {11, L"92", 0, L"qvwabout", qvwabout, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 7
    {12, L"92", 0, L"qvwversie", qvwversie, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 8
    {13, L"92", 0, L"qvwdia", qvwdia, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 9
    {15, L"92", 0, L"qvwstaafins", qvwstaafins, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 10
    {16, L"92", 0, L"qvwstaafwyz", qvwstaafwyz, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 11
    {18, L"92", 0, L"qvwstaafaan", qvwstaafaan, ZV_CMD_USEPICKSET, WAP_HELP_BEWEX},  // 12
    {19, L"92", 0, L"qvwstfmerk", qvwstfmerk, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 13
    {20, L"92", 0, L"qvwlagen", qvwlagen, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 14
    {21, L"92", 0, L"qvwplotten", qvwplotten, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 15
    {22, L"92", 0, L"qvweditgroup", qvweditgroup, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 16
    {23, L"92", 0, L"qvweditmerk", qvweditmerk, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 17
    {24, L"92", 0, L"qvwvloermerk", qvwvloermerk, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 18
    {25, L"92", 0, L"qvwcheckwap", qvwcheckwap, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 19
    {30, L"92", 0, L"qvwnetdef", qvwnetdef, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 20
    {31, L"92", 0, L"qvwnetins", qvwnetins, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 21
    {32, L"92", 0, L"qvweditnet", qvweditnet, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 22
    {33, L"92", 0, L"qvwnetstaat", qvwnetstaat, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 23
    {34, L"92", 0, L"qvwdelveld", qvwdelveld, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 24
    {35, L"92", 0, L"qvwcopyveld", qvwcopyveld, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 25
    {36, L"92", ZV_ROW_LISP, L"qvwselveld", qvwselveld, ZV_CMD_TRANSPARENT, WAP_HELP_BEWEX},  // 26
    {40, L"92", 0, L"qvwravezeinfo", qvwravezeinfo, ZV_CMD_MODAL, WAP_HELP_RAVEZE},  // 27
    {41, L"92", 0, L"qvwleggebied", qvwleggebied, ZV_CMD_MODAL, WAP_HELP_RAVEZE},  // 28
    {42, L"92", 0, L"qvwwapgebied", qvwwapgebied, ZV_CMD_MODAL, WAP_HELP_RAVEZE},  // 29
    {43, L"92", 0, L"qvwmkrolmat", qvwmkrolmat, ZV_CMD_MODAL, WAP_HELP_RAVEZE},  // 30
    {44, L"92", 0, L"qvwgenrolmat", qvwgenrolmat, ZV_CMD_MODAL, WAP_HELP_RAVEZE},  // 31
    {45, L"92", 0, L"qvwschnitt", qvwschnitt, ZV_CMD_MODAL, WAP_HELP_RAVEZE},  // 32
    {46, L"92", 0, L"qvwtekgeg", qvwtekgeg, ZV_CMD_MODAL, WAP_HELP_RAVEZE},  // 33
    {47, L"92", 0, L"qvwsparing", qvwsparing, ZV_CMD_MODAL, WAP_HELP_RAVEZE},  // 34
    {48, L"92", 0, L"qvwdtgen", qvwdtgen, ZV_CMD_MODAL, WAP_HELP_RAVEZE},  // 35
    {49, L"92", 0, L"qvwerrrolmat", qvwerrrolmat, ZV_CMD_MODAL, WAP_HELP_RAVEZE},  // 36
    {50, L"92", 0, L"qvwshowschnitt", qvwshowschnitt, ZV_CMD_MODAL, WAP_HELP_RAVEZE},  // 37
    {55, L"92", 0, L"qvwbalkwap", qvwbalkwap, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 38
    {56, L"92", 0, L"qvwbalkdrsn", qvwbalkdrsn, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 39
    {57, L"92", 0, L"qvwkolomwap", qvwkolomwap, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 40
    {58, L"92", 0, L"qvwbijlegwap", qvwbijlegwap, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 41
    {59, L"92", 0, L"qvwwaplib", qvwwaplib, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 42
    {60, L"92", 0, L"qvwvrind", qvwvrind, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 43
    {61, L"92", 0, L"qvwmovdiag", qvwmovdiag, ZV_CMD_MODAL, WAP_HELP_BEWEX},  // 44
    {14, L"92", ZV_ROW_LISP, L"qvwqvvcnvrt", qvwqvvcnvrt, ZV_CMD_TRANSPARENT, WAP_HELP_BEWEX},  // 45
};

