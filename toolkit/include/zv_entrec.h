// EntityRecord: the toolkit's wrapper around one drawing entity.
//
// A command loads a record from a selection-set member, a pick, a handle or
// the newest entity, reads typed group values and XData, changes them in
// the record's data list and writes the list back (Modify), reads or sets
// the attributes of mark blocks by tag, measures polylines, and finds the
// named group the entity belongs to. Bars, bar marks, beam and column
// polylines, meshes and roll-mat areas are all read and changed this way.
//
// The record owns its data list (the host's list, with the XData of the
// record's application when one is set), a 256-character scratch text in
// which type, layer and block-name queries answer (each query overwrites
// the previous answer), the application name, the point of the last pick
// and a cache of an insert's attributes. The cache lets a command read a
// mark block's attributes once, answer every get and set from memory and
// write once (WriteAttributes); without a loaded cache each attribute read
// walks the insert again and each set writes at once.
//
// Results are status codes: 0 success; 1 not loaded, absent, or refused
// by the host; -1 and -2 where an operation says so; ZV_ERROR from the
// typed group access for a type it does not handle. Nothing is thrown or
// printed. Records belong to the host's command thread; they are neither
// copied nor shared.
#pragma once
#include <cstddef>
#include <cstdint>

#include "arx/adsdef.h"
#include "zv_block.h"
#include "zv_types.h"

// The third value of each point EntityRecord::GetVertices hands out, as
// the vertex modes of zv_pline_vertices.
enum class ZvVertexThird : int32_t {
  Height = 0,  // the vertex's z (an LWPOLYLINE's elevation)
  Bulge = 1,   // the bulge of the segment that starts there
  Flat = 2,    // 0
};

class EntityRecord {
 public:
  // Sizes of the record's own text buffers, in characters.
  enum { kScratchLen = 256, kAppLen = ZV_NAME_LEN };

  // An empty record: nothing loaded, no application, no pick, no cache.
  EntityRecord();
  // An empty record whose loads read the XData of the application.
  explicit EntityRecord(const wchar_t* app);
  // A record loaded with the entity at once (app null: without XData).
  EntityRecord(const EntityName& ent, const wchar_t* app);
  ~EntityRecord();
  EntityRecord(const EntityRecord&) = delete;
  EntityRecord& operator=(const EntityRecord&) = delete;

  // The constructors under the names the commands use.
  static EntityRecord EntityRecordWithApp(const wchar_t* app) { return EntityRecord(app); }
  static EntityRecord EntityRecordFromEntity(const EntityName& ent, const wchar_t* app) {
    return EntityRecord(ent, app);
  }

  // ---- Loading -----------------------------------------------------------

  // Loads the entity (app given: it becomes the record's application) and
  // drops the attribute cache. 0 read; 1 the host gave no list (the record
  // is then empty).
  int32_t Load(const EntityName& ent, const wchar_t* app = nullptr);
  // Loads member `index` of the selection set. 0; 1 no such member or no
  // list (the record is then empty; the application is taken all the same).
  int32_t LoadFromSS(const EntityName& ss, int32_t index, const wchar_t* app = nullptr);
  int32_t LoadFromSS(const int64_t* ss, int32_t index, const wchar_t* app = nullptr);
  // Loads the entity with that handle text; as LoadFromSS.
  int32_t LoadHandle(const wchar_t* handle, const wchar_t* app = nullptr);
  // Loads the drawing's newest entity. 1 (record unchanged) when there is
  // none; else as Load.
  int32_t LoadLast(const wchar_t* app = nullptr);
  // Loads the entity after the record's own in the drawing, with the
  // record's application. 0; 1 at the end (the record is then empty). The
  // attribute cache stays.
  int32_t LoadNext();
  // Lets the user pick an entity (keywords may be null) and loads it,
  // keeping the pick point. 0 picked; 1 Enter, 2 cancelled, 3 keyword (the
  // record keeps its list). The attribute cache stays.
  int32_t Pick(const wchar_t* prompt, const wchar_t* app = nullptr,
               const wchar_t* keywords = nullptr);
  // Makes app the record's application and, when loaded, reads the list
  // again with its XData.
  void SetApp(const wchar_t* app);
  // Inserts the block at the world point with the scales (a scale of
  // magnitude 1e-6 or less is DIMSCALE, itself 0 read as 10) and rotation
  // (radians), with the XData chain (starting at -3, or null), and loads
  // the new insert. 0; zv_block_insert's failure; 1 no insert was made.
  int32_t InsertBlock(const wchar_t* block, const Point3& pt, double xscale, double yscale,
                      double rotation, resbuf* xdata = nullptr);

