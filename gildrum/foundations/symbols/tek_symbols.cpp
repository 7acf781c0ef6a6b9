// What the concrete symbol commands share: the symbol scale, catalogue
// texts, the command-line layer question and host commands through a row of
// points. See tek_symbols.h.
#include "foundations/symbols/tek_symbols.h"

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "zv_catalog.h"
#include "zv_msgbox.h"

// The drawing record's dimScale when a record exists and it is positive; 1 otherwise.
double tek_symbol_scale() {
  const QVADefStruct* rec = tek_drawing_data();
  return rec && rec->dimScale > 0 ? rec->dimScale : 1.0;
}

std::wstring tek_symbol_text(int section, int n) {
  wchar_t t[ZV_MB_MSG_LEN] = L"";
  zv_get_message(t, section, n, ZV_T_NONE, nullptr);
  return t;
}

// An empty answer keeps the given layer; a non-empty one is copied in, cut to size. A refusal
// resets the screen menu and returns false.
bool tek_symbol_ask_layer(wchar_t* layer, size_t size) {
  acedMenuCmd(tek_cfg_layer_screen_menu());
  wchar_t prompt[ZV_MB_MSG_LEN];
  zv_get_message(prompt, TEK_SYMBOL_MSG, 7, ZV_T_STRING, layer);
  wchar_t answer[257] = L"";
  acutPrintf(L"\n");
  if (acedGetString(0, prompt, answer) != RTNORM) {
    acedMenuCmd(L"S=");
    return false;
  }
  if (answer[0]) tek_copy_cut(layer, size, answer);
  return true;
}

// Builds one request list: the command name, the reals, each point, then an empty string as the
// closing Enter; the list is released after the command runs.
void tek_symbol_points_command(const wchar_t* command, const std::vector<double>& first,
                               const std::vector<Point3>& points) {
  resbuf* head = acutBuildList(RTSTR, command, 0);
  resbuf* last = head;
  for (double v : first) {
    last->rbnext = acutBuildList(RTREAL, v, 0);
    last = last->rbnext;
  }
  for (const Point3& p : points) {
    last->rbnext = acutBuildList(RT3DPOINT, &p.x, 0);
    last = last->rbnext;
  }
  last->rbnext = acutBuildList(RTSTR, L"", 0);
  acedCmdS(head);
  acutRelRb(head);
}
