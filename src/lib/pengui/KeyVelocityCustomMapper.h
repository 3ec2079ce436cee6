#pragma once

#include "pengui/Coord2D.h"

namespace pengui
{

class KeyVelocityDefaultMapper;

// A velocity curve of its own for a key type, attached to a default mapper.
class KeyVelocityCustomMapper
{
public:
	KeyVelocityCustomMapper() = default;
	KeyVelocityCustomMapper(KeyVelocityCustomMapper const&) = default;
	KeyVelocityCustomMapper& operator=(KeyVelocityCustomMapper const&) = default;
	virtual ~KeyVelocityCustomMapper() = default;

	float map_velocity(Coord2D const& pos) const { return do_map_velocity(pos); }

	// The mapper of the last set_custom_mapper call that took this one.
	void set_def(KeyVelocityDefaultMapper& def) { _def_ptr = &def; }
	KeyVelocityDefaultMapper* get_def() const { return _def_ptr; }

private:
	// pos: relative to the key.
	virtual float do_map_velocity(Coord2D const& pos) const = 0;

	KeyVelocityDefaultMapper* _def_ptr = nullptr;
};

}  // namespace pengui
