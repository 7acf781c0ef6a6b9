// Blocks and attributes: loading block drawings, inserting references with
// their attributes, finding inserts and reading and writing attribute
// values. See zv_block.h.
//
// Loading and inserting use the host's object interface (a database read
// from the block drawing and inserted as a block; a block reference
// appended to the space record); finding and the attribute values use the
// ADS entity interface.
#include "zv_block.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "arx/dbmain.h"
#include "arx/dbobj.h"
#include "win32/systime.h"
#include "zv_debug.h"
#include "zv_entity.h"
#include "zv_path.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_values.h"

namespace {

std::wstring upper(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(c));
  return s;
}

bool ends_with_nocase(const std::wstring& s, const wchar_t* tail) {
  const size_t n = std::wcslen(tail);
  return s.size() >= n && upper(s.substr(s.size() - n)) == upper(tail);
}

// Removes a final ".DWG" or ".DXF" (any case).
std::wstring strip_drawing_ext(std::wstring s) {
  if (ends_with_nocase(s, L".DWG") || ends_with_nocase(s, L".DXF")) s.resize(s.size() - 4);
  return s;
}

// The part after the last "\", "/" or ":".
std::wstring file_part(const std::wstring& s) {
  const size_t p = s.find_last_of(L"\\/:");
  return p == std::wstring::npos ? s : s.substr(p + 1);
}

// The block name a load argument defines: for NAME=FILE the name before
// "=", otherwise the file-name part; without a drawing extension.
std::wstring block_name_of(const std::wstring& arg) {
  const size_t eq = arg.find(L'=');
  return strip_drawing_ext(file_part(eq == std::wstring::npos ? arg : arg.substr(0, eq)));
}

bool block_exists(const std::wstring& name) {
  resbuf* rec = acdbTblSearch(L"BLOCK", name.c_str(), 0);
  zv_relrb(rec);
  return rec != nullptr;
}

AcDbDatabase* working_db() { return acdbHostApplicationServices()->workingDatabase(); }

// A filter (0 . "INSERT") (2 . name) for the host's selection.
// A filter for the inserts of exactly that block: the name is a literal,
// so every character the host's wildcard matching reads specially gets a
// backquote ("A#1" must not find "A21", "*U2" not every block).
resbuf* insert_filter(const wchar_t* name) {
  std::wstring literal;
  for (const wchar_t* c = name; *c; ++c) {
    if (std::wcschr(L"#@.*?~[]-,`", *c)) literal += L'`';
    literal += *c;
  }
  return acutBuildList(RTDXF0, L"INSERT", 2, literal.c_str(), 0);
}

std::wstring text_of(const resbuf* list, int code) {
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == code && rb->resval.rstring) return rb->resval.rstring;
  return L"";
}

bool has_code(const resbuf* list, int code) {
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == code) return true;
  return false;
}

bool next_entity(ads_name e) {
  ads_name n;
  if (acdbEntNext(e, n) != RTNORM) return false;
  e[0] = n[0];
  e[1] = n[1];
  return true;
}

// Registers every application named in an XData chain (its 1001 items),
// so the host takes the chain as the caller meant it.
void register_xdata_apps(const resbuf* chain) {
  for (const resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring) acdbRegApp(rb->resval.rstring);
}

}  // namespace

const wchar_t* zv_current_space_name() {
  int32_t cvport = 2;
  zv_get_var(L"CVPORT", ZV_T_SHORT, &cvport);
  return cvport == 1 ? L"*Paper_Space" : L"*Model_Space";
}