  // ---- Typed group values (the list in memory) ---------------------------

  // The n-th item of the group code (n below 1: the first). 0 found; 1 not
  // loaded or no such item; ZV_ERROR the item holds another kind of value.
  int32_t GetShort(int32_t code, int32_t* out, int32_t n = 1) const;
  int32_t GetLong(int32_t code, int32_t* out, int32_t n = 1) const;
  int32_t GetReal(int32_t code, double* out, int32_t n = 1) const;
  int32_t GetPoint(int32_t code, Point3* out, int32_t n = 1) const;
  int32_t GetEname(int32_t code, EntityName* out, int32_t n = 1) const;
  // Text of the n-th item into out (size characters, cut to fit, emptied
  // first). For group 1004 the bytes of the first binary chunk (whatever n
  // is) are copied, at most size wide characters' worth. As above. An array
  // passes its own size: GetString(code, buf, n). A bare pointer spells its
  // size out, GetString(code, p, ZvBufLen(81), n), so a bare number after
  // it is never taken for the size.
  int32_t GetString(int32_t code, wchar_t* out, ZvBufLen size, int32_t n = 1) const;
  template <size_t N>
  int32_t GetString(int32_t code, wchar_t (&out)[N], int32_t n = 1) const {
    return GetString(code, out, ZvBufLen(N), n);
  }
  // Sets the n-th item in the list (the entity changes through Modify).
  // A short takes the low 16 bits of value. 0; 1 not loaded or no such
  // item; ZV_ERROR the item holds another kind of value.
  int32_t SetShort(int32_t code, int32_t value, int32_t n = 1);
  int32_t SetLong(int32_t code, int32_t value, int32_t n = 1);
  int32_t SetReal(int32_t code, double value, int32_t n = 1);
  int32_t SetString(int32_t code, const wchar_t* value, int32_t n = 1);
  // The point is given in coords (ZvCoords::Ucs: taken to world
  // coordinates first). The system always says which: SetPoint(code, pt,
  // ZvCoords::Ucs) sets the first item, SetPoint(code, pt, n, coords) the
  // n-th; SetPoint(code, pt) the first in world coordinates.
  int32_t SetPoint(int32_t code, const Point3& value, int32_t n, ZvCoords coords);
  int32_t SetPoint(int32_t code, const Point3& value, ZvCoords coords) {
    return SetPoint(code, value, 1, coords);
  }
  int32_t SetPoint(int32_t code, const Point3& value) {
    return SetPoint(code, value, 1, ZvCoords::World);
  }
  int32_t SetEname(int32_t code, const EntityName& value, int32_t n = 1);

  // The data list (the record keeps it); null when not loaded.
  resbuf* GetData() const { return m_data; }
  // Copies the entity name when loaded; otherwise out stays as it was.
  void GetName(EntityName& out) const;
  void GetName(int64_t* out) const;
  // Group 0, 8 or 2 in the scratch text (empty when not loaded or absent).
  const wchar_t* GetType();
  const wchar_t* GetLayer();
  const wchar_t* GetBlockName();
  // 1 when group 0 (type) or group 2 (block name) equals the name, case
  // ignored; else 0.
  int32_t IsType(const wchar_t* type) const;
  int32_t IsBlock(const wchar_t* block) const;
  // Writes the list to the entity. 0; 1 not loaded or refused.
  int32_t Modify();

  // ---- Entity operations --------------------------------------------------

