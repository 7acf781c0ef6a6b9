// qvaomtrek: a closed outline polyline at a distance on the right-hand side
// of a picked path (a negative distance: the left), on the layer of role
// key OmtrekLijn. The path is picked with the offset path input; Enter
// there asks a new distance for the following segments, and Enter at that
// question finishes the path. The temporary lines go however it ends.
#include <cstdlib>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "core/tek_app.h"
#include "core/tek_layers.h"
#include "core/tek_line_geometry.h"
#include "tools/edit/tek_edit.h"
#include "tools/lines/tek_line_tools.h"
#include "tools/lines/tek_offset_path.h"
#include "zv_entmake.h"
#include "zv_geom.h"

int tek_cmd_qvaomtrek() {
  TekCommandScope scope;
  wchar_t layer[TEK_LAYER_LEN] = L"";
  tek_layer_for_command(layer, L"OmtrekLijn");
  double distance = 0;
  if (acedGetReal(tek_text(36, 2).c_str(), &distance) == RTNORM) {
    TekOffsetPath path;
    double unused = 0;
    if (tek_offset_path_input(path, &unused, &distance, layer, TekPathKind::Outline) == 0) {
      if (!zv_points_equal(path.points[path.count - 1], path.points[0], 0.05))
        path.add_segment(path.points[0], 0, distance, TekPathKind::Outline);
      int32_t n = 0;
      Point3* pts = nullptr;
      if (tek_offset_vertices(path.right, 2 * path.segments, true, &pts, &n) == 0)
        zv_entmake_pline(pts, n, layer, nullptr, 1, ZV_SPACE_CURRENT_UCS);
      free(pts);
    }
  }
  acedRetVoid();
  return 0;
}
