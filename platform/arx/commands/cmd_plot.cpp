// The host's command-line plot, PLOT and -PLOT (PLOT asks on the command
// line too, as the host does with CMDDIA 0 or from a program).
//
// The prompts come in the host's order: the detailed configuration
// question, then either the page setup form (layout, page setup, device,
// file, save, proceed) or the detailed one (layout, device, paper size and
// units, orientation, upside down, plot area with its window or view,
// scale, offset, plot styles and their table, lineweights, the shade
// setting for the model or the paper-space questions for a layout, file,
// save, proceed). The stand-in has no plotter: a plot that proceeds is
// recorded on the command line as "[Plot: answer | answer ...]" with the
// answers given (Enter, which takes a prompt's default, left out). Run by a
// program, the command waits for the program's further values (a callback
// of acedCommandC gives them); when the program ends or prompts itself
// instead, the plot is cancelled rather than reading the user's input, so
// "_.PLOT" with no answers takes nothing from the script.
#include "cmd_internal.h"

#include "../db/dbmodel.h"
#include "../host_internal.h"

namespace arv::cmd {
namespace {

// The answers of one plot dialogue.
struct Dialogue {
  std::vector<std::wstring> given;

  // One answer (kept when not empty).
  std::wstring next(const std::wstring& prompt, bool blanks = false) {
    std::wstring a = ask(prompt, blanks);
    if (!a.empty()) given.push_back(a);
    return a;
  }
  // One of the keywords (Enter: dflt).
  std::wstring keyword(const std::wstring& prompt, const wchar_t* kws, const wchar_t* dflt) {
    std::wstring a = next(prompt);
    if (a.empty()) return dflt;
    std::wstring k = match_keyword(a, kws);
    if (k.empty()) fail(L"Invalid option keyword.");
    return k;
  }
  bool yes(const std::wstring& prompt, bool dflt) {
    return keyword(prompt, L"Yes No", dflt ? L"Yes" : L"No") == L"Yes";
  }
  // A point (Enter: keeps out untouched).
  void point(const std::wstring& prompt, P3& out) {
    std::wstring a = next(prompt);
    if (!a.empty() && !parse_point(a, out)) fail(L"Invalid point.");
  }
};

// The layouts of the drawing by name (case-blind): "Model" and the entries
// of the layout dictionary.
bool layout_exists(const std::wstring& name) {
  if (up(name) == L"MODEL") return true;
  db::Database& d = model();
  db::Record* nod = db::named_object_dict(d);
  if (!nod) return false;
  for (const auto& [key, h] : db::dict_entries(*nod)) {
    if (up(key) != L"ACAD_LAYOUT") continue;
    db::Record* layouts = db::record_of_handle(d, h);
    if (!layouts) return false;
    for (const auto& [layout, lh] : db::dict_entries(*layouts))
      if (up(layout) == up(name)) return true;
  }
  return false;
}

// The detailed configuration: device to offset, styles, lineweights and
// the questions of the space being plotted.
void detailed(Dialogue& dl, bool model_space) {
  dl.next(L"\nEnter an output device name or [?] <None>: ", true);
  dl.next(L"\nEnter paper size or [?] <ISO A4 (210.00 x 297.00 MM)>: ", true);
  dl.keyword(L"\nEnter paper units [Inches/Millimeters] <Millimeters>: ", L"Inches Millimeters", L"Millimeters");
  dl.keyword(L"\nEnter drawing orientation [Portrait/Landscape] <Landscape>: ", L"Portrait Landscape", L"Landscape");
  dl.yes(L"\nPlot upside down? [Yes/No] <No>: ", false);
  std::wstring area = model_space
                          ? dl.keyword(L"\nEnter plot area [Display/Extents/Limits/View/Window] <Display>: ",
                                       L"Display Extents Limits View Window", L"Display")
                          : dl.keyword(L"\nEnter plot area [Display/Extents/Layout/View/Window] <Layout>: ",
                                       L"Display Extents Layout View Window", L"Layout");
  if (area == L"Window") {
    P3 lo, hi;
    dl.point(L"\nEnter lower left corner of window <0.000000,0.000000>: ", lo);
    dl.point(L"\nEnter upper right corner of window <0.000000,0.000000>: ", hi);
  } else if (area == L"View") {
    std::wstring v = dl.next(L"\nEnter view name <>: ", true);
    if (!v.empty() && !table_has(L"VIEW", v)) fail(L"View \"" + v + L"\" not found.");
  }
  std::wstring scale = dl.next(L"\nEnter plot scale (Plotted Millimeters=Drawing Units) or [Fit] <Fit>: ");
  if (!scale.empty() && match_keyword(scale, L"Fit").empty()) {
    // "1:100", "1=100" or a number.
    size_t sep = scale.find_first_of(L":=");
    double a = 0, b = 1;
    bool ok = sep == std::wstring::npos ? parse_real(scale, a)
                                        : parse_real(scale.substr(0, sep), a) && parse_real(scale.substr(sep + 1), b);
    if (!ok || !(a > 0) || !(b > 0)) fail(L"Invalid scale.");
  }
  std::wstring offset = dl.next(L"\nEnter plot offset (x,y) or [Center] <0.00,0.00>: ");
  P3 off;
  if (!offset.empty() && match_keyword(offset, L"Center").empty() && !parse_point(offset, off))
    fail(L"Invalid point.");
  if (dl.yes(L"\nPlot with plot styles? [Yes/No] <Yes>: ", true))
    dl.next(L"\nEnter plot style table name or [?] (enter . for none) <>: ", true);
  dl.yes(L"\nPlot with lineweights? [Yes/No] <Yes>: ", true);
  if (model_space) {
    dl.keyword(L"\nEnter shade plot setting [As displayed/legacy Wireframe/legacy Hidden/Visual styles/Rendered] "
               L"<As displayed>: ",
               L"As Wireframe Hidden Visual Rendered", L"As");
  } else {
    dl.yes(L"\nScale lineweights with plot scale? [Yes/No] <No>: ", false);
    dl.yes(L"\nPlot paper space first? [Yes/No] <No>: ", false);
    dl.yes(L"\nHide paperspace objects? [Yes/No] <No>: ", false);
  }
}

// PLOT / -PLOT: the host's prompts; the plot is recorded when it proceeds.
void cmd_plot() {
  arv::host::end_with_caller();
  Dialogue dl;
  bool full = dl.yes(L"\nDetailed plot configuration? [Yes/No] <No>: ", false);
  std::wstring layout = dl.next(L"\nEnter a layout name or [?] <Model>: ", true);
  if (layout.empty()) layout = L"Model";
  if (!layout_exists(layout)) fail(L"Layout \"" + layout + L"\" not found.");
  bool model_space = up(layout) == L"MODEL";
  if (full) {
    detailed(dl, model_space);
  } else {
    dl.next(L"\nEnter a page setup name <>: ", true);
    dl.next(L"\nEnter an output device name or [?] <None>: ", true);
  }
  if (dl.yes(L"\nWrite the plot to a file [Yes/No] <N>: ", false))
    dl.next(L"\nEnter file name <" + var_str(L"DWGNAME", L"Drawing1.dwg") + L">: ", true);
  dl.yes(L"\nSave changes to page setup [Yes/No]? <N> ", false);
  if (!dl.yes(L"\nProceed with plot [Yes/No] <Y>: ", true)) return;
  std::wstring rec;
  for (const std::wstring& a : dl.given) rec += (rec.empty() ? L"" : L" | ") + a;
  say(L"\n[Plot: " + rec + L"]");
}

const bool registered = [] {
  add_command(L"PLOT", cmd_plot, false);
  add_command(L"-PLOT", cmd_plot, false);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
