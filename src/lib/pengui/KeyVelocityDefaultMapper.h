#pragma once

#include "pengui/Rect.h"

namespace pengui
{

class KeyVelocityCustomMapper;

// Velocity from the height of the click in a key's box: 0 at the top, 1 in
// the middle, 2 at the bottom, clamped to 0..2. A box without height gives
// 1 everywhere. A custom mapper, when attached, decides instead.
class KeyVelocityDefaultMapper
{
public:
	// A box of four smallest ints: no height.
	KeyVelocityDefaultMapper();
	explicit KeyVelocityDefaultMapper(Coord2D const& size);
	explicit KeyVelocityDefaultMapper(Rect const& box);
	KeyVelocityDefaultMapper(KeyVelocityDefaultMapper const&) = default;
	KeyVelocityDefaultMapper& operator=(KeyVelocityDefaultMapper const&) = default;
	virtual ~KeyVelocityDefaultMapper() = default;

	void set_box(Rect const& box) { _box = box; }
	Rect const& get_box() const { return _box; }
	// Not owned; attaches itself to the custom mapper.
	void set_custom_mapper(KeyVelocityCustomMapper& mapper);
	KeyVelocityCustomMapper* get_custom_mapper() const { return _custom_ptr; }

	// pos: relative to the key.
	float map_velocity(Coord2D const& pos) const;

private:
	Rect _box;
	KeyVelocityCustomMapper* _custom_ptr = nullptr;
};

}  // namespace pengui
