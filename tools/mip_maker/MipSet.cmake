# The mip levels of the plug-in's own samples, made by mip_maker with the
# engine's loader and builder from the samples just written, into each
# bundle's mips folder: new samples or a new builder make them anew.
set(plx_mip_maker_dir ${CMAKE_SOURCE_DIR}/tools/mip_maker)
add_library(mip_maker_lib STATIC ${plx_mip_maker_dir}/MipMaker.cpp)
target_include_directories(mip_maker_lib PUBLIC ${plx_mip_maker_dir})
target_link_libraries(mip_maker_lib PUBLIC synth ZLIB::ZLIB)
add_executable(mip_maker ${plx_mip_maker_dir}/main.cpp)
target_link_libraries(mip_maker PRIVATE mip_maker_lib)

set(plx_mips_dir ${PLX_BUNDLE_DIR}/Contents/Resources/mips)
set(plx_mips2_dir ${PLX_BUNDLE2_DIR}/Contents/Resources/mips)
set(plx_mip_names ${plx_sample_names})
list(TRANSFORM plx_mip_names APPEND .mips)
set(plx_mip_files ${plx_mip_names})
list(TRANSFORM plx_mip_files PREPEND ${plx_mips_dir}/)
set(plx_mip2_files ${plx_mip_names})
list(TRANSFORM plx_mip2_files PREPEND ${plx_mips2_dir}/)
add_custom_command(OUTPUT ${plx_mip_files} ${plx_mip2_files}
  COMMAND mip_maker ${plx_mips_dir} ${plx_sample_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${plx_mips2_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${plx_mip_files} ${plx_mips2_dir}
  DEPENDS mip_maker ${plx_sample_files}
  COMMENT "Making the samples' mip levels into ${plx_mips_dir} and ${plx_mips2_dir}"
  VERBATIM)
add_custom_target(plx_mips ALL DEPENDS ${plx_mip_files} ${plx_mip2_files})
