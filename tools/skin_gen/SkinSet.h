#pragma once

#include "SkinEdition.h"

#include "ApicImage.h"

#include <string>
#include <vector>

namespace skin_gen
{

// One resource of the set: the "apic2" image and what it shows, for the
// contact sheet.
struct SkinResource
{
	std::string name;
	apic_writer::ApicImage apic;
	apic_writer::RgbaImage preview;
};

// Every picture and font of the edition's tables, pictures first in table
// order. Throws std::runtime_error naming the offending picture, font or
// geometry row before anything is drawn.
std::vector<SkinResource> make_skin_set(Edition const& ed, std::string const& font_dir);

}  // namespace skin_gen
