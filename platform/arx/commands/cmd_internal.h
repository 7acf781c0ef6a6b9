// What the host's built-in commands share: registration, the prompts that
// read their answers, points in the user coordinate system, entity picks
// and object selection, and small readers of entity lists.
//
// A command is a plain function (its body). It asks its prompts in the
// host's order through the ask_* functions below, which take the next answer
// from the command line: first the tokens of the acedCommandS/acedCmdS call
// that started it (and of the caller's later calls, while the command
// waits between them), then what the user (the script) types. Every prompt
// function ends the command by throwing Abort: RTCAN for Esc or an empty
// queue, RTERROR for an answer that does not fit the prompt (the host's
// message is printed first). So a wrong token fails the whole call instead
// of being taken as the answer to a later prompt.
//
// Each command (but UNDO itself) runs inside one undo group of the drawing's
// journal, so "UNDO 1" takes back one command, whatever it made.
#pragma once
#include "arx/adsdef.h"
#include "arx/sysvars.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

class AcDbDatabase;

namespace arv::db {
struct Record;
struct Database;
}  // namespace arv::db

namespace arv::cmd {

// Ends a command early; rc is what the command answers (RTCAN or RTERROR).
struct Abort {
  int rc;
};

// The body of a command; it throws Abort to end early.
typedef void (*Body)();

// Registers a built-in command (name without "_" or "."; "-LAYER" keeps its
// dash). grouped: the command's changes undo as one step.
void add_command(const wchar_t* name, Body body, bool grouped = true, bool transparent = false);

// --- values ---

struct P3 {
  double x = 0, y = 0, z = 0;
};
inline P3 mk(double x, double y, double z = 0) { return P3{x, y, z}; }
P3 add(const P3& a, const P3& b);
P3 sub(const P3& a, const P3& b);
P3 mul(const P3& a, double s);
double dist(const P3& a, const P3& b);
// The angle from a to b in the XY plane, radians in [0, 2pi).
double angle_of(const P3& a, const P3& b);
// The point at distance d from p in direction a (XY plane).
P3 polar(const P3& p, double a, double d);
// p rotated by a about c (XY plane).
P3 rotate_about(const P3& p, const P3& c, double a);

// A number as the host shows it in prompts ("10.0000" with LUPREC 4).
std::wstring fmt_real(double v);
std::wstring fmt_point(const P3& p);

// --- system variables ---
int var_int(const wchar_t* name, int dflt = 0);
double var_real(const wchar_t* name, double dflt = 0);
std::wstring var_str(const wchar_t* name, const wchar_t* dflt = L"");
P3 var_point(const wchar_t* name);
// Sets a variable the way the host's own commands do (read-only ones too).
void set_var_int(const wchar_t* name, int v);
void set_var_real(const wchar_t* name, double v);
void set_var_str(const wchar_t* name, const std::wstring& v);
void set_var_point(const wchar_t* name, const P3& p);

// --- the user coordinate system ---
struct Ucs {
  P3 org{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
};
Ucs current_ucs();
// Makes a UCS current (UCSORG, UCSXDIR, UCSYDIR, UCSNAME).
void set_ucs(const Ucs& u, const std::wstring& name = L"");
P3 ucs_to_wcs(const P3& p);
P3 wcs_to_ucs(const P3& p);
// The angle of the UCS X axis in the world XY plane.
double ucs_rotation();
// An angle answered in AUNITS (measured from ANGBASE, ANGDIR) as radians
// in the UCS, and back.
double angle_from_units(double v);
double angle_to_units(double radians);

// --- prompts ---

// How a prompt was answered.
enum class Got { Value, Keyword, Enter };

// One answer to a prompt; Esc throws Abort{RTCAN}. blanks: the answer may
// hold blanks (only the line end ends it).
std::wstring ask(const std::wstring& prompt, bool blanks = false);
// Prints the host's message and fails the command (Abort{RTERROR}); a
// typed answer the command was judging counts as refused (runcheck.h).
[[noreturn]] void fail(const std::wstring& message);
// Ends the command as cancelled.
[[noreturn]] void cancel();
// The keyword of `list` (blank separated, capitals and digits mark the
// shortest abbreviation, e.g. "BEgin End Mark Back", "eXit", "3point")
// that `answer` names, with or without a leading "_"; "" when none. The
// rule is acedInitGet's (input/keywords.cpp): any prefix of the word at
// least as long as its marked part answers, an exact word wins.
std::wstring match_keyword(const std::wstring& answer, const std::wstring& list);
// Reads a point answer ("x,y", "x,y,z", "@dx,dy", "@d<a", "@"): false when
// it is none. The result is in world coordinates; base (world) is the
// point "@" refers to, LASTPOINT when null.
bool parse_point(const std::wstring& text, P3& wcs, const P3* base = nullptr);
bool parse_real(const std::wstring& text, double& v);
bool parse_int(const std::wstring& text, int& v);

// A point (world coordinates), a keyword of kws, or Enter (when enter_ok).
// Anything else fails with "Invalid point." (or the keyword message).
// A point answer becomes LASTPOINT.
Got ask_point(const std::wstring& prompt, P3& out, std::wstring* kw = nullptr, const wchar_t* kws = nullptr,
              bool enter_ok = false, const P3* base = nullptr);
// A number, a keyword, or Enter. A point answer gives the distance from
// base when base is given (the host's two-point distance).
Got ask_real(const std::wstring& prompt, double& out, std::wstring* kw = nullptr, const wchar_t* kws = nullptr,
             bool enter_ok = false, const P3* base = nullptr);
// An angle in AUNITS, as radians in the UCS; a point answer gives the angle
// from base.
Got ask_angle(const std::wstring& prompt, double& out, std::wstring* kw = nullptr, const wchar_t* kws = nullptr,
              bool enter_ok = false, const P3* base = nullptr);
Got ask_int(const std::wstring& prompt, int& out, bool enter_ok = false);
// One of the keywords; Enter gives dflt (fails when dflt is empty).
std::wstring ask_keyword(const std::wstring& prompt, const wchar_t* kws, const wchar_t* dflt = L"");
// Yes or No; Enter gives dflt.
bool ask_yes_no(const std::wstring& prompt, bool dflt);

// --- entities ---

struct Ent {
  int64_t n[2] = {0, 0};
  bool operator==(const Ent& o) const { return n[0] == o.n[0] && n[1] == o.n[1]; }
};

// The working drawing's model; fails the command with a message when no
// drawing is open.
db::Database& model();
AcDbDatabase* working_db();
db::Record* rec(const Ent& e);
Ent ent_of(const db::Record* r);
// The newest main entity (acdbEntLast); false when the drawing is empty.
bool last_entity(Ent& e);
// Main entities of the current space in drawing order (erased ones left out).
std::vector<db::Record*> space_entities();
// The entity an answer names: a handle ("2A", "#2A", "handle:2A"), a pick
// "handle@x,y,z" (pick point given), or a point (the entity found there).
// pick receives the pick point (world) when the answer gave one.
bool parse_entity(const std::wstring& text, Ent& e, P3* pick = nullptr, bool* picked = nullptr);
// The nearest visible entity of the current space within the pick box of p.
bool entity_at(const P3& wcs, Ent& e);
// Asks for one entity ("Select object: "); Enter when enter_ok.
Got ask_entity(const std::wstring& prompt, Ent& e, P3* pick = nullptr, bool enter_ok = false);
// The host's "Select objects:" dialogue: picks, handles, Window, Crossing,
// Last, Previous, ALL, Remove, Add, a selection set token; Enter ends it.
// The result becomes the previous selection. With groups, a pick or window
// that finds a member of a selectable group takes the whole group when
// PICKSTYLE asks for group selection; without, members go one by one.
std::vector<Ent> select_objects(const std::wstring& prompt = L"\nSelect objects: ", bool groups = true);
// After a copy of `originals` into `copies` (the same order), every
// selectable group all of whose members were copied gets an unnamed group
// ("*A<n>") of their copies, as the host does under PICKSTYLE 1 or 3; with
// group selection off nothing is grouped.
void group_copies(const std::vector<Ent>& originals, const std::vector<Ent>& copies);
// The members of a selection set named in an answer ("*SS:<hex>,<hex>").
bool selection_token(const std::wstring& text, std::vector<Ent>& out);

// An entity's list (with all XData when xdata); the caller releases it.
resbuf* ent_get(const Ent& e, bool xdata = false);
// The first item with that group code, or null.
resbuf* rb_find(resbuf* list, int code);
const resbuf* rb_find(const resbuf* list, int code);
// Makes an entity from a list; fails the command with the host's message
// when the drawing refuses it.
void ent_make(const resbuf* list);
// A list being built for acdbEntMake / acdbEntMod; released with the object.
struct List {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  List() = default;
  List(const List&) = delete;
  List& operator=(const List&) = delete;
  ~List() { acutRelRb(head); }
  // Appends one group; the value's kind follows from the code.
  List& add(int code, const std::wstring& text);
  List& add(int code, const wchar_t* text) { return add(code, std::wstring(text)); }
  List& add(int code, double v);
  List& add(int code, int v);
  List& add(int code, const P3& p);
  // Appends a chain (taken over).
  List& link(resbuf* chain);
};
// A list the command holds across its prompts: released when the scope
// ends, so that Esc or a refused answer (both throw Abort) cannot leak it.
struct Held {
  resbuf* l = nullptr;
  explicit Held(resbuf* list = nullptr) : l(list) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { acutRelRb(l); }
};
// A new entity's head: type, the current layer, linetype and colour when
// not BYLAYER, paper space when that is current.
void ent_head(List& l, const wchar_t* type);

// A copy of an entity's list (extended data included when the list holds
// it) as a new entity of `type`: its name, handle, owner, reactors,
// subclass markers and the codes in `drop` left out.
void clone_list(const resbuf* l, const wchar_t* type, std::initializer_list<int> drop, List& out);
// Sets the first point or real of a list with that code (nothing when absent).
void set_point(resbuf* l, int code, const P3& p);
void set_real(resbuf* l, int code, double v);

// An affine transform of the world: p' = m p + t. The editing commands
// make only similarities (moves, turns about a vertical axis, uniform
// scales, mirrors in a vertical plane and their compositions), so every
// length changes by one factor; the entity table relies on that.
struct Xf {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  P3 t;
  // Mirrored text (TEXT, ATTRIB, ATTDEF, MTEXT) is turned back to read
  // forwards, as the host does with MIRRTEXT 0.
  bool readable_text = false;
  static Xf move(const P3& d);
  // A turn by a (radians, counter-clockwise) about the vertical through base.
  static Xf rotate(const P3& base, double a);
  // A scale by f (> 0) about base.
  static Xf scale(const P3& base, double f);
  // A mirror in the vertical plane through a and b (a != b in XY).
  static Xf mirror(const P3& a, const P3& b);
  // Scale by s and turn by rot about base, then move by disp.
  static Xf similarity(const P3& base, double s, double rot, const P3& disp);
  // This transform followed by outer.
  Xf then(const Xf& outer) const;
  P3 point(const P3& p) const;
  P3 vector(const P3& v) const;
  // The factor of every length (1 for moves, turns and mirrors).
  double factor() const;
  // True when the transform reverses orientation (a mirror).
  bool mirrors() const;
  // True when the transform only moves (no turn, scale or mirror).
  bool moves_only() const;
  // True when the transform changes nothing.
  bool identity() const;
};

// What a VERTEX needs of its POLYLINE to be transformed: whether the
// polyline is flat (its vertices stand in its object system at its
// elevation) and that system's normal and elevation before the transform.
struct PolylineFrame {
  bool flat = true;
  P3 normal{0, 0, 1};
  double elevation = 0;
};
PolylineFrame polyline_frame(const resbuf* polyline);

// True when the stand-in can transform entities of this type; false for
// bodies (3DSOLID, REGION, BODY, SURFACE ...), proxies and types it does
// not know, which the editing commands leave where they are and name.
bool can_transform(const std::wstring& type);
// Applies a transform to an entity list of type `type` in place, each group
// by its meaning (a point in world or object coordinates, a vector, a
// length, an angle, the normal; counts and flags stay). A group the result
// needs and the list lacks (a normal turned away from +Z) is added before
// the extended data. `owner`: the frame of the POLYLINE a VERTEX belongs
// to (null: a flat polyline in the world plane). False, with the list
// untouched, when !can_transform(type).
bool transform_list(resbuf* l, const std::wstring& type, const Xf& x, const PolylineFrame* owner = nullptr);

// Why an editing command left objects as they were: the objects' types
// with the reason for each, printed as one line per command ("2 objects
// not moved: 3DSOLID, ACAD_PROXY_ENTITY").
struct Unchanged {
  std::vector<std::wstring> names;  // "3DSOLID" or "LWPOLYLINE (on a locked layer)"
  // Notes an object left alone; reason "" when its type cannot be changed.
  void add(const std::wstring& type, const std::wstring& reason = L"");
  // Prints the line with the verb ("moved"); nothing when all were done.
  void report(const wchar_t* verb) const;
};
// The reason an entity change or copy was refused, from the drawing's
// ERRNO ("on a locked layer").
std::wstring refusal_reason();

// Transforms an entity with its vertices or attributes in the drawing; what
// it cannot change is noted in `left`.
void transform_entity(const Ent& e, const Xf& x, Unchanged& left);
// Makes a transformed copy of an entity (sub-entities and XData too); true
// when it was made, false with the object noted in `left`. An object whose
// type cannot be transformed is copied as it is by the identity.
bool copy_entity(const Ent& e, const Xf& x, Unchanged& left);
// Explodes an insert or a polyline; false for other types.
bool explode_one(const Ent& e);
// True when a program runs the command (acedCommandS from a module's
// command) rather than the user typing it.
bool from_program();

// The host's "Edit Attributes" dialog (INSERT with ATTDIA 1): one edit per
// prompt, values holding the defaults; true with the values taken on OK,
// false (values untouched) on Cancel.
bool edit_attributes_dialog(const std::wstring& block, const std::vector<std::wstring>& prompts,
                            std::vector<std::wstring>& values);

// Looks a symbol table record up (case-blind); true when it exists.
bool table_has(const wchar_t* table, const std::wstring& name);
// The list of a table record (caller releases) or null.
resbuf* table_get(const wchar_t* table, const std::wstring& name);
// Changes a table record through acdbEntMod with the list given (its -1
// group names the record); false when refused.
bool table_mod(resbuf* list);

// Wildcard match of the host (acutWcMatch: * ? # @ . [] ~ ` and
// comma-separated alternatives), case-blind; the selection filters'
// matcher (select/wcmatch.cpp).
bool wc_match(const std::wstring& text, const std::wstring& pattern);

// Layer names of the command line (cmd_layer.cpp). layers_of: the layers
// a comma-separated list names, each item a name or a wildcard pattern
// (missing names are reported on the command line). make_layer: makes a
// layer (colour 7, Continuous) unless it exists; an invalid name fails.
std::vector<std::wstring> layers_of(const std::wstring& list);
void make_layer(const std::wstring& name);

// The viewport entered in the current paper-space layout (the VIEWPORT
// whose number CVPORT holds), or null in model space, in paper space
// itself and when TILEMODE is 1 (cmd_mview.cpp).
db::Record* current_viewport();

// Upper-case copy.
std::wstring up(const std::wstring& s);
// Prints to the command line.
void say(const std::wstring& text);

}  // namespace arv::cmd
