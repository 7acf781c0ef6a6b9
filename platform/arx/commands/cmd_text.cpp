// The host's text commands: TEXT and DTEXT (justifications, fit and aligned
// texts, continuation below the previous line), TEXTSTYLE (makes a style
// current, as the toolkit runs it) and the command-line STYLE.
//
// TEXT asks the height only when the current style's height is 0, and the
// rotation not for aligned or fitted texts, as on the host. A text entity
// carries the style's width factor and obliquing angle. Entity angles are
// radians (the ADS convention).
#include "cmd_internal.h"

#include "arx/aced_graphics.h"
#include "arx/dbads.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

namespace arv::cmd {
namespace {

// One justification option: its keyword, the TEXT groups 72 and 73, and
// the prompt for its point.
struct Just {
  const wchar_t* kw;
  int h, v;
  const wchar_t* prompt;
};

const Just kJust[] = {
    {L"Left", 0, 0, L"\nSpecify start point of text: "},
    {L"Center", 1, 0, L"\nSpecify center point of text: "},
    {L"Right", 2, 0, L"\nSpecify right endpoint of text baseline: "},
    {L"Align", 3, 0, L"\nSpecify first endpoint of text baseline: "},
    {L"Middle", 4, 0, L"\nSpecify middle point of text: "},
    {L"Fit", 5, 0, L"\nSpecify first endpoint of text baseline: "},
    {L"TL", 0, 3, L"\nSpecify top-left point of text: "},
    {L"TC", 1, 3, L"\nSpecify top-center point of text: "},
    {L"TR", 2, 3, L"\nSpecify top-right point of text: "},
    {L"ML", 0, 2, L"\nSpecify middle-left point of text: "},
    {L"MC", 1, 2, L"\nSpecify middle point of text: "},
    {L"MR", 2, 2, L"\nSpecify middle-right point of text: "},
    {L"BL", 0, 1, L"\nSpecify bottom-left point of text: "},
    {L"BC", 1, 1, L"\nSpecify bottom-center point of text: "},
    {L"BR", 2, 1, L"\nSpecify bottom-right point of text: "},
};
const wchar_t* kJustKw = L"Left Center Right Align Middle Fit TL TC TR ML MC MR BL BC BR";

// The justification of a keyword, null when none.
const Just* just_of(const std::wstring& kw) {
  for (const Just& j : kJust)
    if (kw == j.kw) return &j;
  return nullptr;
}

// The text style's values the commands need.
struct Style {
  std::wstring name;
  double height = 0, width = 1, oblique = 0;
};

// The current text style's name, height, width factor and obliquing.
Style current_style() {
  Style s;
  s.name = var_str(L"TEXTSTYLE", L"Standard");
  if (resbuf* l = table_get(L"STYLE", s.name)) {
    if (const resbuf* r = rb_find(l, 40)) s.height = r->resval.rreal;
    if (const resbuf* r = rb_find(l, 41)) s.width = r->resval.rreal;
    if (const resbuf* r = rb_find(l, 50)) s.oblique = r->resval.rreal;
    if (const resbuf* r = rb_find(l, 2); r && r->resval.rstring) s.name = r->resval.rstring;
    acutRelRb(l);
  }
  return s;
}

// What the previous TEXT placed, for a continuation.
struct LastText {
  bool valid = false;
  P3 base;  // first alignment point of the last line (world)
  P3 second;
  const Just* just = &kJust[0];
  double height = 0, rotation = 0;
  std::wstring style;
};

// What the previous TEXT placed.
LastText& last_text() {
  static LastText t;
  return t;
}

// The width of a text line: the one text metric of the platform (the
// same that acedTextBox and the selections use).
double text_width(const std::wstring& s, double h, double wf) { return arv::text_width(s.c_str(), h, wf); }

// Places one TEXT: p1 the point given (p2 the second for Align/Fit).
void place(const std::wstring& text, const P3& p1, const P3& p2, const Just& j, double h, double rot,
           const Style& st) {
  List l;
  ent_head(l, L"TEXT");
  P3 first = p1;
  double wf = st.width;
  if (j.h == 3 || j.h == 5) {
    rot = angle_of(p1, p2);
    double w = text_width(text, h, 1.0);
    if (w > 0) {
      double fit = dist(p1, p2) / w;
      if (j.h == 3) h = h * fit, wf = 1.0;  // aligned: height follows the length
      else wf = fit;                         // fit: the width factor does
    }
  } else if (j.h != 0 || j.v != 0) {
    // The start point lies left of the alignment point by the share of the
    // width the justification takes, and below it by the share of the height.
    double w = text_width(text, h, wf);
    double dx = j.h == 1 || j.h == 4 ? -w / 2 : j.h == 2 ? -w : 0;
    double dy = j.v == 3 ? -h : j.v == 2 || j.h == 4 ? -h / 2 : 0;
    first = rotate_about(P3{p1.x + dx, p1.y + dy, p1.z}, p1, rot);
  }
  l.add(10, first).add(40, h).add(1, text).add(50, rot).add(41, wf).add(51, st.oblique).add(7, st.name);
  if (j.h != 0 || j.v != 0) l.add(72, j.h).add(11, j.h == 3 || j.h == 5 ? p2 : p1).add(73, j.v);
  ent_make(l.head);
  LastText& lt = last_text();
  lt.valid = true;
  lt.base = p1;
  lt.second = p2;
  lt.just = &j;
  lt.height = h;
  lt.rotation = rot;
  lt.style = st.name;
}

// TEXT and DTEXT share everything but the repeat of "Enter text:".
void text_command(bool dynamic) {
  Style st = current_style();
  const Just* j = &kJust[0];
  say(L"\nCurrent text style:  \"" + st.name + L"\"  Text height:  " +
      fmt_real(st.height > 0 ? st.height : var_real(L"TEXTSIZE", 2.5)) + L"  Annotative:  No");
  P3 p1, p2;
  std::wstring kw;
  bool continuation = false;
  while (true) {
    Got g = ask_point(L"\nSpecify start point of text or [Justify/Style]: ", p1, &kw,
                      L"Justify Style Left Center Right Align Middle Fit TL TC TR ML MC MR BL BC BR", true);
    if (g == Got::Value) break;
    if (g == Got::Enter) {
      if (!last_text().valid) fail(L"No previous text to continue.");
      continuation = true;
      break;
    }
    if (kw == L"Style") {
      std::wstring name = ask(L"\nEnter style name or [?] <" + st.name + L">: ");
      if (!name.empty()) {
        if (!table_has(L"STYLE", name)) fail(L"Cannot find text style \"" + name + L"\".");
        set_var_str(L"TEXTSTYLE", name);
        st = current_style();
      }
      continue;
    }
    if (kw == L"Justify")
      kw = ask_keyword(L"\nEnter an option [Left/Center/Right/Align/Middle/Fit/TL/TC/TR/ML/MC/MR/BL/BC/BR]: ",
                       kJustKw);
    j = just_of(kw);
    ask_point(j->prompt, p1);
    break;
  }
  double h = st.height > 0 ? st.height : var_real(L"TEXTSIZE", 2.5);
  double rot = ucs_rotation();
  if (continuation) {
    LastText& lt = last_text();
    j = lt.just;
    h = lt.height;
    rot = lt.rotation;
    // The next line lies below the previous one by the host's line spacing.
    P3 down = polar(lt.base, rot - M_PI / 2, h * 5.0 / 3.0);
    p2 = add(lt.second, sub(down, lt.base));
    p1 = down;
  } else {
    if (j->h == 3 || j->h == 5) ask_point(L"\nSpecify second endpoint of text baseline: ", p2, nullptr, nullptr, false, &p1);
    if (st.height <= 0 && j->h != 3) {
      double given = h;
      if (ask_real(L"\nSpecify height <" + fmt_real(h) + L">: ", given, nullptr, nullptr, true, &p1) == Got::Value) {
        if (!(given > 0)) fail(L"Value must be positive and nonzero.");
        h = given;
        set_var_real(L"TEXTSIZE", h);
      }
    }
    if (j->h != 3 && j->h != 5) {
      double a = 0;
      if (ask_angle(L"\nSpecify rotation angle of text <0>: ", a, nullptr, nullptr, true, &p1) == Got::Value)
        rot = a + ucs_rotation();
      else
        rot = ucs_rotation();
    }
  }
  while (true) {
    std::wstring t = ask(L"\nEnter text: ", true);
    if (t.empty()) break;  // the host ends quietly, with no text made
    place(t, p1, p2, *j, h, rot, st);
    if (!dynamic) break;
    P3 down = polar(p1, rot - M_PI / 2, h * 5.0 / 3.0);
    p2 = add(p2, sub(down, p1));
    p1 = down;
  }
}

void cmd_text() { text_command(false); }
void cmd_dtext() { text_command(true); }

// TEXTSTYLE as the toolkit runs it: the name of a style to make current.
void cmd_textstyle() {
  std::wstring cur = var_str(L"TEXTSTYLE", L"Standard");
  std::wstring name = ask(L"\nEnter new value for TEXTSTYLE <\"" + cur + L"\">: ");
  if (name.empty()) return;
  if (!table_has(L"STYLE", name)) fail(L"Cannot find text style \"" + name + L"\".");
  resbuf* l = acdbTblSearch(L"STYLE", name.c_str(), 0);
  const resbuf* n = rb_find(l, 2);
  set_var_str(L"TEXTSTYLE", n && n->resval.rstring ? n->resval.rstring : name);
  acutRelRb(l);
}

// The command-line STYLE: creates or changes a style and makes it current.
void cmd_style() {
  Style cur = current_style();
  std::wstring name = ask(L"\nEnter name of text style or [?] <" + cur.name + L">: ");
  if (name.empty()) name = cur.name;
  if (name == L"?") fail(L"");
  Held held(table_get(L"STYLE", name));
  resbuf* old = held.l;
  std::wstring font = L"txt";
  double h = 0, wf = 1, obl = 0;
  int gen = 0;
  if (old) {
    if (const resbuf* r = rb_find(old, 3); r && r->resval.rstring) font = r->resval.rstring;
    if (const resbuf* r = rb_find(old, 40)) h = r->resval.rreal;
    if (const resbuf* r = rb_find(old, 41)) wf = r->resval.rreal;
    if (const resbuf* r = rb_find(old, 50)) obl = r->resval.rreal;
    if (const resbuf* r = rb_find(old, 71)) gen = r->resval.rint;
  } else {
    say(L"\nNew style.");
  }
  std::wstring f = ask(L"\nSpecify full font name or font filename (TTF or SHX) <" + font + L">: ");
  if (!f.empty()) font = f;
  ask_real(L"\nSpecify height of text or [Annotative] <" + fmt_real(h) + L">: ", h, nullptr, nullptr, true);
  ask_real(L"\nSpecify width factor <" + fmt_real(wf) + L">: ", wf, nullptr, nullptr, true);
  double a = angle_to_units(obl + var_real(L"ANGBASE", 0));
  if (ask_real(L"\nSpecify obliquing angle <" + fmt_real(a) + L">: ", a, nullptr, nullptr, true) == Got::Value)
    obl = a * M_PI / 180.0;
  bool back = ask_yes_no(L"\nDisplay text backwards? [Yes/No] <" + std::wstring(gen & 2 ? L"Yes" : L"No") + L">: ",
                         gen & 2);
  bool upside = ask_yes_no(L"\nDisplay text upside-down? [Yes/No] <" + std::wstring(gen & 4 ? L"Yes" : L"No") +
                               L">: ",
                           gen & 4);
  gen = (back ? 2 : 0) | (upside ? 4 : 0);
  if (h < 0 || wf <= 0) fail(L"Value must be positive.");
  if (old) {
    resbuf* l = old;
    for (resbuf* r = l; r; r = r->rbnext) {
      if (r->restype == 3) {
        std::free(r->resval.rstring);
        r->resval.rstring = static_cast<ACHAR*>(std::malloc((font.size() + 1) * sizeof(ACHAR)));
        std::wcscpy(r->resval.rstring, font.c_str());
      }
      if (r->restype == 40) r->resval.rreal = h;
      if (r->restype == 41) r->resval.rreal = wf;
      if (r->restype == 50) r->resval.rreal = obl;
      if (r->restype == 71) r->resval.rint = static_cast<short>(gen);
    }
    if (!table_mod(l)) fail(L"The style could not be changed.");
  } else {
    List l;
    l.add(0, L"STYLE").add(2, name).add(70, 0).add(40, h).add(41, wf).add(50, obl).add(71, gen).add(42, 2.5).add(3, font);
    ent_make(l.head);
  }
  set_var_str(L"TEXTSTYLE", name);
  say(L"\n\"" + name + L"\" is now the current text style.");
}

const bool registered = [] {
  add_command(L"TEXT", cmd_text);
  add_command(L"DTEXT", cmd_dtext);
  add_command(L"TEXTSTYLE", cmd_textstyle, true, true);
  add_command(L"-STYLE", cmd_style);
  add_command(L"STYLE", cmd_style);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