int32_t zv_block_load(const wchar_t* name, wchar_t* out) {
  if (out) out[0] = 0;
  if (!name || !*name) return 1;
  const bool redefine = std::wcschr(name, L'=') != nullptr;
  std::wstring copy;
  if (name[0] == L'*') {
    copy = name + 1;
  } else {
    std::wstring tmp = name;
    wchar_t* buf = tmp.data();
    zv_unquote(buf);
    copy = buf;
  }
  copy = upper(copy);
  // A name that the drawing itself holds as a block is that block, even
  // with a folder part or "=" in it (a drawing from elsewhere may name its
  // blocks so): it is never taken apart and read as a path.
  if (copy.size() < ZV_BLOCK_NAME_LEN && copy.find_first_of(L"\\/:=") != std::wstring::npos &&
      block_exists(copy)) {
    if (out) {
      std::wcsncpy(out, copy.c_str(), ZV_BLOCK_NAME_LEN - 1);
      out[ZV_BLOCK_NAME_LEN - 1] = 0;
    }
    return 0;
  }
  const std::wstring block = block_name_of(copy);
  if (out) {
    std::wcsncpy(out, block.c_str(), ZV_BLOCK_NAME_LEN - 1);
    out[ZV_BLOCK_NAME_LEN - 1] = 0;
  }
  if (block.empty()) return 1;
  if (!redefine && block_exists(block)) return 0;

  copy = strip_drawing_ext(copy);
  const size_t eq = copy.find(L'=');
  if (eq != std::wstring::npos) copy = strip_drawing_ext(copy.substr(eq + 1));
  wchar_t path[ZV_PATH_LEN] = L"";
  const int32_t found = zv_find_block_file(copy.c_str(), L"DWG", path, 0);
  if (found != 0) {
    acutPrintf(L"block file:%s does not exist!", copy.c_str());
    return found;
  }
  AcDbDatabase* src = new AcDbDatabase(false, false);
  if (src->readDwgFile(path, kForReadAndReadShare) != Acad::eOk) {
    acutPrintf(L"\nError reading a blockfile:%s", path);
    delete src;
    return 2;
  }
  AcDbObjectId id;
  AcDbDatabase* db = working_db();
  const bool inserted = db && db->insert(id, block.c_str(), src, true) == Acad::eOk;
  delete src;
  if (!inserted) {
    acutPrintf(L"\nError inserting a block.");
    return 3;
  }
  return 0;
}

int32_t zv_block_ensure(const wchar_t* name) { return zv_block_load(name, nullptr); }

int32_t zv_block_insert(const wchar_t* name, const Point3& pt, double xs, double ys, double rot,
                        resbuf* xdata) {
  wchar_t block[ZV_BLOCK_NAME_LEN];
  const int32_t loaded = zv_block_load(name, block);
  if (loaded != 0) {
    acutPrintf(L"blok:%s kan niet in de tekening worden opgenomen.", name ? name : L"");
    return loaded;
  }
  // Each host step that fails prints its line and ends the insertion, so a
  // reference is never appended without its block record.
  AcDbDatabase* db = working_db();
  AcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(L"\nError reading the workingDatabase.SymbolTable");
    return 4;
  }
  AcDbObjectId btr;
  if (table->getAt(block, btr) != Acad::eOk) {
    acutPrintf(L"\nError reading block:%s from workingDatabase.SymbolTable", block);
    table->close();
    return 4;
  }
  AcDbBlockReference* ref = new AcDbBlockReference();
  if (ref->setBlockTableRecord(btr) != Acad::eOk) {
    acutPrintf(L"\nError setBlockTableRecord block:%s", block);
    delete ref;
    table->close();
    return 4;
  }
  ref->setPosition(AcGePoint3d(pt.x, pt.y, pt.z));
  ref->setRotation(rot);
  ref->setScaleFactors(AcGeScale3d(xs, ys, 1.0));
  AcDbBlockTableRecord* space = nullptr;
  if (table->getAt(zv_current_space_name(), space, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(L"\nError opening blocktablerecord for writing");
    delete ref;
    table->close();
    return 4;
  }
  if (space->appendAcDbEntity(ref) != Acad::eOk) {
    acutPrintf(L"\nError appending blocktablerecord");
    delete ref;
    space->close();
    table->close();
    return 4;
  }
  space->close();
  table->close();
  zv_block_append_attributes(btr, ref);
  ads_name made = {0, 0};
  const bool named = acdbGetAdsName(made, ref->objectId()) == Acad::eOk;
  ref->close();

  if (xdata && named) {
    // A chain the host refuses leaves a reference without its record, which
    // the caller could not tell from a marked one: it is taken out again.
    register_xdata_apps(xdata);
    resbuf* list = acdbEntGet(made);
    int mod = RTERROR;
    if (list) {
      resbuf* last = zv_rb_last(list);
      last->rbnext = xdata;
      mod = acdbEntMod(list);
      last->rbnext = nullptr;  // the chain stays the caller's
      zv_relrb(list);
    }
    if (mod != RTNORM) {
      zv_debug_print(L"zv_block_insert: XData of block %s refused (%d)\n", block, mod);
      acdbEntDel(made);
      return 5;
    }
  }
  return 0;
}

