#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zgeo/Quad.h"
#include "brn/zgeo/Rect.h"

namespace brn::zwin
{
class AreaString;
class Color;
class Image;
class LabelString;
class SprungImage;
}

namespace brn::zani
{

class GraphicContext;

// Drawing recipes shared by several primitives: points are mapped through the
// zani context, then drawn on its target with mapped quads. Video thread.
class PrimitiveHelper
{
public:
	PrimitiveHelper() = delete;

	// An image stretched into a rectangle.
	static void display(GraphicContext& ctx, zwin::Image const& image, zgeo::Rect const& rect, bool hint);
	// An image at a point, following the whole transform or at native size.
	static void display(GraphicContext& ctx, zwin::Image const& image, zgeo::Point const& pos, bool transformed, bool hint);
	// A nine-slice image over a rectangle; corners scaled or at native size.
	static void display(GraphicContext& ctx, zwin::SprungImage const& image, zgeo::Rect const& rect, bool scaled, bool hint);
	static bool display(GraphicContext& ctx, zwin::AreaString const& text, zgeo::Point const& pos, unsigned long anchor_pos, unsigned long caret_pos, zwin::Color const& caret_color, zwin::Color const& selection_color);
	// align: 0 left edge at pos, 0.5 centred, 1 right-aligned, by whole pixels.
	static void display(GraphicContext& ctx, zwin::LabelString const& label, zgeo::Point const& pos, float align);

	// Exposed for the drawing tests: where the recipes put things.
	static zgeo::Quad compute_image_quad(GraphicContext& ctx, float w, float h, zgeo::Point const& pos, bool transformed, bool hint);
	static void compute_sprung_grid(zgeo::Point grid [4] [4], GraphicContext& ctx, zgeo::Rect const& rect, float c0, float c2, float r0, float r2, bool scaled, bool hint);
	// The inner lines of a native grid from its corners and unit directions.
	static void complete_sprung_grid(zgeo::Point grid [4] [4], zgeo::Point const& u, zgeo::Point const& v, float c0, float c2, float r0, float r2);
	static zgeo::Point compute_label_point(GraphicContext& ctx, zgeo::Rect const& bounds, zgeo::Point const& pos, float align);

	// The corners of (origin, w x h) in target coordinates.
	static zgeo::Quad map_rect_corners(GraphicContext& ctx, zgeo::Point const& origin, float w, float h, bool hint);

private:
	static zgeo::Point map_rounded_origin(GraphicContext& ctx, zgeo::Point const& anchor);
};

}  // namespace brn::zani
