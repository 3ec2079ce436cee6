#pragma once

namespace basic
{
class Subset;
}

namespace mppi
{

// Maps a key of the part mutation to the parameter numbers of its part.
class VarnixZoneInterface
{
public:
	virtual ~VarnixZoneInterface() = default;

	// zone is cleared first; a key without a part leaves it empty. The zone
	// keeps its size, so the call does not allocate.
	void get_zone(int key, basic::Subset& zone) const { do_get_zone(key, zone); }

protected:
	virtual void do_get_zone(int key, basic::Subset& zone) const = 0;
};

}  // namespace mppi
