#pragma once

namespace pengui
{

class FontInterface;

// Turns a named "apic2" font resource into a font of its kind.
class FontFactory
{
public:
	virtual ~FontFactory() = default;

	static FontFactory& get_instance();

	// Owned by the caller; the glyphs stay in the resource bytes. Throws
	// std::runtime_error for a missing or invalid resource, or one that is
	// no font.
	virtual FontInterface* create(char const* name);

protected:
	FontFactory() = default;
};

}  // namespace pengui
