#pragma once

#include "SkinEdition.h"

#include <string>
#include <vector>

namespace skin_gen
{

// One picture of the editor's table, with what is needed to draw it.
struct PicPlan
{
	std::string name;
	// "kn_56" of "kn_56_h"; the role is what follows it ("h", "07", "dwn_0",
	// "" for the family's bare picture).
	std::string family;
	std::string role;
	int family_nbr = 0;
	int hot_x = 0;
	int hot_y = 0;
	Size size;
	Style style = Style::BUTTON;
	GeomRow const* geom = nullptr;
	// Skin box of the family, null when no skin gives one.
	JxvSkinBox const* box = nullptr;
	// Frame, position or layer number among the family's numbered pictures,
	// -1 for the other parts.
	int frame = -1;
	int nbr_frames = 0;
	bool opaque = false;
};

// Resolves every row of the edition's picture table against its geometry
// table. Throws std::runtime_error naming the offending picture or row when
// a picture has no geometry, a geometry row serves no picture, a family's
// frame count differs or a size is empty.
std::vector<PicPlan> make_plan(Edition const& ed);

// Checks that every font of the edition's table has a font row and every
// font row a font; throws std::runtime_error naming the offender.
void check_fonts(Edition const& ed);

// Radius of the body that a knob picture of this size draws around its hot
// point, inside the picture.
double knob_body_radius(Size size, int hot_x, int hot_y);

// Splits a picture name into family and role; false for a name without a
// family number.
bool split_name(std::string const& name, std::string& family, std::string& role, int& family_nbr);

}  // namespace skin_gen
