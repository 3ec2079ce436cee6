/*
 * Draws the previews of a skin set onto one picture and saves pictures as PNG. lay_out runs first,
 * because the sheet's height must be known before its surface is created. Each preview then
 * becomes a short-lived cairo surface painted at its place, and the finished sheet is converted
 * back to RGBA.
 */
#include "ContactSheet.h"

#include "CairoImage.h"

#include <cairo.h>

#include <algorithm>
#include <stdexcept>

namespace skin_gen
{

namespace
{

constexpr int PAD = 4;
constexpr int CHECK = 8;

struct Place
{
	int x;
	int y;
};

// Shelf packing: left to right, a new row when the next one would not fit.
std::vector<Place> lay_out(std::vector<SkinResource> const& set, int& height)
{
	std::vector<Place> places;
	int x = PAD;
	int y = PAD;
	int row_h = 0;
	for (SkinResource const& res : set)
	{
		int const w = res.preview.width;
		// With x at 508 after a 500-pixel picture, another of 500 needs 1012 and wraps. The x >
		// PAD test keeps a picture too wide for any row from leaving an empty row before it.
		if (x > PAD && x + w + PAD > SHEET_W)
		{
			x = PAD;
			y += row_h + PAD;
			row_h = 0;
		}
		places.push_back(Place { x, y });
		x += w + PAD;
		row_h = std::max(row_h, res.preview.height);
	}
	height = y + row_h + PAD;
	return places;
}

}  // namespace

apic_writer::RgbaImage make_contact_sheet(std::vector<SkinResource> const& set)
{
	int height = 0;
	std::vector<Place> const places = lay_out(set, height);
	cairo_surface_t* const sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SHEET_W, height);
	cairo_t* const cr = cairo_create(sheet);
	for (int y = 0; y < height; y += CHECK)
	{
		for (int x = 0; x < SHEET_W; x += CHECK)
		{
			double const v = (((x + y) / CHECK) % 2 == 0) ? 0.40 : 0.47;
			cairo_set_source_rgb(cr, v, v, v);
			cairo_rectangle(cr, x, y, CHECK, CHECK);
			cairo_fill(cr);
		}
	}
	for (std::size_t i = 0; i < set.size(); ++i)
	{
		// Empty previews are skipped here but still have a place, so index i matches in both
		// vectors.
		if (set [i].preview.width < 1 || set [i].preview.height < 1)
		{
			continue;
		}
		cairo_surface_t* const pic = surface_from_rgba(set [i].preview);
		cairo_set_source_surface(cr, pic, places [i].x, places [i].y);
		cairo_paint(cr);
		// The context's source pattern holds its own reference to the picture.
		cairo_surface_destroy(pic);
	}
	cairo_destroy(cr);
	apic_writer::RgbaImage img = rgba_from_surface(sheet);
	cairo_surface_destroy(sheet);
	return img;
}

void write_png(apic_writer::RgbaImage const& img, std::string const& path)
{
	cairo_surface_t* const surface = surface_from_rgba(img);
	cairo_status_t const status = cairo_surface_write_to_png(surface, path.c_str());
	// Freed before the status is tested, so the throw leaks nothing.
	cairo_surface_destroy(surface);
	if (status != CAIRO_STATUS_SUCCESS)
	{
		throw std::runtime_error("Cannot write " + path + ": " + cairo_status_to_string(status));
	}
}

}  // namespace skin_gen