  // Erases the entity. 0; 1 refused.
  int32_t Erase();
  // acedRedraw of the entity. -1 not loaded; 0; 1 refused.
  int32_t Redraw(int32_t mode);
  // Highlights (flag non-zero) or unhighlights the entity; as Redraw.
  int32_t Highlight(int32_t on);
  // Adds the entity to, or removes it from, the set. -1 not loaded; -2
  // refused; 0.
  int32_t AddToSS(EntityName& ss);
  int32_t AddToSS(int64_t* ss);
  int32_t RemoveFromSS(const EntityName& ss);
  int32_t RemoveFromSS(const int64_t* ss);
  // Copies the entity with the host's COPY: from and to given, from -> to;
  // only from: the entity's group 10 lands on from; only to: moved by the
  // displacement to; neither: a copy on the spot. The copy goes on the layer
  // when one is given. -1 not loaded; 1 failed (or not onto the layer); 0.
  int32_t Copy(const Point3* from, const Point3* to, const wchar_t* layer);
  // Moves the entity with the host's MOVE in the same forms (neither point:
  // no move); the layer, when given, is set first. -1 not loaded; 1 the
  // layer refused (nothing moved) or the command failed; 0. List not reread.
  int32_t Move(const Point3* from, const Point3* to, const wchar_t* layer);

  // ---- XData --------------------------------------------------------------

  // The entity's XData of app (null: the record's) as a new chain the
  // caller releases: flag non-zero from the -3 marker on, 0 the items
  // behind the application item. Null when not loaded or none.
  resbuf* GetXData(const wchar_t* app, int32_t flag) const;
  // Writes the chain as XData of app (null: the record's): mode 0 replaces,
  // 1 appends. The list is read again when the record's application was
  // written. 0; 1 not loaded, or the host refused the change. The caller
  // keeps its chain.
  int32_t SetXData(resbuf* chain, const wchar_t* app, int32_t mode);
  // Removes the XData of app (null: the record's) from the entity and reads
  // the list again. 0 removed or none there; 1 the host refused.
  int32_t ClearXData(const wchar_t* app);

  // ---- Geometry -----------------------------------------------------------

  // Group 10, taken to the UCS when ucs is 1. 0; 1 not loaded or absent.
  int32_t GetRefPoint(Point3* out, int32_t ucs) const;
  int32_t GetBasePoint(Point3* out, int32_t ucs) const { return GetRefPoint(out, ucs); }
  // Start and end point of a LINE (two points), taken to the UCS when ucs
  // is 1. 0; 1 not a LINE; otherwise the number of points not read.
  int32_t GetLine(Point3* out, int32_t ucs) const;
  // The vertices of a polyline as a new array (free()): third value as
  // `third` says; with ZvCoords::Ucs the points of Height and Flat are
  // taken to the UCS (Flat keeps its 0), Bulge points stay as stored. 0;
  // -1 not a polyline; -4 a single vertex; the vertex reader's failures.
  int32_t GetVertices(Point3** points, int32_t* count, ZvCoords coords,
                      ZvVertexThird third = ZvVertexThird::Height) const;
  // The vertices of a polyline, or the two points of a LINE, as a list of
  // 3D points (convert 1: into the UCS); null otherwise or below two points.
  resbuf* VerticesRb(int32_t convert) const;
  // The point of the last pick. 0; 1 not loaded or no pick.
  int32_t GetPickPoint(Point3* out) const;
  // Length of a LINE, ARC, CIRCLE or polyline (closed by its flag); 0 for
  // anything else.
  double Length() const;
  // Closed length of a polyline (whatever its flag), or a circle's
  // circumference; 0 for anything else.
  double Perimeter() const;
  // Area of a polyline: mode 2 exact; mode 1 the rectangle along its first
  // edge; other modes the rectangle along the angle (radians). A circle's
  // area. 0 for anything else or a polyline of fewer than three vertices.
  double Area(int32_t mode, double angle) const;

  // ---- Groups ---------------------------------------------------------------

  // The members of the entity's group (by_name 0; its name goes into name
  // when given) or of the group named in name (by_name non-zero) as a new
  // set in ss, their number in count. prefix may be null. 0; 1 none.
  int32_t SelectGroup(EntityName* ss, int32_t* count, int32_t by_name, wchar_t* name,
                      const wchar_t* prefix);
  // Name (ZV_NAME_LEN characters) and, when asked, description of the
  // group that is the entity's index-th owner (from 1). 0 found.
  int32_t GroupName(wchar_t* name, int32_t index, wchar_t* description);
  // 1 when a group of that name (case ignored) owns the entity; else 0.
  int32_t InGroup(const wchar_t* name);

