// Host environment query of the drawing's layouts: a layout opened by name
// through the caller's layout manager.
#include "zv_hostenv.h"

#include "arx/dbobj.h"

AcDbLayout* zv_layout_open(AcDbLayoutManager* manager, const wchar_t* name, int keepOpen,
                           AcDbDatabase* db) {
  if (!manager || !name) return nullptr;
  AcDbObjectId id = manager->findLayoutNamed(name, db);
  if (id.isNull()) return nullptr;
  AcDbLayout* layout = nullptr;
  if (acdbOpenObject(layout, id, AcDb::kForWrite) != Acad::eOk || !layout) return nullptr;
  if (!keepOpen) layout->close();
  return layout;
}
