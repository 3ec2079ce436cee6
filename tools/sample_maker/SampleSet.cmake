# The plug-in's own sample set, synthesised by sample_maker and written into
# the bundle's samples folder at build time.
set(plx_sample_maker_dir ${CMAKE_SOURCE_DIR}/tools/sample_maker)
add_library(sample_maker_lib STATIC ${plx_sample_maker_dir}/SampleSet.cpp)
target_include_directories(sample_maker_lib PUBLIC ${plx_sample_maker_dir})
target_link_libraries(sample_maker_lib PUBLIC PkgConfig::SNDFILE)
add_executable(sample_maker ${plx_sample_maker_dir}/main.cpp)
target_link_libraries(sample_maker PRIVATE sample_maker_lib)

set(PLX_BUNDLE_DIR ${CMAKE_BINARY_DIR}/Plexivo.vst CACHE PATH "The plug-in bundle being built")
set(plx_samples_dir ${PLX_BUNDLE_DIR}/Contents/Resources/samples)
set(plx_sample_files sine_soft.wav saw_bright.wav organ_stereo.wav bell_fm.wav
  noise_white_stereo.wav noise_breath.wav)
list(TRANSFORM plx_sample_files PREPEND ${plx_samples_dir}/)
add_custom_command(OUTPUT ${plx_sample_files}
  COMMAND sample_maker ${plx_samples_dir}
  DEPENDS sample_maker
  COMMENT "Synthesising the sample set into ${plx_samples_dir}"
  VERBATIM)
add_custom_target(plx_samples ALL DEPENDS ${plx_sample_files})