int32_t zv_block_append_attributes(const AcDbObjectId& btr_id, AcDbBlockReference* ref) {
  if (!ref) return 3;
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, btr_id, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(L"\nError opening blockrecord for reading");
    return 3;
  }
  AcDbBlockTableRecord* btr = AcDbBlockTableRecord::cast(obj);
  if (!btr) {
    acutPrintf(L"\nError casting blocktablerecord");
    obj->close();
    return 3;
  }
  AcDbBlockTableRecordIterator* it = nullptr;
  if (btr->newIterator(it) != Acad::eOk || !it) {
    acutPrintf(L"\nError opening newIterator blocktablerecord");
    btr->close();
    return 3;
  }
  const AcGeScale3d s = ref->scaleFactors();
  const AcGePoint3d b = ref->position();
  const double rot = ref->rotation();
  AcGeVector3d normal = ref->normal();
  for (it->start(); !it->done(); it->step()) {
    AcDbEntity* ent = nullptr;
    if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk || !ent) continue;
    AcDbAttributeDefinition* def = AcDbAttributeDefinition::cast(ent);
    if (!def || def->isConstant()) {
      ent->close();
      continue;
    }
    AcDbAttribute* att = new AcDbAttribute();
    att->setPropertiesFrom(def);
    att->setInvisible(def->isInvisible());
    att->setFieldLength(def->fieldLength());
    att->setThickness(def->thickness());
    att->setOblique(def->oblique());
    att->setRotation(def->rotation());
    att->setTextStyle(def->textStyle());
    att->mirroredInX(def->isMirroredInX());
    att->mirroredInY(def->isMirroredInY());
    att->setHorizontalMode(def->horizontalMode());
    att->setVerticalMode(def->verticalMode());
    att->setTag(def->tag());
    att->setTextString(def->textStringConst());
    att->setHeight(def->height() * s.sy);
    // The attribute starts at the origin; its alignment point keeps its
    // scaled offset from the insertion point.
    const AcGePoint3d p = def->position();
    const AcGePoint3d a = def->alignmentPoint();
    att->setPosition(AcGePoint3d(0, 0, 0));
    att->setAlignmentPoint(AcGePoint3d((a.x - p.x) * s.sx, (a.y - p.y) * s.sy, (a.z - p.z) * s.sz));
    const double width = def->widthFactor();
    ent->close();
    if (ref->appendAttribute(att) != Acad::eOk) {
      acutPrintf(L"\nERROR: Could not append ATTRIBUTE.");
      delete att;
      continue;
    }
    const AcGeMatrix3d m = AcGeMatrix3d::rotation(rot, normal, b) *
                           AcGeMatrix3d::translation(AcGeVector3d(s.sx * p.x, s.sy * p.y, s.sz * p.z)) *
                           AcGeMatrix3d::translation(b.asVector());
    att->transformBy(m);
    att->setWidthFactor(s.sy != 0.0 ? width * s.sx / s.sy : width);
    att->close();
  }
  delete it;
  btr->close();
  return 0;
}

int32_t zv_block_insert_entmake(wchar_t* name, const Point3& pt, const wchar_t* layer, double xs,
                                double ys, double rot, resbuf* xdata, const Point3* normal) {
  if (!name) return 1;
  wchar_t lay[ZV_NAME_LEN * 4] = L"";
  if (layer) {
    std::wcsncpy(lay, layer, ZV_NAME_LEN * 4 - 1);
  } else if (zv_get_var(L"CLAYER", ZV_T_STRING, lay) != ZV_OK) {
    std::wcscpy(lay, L"0");
  }
  const int32_t loaded = zv_block_load(name, nullptr);
  if (loaded != 0) return loaded;
  if (!normal) return 1;
  std::wstring arg = name;
  if (!arg.empty() && arg[0] == L'*') arg.erase(0, 1);
  const std::wstring block = block_name_of(arg);
  std::wcscpy(name, block.c_str());  // never longer than the argument
  resbuf* list = acutBuildList(RTDXF0, L"INSERT", 2, name, 8, lay, 10, pt.ads(), 41, xs, 42, ys, 50, rot,
                               210, normal->ads(), 0);
  if (!list) return 0;
  register_xdata_apps(xdata);
  resbuf* last = zv_rb_last(list);
  last->rbnext = xdata;
  const int made = acdbEntMake(list);
  last->rbnext = nullptr;
  zv_relrb(list);
  if (made != RTNORM) {
    zv_debug_print(L"zv_block_insert_entmake: block %s refused (%d)\n", name, made);
    return 5;
  }
  return 0;
}

