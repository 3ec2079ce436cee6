/*
 * Lets a hit test of arbitrary shape replace a box test, while keeping a link back to the box
 * checker it serves.
 */
#pragma once

#include "pengui/Coord2D.h"

namespace pengui
{

class BoundingBoxDefaultChecker;

// A non-rectangular hit area; its answer is final.
class BoundingBoxCustomChecker
{
public:
	BoundingBoxCustomChecker() = default;
	BoundingBoxCustomChecker(BoundingBoxCustomChecker const&) = default;
	BoundingBoxCustomChecker& operator=(BoundingBoxCustomChecker const&) = default;
	virtual ~BoundingBoxCustomChecker() = default;

	virtual bool check_point(Coord2D const& p) const = 0;

	// Called by BoundingBoxDefaultChecker when this checker is attached. Only the address is kept,
	// so def must outlive its use here.
	void set_def(BoundingBoxDefaultChecker const& def) { _def_ptr = &def; }
	BoundingBoxDefaultChecker const* get_def() const { return _def_ptr; }

private:
	BoundingBoxDefaultChecker const* _def_ptr = nullptr;
};

}  // namespace pengui
