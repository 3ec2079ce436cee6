#pragma once

namespace pengui
{

class PicDataInterface;

// Turns a named "apic2" picture resource into picture data of its kind.
class PicDataFactory
{
public:
	virtual ~PicDataFactory() = default;

	static PicDataFactory& get_instance();

	// Owned by the caller; the pixels stay in the resource bytes. Throws
	// std::runtime_error for a missing or invalid resource, or one that is
	// no picture.
	virtual PicDataInterface* create(char const* name);

	// Throws as create does for a resource kind (ApicFile type and depth)
	// that gives no picture.
	static void check_kind(char const* name, int type, int depth);

protected:
	PicDataFactory() = default;
};

}  // namespace pengui
