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
  noise_white_stereo.wav noise_breath.wav saw_ramp.wav)
set(plx_sample_names ${plx_sample_files})
list(TRANSFORM plx_sample_files PREPEND ${plx_samples_dir}/)
# Both editions ship the same samples.
set(PLX_BUNDLE2_DIR "${CMAKE_BINARY_DIR}/Plexivo Compact.vst" CACHE PATH "The second edition's bundle")
set(plx_samples2_dir ${PLX_BUNDLE2_DIR}/Contents/Resources/samples)
set(plx_sample2_files ${plx_sample_names})
list(TRANSFORM plx_sample2_files PREPEND ${plx_samples2_dir}/)
add_custom_command(OUTPUT ${plx_sample_files} ${plx_sample2_files}
  COMMAND sample_maker ${plx_samples_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${plx_samples2_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${plx_sample_files} ${plx_samples2_dir}
  DEPENDS sample_maker
  COMMENT "Synthesising the sample set into ${plx_samples_dir} and ${plx_samples2_dir}"
  VERBATIM)
add_custom_target(plx_samples ALL DEPENDS ${plx_sample_files} ${plx_sample2_files})
