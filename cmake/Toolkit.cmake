# The toolkit's installation data for the modules that link it.
#
# The toolkit is a static library, so its dialog templates cannot register
# themselves: each module (or test program) that opens the settings editor
# embeds them into its own binary and, at load time, tells the toolkit its
# instance handle (zv_set_resource_instance, toolkit/include/zv_resources.h).
#
#   zv_toolkit_embed_resources(TARGET)
#       embeds toolkit/resources/zvtoolkit.rc (templates 9002 and 9003) into
#       TARGET, a module or an executable (never a static library).
#
#   zv_toolkit_install_dcl(TARGET)
#       copies toolkit/resources/zvtoolkit.dcl (the dialogs "zv_table_select"
#       and "zv_percentage_balk") into the application folder when TARGET
#       builds. A module loads it with ads_load_dialog, or its own DCL file
#       takes it in with  @include "zvtoolkit.dcl"  and the module loads only
#       its own file; either way the identifier it gets is the dialog-file
#       identifier the toolkit's DCL dialogs open from.
#
# Include this file after cmake/Resources.cmake and cmake/Arvelon.cmake.

set(ZV_TOOLKIT_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/../toolkit/resources)

function(zv_toolkit_embed_resources target)
  arv_embed_resources(${target} ${ZV_TOOLKIT_RESOURCES}/zvtoolkit.rc)
endfunction()

function(zv_toolkit_install_dcl target)
  arv_install_data(${target} ${ZV_TOOLKIT_RESOURCES}/zvtoolkit.dcl)
endfunction()
