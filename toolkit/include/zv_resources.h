// The module whose resources the toolkit's own dialogs load from.
//
// The toolkit is a static library linked into each module, and its Win32
// dialog templates (the settings editor, resources/zvtoolkit.rc) are
// embedded into each module that uses them (cmake: zv_toolkit_embed_resources
// on the module's own target). Each module therefore tells its copy of the
// toolkit, once when it loads, under which instance handle those templates
// are found:
//
//   case AcRx::kInitAppMsg:
//     zv_set_resource_instance(theModulesInstance);  // from DllMain, or
//     GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, ...)
//
// The setting is module-wide, like all toolkit state; no module reaches
// another module's globals for it. Until a module sets it, the toolkit looks
// in the module its own code is linked into, which is where
// zv_toolkit_embed_resources puts the templates.
#pragma once
#include "win32/windefs.h"

// Sets the instance handle the toolkit loads its templates from (null: back
// to the module the toolkit is linked into). Returns the previous setting
// (null when none was set).
HINSTANCE zv_set_resource_instance(HINSTANCE instance);

// The instance handle set by zv_set_resource_instance, else the handle of
// the module the toolkit is linked into. A module without the templates
// gets dialogs that cannot open (the host's transcript says why).
HINSTANCE zv_resource_instance();
