# Rules that put "apic2" resources made by apic_writer into a bundle folder.
#
#   plx_apic_picture(<out.apic> <opaque8|opaque24|alpha8|alpha24> <in.png>)
#   plx_apic_font(<out.apic> <mask|multicolor> <pixel height> [FONT <file>] [ARGS ...])
#
# Each adds the output to the list named by PLX_APIC_OUTPUTS in the caller's
# scope, for a custom target to depend on.

set(PLX_APIC_DEFAULT_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  CACHE FILEPATH "Font rendered into the bitmap fonts")

function(plx_apic_picture out kind in)
  add_custom_command(OUTPUT ${out}
    COMMAND apic_writer picture ${kind} ${in} ${out}
    DEPENDS apic_writer ${in}
    COMMENT "apic2 picture ${out}"
    VERBATIM)
  set(PLX_APIC_OUTPUTS ${PLX_APIC_OUTPUTS} ${out} PARENT_SCOPE)
endfunction()

function(plx_apic_font out kind size)
  cmake_parse_arguments(ARG "" "FONT" "ARGS" ${ARGN})
  if(NOT ARG_FONT)
    set(ARG_FONT ${PLX_APIC_DEFAULT_FONT})
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND apic_writer font ${kind} ${ARG_FONT} ${size} ${out} ${ARG_ARGS}
    DEPENDS apic_writer ${ARG_FONT}
    COMMENT "apic2 font ${out}"
    VERBATIM)
  set(PLX_APIC_OUTPUTS ${PLX_APIC_OUTPUTS} ${out} PARENT_SCOPE)
endfunction()