int32_t zv_block_define_empty(const wchar_t* name, EntityName* insert) {
  if (!name || !*name) return 1;
  const double origin[3] = {0, 0, 0};
  resbuf* head = acutBuildList(RTDXF0, L"BLOCK", 2, name, 10, origin, 70, 64, 0);
  const int rc = head ? acdbEntMake(head) : RTERROR;
  zv_relrb(head);
  if (rc != RTNORM) return 1;
  resbuf* end = acutBuildList(RTDXF0, L"ENDBLK", 0);
  const int rc2 = end ? acdbEntMake(end) : RTERROR;
  zv_relrb(end);
  if (rc2 != RTKWORD) return 1;
  if (!insert) return 0;
  resbuf* ins = acutBuildList(RTDXF0, L"INSERT", 2, name, 8, L"0", 10, origin, 0);
  const int rc3 = ins ? acdbEntMake(ins) : RTERROR;
  zv_relrb(ins);
  if (rc3 != RTNORM) return 2;
  return acdbEntLast(insert->w) == RTNORM ? 0 : 2;
}

int32_t zv_block_count_attdefs(const wchar_t* name, uint32_t* count) {
  if (count) *count = 0;
  if (!name || !*name) return 2;
  resbuf* rec = acdbTblSearch(L"BLOCK", name, 0);
  if (!rec) {
    wchar_t block[ZV_BLOCK_NAME_LEN];
    if (zv_block_load(name, block) == 0) rec = acdbTblSearch(L"BLOCK", block, 0);
  }
  if (!rec) return 2;
  int32_t flags = 0;
  zv_rb_get(rec, 70, ZV_T_SHORT, &flags, 1);
  if ((flags & 2) == 0) {
    zv_relrb(rec);
    return 1;
  }
  ads_name e = {0, 0};
  bool have = false;
  for (const resbuf* rb = rec; rb; rb = rb->rbnext)
    if (rb->restype == -2) {
      e[0] = rb->resval.rlname[0];
      e[1] = rb->resval.rlname[1];
      have = !ads_name_nil(e);  // an empty block names no first entity
    }
  zv_relrb(rec);
  uint32_t n = 0;
  resbuf all;
  std::memset(&all, 0, sizeof all);
  all.restype = RTSTR;
  all.resval.rstring = const_cast<wchar_t*>(L"*");
  bool more = have;
  while (more) {
    resbuf* l = acdbEntGetX(e, &all);
    if (upper(text_of(l, 0)) == L"ATTDEF") ++n;
    zv_relrb(l);
    more = next_entity(e);
  }
  if (count) *count = n;
  return 0;
}

int32_t zv_block_single_insert(const wchar_t* name, EntityName* out) {
  resbuf* filter = insert_filter(name ? name : L"");
  ads_name set;
  const int rc = acedSSGet(L"X", nullptr, nullptr, filter, set);
  zv_relrb(filter);
  if (rc != RTNORM) return -1;
  int32_t len = 0;
  int32_t result = 1;
  if (acedSSLength(set, &len) == RTNORM) {
    result = len > 0 ? 0 : -1;
    ads_name first;
    if (len > 0 && acedSSName(set, 0, first) == RTNORM) {
      if (out) {
        out->w[0] = first[0];
        out->w[1] = first[1];
      }
      if (len > 1) {
        acedSSDel(first, set);
        EntityName others{{set[0], set[1]}};
        zv_erase(others);
      }
    }
  }
  acedSSFree(set);
  return result;
}

int32_t zv_block_find_insert(const wchar_t* name, EntityName* out) {
  if (!name) return 1;
  const std::wstring wanted = upper(name);
  ads_name e;
  if (acdbEntNext(nullptr, e) != RTNORM) return 1;
  for (int i = 0; i < 200; ++i) {
    resbuf* l = acdbEntGet(e);
    // Block names are case-blind: a block made as "Kader" is found by any
    // spelling.
    const bool hit = text_of(l, 0) == L"INSERT" && upper(text_of(l, 2)) == wanted;
    zv_relrb(l);
    if (hit) {
      if (out) {
        out->w[0] = e[0];
        out->w[1] = e[1];
      }
      return 0;
    }
    if (!next_entity(e)) return 1;
  }
  resbuf* filter = insert_filter(name);
  ads_name set;
  const int rc = acedSSGet(L"X", nullptr, nullptr, filter, set);
  zv_relrb(filter);
  if (rc != RTNORM) return 1;
  int32_t len = 0;
  int32_t result = 1;
  ads_name last;
  if (acedSSLength(set, &len) == RTNORM && len > 0 && acedSSName(set, len - 1, last) == RTNORM) {
    if (out) {
      out->w[0] = last[0];
      out->w[1] = last[1];
    }
    result = 0;
  }
  acedSSFree(set);
  return result;
}

