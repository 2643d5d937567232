# The module manifest that names the version 6 common controls, compiled with
# windres. The toolkit creates its activation context from it, so every
# module that runs the GUI toolkit (the DLL, each GUI test executable) carries
# it as resource 2.
if(VEXA_WINDOWS)
  enable_language(RC)
endif()

set(VEXA_MODULE_MANIFEST_RC "${CMAKE_CURRENT_LIST_DIR}/../src/GUI/Resources/ModuleManifest.rc")
get_filename_component(VEXA_MODULE_MANIFEST_RC "${VEXA_MODULE_MANIFEST_RC}" ABSOLUTE)

# vexa_add_module_manifest(<target>): compiles the manifest resource into the
# target itself (from a static library the linker would drop it).
function(vexa_add_module_manifest target)
  target_sources(${target} PRIVATE "${VEXA_MODULE_MANIFEST_RC}")
  set_property(SOURCE "${VEXA_MODULE_MANIFEST_RC}" APPEND PROPERTY OBJECT_DEPENDS
    "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src/GUI/Resources/CommonControls.manifest")
endfunction()
