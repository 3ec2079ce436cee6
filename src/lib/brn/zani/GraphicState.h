#pragma once

#include "brn/zgeo/AffineTransform.h"

namespace brn::zani
{

// One drawing state of a zani context: the transform from the current
// primitive's coordinates to the target's, and the size of a device pixel.
class GraphicState
{
public:
	GraphicState() = default;
	virtual ~GraphicState() = default;
	GraphicState(GraphicState const&) = default;
	GraphicState& operator=(GraphicState const&) = default;

	zgeo::AffineTransform& use_transform() { return _transform; }
	zgeo::AffineTransform const& get_transform() const { return _transform; }
	void set_stale() { _stale_flag = true; }
	void get_inv_px(float& w, float& h);

	// 1 / sqrt(s) with one Newton step; exactly 1 for s == 1.
	static float fast_inv_sqrt(float s);

private:
	zgeo::AffineTransform _transform;
	bool _stale_flag = false;
	float _inv_px_w = 1;
	float _inv_px_h = 1;
};

}  // namespace brn::zani
