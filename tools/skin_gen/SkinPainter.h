#pragma once

#include "LabelFace.h"
#include "SkinEdition.h"
#include "SkinPlan.h"

#include "ApicImage.h"

#include <string>

namespace skin_gen
{

// Draws the pictures of one edition in the house look: dark graphite, one
// warm accent, one LED green, light from the top left, 1-pixel bevels and
// DejaVu labels of at least 9 pixels; captions beside the controls in
// 8-pixel condensed capitals.
class SkinPainter
{
public:
	// font_dir holds the DejaVu faces. Throws std::runtime_error when a face
	// cannot be read.
	SkinPainter(Edition const& ed, std::string const& font_dir);

	// The picture at its planned size, straight alpha.
	apic_writer::RgbaImage paint(PicPlan const& p) const;

private:
	Edition const& _ed;
	LabelFace _face;
	LabelFace _bold;
	LabelFace _narrow;
	LabelFace _narrow_bold;
};

}  // namespace skin_gen
