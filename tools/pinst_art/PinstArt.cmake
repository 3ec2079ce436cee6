# The installer's picture tool: every picture of Setvane's pages, drawn with
# the project's own code and the DejaVu faces, written with libpng.
set(plx_pinst_art_dir ${CMAKE_SOURCE_DIR}/tools/pinst_art)
add_library(pinst_art_lib STATIC
  ${plx_pinst_art_dir}/ArtSet.cpp ${plx_pinst_art_dir}/Canvas.cpp ${plx_pinst_art_dir}/TextPen.cpp)
target_include_directories(pinst_art_lib PUBLIC ${plx_pinst_art_dir})
target_link_libraries(pinst_art_lib PUBLIC brn_zwin Freetype::Freetype)
add_executable(pinst_art ${plx_pinst_art_dir}/main.cpp)
target_link_libraries(pinst_art PRIVATE pinst_art_lib)