int32_t zv_insert_read_attributes(const EntityName& ins, ZvAttTag** tags, ZvAttValue** values,
                                  int32_t* count, Point3** positions) {
  if (tags) *tags = nullptr;
  if (values) *values = nullptr;
  if (count) *count = 0;
  if (positions) *positions = nullptr;
  resbuf* head = acdbEntGet(ins.w);
  if (!head) return 0;
  const std::wstring type = text_of(head, 0);
  const bool follow_present = has_code(head, 66);
  int32_t follow = 0;
  zv_rb_get(head, 66, ZV_T_SHORT, &follow, 1);
  zv_relrb(head);
  if (type != L"INSERT") return -1;
  if (!follow_present) return 2;
  if (follow == 0) return 1;

  int32_t n = 0;
  ads_name e = {ins.w[0], ins.w[1]};
  while (true) {
    if (!next_entity(e)) return 1;
    resbuf* l = acdbEntGet(e);
    if (!l) return 1;
    if (text_of(l, 0) == L"SEQEND") {
      zv_relrb(l);
      return 0;
    }
    // Grow every asked array by one slot; the arrays handed out so far stay
    // valid when memory runs out.
    if (tags) {
      void* p = std::realloc(*tags, sizeof(ZvAttTag) * size_t(n + 1));
      if (!p) { zv_relrb(l); return 1; }
      *tags = static_cast<ZvAttTag*>(p);
    }
    if (values) {
      void* p = std::realloc(*values, sizeof(ZvAttValue) * size_t(n + 1));
      if (!p) { zv_relrb(l); return 1; }
      *values = static_cast<ZvAttValue*>(p);
    }
    if (positions) {
      void* p = std::realloc(*positions, sizeof(Point3) * size_t(n + 1));
      if (!p) { zv_relrb(l); return 1; }
      *positions = static_cast<Point3*>(p);
    }
    if (tags) {
      (*tags)[n][0] = 0;
      zv_rb_get(l, 2, ZV_T_STRING, (*tags)[n], 1, ZV_ATT_TAG_LEN);
      zv_trim_right((*tags)[n]);
    }
    if (values) {
      (*values)[n][0] = 0;
      zv_rb_get(l, 1, ZV_T_STRING, (*values)[n], 1, ZV_ATT_VALUE_LEN);
    }
    if (positions) {
      Point3 p{0, 0, 0}, nz{0, 0, 1};
      zv_rb_get(l, 10, ZV_T_POINT3, &p, 1);
      zv_rb_get(l, 210, ZV_T_POINT3, &nz, 1);
      p.x *= nz.z;
      (*positions)[n] = p;
    }
    zv_relrb(l);
    ++n;
    if (count) *count = n;
  }
}

namespace {

// acdbEntUpd of the insert, three tries 100 ms apart: 0 or -2.
int32_t regenerate(const EntityName& ins) {
  for (int t = 0; t < 3; ++t) {
    if (t) Sleep(100);
    if (acdbEntUpd(ins.w) == RTNORM) return 0;
  }
  return -2;
}

}  // namespace

int32_t zv_insert_write_attributes(const EntityName& ins, int32_t n, const ZvAttTag* tags,
                                   const ZvAttValue* values) {
  resbuf* head = acdbEntGet(ins.w);
  if (!head) return regenerate(ins);
  int32_t follow = 0;
  const bool present = has_code(head, 66);
  zv_rb_get(head, 66, ZV_T_SHORT, &follow, 1);
  zv_relrb(head);
  if (!present || follow == 0) return 1;

  int32_t result = 0;
  ads_name e = {ins.w[0], ins.w[1]};
  while (result == 0) {
    if (!next_entity(e)) break;
    resbuf* l = acdbEntGet(e);
    if (!l) return 1;
    if (text_of(l, 0) == L"SEQEND") {
      zv_relrb(l);
      break;
    }
    wchar_t tag[ZV_ATT_TAG_LEN] = L"";
    zv_rb_get(l, 2, ZV_T_STRING, tag, 1);
    // Only trailing blanks are dropped before the exact comparison.
    for (size_t k = std::wcslen(tag); k > 0 && tag[k - 1] == L' '; --k) tag[k - 1] = 0;
    for (int32_t i = 0; tags && values && i < n; ++i) {
      if (std::wcscmp(tag, tags[i]) != 0) continue;
      zv_rb_set(l, 1, ZV_T_STRING, values[i], 1);
      bool done = false;
      for (int t = 0; t < 3 && !done; ++t) {
        if (t) Sleep(100);
        done = acdbEntMod(l) == RTNORM;
      }
      if (!done) --result;
    }
    zv_relrb(l);
  }
  if (result != 0) return result;
  return regenerate(ins);
}
