# The skin generator: draws every picture and font of both editors from the
# editors' own tables and installs them as each bundle's "apic2" resources.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft)
set(plx_skin_gen_dir ${CMAKE_SOURCE_DIR}/tools/skin_gen)
add_library(skin_gen_lib STATIC
  ${plx_skin_gen_dir}/CairoImage.cpp ${plx_skin_gen_dir}/ContactSheet.cpp
  ${plx_skin_gen_dir}/Edition1.cpp ${plx_skin_gen_dir}/Edition2.cpp
  ${plx_skin_gen_dir}/LabelFace.cpp ${plx_skin_gen_dir}/SkinInstaller.cpp
  ${plx_skin_gen_dir}/SkinPainter.cpp ${plx_skin_gen_dir}/SkinPlan.cpp
  ${plx_skin_gen_dir}/SkinSet.cpp)
target_include_directories(skin_gen_lib PUBLIC ${plx_skin_gen_dir})
target_link_libraries(skin_gen_lib PUBLIC synth_skin apic_writer_lib pengui sys PkgConfig::CAIRO Freetype::Freetype)
add_executable(skin_gen ${plx_skin_gen_dir}/main.cpp)
target_link_libraries(skin_gen PRIVATE skin_gen_lib)

get_filename_component(plx_dejavu_default ${PLX_APIC_DEFAULT_FONT} DIRECTORY)
set(PLX_DEJAVU_DIR ${plx_dejavu_default} CACHE PATH "The DejaVu faces that labels and fonts are drawn with")
set(PLX_BUNDLE2_DIR "${CMAKE_BINARY_DIR}/Plexivo Compact.vst" CACHE PATH "The second edition's bundle")

# A missing, extra or unreadable picture fails the build; the tool leaves
# the bundle's previous set in place then.
set(plx_skin_stamps)
foreach(plx_edition IN ITEMS edition1 edition2)
  if(plx_edition STREQUAL edition1)
    set(plx_res "${PLX_BUNDLE_DIR}/Contents/Resources")
  else()
    set(plx_res "${PLX_BUNDLE2_DIR}/Contents/Resources")
  endif()
  set(plx_stamp ${CMAKE_CURRENT_BINARY_DIR}/skin_${plx_edition}.stamp)
  add_custom_command(OUTPUT ${plx_stamp}
    COMMAND skin_gen ${plx_edition} ${plx_res} --fonts ${PLX_DEJAVU_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${plx_stamp}
    DEPENDS skin_gen
    COMMENT "Drawing the ${plx_edition} skin into ${plx_res}/apic2"
    VERBATIM)
  list(APPEND plx_skin_stamps ${plx_stamp})
endforeach()
add_custom_target(plx_skins ALL DEPENDS ${plx_skin_stamps})