  // ---- Attributes of an insert ---------------------------------------------

  // Reads the attributes of the loaded insert (or of ent, loaded first)
  // into the cache. The attribute count; -1 not an INSERT; -2 they cannot be
  // read (also: no attributes).
  int32_t LoadAttributes(const EntityName* ent = nullptr);
  // The value (ZV_ATT_VALUE_LEN characters; out may be null) of the n-th
  // attribute with that tag, case ignored. 0; 1 not an INSERT (with a
  // loaded cache); -1 no such attribute; the reader's failure.
  int32_t GetAttribute(const wchar_t* tag, wchar_t* out, int32_t n = 1);
  // The number the value begins with (0 when none). As GetAttribute; out
  // is untouched on failure.
  int32_t GetAttributeInt(const wchar_t* tag, int32_t* out, int32_t n = 1);
  int32_t GetAttributeReal(const wchar_t* tag, double* out, int32_t n = 1);
  // The integer value of the first attribute with that tag; 0 when missing.
  int32_t GetAttributeInt(const wchar_t* tag);
  // The position of the n-th cached attribute with that tag. 0; 1 none.
  int32_t GetAttributePoint(const wchar_t* tag, Point3* out, int32_t n = 1) const;
  // Copies of all cached tags and values as new arrays (free()), read
  // first when the cache is empty. 0; -1 none.
  int32_t GetAttributes(int32_t* count, ZvAttTag** tags, ZvAttValue** values);
  // Sets every attribute with that tag (case ignored). With a loaded cache
  // only the cache changes (to be written by WriteAttributes); without one
  // the insert is written at once. 0; -1 not an INSERT; -2 no such tag; the
  // reader's failure.
  int32_t SetAttribute(const wchar_t* tag, const wchar_t* value);
  // The value formatted with the format ("%d", "%lf" when null; a format
  // that does not fit the value is used as the text) and set as above.
  int32_t SetAttributeInt(const wchar_t* tag, int32_t value, const wchar_t* format = nullptr);
  int32_t SetAttributeReal(const wchar_t* tag, double value, const wchar_t* format = nullptr);
  // Writes the changed cache to the insert. 1 nothing to write (no cache,
  // or unchanged); otherwise the writer's result. The cache stays.
  int32_t WriteAttributes();
  // Drops the attribute cache.
  void FreeAttributes();

 private:
  // Reads the data list of m_name with m_app (after releasing the old one).
  void ReadList();
  // Empties the scratch text.
  void ClearScratch() { m_scratch[0] = L'\0'; }
  // Group 0 in the scratch; true when it is exactly "INSERT".
  bool ScratchIsInsert();
  // Reads the insert's attributes into the cache: the reader's result.
  int32_t ReadAttributes();
  // The n-th cached attribute with that tag (case ignored), or -1.
  int32_t FindAttribute(const wchar_t* tag, int32_t n) const;
  // Copies an application name into m_app (null leaves it).
  void TakeApp(const wchar_t* app);
  // Load after a name was found: 0 or 1 as Load.
  int32_t LoadName(const EntityName& ent);

  resbuf* m_data;           // the entity's data list, or null
  wchar_t* m_scratch;       // kScratchLen characters for query answers
  EntityName m_name;        // the entity (zero when never loaded)
  wchar_t* m_app;           // kAppLen characters; empty: no XData
  Point3 m_pick;            // last pick point; x 1e36 when none
  Point3* m_attPos;         // cached attribute positions, or null
  ZvAttTag* m_attTags;      // cached tags, or null (the cache's state)
  ZvAttValue* m_attValues;  // cached values, or null
  int32_t m_attCount;       // number of cached attributes
  int32_t m_attChanged;     // 1 when SetAttribute changed the cache
};

// The segment of a polyline on which the point (user coordinates) lies,
// closed when group 70 is non-zero: zv_points_segment_at's result, or the
// failure of reading the vertices.
int32_t zv_pline_segment_at(const EntityName& ent, const Point3& p, int32_t* index);
