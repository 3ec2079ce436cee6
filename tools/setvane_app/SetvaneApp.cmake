# Setvane as an application folder: Setvane.app/Contents/x86_64-linux/Setvane
# with its Resources beside: the boot script and pages, the pictures that
# pinst_art draws, the DejaVu faces, elevox, and the packs, which are the
# plug-in bundles this build makes, with packs.js listing their files.
set(PLX_SETVANE_APP_DIR ${CMAKE_BINARY_DIR}/Setvane.app CACHE PATH "The installer being built")
set(plx_setvane_res ${PLX_SETVANE_APP_DIR}/Contents/Resources)
set(plx_setvane_src ${CMAKE_SOURCE_DIR}/src/app/brn/pinst/resources)
set_target_properties(setvane PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PLX_SETVANE_APP_DIR}/Contents/x86_64-linux)

set(plx_setvane_art_stamp ${CMAKE_CURRENT_BINARY_DIR}/setvane_art.stamp)
add_custom_command(OUTPUT ${plx_setvane_art_stamp}
  COMMAND pinst_art ${plx_setvane_res} ${PLX_DEJAVU_DIR} ${plx_setvane_src}/licence.txt
  COMMAND ${CMAKE_COMMAND} -E touch ${plx_setvane_art_stamp}
  DEPENDS pinst_art ${plx_setvane_src}/licence.txt
  COMMENT "Drawing Setvane's pictures into ${plx_setvane_res}"
  VERBATIM)

file(GLOB_RECURSE plx_setvane_scripts CONFIGURE_DEPENDS RELATIVE ${plx_setvane_src} ${plx_setvane_src}/*.js)
set(plx_setvane_copies)
foreach(plx_script IN LISTS plx_setvane_scripts)
  add_custom_command(OUTPUT ${plx_setvane_res}/${plx_script}
    COMMAND ${CMAKE_COMMAND} -E copy ${plx_setvane_src}/${plx_script} ${plx_setvane_res}/${plx_script}
    DEPENDS ${plx_setvane_src}/${plx_script}
    VERBATIM)
  list(APPEND plx_setvane_copies ${plx_setvane_res}/${plx_script})
endforeach()
foreach(plx_face IN ITEMS DejaVuSans.ttf DejaVuSans-Bold.ttf)
  add_custom_command(OUTPUT ${plx_setvane_res}/fonts/${plx_face}
    COMMAND ${CMAKE_COMMAND} -E copy ${PLX_DEJAVU_DIR}/${plx_face} ${plx_setvane_res}/fonts/${plx_face}
    DEPENDS ${PLX_DEJAVU_DIR}/${plx_face}
    VERBATIM)
  list(APPEND plx_setvane_copies ${plx_setvane_res}/fonts/${plx_face})
endforeach()
add_custom_command(OUTPUT ${plx_setvane_res}/elevox
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:elevox> ${plx_setvane_res}/elevox
  DEPENDS elevox
  VERBATIM)
list(APPEND plx_setvane_copies ${plx_setvane_res}/elevox)

# The packs follow whatever the bundles hold at build time, so they are laid
# on every build; files that did not change are not copied again.
add_custom_target(setvane_packs
  COMMAND ${CMAKE_COMMAND} -DRES_DIR=${plx_setvane_res}
    "-DPACKS=plexivo|${PLX_BUNDLE_DIR};compact|${PLX_BUNDLE2_DIR}"
    -P ${CMAKE_SOURCE_DIR}/tools/setvane_app/LayPacks.cmake
  COMMENT "Laying the plug-in bundles into Setvane's packs"
  VERBATIM)
add_dependencies(setvane_packs plexivo_vst plexivo_compact_vst plx_skins plx_samples plx_mips)

add_custom_target(setvane_app ALL DEPENDS ${plx_setvane_art_stamp} ${plx_setvane_copies})
add_dependencies(setvane_app setvane setvane_packs)
