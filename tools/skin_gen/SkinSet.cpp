/*
 * Builds one edition's resources in memory: the plan settles sizes and frames, the painter draws
 * each picture, and fonts are rendered from their font rows. Each entry keeps both the encoded
 * image and an RGBA preview. Planning and the font check come first, since the loops rely on
 * tables that match.
 */
#include "SkinSet.h"

#include "SkinPainter.h"
#include "SkinPlan.h"

#include "FontRenderer.h"
#include "PictureMaker.h"

#include "pengui/MacRoman.h"

#include <stdexcept>

namespace skin_gen
{

namespace
{

// Coverage shown as white ink, the marker row included.
apic_writer::RgbaImage font_preview(apic_writer::ApicImage const& font)
{
	apic_writer::RgbaImage img;
	img.width = font.width;
	img.height = font.height;
	for (std::uint8_t cov : font.pixels)
	{
		// A coverage byte of 128 becomes the pixel 255, 255, 255, 128.
		img.rgba.insert(img.rgba.end(), {255, 255, 255, cov});
	}
	return img;
}

}  // namespace

std::vector<SkinResource> make_skin_set(Edition const& ed, std::string const& font_dir)
{
	std::vector<PicPlan> const plan = make_plan(ed);
	check_fonts(ed);
	SkinPainter const painter(ed, font_dir);
	std::vector<SkinResource> set;
	set.reserve(plan.size() + std::size_t(ed.nbr_font));
	for (PicPlan const& p : plan)
	{
		SkinResource res;
		res.name = p.name;
		res.preview = painter.paint(p);
		res.apic = apic_writer::make_picture(res.preview,
			p.opaque ? apic_writer::PictureKind::OPAQUE_24 : apic_writer::PictureKind::ALPHA_24);
		set.push_back(std::move(res));
	}
	for (int i = 0; i < ed.nbr_font; ++i)
	{
		std::string const name = ed.font_arr [i];
		// One row at most matches: when two rows share a name, check_fonts counts only the last,
		// finds the other unused and throws.
		for (int k = 0; k < ed.nbr_font_geom; ++k)
		{
			FontRow const& row = ed.font_geom_arr [k];
			if (name != row.name)
			{
				continue;
			}
			apic_writer::FontRequest req;
			req.font_path = font_dir + "/" + row.face;
			req.pixel_height = row.pixel_height;
			req.kind = apic_writer::FontKind::MASK;
			// The editors' texts are in Mac OS Roman: the glyph of each byte is
			// its character there.
			for (int byte = 0; byte <= req.last_code; ++byte)
			{
				// Codes are appended in byte order from 0, last_code included.
				req.codes.push_back(pengui::MacRoman::to_code_point((unsigned char)(byte)));
			}
			SkinResource res;
			res.name = name;
			res.apic = apic_writer::render_font(req);
			res.preview = font_preview(res.apic);
			set.push_back(std::move(res));
		}
	}
	return set;
}

}  // namespace skin_gen
