/*
 * Reads a picture resource and picks the data class from two properties: opaque or alpha, and 8 or
 * 24 bits. The kind check is separate so that PicDataDeferred can apply the same rule to a header
 * alone.
 */
#include "pengui/PicDataFactory.h"

#include "pengui/AlphaPicData24.h"
#include "pengui/AlphaPicData8.h"
#include "pengui/ApicFile.h"
#include "pengui/PicData24.h"
#include "pengui/PicData8.h"

#include <stdexcept>
#include <string>

namespace pengui
{

PicDataFactory& PicDataFactory::get_instance()
{
	// Built on the first call and shared by all callers.
	static PicDataFactory instance;
	return instance;
}

PicDataInterface* PicDataFactory::create(char const* name)
{
	ApicFile const file(name);
	// Must precede the casts below: it leaves only two types and two depths, so whatever is not 8
	// is 24.
	check_kind(name, file.get_type(), file.get_depth());
	Coord2D const& size = file.get_size();
	auto const* pix_ptr = file.get_image_ptr();
	AlphaRGB const* const pal_ptr = file.get_palette_ptr();
	bool const alpha_flag = (file.get_type() == ApicFile::Type_ALPHA);
	if (file.get_depth() == 8)
	{
		if (alpha_flag)
		{
			return new AlphaPicData8(size, static_cast<AlphaP const*>(pix_ptr), pal_ptr);
		}
		// Only the 8-bit kinds take the palette.
		return new PicData8(size, static_cast<unsigned char const*>(pix_ptr), pal_ptr);
	}
	if (alpha_flag)
	{
		return new AlphaPicData24(size, static_cast<AlphaRGB const*>(pix_ptr));
	}
	return new PicData24(size, static_cast<AlphaRGB const*>(pix_ptr));
}

void PicDataFactory::check_kind(char const* name, int type, int depth)
{
	if (type != ApicFile::Type_OPAQUE && type != ApicFile::Type_ALPHA)
	{
		throw std::runtime_error(std::string("Wrong type for picture. Name = ") + name);
	}
	if (depth != 8 && depth != 24)
	{
		throw std::runtime_error(std::string("Wrong depth for picture. Name = ") + name);
	}
}

}  // namespace pengui
