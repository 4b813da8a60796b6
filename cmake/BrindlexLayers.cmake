# The layer order, as the build files give it. Each layer (brindlex_add_layer) is one folder; a
# file of it may include its own folder's headers and those of the layers its target links: a
# header only through public links, a source through private ones too. At the end of configuring
# this writes every layer's allowed folders to layers.cmake, which tools/check-layers.cmake holds
# the sources to (the layers.includes test); a loop among the layers stops configuring.

# `layer` set to the layer target `link` names (through an alias), or to nothing when it names
# no layer (an outside library, a private-only link marker).
function(_brindlex_layer_of link layer)
  set(${layer} "" PARENT_SCOPE)
  if(link MATCHES "^\\$<LINK_ONLY:" OR NOT TARGET ${link})
    return()
  endif()
  get_target_property(aliased ${link} ALIASED_TARGET)
  if(aliased)
    set(link ${aliased})
  endif()
  get_target_property(folder ${link} BRINDLEX_FOLDER)
  if(folder)
    set(${layer} ${link} PARENT_SCOPE)
  endif()
endfunction()

# Adds to `out` the layers among `links` and, through each, what it passes on.
function(_brindlex_add_layers links out)
  set(found ${${out}})
  foreach(link IN LISTS links)
    _brindlex_layer_of("${link}" layer)
    if(layer AND NOT layer IN_LIST found)
      list(APPEND found ${layer})
      _brindlex_public_layers(${layer} found)
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Adds to `out` the layers `target` passes on to whoever links it, and theirs.
function(_brindlex_public_layers target out)
  set(found ${${out}})
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  _brindlex_add_layers("${links}" found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The layers a source file of `target` sees: its direct links and what they pass on.
function(_brindlex_visible_layers target out)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(links ${target} LINK_LIBRARIES)
  endif()
  set(found)
  _brindlex_add_layers("${links}" found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_brindlex_folders_of layers out)
  set(folders)
  foreach(layer IN LISTS ${layers})
    get_target_property(folder ${layer} BRINDLEX_FOLDER)
    list(APPEND folders ${folder})
  endforeach()
  list(SORT folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

function(brindlex_write_layer_manifest)
  get_property(layers GLOBAL PROPERTY BRINDLEX_LAYERS)
  set(manifest "# Written by cmake/BrindlexLayers.cmake: each layer's folder and what its files may include.\n")
  foreach(layer IN LISTS layers)
    get_target_property(folder ${layer} BRINDLEX_FOLDER)
    set(public)
    _brindlex_public_layers(${layer} public)
    _brindlex_visible_layers(${layer} visible)
    if(layer IN_LIST visible)
      message(FATAL_ERROR "the layer ${layer} (${folder}) links itself through the layers it links: "
        "a loop in the layer order")
    endif()
    _brindlex_folders_of(public public_folders)
    _brindlex_folders_of(visible visible_folders)
    string(APPEND manifest
      "list(APPEND layer_folders \"${folder}\")\n"
      "set(\"target_of_${folder}\" ${layer})\n"
      "set(\"headers_of_${folder}\" \"${public_folders}\")\n"
      "set(\"sources_of_${folder}\" \"${visible_folders}\")\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/layers.cmake "${manifest}")
endfunction()
