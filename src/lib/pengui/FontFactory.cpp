/*
 * Opens a font resource by name and picks the font class from the picture's type and depth; a pair
 * that matches neither kind ends in an exception.
 */
#include "pengui/FontFactory.h"

#include "pengui/ApicFile.h"
#include "pengui/MulticolorFont.h"
#include "pengui/UnicolorFont.h"

#include <stdexcept>
#include <string>

namespace pengui
{

FontFactory& FontFactory::get_instance()
{
	static FontFactory instance;
	return instance;
}

FontInterface* FontFactory::create(char const* name)
{
	ApicFile const file(name);
	// The image pointer is untyped, so type and depth have to be checked before the cast to AlphaP
	// pixels.
	if (file.get_type() == ApicFile::Type_ALPHA && file.get_depth() == 8)
	{
		return new MulticolorFont(file.get_size(), static_cast<AlphaP const*>(file.get_image_ptr()),
		                          file.get_palette_ptr());
	}
	if (file.get_type() == ApicFile::Type_MASK && file.get_depth() == 0)
	{
		return new UnicolorFont(file.get_size(),
		                        static_cast<unsigned char const*>(file.get_image_ptr()));
	}
	throw std::runtime_error(std::string("Wrong apic type & depth for font. Name = ") + name);
}

}  // namespace pengui
