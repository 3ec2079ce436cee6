#pragma once

#include "synth/skin/JxvKnobSkin.h"
#include "synth/skin/JxvSkinBox.h"

#include "mppi/editor/GraphRscMixinPicRef.h"

// Look-ups shared by both editions' resource tables.

// Row of the picture name in the table, -1 when absent.
int gui_rsc_find_pic(mppi::GraphRscMixinPicRef const* pic_arr, int nbr_pic, char const* name);

// Whether family is first or one of the nbr_families - 1 families numbered
// on from it ("pb_137" is among the 13 families from "pb_131").
bool gui_rsc_is_family_in_run(char const* first, int nbr_families, char const* family);

// The box row whose families include family ("kn_56", "pb_140"); null when
// none does.
JxvSkinBox const* gui_rsc_find_skin_box(JxvSkinBox const* box_arr, int nbr_box, char const* family);

// The knob row of family; null when none.
JxvKnobSkin const* gui_rsc_find_knob_skin(JxvKnobSkin const* knob_arr, int nbr_knob, char const* family);
